#include <gtest/gtest.h>

#include "module/accessories/num_edit.h"

namespace {

// What is left of the keys typed one after the other at the end of the text.
CString Typed(const wchar_t* keys) {
    CString text;
    for (const wchar_t* key = keys; *key; ++key)
        if (CNumEdit::Accepts(text, text.GetLength(), *key)) text += CString(*key);
    return text;
}

TEST(NumEdit, TakesSignedDecimalsKeyByKey) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"1.2e-3", L"1.2e-3"}, {L"-1.5", L"-1.5"}, {L"1.2.3", L"1.23"}, {L"1-2", L"12"},     {L"--1", L"-1"},
        {L"e1", L"1"},          {L"-e1", L"-1"},    {L"1e2e3", L"1e23"}, {L"1e2.5", L"1e25"}, {L"12a", L"12"},
    };
    for (const auto& [keys, kept] : cases)
        EXPECT_TRUE(Typed(keys) == kept) << CString(keys).Utf8() << " gave " << Typed(keys).Utf8();
    // A minus goes in front at the start, unless one stands there already.
    EXPECT_TRUE(CNumEdit::Accepts(L"12", 0, L'-'));
    EXPECT_FALSE(CNumEdit::Accepts(L"-12", 0, L'-'));
}

}  // namespace
