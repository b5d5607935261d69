// Conversion between wide text and the bytes of a numbered code page (936, 1252, 932, 950, 65001 for UTF-8...).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/base/wide_string.h"

constexpr int kCodePageChinese = 936;
constexpr int kCodePageUtf8 = 65001;

bool IsKnownCodePage(int codePage);

// Never fails: a byte that is no character of the code page becomes U+FFFD. An unknown code page reads as ASCII.
CString DecodeText(std::string_view bytes, int codePage = kCodePageChinese);

// Of UTF-8, at the start of a text file.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text of a file: UTF-8 after a byte order mark, otherwise in the code page.
CString DecodeFileText(std::string_view bytes, int codePage = kCodePageChinese);

// Never fails: a character that the code page lacks becomes '?'.
std::string EncodeText(const CString& text, int codePage = kCodePageChinese);

// The bytes of one character, or nothing when the code page lacks it; for writers that have an escape for those.
std::optional<std::string> EncodeCharacter(wchar_t character, int codePage = kCodePageChinese);

bool IsValidUtf8(std::string_view bytes);

// The longest start of code page 936 text that has at most `maxBytes` bytes and cuts no character in two.
std::string_view CutChineseText(std::string_view bytes, std::size_t maxBytes);
