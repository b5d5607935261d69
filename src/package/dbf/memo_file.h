// The files beside a table that hold its long texts, in four layouts. Block n starts at n times the block size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "package/dbf/dbf_field.h"
#include "package/dbf/dbf_file.h"

enum class MemoType { DBase3 = 1, DBase4 = 3, FoxPro = 4, Smt = 16 };

// The dBASE III layout, and the base of the others: each text ends with 0x1A.
class CMemoFile {
public:
    virtual ~CMemoFile() = default;
    virtual MemoType GetMemoType() const { return MemoType::DBase3; }

    // False for a missing file or an unusable header.
    bool Open(const CString& path, DbfAccess access);
    bool IsOpen() const { return file_.IsOpen(); }

    // Empty when the file is closed or the memo is damaged; dBASE III throws for a block past the end.
    std::string ReadBinaryMemo(MemoReference reference) const;
    std::string ReadMemo(MemoReference reference) const;  // up to the first NUL

    // Stores the text in place of the memo and updates the reference. False when the file is closed, is damaged or
    // fails; the reference then stays, or is cleared if its blocks were already freed. `error` gets the reason of the
    // last two.
    bool WriteMemo(MemoReference& reference, const std::string& text, CString& error);

protected:
    struct Run {
        std::int64_t first = 0;
        std::int64_t count = 0;
        std::int64_t End() const { return first + count; }
    };

    virtual int HeaderSize() const;
    virtual std::int64_t BlockSizeIn(const std::string& header) const;
    virtual std::string Load(MemoReference reference) const;
    virtual void Store(MemoReference& reference, const std::string& text);

    std::string Read(std::int64_t offset, std::int64_t count) const;
    std::string ReadExactly(std::int64_t offset, std::int64_t count) const;  // all or nothing
    void Write(std::int64_t offset, const std::string& bytes);
    std::int64_t Offset(std::int64_t block) const { return block * blockSize_; }
    std::int64_t BlocksFor(std::int64_t bytes) const { return (bytes + blockSize_ - 1) / blockSize_; }
    std::int64_t EndBlock() const { return BlocksFor(file_.Length()); }

    // These throw when they find the file damaged, and are called before anything is written.
    void Require(bool sound) const;
    void RequireSeparate(std::vector<Run> runs) const;  // and inside the file, behind the header
    void RequireNextFree(std::int64_t block) const;

    // Takes blocks off the end of the first run that has enough, and returns the first of them, or 0.
    static std::int64_t AllocateFromFreeList(std::vector<Run>& freeRuns, std::int64_t count);

private:
    DbfFile file_;
    std::int64_t blockSize_ = 1;
};

// A closed memo file of the layout.
std::unique_ptr<CMemoFile> MakeMemoFile(MemoType type);
