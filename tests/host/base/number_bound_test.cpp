#include "host/base/number_bound.h"

#include <gmock/gmock.h>

namespace {

// What a user may type into a field that takes numbers: only numbers beyond the bound, infinities and NaN among them,
// are the bound's to refuse, also at the start of a text, which a field that takes a leading number reads as that
// number; a text that begins with no number is left to the field's own rules.
TEST(NumberBound, OnlyANumberBeyondTheBoundIsBeyondIt) {
    for (const char* beyond : {"1e308", "1e9", "-1e9", "inf", "-INF", "nan", "infinity", "1e400", "+1e9", " 1e9 ",
                               "100000000.5", "-1e999", "1e9abc", "1e9,5", "1e400 m"})
        EXPECT_TRUE(IsNumberBeyondBound(CString::FromUtf8(beyond))) << beyond;
    for (const char* within :
         {"1e8", "-1e8", "0", "3000", "1e-400", "-1e-999", "", "abc", "12 34", "+-1e9", "1e-400x", "x1e9", "１e9"})
        EXPECT_FALSE(IsNumberBeyondBound(CString::FromUtf8(within))) << within;
}

}  // namespace
