// Versions, code pages and escapes. Inside this folder all DXF text is UTF-8; a file is converted at the door.
#pragma once

#include <string>
#include <string_view>

#include "host/base/code_page.h"

namespace dxf {

// The number in $ACADVER.
enum Version : int { kR12 = 1009, kR2000 = 1015, kR2004 = 1018, kR2007 = 1021, kR2018 = 1032 };

struct FileFormat {
    int version = kR2018;
    int codePage = kCodePageChinese;  // of the text before R2007; later files are UTF-8 and only name it
};

// What the file's header declares. A file that declares no version is R12.
FileFormat DetectFormat(std::string_view bytes);

// Keeps the number of lines. Bytes that mean nothing in the code page come back unchanged from FromUtf8.
std::string ToUtf8(std::string bytes, const FileFormat& format);
// Characters that the code page lacks become \U+ escapes.
std::string FromUtf8(std::string text, const FileFormat& format);

// Resolve and make the \U+, \M+ and ^ escapes of one value.
CString DecodeValue(std::string_view value);
std::string EncodeValue(const CString& text);

}  // namespace dxf
