// The next number of a series such as A-1, B or 第一分区: the last run of digits, capital letters or Chinese numerals
// moves on by one in its own notation.
#pragma once

#include "host/base/wide_string.h"

enum class SerialKind { None = 0, Digits = 1, Chinese = 2, Letters = 3 };

struct SerialRun {
    SerialKind kind = SerialKind::None;
    int start = 0;
    int end = 0;  // the last character of the run
};

SerialRun FindLastSerialRun(const CString& text);
// Empty when the text holds nothing that counts; the caller then keeps its text.
CString NextSerialText(const CString& text);

// Chinese numerals up to the 万亿: 一百零五 is 105; 十 alone reads 0.
long long ParseChineseNumber(const CString& text);
CString FormatChineseNumber(long long number);
// 1 to 9999; 0 gives an empty text.
CString FormatChineseGroup(int group);
CString IncrementChineseNumber(const CString& run);
// 十 .. 十九 become 一十 .. 一十九 and back; any other text stays as it is.
CString ExpandTensForm(const CString& text);
CString ShortenTensForm(const CString& text);
// Any length: 999 gives 1000, and leading zeros go (009 gives 10).
CString IncrementDecimalText(const CString& run);
// The last letter only, Z wrapping to A: AZ gives AA.
CString IncrementLastLetter(const CString& run);
