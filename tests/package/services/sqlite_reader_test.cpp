// Reading fire-code tables that Python's own sqlite3 wrote.
#include "package/services/sqlite_reader.h"
#include "support/places.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

// Two rows in reverse id order, a NULL, and a value that would end a quoted SQL text.
constexpr char kLimits[] = R"py(
import sqlite3
db = sqlite3.connect("limits.db")
db.execute("create table tbl_FireCompartment (id integer primary key, RoomFunction text, AreaNoSprinkling text)")
db.execute("insert into tbl_FireCompartment values (7, '甲''s 库房', NULL)")
db.execute("insert into tbl_FireCompartment values (2, '商店', '2500')")
db.commit()
)py";

// The row with id 7 is inserted first, yet id 2 is expected first: an integer primary key is
// SQLite's row id, and a plain read of the table goes by it.
TEST(SqliteReader, ReadsEveryRowAsTextsInRowOrder) {
    TempDir folder;
    RunPython(kLimits, folder.Path());
    const auto reader = SqliteReader::Open(CString::FromUtf8(folder / "limits.db"));
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->HasTable(L"tbl_FireCompartment"));
    EXPECT_FALSE(reader->HasTable(L"tbl_IndoorEvacuationDistance"));
    // Within a row the columns come by name in character order, capitals before small letters, and
    // not in the order of the create statement. The NULL area is read as an empty text, so it
    // can't be told from an empty one.
    EXPECT_THAT(
        reader->ReadTable(L"tbl_FireCompartment"),
        ElementsAre(
            ElementsAre(Pair(L"AreaNoSprinkling", L"2500"), Pair(L"RoomFunction", L"商店"), Pair(L"id", L"2")),
            ElementsAre(Pair(L"AreaNoSprinkling", L""), Pair(L"RoomFunction", L"甲's 库房"), Pair(L"id", L"7"))));
    // An absent table also reads as empty, so a caller who must know the difference asks HasTable.
    EXPECT_THAT(reader->ReadTable(L"tbl_IndoorEvacuationDistance"), IsEmpty());
    // A bound value is a value: the quote neither ends the text nor widens the match.
    EXPECT_THAT(reader->Query(L"select id from tbl_FireCompartment where RoomFunction = ?", {L"甲's 库房"}),
                ElementsAre(ElementsAre(Pair(L"id", L"7"))));
    // Pasted between quotes, this text would make the condition true for both rows.
    EXPECT_THAT(reader->Query(L"select id from tbl_FireCompartment where RoomFunction = ?", {L"x' or '1'='1"}),
                IsEmpty());
}

TEST(SqliteReader, MissingOrDamagedFilesAreNotOpenedAndStayAsTheyWere) {
    TempDir folder;
    EXPECT_FALSE(SqliteReader::Open(CString::FromUtf8(folder / "none.db")));
    // SQLite's plain open creates a file that is missing, so the refusal alone would not prove
    // that nothing was left on disk.
    EXPECT_FALSE(std::filesystem::exists(folder / "none.db"));

    // A real header has a zero byte after these 15 characters; here that byte is 0x7f.
    const std::string damaged = "SQLite format 3" + std::string(200, '\x7f');
    WriteFile(folder / "damaged.db", damaged);
    EXPECT_FALSE(SqliteReader::Open(CString::FromUtf8(folder / "damaged.db")));
    EXPECT_EQ(ReadFile(folder / "damaged.db"), damaged);
}

TEST(SqliteReader, TheShippedDatabaseHasTheTablesAndNoRows) {
    TempDir folder;
    // The build makes it from its SQL text as make_data does.
    RunPython("import sys; sys.path.insert(0, '" + SourcePath("tools") +
                  "'); import make_data, pathlib\n"
                  "made = make_data.convert_database(pathlib.Path('" +
                  SourcePath("data/SYS/FireProofStandardOrmak.db.sql") +
                  "'))\n"
                  "open('fire.db', 'wb').write(made['FireProofStandardOrmak.db'])\n",
              folder.Path());
    const auto reader = SqliteReader::Open(CString::FromUtf8(folder / "fire.db"));
    ASSERT_TRUE(reader);
    for (const wchar_t* table : {L"tbl_FireCompartment", L"tbl_IndoorEvacuationDistance", L"tbl_EvacuationDistance"}) {
        // Checked before the read, because an empty result would also come from an absent table.
        EXPECT_TRUE(reader->HasTable(table)) << CString(table).Utf8();
        EXPECT_THAT(reader->ReadTable(table), IsEmpty());
    }
    EXPECT_THAT(reader->Query(L"select AreaWithSprinkling, NormativeSource from tbl_FireCompartment"), IsEmpty());
}

}  // namespace
