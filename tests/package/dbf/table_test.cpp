/*
 * Creates dBASE tables, changes them through DbfTable and checks the result in the raw bytes,
 * through a second cursor or with Python's dbfread. The fixture makes a table with a name and a
 * height and adds three records, leaving the last one current. A new record goes AddNew,
 * SetFieldValue, Update; a change to the current one goes SetFieldValue, SaveRecord. The flag
 * passed to the moves tells whether deleted records are skipped. The last tests lay out tables
 * byte by byte or open the shipped data.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "host/base/home.h"
#include "package/dbf/dbf_field.h"
#include "package/dbf/dbf_table.h"
#include "support/places.h"

namespace {

using namespace std::string_literals;

TEST(Field, WritesAndReadsEveryType) {
    const DateTime noon{2000, 1, 1, 12};
    // The width is the length of bytes, and it decides the result. The four bytes of 砖砖 do not fit
    // in three, so one whole character and a blank are written; 12345 at width 5 gives up both its
    // decimals. A Currency counts ten-thousandths, hence 10000 for 1. The T bytes are the Julian
    // day 2451545 and then 43200000 milliseconds since midnight, low byte first.
    const struct {
        char type;
        int decimals;
        Variant written;
        std::string bytes;
        Variant read;
    } cases[] = {
        {'C', 0, L"砖砖", "\xD7\xA9 ", L"砖"},
        {'N', 2, 3.14159, "    3.14", 3.14},
        {'N', 2, 12345, "12345", 12345.0},
        {'N', 2, -123.5, " -123", -123.0},
        {'F', 2, Variant(), " 0.00", 0.0},
        {'N', 0, NullValue(), "  ", 0.0},
        {'D', 0, L"999-1-5", "09990105", DateTime{999, 1, 5}},
        {'D', 0, L"2023-13-1", "        ", Variant()},
        {'L', 0, 2, "T", true},
        {'I', 0, -2.5, "\xFE\xFF\xFF\xFF", -2},
        {'Y', 0, 1, "\x10\x27\0\0\0\0\0\0"s, Currency{10000}},
        {'B', 0, 1, "\0\0\0\0\0\0\xF0\x3F"s, 1.0},
        {'T', 0, noon, "\x59\x68\x25\0\0\x2E\x93\x02"s, noon},
        {'T', 0, Variant(), "        ", Variant()},
    };
    for (const auto& c : cases) {
        const DbfField field{.type = c.type, .width = static_cast<int>(c.bytes.size()), .decimals = c.decimals};
        // The filler shows up in the comparison if Write leaves a byte of the field untouched.
        std::string record(c.bytes.size(), '#');
        field.Write(record, c.written);
        EXPECT_EQ(record, c.bytes) << c.type;
        EXPECT_TRUE(field.Read(record) == c.read) << c.type << c.bytes;
    }
}

TEST(Field, ValueThatDoesNotFitThrowsAndChangesNothing) {
    std::string record = "1.00";
    // Dropping decimals cannot help here: 12345 and -1234 need five characters and the field has
    // four.
    for (const Variant& value : {Variant(12345), Variant(-1234), Variant(L"abc")})
        EXPECT_THROW((DbfField{.type = 'N', .width = 4, .decimals = 2}.Write(record, value)), VariantConversionError);
    EXPECT_EQ(record, "1.00");
}

class Table : public testing::Test {
protected:
    void SetUp() override {
        table = holder.Create(path, {{L"Name", 'C', 300}, {L"Height", 'N', 10, 1}, {}});
        ASSERT_TRUE(table);
        for (const wchar_t* name : {L"a", L"砖", L"c"})
            Add(*table, name);
    }
    // The field names differ in case from those given to Create, so the lookup has to ignore case.
    static void Add(DbfTable& to, const wchar_t* name) {
        to.AddNew();
        to.BeginEdit();
        to.SetFieldValue(L"NAME", name);
        to.EndEdit();
        to.SetFieldValue(L"height", 2500001.5);
        to.Update();
    }

    TempDir dir;
    const std::string file = dir / "t.dbf";
    const CString path = CString::FromUtf8(file);
    DbfTablePtr holder;
    DbfTable* table = nullptr;
};

TEST_F(Table, ReadsTheSameInDbfread) {
    table->MoveFirst(false);
    table->Delete();
    // Deleting marks the record and keeps its bytes. The header is 32 bytes, three descriptors of
    // 32 (the empty field has one as well) and an end byte; a record is the deletion mark, 300 and
    // 10.
    EXPECT_EQ(ReadFile(file).size(), 129u + 3 * 311);
    table = holder.Create(path, {{L"Name", 'C', 300}, {L"Height", 'N', 10, 1}, {L"Day", 'D', 8}, {L"Ok", 'L', 1}});
    Add(*table, L"gone");
    table->Delete();
    Add(*table, L"砖");
    // Update leaves the new record current, so the date goes into it. Ok is not set and still has
    // to read as False.
    table->SetFieldValue(L"Day", DateTime{2023, 1, 5});
    table->SaveRecord();
    EXPECT_EQ(RunPython("import dbfread\nfor r in dbfread.DBF('t.dbf', 'gbk'): print(*r.values())", dir.Path()),
              "砖 2500001.5 2023-01-05 False\n");
}

TEST_F(Table, NumbersKeepTheirDigitsExceptAsText) {
    int whole = 0;
    double real = 0;
    // The call returns the field's width; the number itself goes into the second argument.
    EXPECT_EQ(table->GetFieldValue(L"Height", whole), 10);
    table->GetFieldValue(L"Height", real);
    EXPECT_EQ(whole, 2500001);
    EXPECT_EQ(real, 2500001.5);
    // As text the number has six significant digits, so 2500001.5 is found as 2.5e+06.
    EXPECT_TRUE(table->FindString(L"Height", L"2.5e+06", false, true));
    EXPECT_EQ(table->GetFieldValue(L"None", whole) + whole, 0);
}

TEST_F(Table, MovesSkipDeletedRecords) {
    for (const wchar_t* name : {L"A", L"C"}) {
        // The third argument makes the search ignore case: A is not found as written but then
        // matches a.
        EXPECT_FALSE(table->FindString(L"Name", name, false, true));
        ASSERT_TRUE(table->FindString(L"Name", name, true, true));
        table->Delete();
    }
    EXPECT_TRUE(table->MoveFirst(true) && table->GetFieldValue(0) == Variant(L"砖"));
    EXPECT_TRUE(table->MoveLast(true) && table->GetFieldValue(0) == Variant(L"砖"));
    table->Delete();
    EXPECT_FALSE(table->MoveFirst(true) || table->MoveLast(true));
    EXPECT_TRUE(table->IsEOF());
}

TEST_F(Table, DroppedAdditionNeverReachesTheFile) {
    const std::string before = ReadFile(file);
    table->AddNew();
    // Moving off the unsaved record drops it, so the Update and Undelete that follow must have
    // nothing to write.
    table->MoveNext(false);
    table->Update();
    table->Undelete();
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(Table, TwoCursorsSeeEachOthersWrites) {
    DbfTablePtr second;
    DbfTable* other = second.Open(path);
    other->MoveNext(false);
    table->Delete();
    // The other cursor stands on the second record and must see that the third was just deleted
    // through the first cursor.
    EXPECT_FALSE(other->MoveNext(true));
    Add(*table, L"d");
    Add(*other, L"e");
    // Three records and one from each cursor: the second addition must go behind the first, not
    // over it.
    EXPECT_EQ(holder.Open(path)->GetRecordCount(), 5);
}

TEST_F(Table, DamagedFilesAreRefusedAndLeftAlone) {
    const std::string sound = ReadFile(file);
    const auto with = [&](int at, char byte) { return std::string(sound).replace(at, 1, 1, byte); };
    // In turn: cut in the header, cut in the second record, two bytes too many, a record count of
    // 9, a count with its top bit set, widths of 11 and 128 for Height that no longer add up to
    // the record length, and another version.
    for (const std::string& bytes : {sound.substr(0, 20), sound.substr(0, 500), sound + "xx", with(4, 9),
                                     with(7, '\x80'), with(80, 11), with(80, '\x80'), with(0, 0x30)}) {
        WriteFile(file, bytes);
        EXPECT_FALSE(holder.Open(path));
        EXPECT_EQ(ReadFile(file), bytes);
    }
    WriteFile(file, sound + "\x1A");
    ASSERT_TRUE(table = holder.Open(path));
    // The first record ends at 129 + 311 = 440, so the second is now cut short under the open
    // table.
    std::filesystem::resize_file(file, 500);
    EXPECT_THAT([&] { table->MoveNext(false); },
                testing::ThrowsMessage<CDBFException>(testing::StrEq("Error number 0x00000BC9.")));
}

// Two fields whose descriptors place them at 5 and 8 of a 12-byte record, and one record.
std::string TableWithGaps(char version, int headerLength) {
    // Makes 32 bytes: 11 for the name, 1 for the type, 4 for the offset, 1 for the width and 15
    // zeros.
    const auto descriptor = [](char name, char type, int offset, int width) {
        return (name + std::string(10, '\0') + type + LittleEndian(offset, 4) + LittleEndian(width, 1))
            .append(15, '\0');
    };
    std::string bytes =
        version + "\x7A\1\1"s + LittleEndian(1, 4) + LittleEndian(headerLength, 2) + LittleEndian(12, 2);
    bytes.resize(28);
    bytes += "\x02\0\0\0"s + descriptor('A', 'C', 5, 3) + descriptor('B', 'M', 8, 4) + '\x0D';
    bytes.resize(headerLength, '\0');
    return bytes + " xxxxabc" + LittleEndian(1, 4) + '\x1A';
}

TEST(TableKinds, FieldOffsetsAndMemoFileFollowTheVersion) {
    TempDir dir;
    // A FoxPro memo file with 64-byte blocks: block 1 holds a memo of type 1, which is text, and
    // length 4.
    std::string memo = BigEndian(2, 4) + BigEndian(64, 4);
    memo.resize(64, '\0');
    memo += BigEndian(1, 4) + BigEndian(4, 4) + "\xD7\xA9\xC7\xBD";  // 砖墙
    WriteFile(dir / "x.DCT", memo);
    // Read as stored, A at 5 is abc; laid end to end, it starts at 1, right behind the deletion
    // mark, and is xxx.
    const struct {
        char version;
        int headerLength;
        const char* file;
        Variant a;
    } cases[] = {
        {0x30, 296 + 64, "x.dbc", L"abc"},       // the offsets as stored, the memo in the container's file
        {'\x83', 32 + 64 + 1, "x.dbf", L"xxx"},  // the offsets laid end to end, its memo file missing
    };
    for (const auto& c : cases) {
        WriteFile(dir / c.file, TableWithGaps(c.version, c.headerLength));
        DbfTablePtr holder;
        DbfTable* table = holder.Open(CString::FromUtf8(dir / c.file));
        ASSERT_TRUE(table) << c.file;
        EXPECT_TRUE(table->GetFieldValue(L"A") == c.a) << c.file;
        EXPECT_TRUE(table->GetFieldValue(L"B") == Variant(c.version == 0x30 ? L"砖墙" : L"")) << c.file;
    }
    const std::string before = ReadFile(dir / "x.dbf");
    DbfTablePtr holder;
    DbfTable* table = holder.Open(CString::FromUtf8(dir / "x.dbf"));
    // With no memo file the text has nowhere to go, so even the block number in the record must
    // stay as it was.
    table->SetFieldValue(L"B", L"墙");
    table->SaveRecord();
    EXPECT_EQ(ReadFile(dir / "x.dbf"), before);
}

TEST(DataStore, StartsWithBrickWallsOf120And120) {
    DbfTablePtr holder;
    // Set before Open, so that the shipped table is opened for reading alone.
    holder.readOnly = true;
    DbfTable* table = holder.Open(ShippedDataDir() + L"SYS\\DataStore.dbf");
    ASSERT_TRUE(table && table->FindString(L"TypeName", L"砖*", false, true));
    EXPECT_TRUE(table->GetFieldValue(L"TypeNumber") == Variant(11.0));
    EXPECT_TRUE(table->GetFieldValue(L"TypeValue") == Variant(L"120"));
    EXPECT_TRUE(table->GetFieldValue(L"REMARK") == Variant(L"120"));
}

}  // namespace
