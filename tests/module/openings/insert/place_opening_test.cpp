/*
 * Cuts round holes into walls whose base is raised to 500 and checks where the hole lands and what
 * a refusal leaves untouched. Each test passes the fixture's one opening, preset at x = 2000, to
 * CutHoleInWall with a diameter and a sill height.
 */
#include "module/openings/insert/place_opening.h"

#include "host/base/home.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "support/editor_fixture.h"
#include "support/places.h"

namespace {

class RoundHoles : public Editor {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetHomeDir(CString::FromUtf8(home.Path())));
        InitLayers();
        Editor::SetUp();
        opening.position = {2000, 0};
    }

    // 3000 high, with its base at 500.
    static const TDbWall& RaisedWall(double bulge) {
        const TGGeCurveSegment base({0, 0, 500}, {6000, 0, 500}, bulge);
        return *TAcDbObjectPtr<TDbWall>(AddToMSpace(std::make_unique<TDbWall>(base)));
    }

    TempDir home;
    TDbOpening opening;
};

TEST_F(RoundHoles, StandOnTheSillAboveTheWallsBase) {
    ASSERT_TRUE(CutHoleInWall(RaisedWall(0), opening, 600, 900));
    // The sill counts from the wall's base: 500 + 900 = 1400.
    EXPECT_EQ(opening.position, AcGePoint3d(2000, 0, 1400));
    EXPECT_NEAR(std::abs(opening.GetFrontOutline().PathArea()), kPi * 300 * 300, 1);
}

TEST_F(RoundHoles, RefusalLeavesNothingBehind) {
    const size_t blocks = acdbCurDwg()->records(SymbolTable::Block).size();
    // The sill of 2800 plus the diameter of 600 makes 3400, more than the wall's 3000.
    EXPECT_FALSE(CutHoleInWall(RaisedWall(0), opening, 600, 2800));
    EXPECT_FALSE(CutHoleInWall(RaisedWall(1), opening, 600, 900));
    EXPECT_THAT(transcript, testing::HasSubstr("弧墙上不能开圆形洞口!"));
    // The width is still 900, not the 600 asked for.
    EXPECT_EQ(opening.GetWidth(), 900);
    EXPECT_FALSE(opening.style3d);
    EXPECT_EQ(acdbCurDwg()->records(SymbolTable::Block).size(), blocks);
}

}  // namespace
