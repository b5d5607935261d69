// Sub-zone numbers move on in their own notation.
#include <gmock/gmock.h>

#include "module/fire/serial_text.h"

namespace {

TEST(SerialText, TheLastRunMovesOnInItsOwnNotation) {
    const struct {
        const wchar_t* text;
        const wchar_t* next;
    } cases[] = {
        {L"A-1", L"A-2"},
        {L"A-9", L"A-10"},
        {L"1F-3", L"1F-4"},
        {L"B", L"C"},
        {L"Z", L"A"},
        {L"AZ", L"AA"},
        {L"3A", L"3B"},
        {L"A3", L"A4"},
        {L"009", L"10"},
        // Longer than any machine number: counted as text.
        {L"X-99999999999999999999", L"X-100000000000000000000"},
        {L"第一防火分区", L"第二防火分区"},
        {L"第九分区", L"第十分区"},
        {L"第十分区", L"第十一分区"},
        {L"十九", L"二十"},
        {L"九十九", L"一百"},
        {L"一百零九", L"一百一十"},
        {L"a-b", L""},
        {L"甲", L""},
    };
    for (const auto& [text, next] : cases)
        EXPECT_EQ(NextSerialText(text).Utf8(), CString(next).Utf8()) << CString(text).Utf8();
}

TEST(SerialText, ChineseNumeralsBothWays) {
    const struct {
        const wchar_t* numeral;
        long long value;
    } cases[] = {{L"一十", 10},        {L"二十五", 25},     {L"一百零五", 105},
                 {L"一百一十", 110},   {L"一千零五", 1005}, {L"一万零五", 10005},
                 {L"一万二千", 12000}, {L"零", 0},          {L"一亿零五", 100000005}};
    for (const auto& [numeral, value] : cases) {
        EXPECT_EQ(ParseChineseNumber(numeral), value) << CString(numeral).Utf8();
        EXPECT_EQ(FormatChineseNumber(value).Utf8(), CString(numeral).Utf8()) << value;
    }
    // 十 alone reads nothing: the increment first writes it as 一十.
    EXPECT_EQ(ParseChineseNumber(L"十"), 0);
    // A character that is no unit counts as a unit of 1 of the kind before it: after 万 it closes the section.
    EXPECT_EQ(ParseChineseNumber(L"一万二X三万"), 40002);
    EXPECT_EQ(ParseChineseNumber(L"二十X三"), 23);
}

TEST(SerialText, TensFormsChangeBetweenTheirTwoLists) {
    const struct {
        const wchar_t* shortForm;
        const wchar_t* longForm;
    } cases[] = {{L"十", L"一十"}, {L"十一", L"一十一"}, {L"十九", L"一十九"}};
    for (const auto& [shortForm, longForm] : cases) {
        EXPECT_EQ(ExpandTensForm(shortForm).Utf8(), CString(longForm).Utf8());
        EXPECT_EQ(ShortenTensForm(longForm).Utf8(), CString(shortForm).Utf8());
    }
    // Texts in neither list, or in the other one, stay.
    EXPECT_EQ(ExpandTensForm(L"二十").Utf8(), CString(L"二十").Utf8());
    EXPECT_EQ(ExpandTensForm(L"一十一").Utf8(), CString(L"一十一").Utf8());
    EXPECT_EQ(ShortenTensForm(L"十一").Utf8(), CString(L"十一").Utf8());
    EXPECT_EQ(ShortenTensForm(L"一百一十").Utf8(), CString(L"一百一十").Utf8());
}

}  // namespace
