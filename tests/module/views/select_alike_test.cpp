// TSelObj: objects like a picked one, included or excluded, with names and texts matched as they stand.
#include "host/db/curves.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "support/play_in.h"

namespace {

// Two lines on A(1), a line on B; texts 2#楼 and * at y = 3000 and 5000.
const std::string kPlan =
    "-LAYER|N|A(1),B||-LAYER|S|A(1)||LINE|0,0|1000,0||LINE|0,1000|1000,1000||"
    "TEXT|0,3000|300|0|2#楼||TEXT|0,5000|300|0|*||TEXT|0,7000|300|0|2楼||-LAYER|S|B||LINE|0,2000|1000,2000||";

}  // namespace

TEST(SelectAlike, EnterSelectsEveryLineOnTheReferencesLayerWhoseNameHoldsParentheses) {
    const Drawing d = Play(kPlan + "TSelObj|500,0||");
    EXPECT_THAT(d.transcript, HasSubstr("总共选中了2个，其中新选了2个。"));
}

TEST(SelectAlike, ExcludingLeavesOutWhatIsLikeTheReference) {
    // Only the layer compared: everything but A(1)'s objects, which is the line on B.
    const Drawing d = Play(kPlan + "TSelObj|:check 5088 off|:click 5486|500,0||");
    EXPECT_THAT(d.transcript, HasSubstr("总共选中了1个"));
    // Nothing compared: nothing is left out of the six objects.
    const Drawing none = Play(kPlan + "TSelObj|:check 5088 off|:check 5085 off|:click 5486|500,0||");
    EXPECT_THAT(none.transcript, HasSubstr("总共选中了6个，其中新选了6个。"));
    // A line has no name, text or material to compare: leaving out by those alone leaves nothing out either.
    const Drawing nameless =
        Play(kPlan + "TSelObj|:check 5088 off|:check 5085 off|:check 5087 on|:check 5214 on|:click 5486|500,0||");
    EXPECT_THAT(nameless.transcript, HasSubstr("总共选中了6个，其中新选了6个。"));
}

TEST(SelectAlike, TextsWithWildcardCharactersSelectOnlyThemselves) {
    const Drawing hash = Play(kPlan + "TSelObj|:check 5087 on|100,3100||");
    EXPECT_THAT(hash.transcript, HasSubstr("总共选中了1个，其中新选了1个。"));
    const Drawing star = Play(kPlan + "TSelObj|:check 5087 on|100,5100||");
    EXPECT_THAT(star.transcript, HasSubstr("总共选中了1个，其中新选了1个。"));
}

TEST(SelectAlike, TheSelectionIsLeftForTheNextCommandAndTwoBringsBackThePrevious) {
    const Drawing d = Play(kPlan + "TSelObj|500,0||ERASE||");
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(Runs(0, 2000, 1000, 2000)));
    const Drawing back = Play(kPlan + "TSelObj|500,0||TSelObj|2|");
    EXPECT_THAT(back.transcript, HasSubstr("恢复上次选择，总共选中了2个图元"));
}

TEST(SelectAlike, ColumnsOfAnotherSizeAreLeftOutAndCounted) {
    // Four 600 columns: 3000 high, 1e-7 higher (the same), 1e-5 higher and one 400 wide (both other).
    AcDbDatabase plan;
    const struct {
        double x, width, height;
    } columns[] = {{0, 600, 3000}, {2000, 600, 3000 + 1e-7}, {4000, 600, 3000 + 1e-5}, {6000, 400, 3000}};
    for (const auto& c : columns) {
        auto column = std::make_unique<TDbColumn>();
        column->SetOutlinePoly(TGGeRectAngle({c.x, 0}, AcGePoint3d(c.x + c.width, c.width)).AsPoly2D());
        column->SetLocation({c.x + c.width / 2, c.width / 2});
        column->SetHeight(c.height);
        plan.append(std::move(column));
    }
    const Drawing d = PlayIn(plan, "TSelObj|:check 5087 on|300,0||");
    EXPECT_THAT(d.transcript, HasSubstr("已滤除2个。"));
    EXPECT_THAT(d.transcript, HasSubstr("总共选中了2个，其中新选了2个。"));
}

TEST(SelectAlike, MaterialAloneTakesTheWallsOfTheReferencesMaterialAndNothingElse) {
    // Two brick walls, a concrete one and a line, all on layer 0.
    AcDbDatabase plan;
    const struct {
        double y;
        int material;
    } walls[] = {{0, kStyleBrick}, {2000, kStyleBrick}, {4000, kStyleConcrete}};
    for (const auto& w : walls) {
        auto wall = std::make_unique<TDbWall>(TGGeCurveSegment(AcGePoint3d(0, w.y), AcGePoint3d(6000, w.y)));
        wall->SetStyle(w.material);
        plan.append(std::move(wall));
    }
    plan.append(std::make_unique<AcDbLine>(AcGePoint3d(0, 6000), AcGePoint3d(6000, 6000)));
    const std::string onlyMaterial = "TSelObj|:check 5088 off|:check 5085 off|:check 5214 on|";
    const Drawing brick = PlayIn(plan, onlyMaterial + "3000,0||");
    EXPECT_THAT(brick.transcript, HasSubstr("总共选中了2个，其中新选了2个。"));
    // Left out: the two brick walls; the concrete wall and the line stay.
    const Drawing others = PlayIn(plan, onlyMaterial + ":click 5486|3000,0||");
    EXPECT_THAT(others.transcript, HasSubstr("总共选中了2个，其中新选了2个。"));
}

TEST(SelectAlike, AStretchedDynamicBlockTakesEveryFormOfItsBlockButNoOther) {
    // DOOR is dynamic: two stretched forms, each an anonymous copy of its own, and DOOR itself; WINDOW is plain.
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
door = doc.blocks.new('DOOR')
door.add_line((0, 0), (900, 0))
door.block_record.new_extension_dict().add_xrecord('ACAD_ENHANCEDBLOCK').reset([(1, 'graph')])
doc.blocks.new('WINDOW').add_line((0, 0), (900, 0))
doc.appids.new('AcDbBlockRepBTag')
for y, width in ((0, 1200), (2000, 1500)):
    copy = doc.blocks.new_anonymous_block('U')
    copy.add_line((0, 0), (width, 0))
    copy.block_record.set_xdata('AcDbBlockRepBTag', [(1070, 1), (1005, door.block_record.dxf.handle)])
    doc.modelspace().add_blockref(copy.name, (0, y))
doc.modelspace().add_blockref('DOOR', (0, 4000))
doc.modelspace().add_blockref('WINDOW', (0, 6000))
doc.saveas('dynamic.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("TSelObj|:check 5087 on|600,0||", "dynamic.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("总共选中了3个，其中新选了3个。"));
}
