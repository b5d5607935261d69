// New drawings start with the layers of the current standard and the layer groups of LayerGroup.XML.
#include "layer_test_support.h"

namespace {

// Writes `body` straight under the root as UTF-8, without the code page 936 conversion of
// WriteSysFile. The Sort element after it must never show up as a group in the expected trees.
void WriteGroups(const Desk& desk, const std::string& body) {
    WriteFile(desk.HomeFile("SYS/LayerGroup.XML"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Groups>" + body + "<Sort name=\"x\"/></Groups>\n");
}

}  // namespace

TEST(NewDrawingGroups, TheStandardsLayersAndTheGroupsOfTheirKeys) {
    const Desk desk;
    WriteSysFile(desk, "layerdef.dat",
                 "图层标准 T\nK1 AXIS 红 DASHED 轴线 0.30 否\nK2 WALL 9\nK3 DOOR 4\nSKIPPED SKIP 2\nK4 FREE 1,2,3\n");
    // T's own file has a header and no rows, so the layers expected below can only come from
    // layerdef.dat.
    WriteSysFile(desk, "T.lay", "图层标准 T\n");
    // Yes keeps layer creation on, and the next line names a key to leave out: the row SKIPPED
    // makes no layer SKIP.
    WriteSysFile(desk, "OrmakNotCreat.txt", "是否需要生成图层_Yes\nSKIPPED\n");
    // Two top-level groups of one name are both made; a key without a row, or whose layer is not made, adds nothing.
    WriteGroups(desk,
                "<Create name=\"YES\"/>"
                "<Group name=\"结构\" sKeyWord=\"k1**NONE*\"><Sub name=\"墙\" sKeyWord=\"K2\"/>"
                "<Sub sKeyWord=\"K3\"/></Group>"
                "<Group name=\"结构\" sKeyWord=\"SKIPPED*K4\"/>");
    desk.Play("SAVEAS|:file new.dxf|");
    // Layers follow in row order, so SKIP would stand between DOOR and FREE. The full row K1 gives
    // colour 1, weight 30 and plot 0; the short rows get CONTINUOUS, the default weight -3 and
    // plot 1; 1,2,3 becomes #010203.
    EXPECT_THAT(SavedLayers(desk, "new.dxf"), testing::StartsWith("0 7 CONTINUOUS -3 1\n"
                                                                  "AXIS 1 DASHED 30 0\n"
                                                                  "WALL 9 CONTINUOUS -3 1\n"
                                                                  "DOOR 4 CONTINUOUS -3 1\n"
                                                                  "FREE #010203 CONTINUOUS -3 1\n"));
    // "k1**NONE*" splits at the asterisks: k1 finds K1 despite its case and gives AXIS, while the
    // empty piece and NONE give nothing. The Sub without a name makes no group, so DOOR is in
    // none.
    EXPECT_EQ(SavedFilters(desk, "new.dxf"), "\n全部\n  结构 AXIS\n    墙 WALL\n  结构 FREE\n");
    // Opened again, a saved drawing is left as it is.
    desk.Play("-LAYER|N|EXTRA||SAVEAS|:file again.dxf|", "new.dxf");
    EXPECT_THAT(SavedLayers(desk, "again.dxf"), HasSubstr("FREE #010203 CONTINUOUS -3 1\nEXTRA 7"));
    EXPECT_EQ(SavedFilters(desk, "again.dxf"), "\n全部\n  结构 AXIS\n    墙 WALL\n  结构 FREE\n");
}

TEST(NewDrawingGroups, NoLayersWhenOrmakNotCreatSaysNoAndNoGroupsWithoutCreate) {
    const Desk desk;
    // The lower-case "no" switches creation off just as "No" does.
    WriteSysFile(desk, "OrmakNotCreat.txt", "是否需要生成图层_no\n");
    desk.Play("SAVEAS|:file plain.dxf|");
    EXPECT_THAT(SavedLayers(desk, "plain.dxf"), AllOf(Not(HasSubstr("DOTE")), Not(HasSubstr("WALL"))));
    // The groups are still made, but stay empty because their layers do not exist.
    EXPECT_THAT(SavedFilters(desk, "plain.dxf"), HasSubstr("\n  轴网\n  墙柱\n    柱子\n"));

    // Without a Create element the group is ignored and only the root of the tree is left.
    WriteGroups(desk, "<Group name=\"结构\" sKeyWord=\"墙线\"/>");
    desk.Play("SAVEAS|:file none.dxf|");
    EXPECT_EQ(SavedFilters(desk, "none.dxf"), "\n全部\n");
}

TEST(NewDrawingGroups, TheShippedStandardAndGroupsAlsoInDrawingsMadeByNew) {
    const Desk desk;
    const Drawing d = desk.Play("NEW|SAVEAS|:file second.dxf|");
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    EXPECT_THAT(SavedLayers(desk, "second.dxf"), HasSubstr("\nDOTE 1 CONTINUOUS -3 1\nAXIS_TEXT 7 CONTINUOUS"));
    EXPECT_THAT(SavedFilters(desk, "second.dxf"), HasSubstr("\n  轴网 DOTE AXIS_TEXT AXIS\n  墙柱 WALL WALL_HATCH "
                                                            "SURFACE\n    柱子 COLUMN COLUMN_HATCH\n"));
}
