/*
 * Checks how a segment lies against a square outline; the third value is an arc's sweep in
 * radians, positive for counter-clockwise, so 2,0 to 8,0 with kPi hangs below the square, outside
 * it.
 */
#include "module/walls/line_relation.h"

#include <gtest/gtest.h>

namespace {

TEST(LineRelation, TellsLinesAndArcsAgainstAnOutline) {
    const TGGePoly2D square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const std::pair<TGGeCurveSegment, LinePolyRelation> cases[] = {
        {{{0, 0}, {10, 0}}, kLineOnOutline},   {{{0, 0}, {10, 10}}, kLineInside},
        {{{5, 5}, {15, 5}}, kLineCrosses},     {{{-5, 0}, {15, 0}}, kLineCrosses},
        {{{10, 5}, {15, 5}}, kLineOutside},    {{{2, 0}, {8, 0}, kPi}, kLineOutside},
        {{{2, 0}, {8, 0}, -kPi}, kLineInside}, {{{2, 1}, {8, 1}, kPi}, kLineCrosses},
    };
    for (const auto& [segment, relation] : cases)
        EXPECT_EQ(GetLinePoly2DRelation(segment, square), relation);
}

}  // namespace
