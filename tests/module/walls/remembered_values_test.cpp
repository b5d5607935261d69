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

TEST(RememberedValues, ADamagedTableIsToldOfAtEachLoadAndSave) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/DataStore.dbf"), "no table");
    const Drawing d = desk.Play("TWALL|:esc");
    // Material, width pairs, base height and usage when it opens; material, base height and usage when it closes.
    EXPECT_EQ(CountOf(d.transcript, "[box] 对不起，打不开DataStore.dbf文件！"), 7);
}

}  // namespace
