// What table and memo files share: reading and writing in place, and the integers stored in them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/base/wide_string.h"

enum class DbfAccess { ReadOnly, ReadWrite };

// File errors throw CDBFException with the code that the caller gives.
class DbfFile {
public:
    DbfFile() = default;
    ~DbfFile() { Close(); }
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    bool Open(const CString& path, DbfAccess access);
    void Close();
    bool IsOpen() const { return descriptor_ >= 0; }
    const CString& Path() const { return path_; }
    std::int64_t Length() const;

    // Gives fewer bytes where the file ends, so a length taken from a damaged file costs no memory.
    std::string Read(std::int64_t offset, std::int64_t count, unsigned errorCode) const;
    // When a write that lengthens the file fails, the old length is restored.
    void Write(std::int64_t offset, std::string_view bytes, unsigned errorCode);

    // Grows with each write of this process to any table.
    static std::uint64_t WriteCount();

private:
    [[noreturn]] void Fail(unsigned errorCode, int errorNumber) const;

    CString path_;
    int descriptor_ = -1;
};

// Bytes that `bytes` lacks count as 0.
std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t offset, std::size_t size);
std::uint64_t ReadBigEndian(std::string_view bytes, std::size_t offset, std::size_t size);
std::string LittleEndian(std::uint64_t value, std::size_t size);
std::string BigEndian(std::uint64_t value, std::size_t size);

std::string_view UpToNul(std::string_view bytes);
