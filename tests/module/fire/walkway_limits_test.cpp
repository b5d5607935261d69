// The walkway dialog's code-limit picker over fire-code databases that Python's own sqlite3 wrote.
#include <filesystem>

#include "host/base/home.h"
#include "module/fire/walkway_limit_dlg.h"
#include "support/editor_fixture.h"
#include "support/script.h"

namespace {

// Two codes' rows for 两个安全出口之间, the garage code's first in the file; a row whose position has a half-width
// bracket, which is another position; one row of a dead-end walkway; and a code of neither kind.
constexpr char kDistances[] = R"py(
import sqlite3, os
os.makedirs("home/SYS", exist_ok=True)
db = sqlite3.connect("home/SYS/FireProofStandardOrmak.db")
db.execute("""create table tbl_EvacuationDistance (id integer primary key, TypeOfEvacuationWalkway text,
    BuildNameId text, FireResistanceId text, EvacuationValueNofireExtinguisher text,
    EvacuationValuefireExtinguisher text, NormativeSource text)""")
rows = [
    ("两个安全出口之间", "车库甲", "一级", "40", "50", "汽车库、修车库、停车场设计防火规范 条文甲"),
    ("两个安全出口之间", "功能甲", "一、二级", "25", "31.25", "建筑设计防火规范 条文甲"),
    ("两个安全出口之间", "功能乙", "三级", "20", "25", "建筑设计防火规范 条文甲"),
    ("两个安全出口之间(敞开式外廊)", "半角", "一级", "1", "1", "建筑设计防火规范 条文甲"),
    ("袋形走道两侧或尽端", "功能丙", "一级", "15", "18.75", "建筑设计防火规范 条文乙"),
    ("两个安全出口之间", "功能丁", "一级", "9", "9", "地方标准"),
]
db.executemany("""insert into tbl_EvacuationDistance (TypeOfEvacuationWalkway, BuildNameId, FireResistanceId,
    EvacuationValueNofireExtinguisher, EvacuationValuefireExtinguisher, NormativeSource)
    values (?, ?, ?, ?, ?, ?)""", rows)
db.commit()
)py";

std::string DatabaseFile(const Desk& desk) {
    return desk.HomeFile("SYS/FireProofStandardOrmak.db");
}

TEST(WalkwayLimits, GroupsByCodeWithTheBuildingCodeFirstAndTakesADoubleClickedRow) {
    const Desk desk;
    RunPython(kDistances, desk.Folder());
    const std::string before = ReadFile(DatabaseFile(desk));
    const Drawing d = desk.Play(
        "TWalkwayEvacuatePath|:click 40285|:get 40235|:check 40282 on|:get 40235|:choose 40291 #3|:get 40235|"
        ":choose 40291 #0|:dblclick 40235 1|:get 40283|0,0|3000,0||0,500|:esc|"
        // The pick and the system are remembered; a group row closes the picker without a value.
        "TWalkwayEvacuatePath|:click 40285|:get 40282|:get 40291|:dblclick 40235 0|:get 40283");
    EXPECT_THAT(d.transcript, HasSubstr("[40235] 建筑设计防火规范 条文甲||; 功能甲|一、二级|25; 功能乙|三级|20; "
                                        "汽车库、修车库、停车场设计防火规范 条文甲||; 车库甲|一级|40; "
                                        "地方标准||; 功能丁|一级|9\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[40235] 建筑设计防火规范 条文甲||; 功能甲|一、二级|31.25; 功能乙|三级|25; "));
    EXPECT_THAT(d.transcript, HasSubstr("[40235] 建筑设计防火规范 条文乙||; 功能丙|一级|18.75\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[40283] 31.25\n"));
    EXPECT_THAT(d.OfType("KYV_EVACUATION_PATH"), ElementsAre(With("codeLimit", 31.25)));
    EXPECT_THAT(d.transcript, HasSubstr("[40282] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[40291] 两个安全出口之间\n"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("半角")));
    EXPECT_EQ(ReadFile(DatabaseFile(desk)), before);

    // The system's choice and the door position are kept for the next start; the row only while the module lives.
    const Drawing again = desk.Play("TWalkwayEvacuatePath|:click 40285|:get 40282|:close|:get 40283");
    EXPECT_THAT(again.transcript, HasSubstr("[40282] on\n"));
    EXPECT_THAT(again.transcript, HasSubstr("[40283] \n"));
}

TEST(WalkwayLimits, ADamagedDatabaseOrAMissingTableGivesAnEmptyGridAndStaysAsItWas) {
    const struct {
        const char* python;
        bool message;
    } cases[] = {
        {"import os\nos.makedirs('home/SYS', exist_ok=True)\n"
         "open('home/SYS/FireProofStandardOrmak.db', 'wb').write(b'SQLite format 3' + b'\\x7f' * 200)\n",
         true},
        {"import os, sqlite3\nos.makedirs('home/SYS', exist_ok=True)\n"
         "sqlite3.connect('home/SYS/FireProofStandardOrmak.db').execute('create table other (id integer)')\n",
         false},
    };
    for (const auto& [python, message] : cases) {
        SCOPED_TRACE(python);
        const Desk desk;
        RunPython(python, desk.Folder());
        const bool existed = std::filesystem::is_regular_file(DatabaseFile(desk));
        const std::string before = existed ? ReadFile(DatabaseFile(desk)) : "";
        const Drawing d = desk.Play("TWalkwayEvacuatePath|:click 40285|:get 40235|:close|:get 40283");
        EXPECT_THAT(d.transcript, HasSubstr("[40235] \n"));
        EXPECT_THAT(d.transcript, HasSubstr("[40283] \n"));
        EXPECT_EQ(d.transcript.find("数据库:FireProofStandardOrmak.db ，初始化失败！") != std::string::npos, message);
        EXPECT_EQ(std::filesystem::is_regular_file(DatabaseFile(desk)), existed);
        if (existed) {
            EXPECT_EQ(ReadFile(DatabaseFile(desk)), before);
        }
    }
}

// The room distances of the database, from a Python list of rows (id, function, grade, without, with, code); the ids
// are texts.
void WriteRoomDistances(const Desk& desk, const std::string& rows) {
    RunPython(R"py(
import sqlite3, os
os.makedirs("home/SYS", exist_ok=True)
db = sqlite3.connect("home/SYS/FireProofStandardOrmak.db")
db.execute("""create table tbl_IndoorEvacuationDistance (id text primary key, BuildNameId text,
    FireResistanceId text, EvacuationValueNofireExtinguisher text, EvacuationValuefireExtinguisher text,
    NormativeSource text)""")
db.executemany("insert into tbl_IndoorEvacuationDistance values (?, ?, ?, ?, ?, ?)", )py" +
                  rows + ")\ndb.commit()\n",
              desk.Folder());
}

TEST(WalkwayLimits, TheRoomDialogTakesTheRoomDistances) {
    const Desk desk;
    WriteRoomDistances(desk, R"([("1", "功能甲", "一级", "22", "27.5", "建筑设计防火规范 条文丙")])");
    const Drawing d = desk.Play("TSpaceEvacuatePath|:click 40285|:dblclick 40235 1|:get 40283|0,0|5000,0||0,500|");
    EXPECT_THAT(d.transcript, HasSubstr("[40283] 22\n"));
    EXPECT_THAT(d.OfType("KYV_EVACUATION_PATH"), ElementsAre(With("codeLimit", 22)));
    // The code's row above its distances gives none: the limit stays as it was.
    const Drawing group = desk.Play("TSpaceEvacuatePath|:set 40283 30|:click 40285|:dblclick 40235 0|:get 40283|:esc|");
    EXPECT_THAT(Gotten(group.transcript), ElementsAre("[40283] 30"));
}

// The room picker's system choice swaps the distance column, and it is found again at the next opening and the next
// start; rows keyed by texts in lower case are read like any others.
TEST(WalkwayLimits, TheRoomPickersSystemChoiceSwapsTheColumnAndIsKept) {
    const Desk desk;
    WriteRoomDistances(desk, R"([("a1", "功能甲", "一级", "22", "27.5", "建筑设计防火规范 条文丙"),
                                 ("b2", "功能乙", "二级", "15", "18.75", "建筑设计防火规范 条文丙")])");
    const Drawing d = desk.Play(
        "TSpaceEvacuatePath|:click 40285|:get 40284|:get 40235|:check 40282 on|:get 40235|:close|"
        ":click 40285|:get 40282|:dblclick 40235 2|:get 40283|:esc");
    EXPECT_THAT(d.transcript,
                HasSubstr("[40284] on\n[40235] 建筑设计防火规范 条文丙||; 功能甲|一级|22; 功能乙|二级|15\n"
                          "[40235] 建筑设计防火规范 条文丙||; 功能甲|一级|27.5; 功能乙|二级|18.75\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[40282] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[40283] 18.75\n"));
    const Drawing again = desk.Play("TSpaceEvacuatePath|:click 40285|:get 40282|:get 40235|:close|:esc");
    EXPECT_THAT(again.transcript, HasSubstr("[40282] on\n[40235] 建筑设计防火规范 条文丙||; 功能甲|一级|27.5;"));
}

// The program puts the shipped file back at each start, so only a reader of its own can miss it.
class MissingDatabase : public Editor {};

TEST_F(MissingDatabase, IsReportedAndNotMade) {
    const TempDir home;
    ASSERT_TRUE(SetHomeDir(CString::FromUtf8(home.Path())));
    std::filesystem::remove(home / "SYS/FireProofStandardOrmak.db");
    WalkwayLimits limits;
    EXPECT_FALSE(ReadEvacuationDistances(limits, true, kWalkwayDoorPositions[0]));
    EXPECT_THAT(transcript, HasSubstr("数据库:FireProofStandardOrmak.db ，初始化失败！"));
    EXPECT_FALSE(std::filesystem::exists(home / "SYS/FireProofStandardOrmak.db"));
}

}  // namespace
