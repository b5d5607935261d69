/*
 * Preparing a selection for the space search swaps openings for the walls that hold them and drops
 * partitions, checked on one mixed set.
 */
#include "module/app/wall_set.h"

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
    // The wall itself is never added, so its id can only come from the openings. Naming it twice
    // must still give one entry, and the null id none.
    for (const AcDbObjectId host : {wall, wall, AcDbObjectId()}) {
        auto opening = std::make_unique<TDbOpening>();
        opening->wallId = host;
        set.Add(AddToMSpace(std::move(opening)));
    }
    PrepareWallSetForSpaceSearch(set);
    EXPECT_THAT(set.Ids(), testing::ElementsAre(wall));
}

}  // namespace
