// TModifyEntityControl, and what its flag changes: TChScale rescales only objects that follow the scale, and TLayoutRot
// about a point keeps the texts of objects that follow the rotation upright.
#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/tables.h"
#include "package/entities/walls/wall.h"
#include "support/play_in.h"

namespace {

// A room of 6000 by 4000 in walls of 240, its name read along the x axis.
const std::string kRoom = "TWALL|:set 5110 240|0,0|6000,0|6000,4000|0,4000|C||TUpdSpace|:check 5154 off|ALL||";

// The flags of the walls of each block of a saved drawing, model space first.
std::map<std::string, std::vector<int>> WallFlags(const std::string& file) {
    AcDbDatabase saved;
    EXPECT_FALSE(ReadDxfFile(saved, CString::FromUtf8(file)));
    std::map<std::string, std::vector<int>> flags;
    for (const AcDbObjectId block : saved.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        for (const TDbWall* wall : EntitiesOf<TDbWall>(record->entities()))
            flags[record->name.Utf8()].push_back(wall->GetEntityAdjustFlag());
    }
    return flags;
}

std::unique_ptr<TDbWall> Wall(double y) {
    return std::make_unique<TDbWall>(TGGeCurveSegment({0, y}, {3000, y}));
}

}  // namespace

TEST(EntityControl, EachModeWritesItsFlagAndNewObjectsFollowBoth) {
    EXPECT_THAT(Play("TWALL|0,0|6000,0|||").Walls(), Each(With("adjust", 17)));
    const struct {
        const char* letter;
        int flag;
    } modes[] = {{"A", 1}, {"s", 16}, {"D", 17}, {"F", 0}};
    for (const auto& mode : modes) {
        const Drawing d =
            Play(std::string("TWALL|0,0|6000,0|||LINE|0,900|900,900||TModifyEntityControl|ALL||") + mode.letter + "|");
        EXPECT_THAT(d.Walls(), Each(With("adjust", mode.flag))) << mode.letter;
        EXPECT_FALSE(d.OfType("LINE")[0].Has("adjust"));
    }
    // Esc at the mode changes nothing.
    EXPECT_THAT(Play("TWALL|0,0|6000,0|||TModifyEntityControl|ALL||:esc|").Walls(), Each(With("adjust", 17)));
}

TEST(EntityControl, APickedReferenceChangesItsBlocksOwnObjectsAndEnterChangesEveryBlock) {
    AcDbDatabase plan;
    EntityList inner;
    inner.push_back(Wall(0));
    const AcDbObjectId innerBlock = plan.addBlock(L"INNER", std::move(inner));
    EntityList outer;
    outer.push_back(Wall(1000));
    outer.push_back(std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 2000, 0), innerBlock));
    const AcDbObjectId outerBlock = plan.addBlock(L"OUTER", std::move(outer));
    plan.append(std::make_unique<AcDbBlockReference>(AcGePoint3d(0, 0, 0), outerBlock));
    plan.append(Wall(-5000));

    const Desk desk;
    EXPECT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    desk.Play("TModifyEntityControl|1500,1000||F|SAVEAS|:file picked.dxf|", "plan.dxf");
    EXPECT_EQ(WallFlags(desk.File("picked.dxf"))["OUTER"], std::vector{0});
    EXPECT_EQ(WallFlags(desk.File("picked.dxf"))["INNER"], std::vector{17});
    EXPECT_EQ(WallFlags(desk.File("picked.dxf"))["*Model_Space"], std::vector{17});

    desk.Play("TModifyEntityControl||A|SAVEAS|:file all.dxf|", "plan.dxf");
    const auto all = WallFlags(desk.File("all.dxf"));
    EXPECT_EQ(all.at("OUTER"), std::vector{1});
    EXPECT_EQ(all.at("INNER"), std::vector{1});
    EXPECT_EQ(all.at("*Model_Space"), std::vector{1});
}

TEST(EntityControl, OnlyObjectsThatFollowTheScaleTakeANewPrintScale) {
    const Drawing d = Play(
        "TWALL|0,0|6000,0|||TWALL|0,3000|6000,3000|||TModifyEntityControl|6000,3000||S|"
        "TChScale|50|ALL||100|");
    ASSERT_THAT(d.Walls(), SizeIs(2));
    EXPECT_THAT(d.Walls()[0], With("printScale", 50));
    EXPECT_THAT(d.Walls()[1], With("printScale", 100));
}

TEST(EntityControl, TurningTheLayoutKeepsTextsUprightOnlyWhereTheObjectFollowsTheRotation) {
    const double upright = Play(kRoom + "TLayoutRot|ALL||B|0,0|90|").Rooms()[0]["layoutRotation"].Number();
    EXPECT_NEAR(upright, 0, 1e-9);
    const Drawing turned = Play(kRoom + "TModifyEntityControl|ALL||A|TLayoutRot|ALL||B|0,0|90|");
    EXPECT_NEAR(turned.Rooms()[0]["layoutRotation"].Number(), M_PI / 2, 1e-9);
    // Both rooms turned about the point: only the texts differ.
    EXPECT_THAT(turned.Walls(), Contains(Runs(0, 0, 0, 6000)));
}
