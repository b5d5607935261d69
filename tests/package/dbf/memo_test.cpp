/*
 * Writes, rewrites, empties and damages memos in the four kinds of memo file and checks block
 * numbers, texts and raw bytes. Make writes a file with just a header block and opens it, Put
 * stores a text through a reference that WriteMemo updates to the memo's block, and Patch changes
 * bytes on disk while the memo file is open. Blocks are 512 bytes with the header as block 0, so
 * the first memo lands in block 1.
 */
#include <gmock/gmock.h>

#include <random>

#include "package/dbf/dbf_table.h"
#include "package/dbf/memo_file.h"
#include "support/places.h"

namespace {

constexpr int kBlock = 512;

// Make has to run before Put, because memo is null until then. The references outlive a call of
// Make, so a test that loops over file types resets them: they name blocks of the previous file.
class Memo : public testing::Test {
protected:
    // A memo file of one header block.
    void Make(MemoType type, DbfAccess access = DbfAccess::ReadWrite) {
        // One layout serves three kinds: the next free block at 0 and the block size at both 4 and
        // 20. FoxPro keeps the two numbers at 0 and 4, high byte first.
        std::string header = LittleEndian(1, 4) + LittleEndian(kBlock, 16) + LittleEndian(kBlock, 2);
        if (type == MemoType::FoxPro) header = BigEndian(1, 4) + BigEndian(kBlock, 4);
        header.resize(kBlock);
        WriteFile(file, header);
        Reopen(type, access);
    }
    void Reopen(MemoType type, DbfAccess access = DbfAccess::ReadWrite) {
        memo = MakeMemoFile(type);
        ASSERT_TRUE(memo->Open(CString::FromUtf8(file), access));
    }
    int Put(MemoReference& reference, int length) {
        return memo->WriteMemo(reference, std::string(length, 'x'), error) ? static_cast<int>(reference.block) : -1;
    }
    void Patch(int at, const std::string& bytes) { WriteFile(file, ReadFile(file).replace(at, bytes.size(), bytes)); }

    TempDir dir;
    const std::string file = dir / "memo";
    std::unique_ptr<CMemoFile> memo;
    MemoReference a, b, c;
    CString error;
};

constexpr MemoType kTypes[] = {MemoType::DBase3, MemoType::DBase4, MemoType::FoxPro, MemoType::Smt};

TEST_F(Memo, TextStaysInPlaceExactlyWhileItFits) {
    // In the order of kTypes: of a 512-byte block, dBase III loses one byte to the end mark, dBase
    // IV and FoxPro lose eight to the memo's own header, and SMT uses all of it.
    const int capacities[] = {511, 504, 504, 512};
    for (int i = 0; i < 4; ++i) {
        Make(kTypes[i]);
        a = b = {};
        EXPECT_EQ(Put(a, 10), 1);
        EXPECT_EQ(Put(b, 10), 2);
        EXPECT_EQ(Put(a, capacities[i]), 1);
        // One byte more needs two blocks, so the memo moves to 3 and 4. The next new memo then
        // gets the freed block 1 or, where freed blocks are not taken again, block 5.
        EXPECT_EQ(Put(a, capacities[i] + 1), 3);
        const bool reusesBlocks = kTypes[i] == MemoType::DBase4 || kTypes[i] == MemoType::Smt;
        EXPECT_EQ(Put(c = {}, 10), reusesBlocks ? 1 : 5);
    }
}

TEST_F(Memo, RandomRewritesNeverDisturbOtherMemos) {
    // The fixed seed repeats the same sequence of writes on each run.
    std::mt19937 random(1);
    for (const MemoType type : kTypes) {
        Make(type);
        std::vector<std::pair<MemoReference, std::string>> memos(8);
        for (int step = 0; step < 300; ++step) {
            auto& [reference, text] = memos[random() % memos.size()];
            // About one write in five empties the memo; the others reach up to 1999 bytes, or four
            // blocks, so memos keep growing and shrinking across block limits.
            text.assign(random() % 5 ? random() % 2000 : 0, 'a' + step % 26);
            ASSERT_TRUE(memo->WriteMemo(reference, text, error)) << error.Utf8();
            for (const auto& [other, expected] : memos)
                ASSERT_EQ(other.block ? memo->ReadMemo(other) : "", expected);
        }
    }
}

// The header holds 81 free runs; runs freed beyond them are lost to reuse, never written over what follows the list.
TEST_F(Memo, SmtFreeListStopsAt81Runs) {
    Make(MemoType::Smt);
    // The count is at 18 and the runs, 6 bytes each, start at 20, so 81 of them end at 20 + 81 * 6
    // = 506.
    const std::string tail = ReadFile(file).substr(506, 4);
    // Every second memo is freed below, which gives 85 runs that do not touch, four more than the
    // list holds.
    std::vector<MemoReference> memos(170);
    for (MemoReference& reference : memos)
        Put(reference, 10);
    for (std::size_t i = 0; i < memos.size(); i += 2)
        Put(memos[i], 0);
    const std::string header = ReadFile(file).substr(0, kBlock);
    EXPECT_EQ(ReadLittleEndian(header, 18, 2), 81u);
    EXPECT_EQ(header.substr(506, 4), tail);
    Reopen(MemoType::Smt);
    for (std::size_t i = 1; i < memos.size(); i += 2)
        EXPECT_EQ(memo->ReadMemo(memos[i]), std::string(10, 'x'));
    Put(memos[1], 0);  // block 2 joins the free run at 3, even with the list full
    const std::string merged = ReadFile(file);
    EXPECT_EQ(ReadLittleEndian(merged, 18, 2), 81u);
    // The second run is at 20 + 6 = 26. It was block 3 alone and is now two blocks long, starting
    // at 2.
    EXPECT_EQ(ReadLittleEndian(merged, 26, 2), 2u);
    EXPECT_EQ(ReadLittleEndian(merged, 28, 4), 2u);
}

TEST_F(Memo, DamageIsRefusedBeforeAnythingIsWritten) {
    // Block 1 is free and block 2 holds b when the bytes are changed. The FoxPro case gives b a
    // length far beyond the file, and the SMT case counts one run more than fits.
    const struct {
        MemoType type;
        int at;
        std::string bytes;
    } cases[] = {
        {MemoType::DBase4, kBlock, LittleEndian(1, 4)},      // the free chain loops
        {MemoType::DBase4, kBlock + 4, LittleEndian(2, 4)},  // a free run covers a memo
        {MemoType::DBase3, 0, LittleEndian(1, 4)},           // the next free block is in use
        {MemoType::FoxPro, 2 * kBlock + 4, BigEndian(1 << 30, 4)},
        {MemoType::Smt, 18, LittleEndian(82, 2)},
    };
    for (const auto& damage : cases) {
        Make(damage.type);
        Put(a = {}, 10);
        Put(b = {}, 10);
        Put(a, 0);
        Patch(damage.at, damage.bytes);
        const std::string before = ReadFile(file);
        // 600 bytes fit no single block, so the write has to look for new room and meets the
        // damage. The memo file was opened before the patch, so the write must read these bytes
        // from disk anew.
        EXPECT_EQ(Put(b, 600), -1);
        EXPECT_EQ(b.block, 2u);
        EXPECT_EQ(ReadFile(file), before);
    }
}

TEST_F(Memo, FileErrorKeepsTheReference) {
    for (const MemoType type : kTypes) {
        Make(type);
        Put(a = {}, 10);
        Reopen(type, DbfAccess::ReadOnly);
        // Emptied so that the text checked below can come from the failing write alone.
        error.Empty();
        EXPECT_EQ(Put(a, 600), -1);
        EXPECT_EQ(a.block, 1u);
        EXPECT_FALSE(error.IsEmpty());
    }
}

TEST(MemoTable, GoesFromPythonDbfThroughHereToDbfread) {
    for (const std::string kind : {"db3", "fp", "vfp"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        RunPython("import dbf\nt = dbf.Table('t.dbf', 'n N(8,2); d D; note M', codepage='cp936', dbf_type='" + kind +
                      "')\nt.open()\nfor note in ('砖', 'y' * 900): t.append((12.5, dbf.Date(2023, 1, 5), note))\n"
                      "t.close()",
                  dir.Path());
        DbfTablePtr holder;
        DbfTable* table = holder.Open(CString::FromUtf8(dir / "t.dbf"));
        ASSERT_TRUE(table);
        EXPECT_TRUE(table->GetFieldValue(L"n") == Variant(12.5));
        EXPECT_TRUE(table->GetFieldValue(L"d") == Variant(DateTime{2023, 1, 5}));
        EXPECT_TRUE(table->GetFieldValue(L"note") == Variant(L"砖"));
        // This takes 800 bytes in code page 936 where the old note took two, and the second note
        // must survive it.
        table->SetFieldValue(L"note", CString(L'墙', 400));
        table->SaveRecord();
        table->MoveNext(false);
        EXPECT_TRUE(table->GetFieldValue(L"note") == Variant(CString(L'y', 900)));
        table->AddNew();
        table->SetFieldValue(L"note", L"new");
        table->Update();
        EXPECT_EQ(RunPython("import dbfread\nprint([r['NOTE'] for r in dbfread.DBF('t.dbf', 'gbk')] == "
                            "['墙' * 400, 'y' * 900, 'new'])",
                            dir.Path()),
                  "True\n");
    }
}

}  // namespace
