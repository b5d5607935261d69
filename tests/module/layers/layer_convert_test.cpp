// TLayerConvert: the drawing's layers from one layer standard to another.
#include "layer_test_support.h"

namespace {

const std::string kToGb = "TLayerConvert|:choose 5162 GB18112|:click 1|";

}  // namespace

TEST(LayerConvert, RenamesMovesIntoExistingLayersAndSettlesConflictsInTheGrid) {
    const Desk desk;
    WriteLinesOnLayers(desk, "plan.dxf", {"DOTE", "COLUMN", "WALL", "A-COLS", "OTHER"});
    // WALL is 墙线, 砖墙, 砼墙... in the shipped standard, which GB18112 parts into A-WALL and A-WALL-CONC.
    const Drawing d = desk.Play(kToGb + ":get 5194|:cell 5194 0 1 砼墙|:get 5194|:click 1|SAVEAS|:file out.dxf|" +
                                    "TLayerConvert|:get 5161|:click 2|",
                                "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5194] WALL|请选择||\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5194] WALL|砼墙|A-WALL-CONC|砼墙\n"));
    // COLUMN's objects join the existing A-COLS, and COLUMN stays, empty; a layer that no row names keeps its name.
    EXPECT_THAT(LayersOf(d.entities), ElementsAre("A-AXIS", "A-COLS", "A-WALL-CONC", "A-COLS", "OTHER"));
    EXPECT_EQ(SavedLayers(desk, "out.dxf"),
              "0 7 CONTINUOUS -3 1\n"
              "Defpoints 7 CONTINUOUS -3 0\n"
              "A-AXIS 1 CENTER -3 1\n"
              "COLUMN 7 CONTINUOUS -3 1\n"
              "A-WALL-CONC 9 CONTINUOUS -3 1\n"
              "A-COLS 7 CONTINUOUS -3 1\n"
              "OTHER 7 CONTINUOUS -3 1\n");
    // The drawing remembers the standard it was converted to, which the next conversion takes as its source.
    EXPECT_THAT(d.transcript, HasSubstr("[5161] GB18112\n"));
}

TEST(LayerConvert, CancellingTheConflictsKeepsTheRenamesAndRecordsNoStandard) {
    const Desk desk;
    WriteLinesOnLayers(desk, "plan.dxf", {"DOTE", "WALL"});
    const Drawing d = desk.Play(
        "TLayerConvert|:choose 5161 Varnel|:choose 5162 GB18112|:click 1|:click 2|TLayerConvert|:get 5161|"
        ":click 2|",
        "plan.dxf");
    EXPECT_THAT(LayersOf(d.entities), ElementsAre("A-AXIS", "WALL"));
    EXPECT_THAT(d.transcript, HasSubstr("[5161] Varnel\n"));
}

TEST(LayerConvert, EveryMoveIsDecidedFromTheLayersAsTheyWere) {
    const Desk desk;
    WriteSysFile(
        desk, "S1.lay",
        "图层标准 S1\nK1 A 1\nK2 B 2\nK3 X 1\nK4 X 1\nK5 SAME 1\nK6 Defpoints 1\nK7 Y 1\nK8 Y 1\nK11 Q 1\nK12 P 1\n");
    WriteSysFile(
        desk, "S2.lay",
        "图层标准 S2\nK1 B 3\nK2 C 4\nK3 D 5\nK4 E 6\nK5 SAME 红\nK6 DP 2\nK7 F 1\nK8 G 1\nK11 P 3\nK12 R 4\n");
    WriteLinesOnLayers(desk, "plan.dxf", {"A", "B", "X", "SAME", "Defpoints", "Y", "Q", "P", "R"});
    // A becomes B while B becomes C: A's objects end on B, not on C. P stays, as R is taken, so Q empties into P. A row
    // left at 请选择, or given a key that no candidate has, changes nothing, and Defpoints is never converted.
    const Drawing d = desk.Play(
        "TLayerConvert|:choose 5161 S1|:choose 5162 S2|:click 1|:cell 5194 1 1 K9|:get 5194|:click 1|"
        "SAVEAS|:file out.dxf|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5194] X|请选择||; Y|K9||\n"));
    EXPECT_THAT(LayersOf(d.entities), ElementsAre("B", "C", "X", "SAME", "Defpoints", "Y", "P", "R", "R"));
    EXPECT_THAT(SavedLayers(desk, "out.dxf"), HasSubstr("B 3 CONTINUOUS -3 1\nC 4 CONTINUOUS -3 1\nX 7 CONTINUOUS "
                                                        "-3 1\nSAME 1 CONTINUOUS -3 1\n"));
    EXPECT_THAT(SavedLayers(desk, "out.dxf"), HasSubstr("\nY 7 CONTINUOUS -3 1\nQ 7 CONTINUOUS -3 1\nP 7"));
    EXPECT_THAT(SavedLayers(desk, "out.dxf"), Not(HasSubstr("~")));
}

TEST(LayerConvert, TheSameStandardOnBothSidesChangesNothing) {
    const Desk desk;
    WriteLinesOnLayers(desk, "plan.dxf", {"DOTE"});
    const Drawing d = desk.Play("TLayerConvert|:choose 5161 GB18112|:choose 5162 GB18112|:click 1|", "plan.dxf");
    EXPECT_THAT(LayersOf(d.entities), ElementsAre("DOTE"));
}

TEST(LayerConvert, AStandardOfBytesThatAreNoTextIsRefusedAndLinesMayEndInCrAlone) {
    const Desk desk;
    // The last row of S1 has no line end.
    WriteFile(desk.HomeFile("SYS/S1.lay"), EncodeText(L"图层标准 S1\rK1 A 1\rK2 B 2"));
    WriteSysFile(desk, "S2.lay", "图层标准 S2\nK1 AA 3\nK2 BB 4\n");
    WriteFile(desk.HomeFile("SYS/S3.lay"), std::string("K1 \x01\x02 1\r\nK2 \x7f 2\r\n"));
    WriteLinesOnLayers(desk, "plan.dxf", {"A", "B"});
    const Drawing d = desk.Play(
        "TLayerConvert|:choose 5161 S1|:choose 5162 S3|:click 1|"
        "TLayerConvert|:choose 5161 S1|:choose 5162 S2|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, testing::ContainsRegex("\\[box\\] 打开文件 \"[^\"]*S3.lay\" 失败! 含有不是文字的字节\n"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("S1.lay\" 失败")));
    EXPECT_THAT(LayersOf(d.entities), ElementsAre("AA", "BB"));
}
