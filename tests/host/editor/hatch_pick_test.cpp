// A click anywhere inside a hatch picks it, whether it is solid or its pattern's lines lie far apart; a line across it
// still wins.
#include "support/script.h"

namespace {

// Its boundary is erased, so that a pick can only find the hatch.
std::string HatchedRectangle(const std::string& properties) {
    return "PLINE|0,0|2500,0|2500,1000|0,1000|C|-HATCH|P|" + properties + "|S|L|||ERASE|0,500||";
}

// ERASE on each of 7 by 5 points inside, each undone again.
std::string EraseAtPointsInside() {
    std::string lines;
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 5; ++j)
            lines += "ERASE|" + std::to_string(i * 2500 / 8) + "," + std::to_string(j * 1000 / 6) + "||U|";
    return lines;
}

int Picks(const std::string& transcript) {
    int count = 0;
    for (size_t at = transcript.find("找到 1 个"); at != std::string::npos; at = transcript.find("找到 1 个", at + 1))
        ++count;
    return count;
}

TEST(HatchPick, EveryPointInsideAHatchPicksIt) {
    // A solid fill, and lines 32 and 318 apart.
    for (const std::string properties : {"SOLID", "ANSI31|10|0", "ANSI31|100|0"}) {
        SCOPED_TRACE(properties);
        const Drawing d = Play(HatchedRectangle(properties) + EraseAtPointsInside());
        // The boundary taken by -HATCH and erased make two more.
        EXPECT_EQ(Picks(d.transcript), 2 + 7 * 5);
        EXPECT_THAT(d.OfType("HATCH"), SizeIs(1));
    }
}

TEST(HatchPick, ALineAcrossAHatchIsPickedBeforeIt) {
    const Drawing d = Play(HatchedRectangle("ANSI31|100|0") + "LINE|0,500|2500,500||ERASE|1250,500||");
    EXPECT_THAT(d.OfType("HATCH"), SizeIs(1));
    EXPECT_THAT(d.OfType("LINE"), IsEmpty());
}

}  // namespace
