#include "package/dbf/dbf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <tuple>

#include "host/base/file.h"
#include "host/base/path.h"
#include "package/dbf/dbf_exception.h"

namespace {

constexpr int kByteBits = 8;
std::uint64_t g_writeCount = 0;

}  // namespace

bool DbfFile::Open(const CString& path, DbfAccess access) {
    Close();
    if (!FileExists(path)) return false;
    path_ = path;
    descriptor_ = open(NativePath(path).c_str(), O_CLOEXEC | (access == DbfAccess::ReadOnly ? O_RDONLY : O_RDWR));
    return IsOpen();
}

void DbfFile::Close() {
    if (IsOpen()) close(descriptor_);
    descriptor_ = -1;
}

std::int64_t DbfFile::Length() const {
    struct stat status;
    return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

std::string DbfFile::Read(std::int64_t offset, std::int64_t count, unsigned errorCode) const {
    std::string bytes(std::max<std::int64_t>(std::min(count, Length() - offset), 0), '\0');
    const ssize_t length = pread(descriptor_, bytes.data(), bytes.size(), offset);
    if (length < 0) Fail(errorCode, errno);
    bytes.resize(length);
    return bytes;
}

void DbfFile::Write(std::int64_t offset, std::string_view bytes, unsigned errorCode) {
    ++g_writeCount;
    const std::int64_t oldLength = Length();
    while (!bytes.empty()) {
        const ssize_t count = pwrite(descriptor_, bytes.data(), bytes.size(), offset);
        if (count < 0) {
            const int errorNumber = errno == EBADF ? EACCES : errno;
            if (offset > oldLength) std::ignore = ftruncate(descriptor_, oldLength);
            Fail(errorCode, errorNumber);
        }
        offset += count;
        bytes.remove_prefix(count);
    }
}

std::uint64_t DbfFile::WriteCount() {
    return g_writeCount;
}

void DbfFile::Fail(unsigned errorCode, int errorNumber) const {
    AfxThrowDBFException(errorCode, Format(L"%s：%s", path_, DescribeSystemError(errorNumber)));
}

std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = std::min(offset + size, bytes.size()); i > offset; --i)
        value = value << kByteBits | static_cast<unsigned char>(bytes[i - 1]);
    return value;
}

std::uint64_t ReadBigEndian(std::string_view bytes, std::size_t offset, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = offset; i < offset + size; ++i)
        value = value << kByteBits | ReadLittleEndian(bytes, i, 1);
    return value;
}

std::string LittleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    for (; bytes.size() < size; value >>= kByteBits)
        bytes += static_cast<char>(value);
    return bytes;
}

std::string BigEndian(std::uint64_t value, std::size_t size) {
    const std::string reversed = LittleEndian(value, size);
    return {reversed.rbegin(), reversed.rend()};
}

std::string_view UpToNul(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}
