#include "package/dbf/memo_file.h"

#include <algorithm>

#include "package/dbf/dbf_exception.h"

namespace {

constexpr int kDBaseHeaderSize = 22;
constexpr int kDBaseBlockSizeAt = 20;
constexpr int kDefaultBlockSize = 512;
constexpr char kTerminator = 0x1A;
// dBASE IV and FoxPro memos start with four bytes for their kind and four for their length.
constexpr int kMemoHeadSize = 8;
constexpr int kMemoLengthAt = 4;

// dBASE IV. The free runs form a chain from the header to the block at the file's end.
class CDBTMemoFile : public CMemoFile {
    static constexpr std::uint32_t kMemoMark = 0x0008FFFF;

    MemoType GetMemoType() const override { return MemoType::DBase4; }
    std::int64_t BlockSizeIn(const std::string& header) const override {
        return ReadLittleEndian(header, kDBaseBlockSizeAt, 2);
    }
    std::int64_t NumberAt(std::int64_t offset) const { return ReadLittleEndian(Read(offset, 4), 0, 4); }

    std::string Load(MemoReference reference) const override {
        const std::int64_t start = Offset(reference.block);
        return ReadExactly(start + kMemoHeadSize, NumberAt(start + kMemoLengthAt) - kMemoHeadSize);
    }

    void Store(MemoReference& reference, const std::string& text) override {
        const std::string memo = LittleEndian(kMemoMark, 4) + LittleEndian(text.size() + kMemoHeadSize, 4) + text;
        std::vector<Run> chain = ReadChain();
        if (reference.block) {
            const Run old{reference.block, BlocksFor(NumberAt(Offset(reference.block) + kMemoLengthAt))};
            std::vector<Run> all = chain;
            all.push_back(old);
            RequireSeparate(all);
            if (!text.empty() && old.count == BlocksFor(memo.size()))
                return Write(Offset(old.first) + kMemoLengthAt, memo.substr(kMemoLengthAt));
            FreeMemo(chain, old);
            WriteChain(chain);
            reference = {};
            if (text.empty()) return;
        }
        std::int64_t block = AllocateFromFreeList(chain, BlocksFor(memo.size()));
        if (block) {
            WriteChain(chain);
            Write(Offset(block), memo);
        } else {
            block = EndBlock();
            Write(Offset(block), memo + std::string(Offset(BlocksFor(memo.size())) - memo.size(), '\0'));
            WriteChain(chain);
        }
        reference.block = block;
    }

    // Other writers leave the chain's last link on a memo that they appended there.
    std::vector<Run> ReadChain() const {
        std::vector<Run> chain;
        const std::int64_t end = EndBlock();
        for (std::int64_t block = NumberAt(0); block != end && block != kMemoMark;) {
            const std::int64_t next = NumberAt(Offset(block));
            if (next == kMemoMark) break;
            Require(block < end && std::ssize(chain) < end);  // more runs than blocks: a loop
            chain.push_back({block, NumberAt(Offset(block) + 4)});
            block = next;
        }
        RequireSeparate(chain);
        return chain;
    }

    void WriteChain(const std::vector<Run>& chain) {
        std::int64_t next = EndBlock();
        for (auto run = chain.rbegin(); run != chain.rend(); ++run) {
            Write(Offset(run->first), LittleEndian(next, 4) + LittleEndian(run->count, 4));
            next = run->first;
        }
        Write(0, LittleEndian(next, 4));
    }

    static void FreeMemo(std::vector<Run>& chain, Run freed) {
        for (Run& run : chain) {
            if (run.End() != freed.first && freed.End() != run.first) continue;
            run = {std::min(run.first, freed.first), run.count + freed.count};
            return;
        }
        chain.push_back(freed);
    }
};

// FoxPro. Its integers are big-endian, and it never reuses blocks.
class CFPTMemoFile : public CMemoFile {
    static constexpr int kHeaderSize = 8;
    static constexpr int kBlockSizeAt = 6;
    static constexpr int kTextMemo = 1;

    MemoType GetMemoType() const override { return MemoType::FoxPro; }
    int HeaderSize() const override { return kHeaderSize; }
    std::int64_t BlockSizeIn(const std::string& header) const override {
        return ReadBigEndian(header, kBlockSizeAt, 2);
    }
    std::int64_t NumberAt(std::int64_t offset) const { return ReadBigEndian(Read(offset, 4), 0, 4); }

    std::string Load(MemoReference reference) const override {
        const std::int64_t start = Offset(reference.block);
        return ReadExactly(start + kMemoHeadSize, NumberAt(start + kMemoLengthAt));
    }

    void Store(MemoReference& reference, const std::string& text) override {
        if (text.empty()) {
            reference = {};
            return;
        }
        const std::string lengthAndText = BigEndian(text.size(), 4) + text;
        const std::int64_t count = BlocksFor(text.size() + kMemoHeadSize);
        if (reference.block) {
            const std::int64_t lengthAt = Offset(reference.block) + kMemoLengthAt;
            const Run old{reference.block, BlocksFor(NumberAt(lengthAt) + kMemoHeadSize)};
            RequireSeparate({old});
            if (count <= old.count) return Write(lengthAt, lengthAndText);
        }
        const std::int64_t block = NumberAt(0);
        RequireNextFree(block);
        Write(Offset(block), BigEndian(kTextMemo, 4) + lengthAndText);
        Write(0, BigEndian(block + count, 4));
        reference.block = block;
    }
};

// Bare texts whose lengths stand in the records. The header lists the free runs in ascending order.
class CSMTMemoFile : public CMemoFile {
    static constexpr int kHeaderSize = 510;
    static constexpr int kBlockSizeAt = 4;
    static constexpr int kFreeCountAt = 18;
    static constexpr int kFreeListAt = 20;
    static constexpr int kEntrySize = 6;
    static constexpr std::size_t kMostEntries = 81;
    static constexpr int kLongestRun = 0xFFFF;

    MemoType GetMemoType() const override { return MemoType::Smt; }
    int HeaderSize() const override { return kHeaderSize; }
    std::int64_t BlockSizeIn(const std::string& header) const override {
        return static_cast<std::int32_t>(ReadLittleEndian(header, kBlockSizeAt, 4));
    }

    std::string Load(MemoReference reference) const override {
        return ReadExactly(Offset(reference.block), reference.length);
    }

    void Store(MemoReference& reference, const std::string& text) override {
        std::vector<Run> freeRuns = ReadFreeList();
        const std::int64_t count = BlocksFor(text.size());
        if (reference.block && reference.length) {
            const Run old{reference.block, BlocksFor(reference.length)};
            std::vector<Run> all = freeRuns;
            all.push_back(old);
            RequireSeparate(all);
            if (old.count == count) {
                Write(Offset(old.first), text);
                reference.length = text.size();
                return;
            }
            FreeMemo(freeRuns, old);
            WriteFreeList(freeRuns);
        }
        reference = {};
        if (text.empty()) return;
        const std::int64_t reused = AllocateFromFreeList(freeRuns, count);
        const std::int64_t block = reused ? reused : EndBlock();
        Write(Offset(block), text);
        if (reused)
            WriteFreeList(freeRuns);
        else
            Write(0, LittleEndian(EndBlock(), 4));
        reference = {static_cast<std::uint32_t>(block), static_cast<std::uint32_t>(text.size())};
    }

    std::vector<Run> ReadFreeList() const {
        const std::string header = Read(0, kHeaderSize);
        std::vector<Run> runs(ReadLittleEndian(header, kFreeCountAt, 2));
        Require(runs.size() <= kMostEntries);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].count = ReadLittleEndian(header, kFreeListAt + i * kEntrySize, 2);
            runs[i].first = ReadLittleEndian(header, kFreeListAt + i * kEntrySize + 2, 4);
        }
        RequireSeparate(runs);
        return runs;
    }

    void WriteFreeList(const std::vector<Run>& runs) {
        std::string bytes = LittleEndian(runs.size(), 2);
        for (const Run& run : runs)
            bytes += LittleEndian(run.count, 2) + LittleEndian(run.first, 4);
        Write(kFreeCountAt, bytes);
    }

    // A run that the list has no room for is merely never reused.
    static void FreeMemo(std::vector<Run>& runs, Run freed) {
        const auto next = std::ranges::find_if(runs, [&](const Run& run) { return run.first > freed.first; });
        if (next != runs.end() && next->first == freed.End() && next->count + freed.count <= kLongestRun)
            *next = {freed.first, next->count + freed.count};
        else if (runs.size() < kMostEntries && freed.count <= kLongestRun)
            runs.insert(next, freed);
    }
};

}  // namespace

std::unique_ptr<CMemoFile> MakeMemoFile(MemoType type) {
    switch (type) {
        case MemoType::DBase4:
            return std::make_unique<CDBTMemoFile>();
        case MemoType::FoxPro:
            return std::make_unique<CFPTMemoFile>();
        case MemoType::Smt:
            return std::make_unique<CSMTMemoFile>();
        default:
            return std::make_unique<CMemoFile>();
    }
}

bool CMemoFile::Open(const CString& path, DbfAccess access) {
    if (IsOpen() || !file_.Open(path, access)) return false;
    const std::string header = ReadExactly(0, HeaderSize());
    blockSize_ = BlockSizeIn(header);
    if (header.empty() || blockSize_ < 1) file_.Close();
    return IsOpen();
}

std::string CMemoFile::ReadBinaryMemo(MemoReference reference) const {
    return IsOpen() ? Load(reference) : std::string();
}

std::string CMemoFile::ReadMemo(MemoReference reference) const {
    return std::string(UpToNul(ReadBinaryMemo(reference)));
}

bool CMemoFile::WriteMemo(MemoReference& reference, const std::string& text, CString& error) {
    if (!IsOpen()) return false;
    try {
        Store(reference, text);
        return true;
    } catch (const CDBFException& failure) {
        error = failure.Cause();
        return false;
    }
}

int CMemoFile::HeaderSize() const {
    return kDBaseHeaderSize;
}

std::int64_t CMemoFile::BlockSizeIn(const std::string& header) const {
    const std::int64_t size = ReadLittleEndian(header, kDBaseBlockSizeAt, 2);
    return size ? size : kDefaultBlockSize;
}

// The terminator comes back as a NUL, and counts in the length.
std::string CMemoFile::Load(MemoReference reference) const {
    Require(reference.block < EndBlock());
    std::string memo;
    while (true) {
        const std::string piece = Read(Offset(reference.block) + memo.size(), kDefaultBlockSize);
        const std::size_t end = piece.find(kTerminator);
        memo += piece.substr(0, end);
        if (end != std::string::npos) return memo + '\0';
        if (piece.empty()) return memo;
    }
}

void CMemoFile::Store(MemoReference& reference, const std::string& text) {
    if (text.empty()) {
        reference = {};
        return;
    }
    const std::string memo = text + kTerminator;
    const std::int64_t count = BlocksFor(memo.size());
    if (reference.block) {
        const Run old{reference.block, BlocksFor(Load(reference).size())};
        RequireSeparate({old});
        if (count <= old.count) return Write(Offset(old.first), memo);
    }
    const std::int64_t block = ReadLittleEndian(Read(0, 4), 0, 4);
    RequireNextFree(block);
    Write(Offset(block), memo);
    Write(0, LittleEndian(block + count, 4));
    reference.block = block;
}

std::string CMemoFile::Read(std::int64_t offset, std::int64_t count) const {
    return file_.Read(offset, count, kDbfMemoReadError);
}

std::string CMemoFile::ReadExactly(std::int64_t offset, std::int64_t count) const {
    return count <= file_.Length() - offset ? Read(offset, count) : std::string();
}

void CMemoFile::Write(std::int64_t offset, const std::string& bytes) {
    file_.Write(offset, bytes, kDbfRecordWriteError);
}

void CMemoFile::Require(bool sound) const {
    if (!sound) AfxThrowDBFException(kDbfMemoReadError, Format(L"%s：文件已损坏", file_.Path()));
}

void CMemoFile::RequireSeparate(std::vector<Run> runs) const {
    std::ranges::sort(runs, {}, &Run::first);
    std::int64_t previousEnd = BlocksFor(HeaderSize());
    for (const Run& run : runs) {
        Require(run.count > 0 && run.first >= previousEnd);
        previousEnd = run.End();
    }
    Require(previousEnd <= EndBlock());
}

// Writers differ by a last end-of-file byte, and by whether they fill the last block.
void CMemoFile::RequireNextFree(std::int64_t block) const {
    Require(Offset(block) >= std::max<std::int64_t>(file_.Length() - 1, HeaderSize()) && block <= EndBlock() + 1);
}

std::int64_t CMemoFile::AllocateFromFreeList(std::vector<Run>& freeRuns, std::int64_t count) {
    const auto run = std::ranges::find_if(freeRuns, [&](const Run& free) { return free.count >= count; });
    if (run == freeRuns.end()) return 0;
    run->count -= count;
    const std::int64_t block = run->End();
    if (run->count == 0) freeRuns.erase(run);
    return block;
}
