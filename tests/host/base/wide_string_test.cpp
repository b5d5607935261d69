/*
 * Checks formatting, number parsing and UTF-8 conversion of wide strings against fixed results.
 */
#include "host/base/wide_string.h"

#include <gtest/gtest.h>

TEST(WideString, FormatFollowsPrintf) {
    EXPECT_EQ(Format(L"%s%02d%c 100%%", CString(L"门"), 7, L'a').Utf8(), "门07a 100%");
    EXPECT_EQ(Format(L"<%.f> %.2lf %g %5s|", 4999.6, 3, 0.5, L"ab").Utf8(), "<5000> 3.00 0.5    ab|");
    EXPECT_EQ(Format(L"%.*f %*d", 3, 0.5, 2, 7).Utf8(), "0.500  7");
    // The double is cut to 2 for %d; %s without an argument and the lone percent sign stay as
    // written.
    EXPECT_EQ(Format(L"%d %s %", 2.9).Utf8(), "2 %s %");
}

TEST(WideString, NumbersAreFiniteAndStrictWhenParsed) {
    EXPECT_EQ(CString(L" +12.5mm").ToDouble(), 12.5);
    EXPECT_EQ(CString(L"-3e2 ").ParseDouble(), -300);
    for (const wchar_t* bad : {L"", L"12mm", L"nan", L"inf", L"1e999", L"+-1"})
        EXPECT_FALSE(CString(bad).ParseDouble());
    EXPECT_FALSE(CString(L"99999999999").ParseInt());
}

TEST(WideString, BadUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(CString::FromUtf8("a墙é𠀀").Utf8(), "a墙é𠀀");
    // The cut-off sequence before x gives one mark; the three bytes after it give two.
    EXPECT_TRUE(CString::FromUtf8("\xE5\xA2x\xC0\x80\xFF") == L"\uFFFDx\uFFFD\uFFFD");
}
