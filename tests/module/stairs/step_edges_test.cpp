#include "support/script.h"

namespace {

const std::string kStep = "TStep|:check 32888 on|0,0|3000,0|:esc|";

}  // namespace

TEST(StepEdges, EachPickTurnsTheSealingLineOverAndTheDrawingFollows) {
    const std::string once = kStep + "TChangeStep|1500,900||";
    const std::string twice = kStep + "TChangeStep|1500,900|1500,900||";
    const std::string explode = "EXPLODE|1500,900||";
    const std::vector<Drawing> d = PlayFresh({once, twice, kStep + explode, once + explode, twice + explode});
    EXPECT_THAT(d[0].OfType("KYV_STEP"), ElementsAre(With("sealed", 0)));
    EXPECT_THAT(d[1].OfType("KYV_STEP"), ElementsAre(With("sealed", 1)));
    // The plan follows: the seal's lines go with the first pick and come back with the second.
    const size_t sealed = d[2].OfType("LINE").size();
    EXPECT_LT(d[3].OfType("LINE").size(), sealed);
    EXPECT_EQ(d[4].OfType("LINE").size(), sealed);
}
