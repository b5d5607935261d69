// The values that TWALL's dialog remembers between drawings, and what it says when it cannot keep them.
#include <gmock/gmock.h>

#include "support/script.h"

namespace {

int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The rows of a material's width pairs, in table order, with the star of the last used pair.
std::string WidthRows(const Desk& desk, const std::string& materials) {
    return RunPython(R"(
import dbfread
table = dbfread.DBF("home/SYS/DataStore.dbf", encoding="gbk")
print(" ".join(r["TypeName"] + ":" + r["TypeValue"] + "/" + r["REMARK"] for r in table
               if r["TypeNumber"] == 11 and r["TypeName"].rstrip("*") in ")" +
                         materials + R"(".split()))
)",
                     desk.Folder());
}

TEST(RememberedValues, TheLastUsedPairOfAMaterialCarriesTheStar) {
    const Desk desk;
    desk.Play("");
    const std::string shipped = WidthRows(desk, "耐火砖 空心砖");
    // A new pair is appended with the star, and an exchanged one is known: nothing is appended for it.
    desk.Play(
        "TWALL|:choose 1022 砖|:set 5109 240|:set 5110 120|0,0|5000,0||:set 5109 120|:set 5110 240|"
        "0,1000|5000,1000||:set 5109 120|:set 5110 60|0,2000|5000,2000||:close|");
    EXPECT_EQ(WidthRows(desk, "砖"), "砖:60/60 砖*:120/60 砖:120/120 砖:250/120 砖:185/185 砖:240/120\n");
    EXPECT_EQ(WidthRows(desk, "耐火砖 空心砖"), shipped);
    // The next start offers the starred pair, and lists the new one in its order.
    const Drawing next = desk.Play("TWALL|:get 5109|:get 5110|:items 5111|:close|");
    EXPECT_THAT(next.transcript, HasSubstr("[5109] 120\n"));
    EXPECT_THAT(next.transcript, HasSubstr("[5110] 60\n"));
    EXPECT_THAT(next.transcript, HasSubstr("[5111] 60          60|120         60|120         120|185         185|"
                                           "240         120|250         120\n"));
}

TEST(RememberedValues, ADamagedTableIsToldOfAtEachLoadAndSave) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/DataStore.dbf"), "no table");
    const Drawing d = desk.Play("TWALL|:esc");
    // Material, width pairs, base height and usage when it opens; material, base height and usage when it closes.
    EXPECT_EQ(CountOf(d.transcript, "[box] 对不起，打不开DataStore.dbf文件！"), 7);
}

}  // namespace
