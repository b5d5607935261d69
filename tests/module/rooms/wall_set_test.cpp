/*
 * Checks how a selection is made ready for the search of rooms, in a drawing held by the editor
 * fixture, and how a line or arc lies to a closed outline, on plain geometry without a drawing.
 */
#include "module/rooms/wall_set.h"

#include "module/fire/line_relation.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "support/editor_fixture.h"

namespace {

using WallSet = Editor;

TEST_F(WallSet, OpeningsStandForTheirWallsAndPartitionsAreDropped) {
    const AcDbObjectId wall = AddToMSpace(std::make_unique<TDbWall>(TGGeLine({0, 0}, AcGePoint3d(6000, 0))));
    auto partition = std::make_unique<TDbWall>(TGGeLine({0, 900}, AcGePoint3d(900, 900)));
    partition->SetStyle(kStylePartition);
    partition->SetUsageFlag(kUsageSanitaryPartition);
    SelectionSet set({AddToMSpace(std::move(partition))});
    // Two openings in one wall must yield that wall once, and an opening without a host adds
    // nothing.
    for (const AcDbObjectId host : {wall, wall, AcDbObjectId()}) {
        auto opening = std::make_unique<TDbOpening>();
        opening->wallId = host;
        set.Add(AddToMSpace(std::move(opening)));
    }
    PrepareWallSetForSpaceSearch(set);
    EXPECT_THAT(set.Ids(), testing::ElementsAre(wall));
}

TEST(LineRelation, TellsLinesAndArcsAgainstAnOutline) {
    const TGGePoly2D square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The third value bends the segment. From (2,0) to (8,0) kPi bulges below the square and -kPi
    // up into it; raised to y = 1, the same arc dips to y = -2 and crosses. A line along an edge
    // that runs past its ends also crosses.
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
