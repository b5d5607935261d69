#include "module/walls/building_outline.h"

#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "support/editor_fixture.h"

namespace {

class BuildingOutline : public Editor {
protected:
    // Returns the south wall.
    static AcDbObjectId House(double x) {
        const AcDbObjectId before = acdbEntLast();
        for (const TGGeCurveSegment& side : TGGeRectAngle({x, 0}, AcGePoint3d(x + 6000, 4000)).AsPoly2D().Segments())
            AddToMSpace(std::make_unique<TDbWall>(side));
        return acdbCurDwg()->entitiesAfter(before).front();
    }

    std::vector<const AcDbPolyline*> Outline(const CString& answers) {
        Type(answers);
        RunAsCommand(L"TEST", [] { BuildBuildingOutline(SelectAll(), {.lineWidth = 50, .marksEntrances = true}); });
        return EntitiesOf<AcDbPolyline>(acdbCurDwg()->entities());
    }
};

TEST_F(BuildingOutline, IsPlacedWithAMarkBeforeEachOuterDoor) {
    auto door = std::make_unique<TDbOpening>();
    door->position = {2000, 0};
    AddOpeningToWall(House(0), std::move(door));
    const auto lines = Outline(L"-120,9880");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->getArea(), 6240 * 4240, 1e-3);
    EXPECT_EQ(lines[1]->startPoint(), AcGePoint3d(2000, 10000 - 120 - 600));
    EXPECT_EQ(lines[1]->endPoint(), AcGePoint3d(2000, 10000 - 120 - 900));
}

TEST_F(BuildingOutline, RefusesTwoBuildings) {
    House(0);
    House(9000);
    EXPECT_TRUE(Outline(L"0,0").empty());
    EXPECT_THAT(transcript, testing::HasSubstr("无法生成建筑轮廓线"));
}

}  // namespace
