#include "support/script.h"

namespace {

const std::string kStep = "TStep|:check 32888 on|0,0|3000,0|:esc|";

}  // namespace

TEST(StepEdges, EachPickTurnsTheSealingLineOverAndTheDrawingFollows) {
    const Drawing once = Play(kStep + "TChangeStep|1500,900||");
    EXPECT_THAT(once.OfType("KYV_STEP"), ElementsAre(With("sealed", 0)));
    EXPECT_THAT(Play(kStep + "TChangeStep|1500,900|1500,900||").OfType("KYV_STEP"), ElementsAre(With("sealed", 1)));
    // The plan follows: the seal's lines go with the first pick and come back with the second.
    const auto lines = [](const std::string& picks) {
        return Play(kStep + picks + "EXPLODE|1500,900||").OfType("LINE").size();
    };
    const size_t sealed = lines("");
    EXPECT_LT(lines("TChangeStep|1500,900||"), sealed);
    EXPECT_EQ(lines("TChangeStep|1500,900|1500,900||"), sealed);
}
