// The code-limit picker of the compartment dialog over databases that Python's sqlite3 wrote.
#include <filesystem>

#include "support/script.h"

namespace {

// Four made-up limits: the building code's group comes first, the garage code's next, and the others after them.
constexpr char kLimits[] = R"py(
import os, sqlite3
os.makedirs("home/SYS", exist_ok=True)
db = sqlite3.connect("home/SYS/FireProofStandardOrmak.db")
db.execute("create table tbl_FireCompartment (id integer primary key, RoomFunction text, BuildCategoryId text,"
           " FireResistanceId text, Level text, AreaNoSprinkling text, AreaWithSprinkling text, NormativeSource text)")
db.executemany("insert into tbl_FireCompartment (RoomFunction, AreaNoSprinkling, AreaWithSprinkling, NormativeSource)"
               " values (?, ?, ?, ?)",
               [("甲", "1000", "2000", "其他规范 第1条"), ("乙", "1500", "3000", "汽车库、修车库、停车场设计防火规范 第2条"),
                ("丙", "500", "1000", "建筑设计防火规范 第3条"), ("丁", "700", "", "建筑设计防火规范 第3条")])
db.commit()
)py";

TEST(LimitPicker, GroupsByCodeAndTakesTheAreaOfTheExtinguishingChoice) {
    const Desk desk;
    RunPython(kLimits, desk.Folder());
    const Drawing d = desk.Play(
        "TFireZoneCreate|:click 7046|:get 40235|:dblclick 40235 2|:get 7047|"
        // With a system the area with sprinklers; an empty one empties the limit; a group row changes nothing.
        ":click 7039|:click 7046|:dblclick 40235 2|:get 7047|:click 7046|:dblclick 40235 1|:get 7047|"
        ":click 7046|:dblclick 40235 0|:get 7047|");
    EXPECT_THAT(d.transcript,
                HasSubstr("[40235] 建筑设计防火规范 第3条|||||; 丙||||500|1000; 丁||||700|; "
                          "汽车库、修车库、停车场设计防火规范 第2条|||||; 乙||||1500|3000; 其他规范 第1条|||||; "
                          "甲||||1000|2000"));
    std::vector<std::string> limits;
    for (std::size_t at = d.transcript.find("[7047] "); at != std::string::npos;
         at = d.transcript.find("[7047] ", at + 1))
        limits.push_back(d.transcript.substr(at + 7, d.transcript.find('\n', at) - at - 7));
    EXPECT_THAT(limits, ElementsAre("700", "", "1000", "1000"));
}

TEST(LimitPicker, ADamagedFileGivesTheMessageAndAnEmptyGridAndStaysAsItWas) {
    const Desk desk;
    const std::string damaged = "SQLite format 3" + std::string(100, '\x7f');
    WriteFile(desk.HomeFile("SYS/FireProofStandardOrmak.db"), damaged);
    const Drawing d = desk.Play("TFireZoneCreate|:click 7046|:get 40235|");
    EXPECT_THAT(d.transcript, HasSubstr("数据库:FireProofStandardOrmak.db ，初始化失败！"));
    EXPECT_THAT(d.transcript, HasSubstr("[40235] \n"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/FireProofStandardOrmak.db")), damaged);
}

}  // namespace
