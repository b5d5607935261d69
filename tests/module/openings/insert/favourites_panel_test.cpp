/*
 * Checks DpiScale on both sides of its steps: a value just past one takes the next scale, so 96
 * gives 1 and 97 gives 1.25.
 */
#include <gmock/gmock.h>

#include "module/openings/insert/favourites_panel.h"

namespace {

TEST(Favourites, GrowWithTheScreenInSteps) {
    const std::pair<int, double> cases[] = {{72, 1},    {96, 1},    {97, 1.25}, {120, 1.25}, {121, 1.5},
                                            {144, 1.5}, {145, 2},   {192, 2},   {193, 2.25}, {216, 2.25},
                                            {217, 2.5}, {240, 2.5}, {241, 3},   {288, 3},    {289, 3.5}};
    for (const auto& [dotsPerInch, scale] : cases)
        EXPECT_EQ(DpiScale(dotsPerInch), scale) << dotsPerInch;
}

}  // namespace
