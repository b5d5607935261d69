#include "support/script.h"

namespace {

const std::string kStep = "TStep|:check 32888 on|0,0|3000,0|:esc|";

}  // namespace

TEST(StepEdges, EachPickTurnsTheSealingLineOverAndTheDrawingFollows) {
    const Drawing once = Play(kStep + "TChangeStep|1500,900||");
    EXPECT_THAT(once.OfType("KYV_STEP"), ElementsAre(With("sealed", 0)));
    EXPECT_THAT(Play(kStep + "TChangeStep|1500,900|1500,900||").OfType("KYV_STEP"), ElementsAre(With("sealed", 1)));
    // A step on one side has two open ends, and the seal closes each with a line.
    const size_t sealed = Play(kStep + "EXPLODE|1500,900||").OfType("LINE").size();
    const size_t open = Play(kStep + "TChangeStep|1500,900||EXPLODE|1500,900||").OfType("LINE").size();
    EXPECT_EQ(open + 2, sealed);
}
