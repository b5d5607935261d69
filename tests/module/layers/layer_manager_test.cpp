// TLayerManager: editing, making and choosing layer standards, and the drawing's layers that follow them.
#include <filesystem>

#include "layer_test_support.h"

namespace {

// A standard file as the manager writes it: code page 936, CR LF between lines and none after the last.
std::string StandardBytes(const std::string& utf8) {
    std::string text;
    for (const char c : utf8)
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return EncodeText(CString::FromUtf8(text));
}

constexpr char kStandardT[] = "图层标准 T\nK1 WALL 红 CONTINUOUS 墙 0.25 是\nK2 DOOR 255,128,0\nK3 AXIS 3 DASHED\n";

// A home whose current standard is T, and plan.dxf with WALL, which holds a line, and AXIS and OTHER, which are empty.
void WriteStandardT(const Desk& desk) {
    WriteSysFile(desk, "layerdef.dat", kStandardT);
    WriteSysFile(desk, "T.lay", kStandardT);
    WriteLinesOnLayers(desk, "plan.dxf", {"WALL"});
    RunPython(
        "import ezdxf\ndoc = ezdxf.readfile('plan.dxf')\ndoc.layers.add('AXIS')\ndoc.layers.add('OTHER')\n"
        "doc.saveas('plan.dxf')\n",
        desk.Folder());
}

}  // namespace

TEST(LayerManager, SavedEditsKeepColourTextsAndUpdateTheDrawingsLayers) {
    const Desk desk;
    WriteStandardT(desk);
    const Drawing d = desk.Play(
        "TLayerManager|:get 5157|:state 5158|"
        // colour 5 for AXIS, 0.35 and a description for WALL
        ":click 5142 2 2|:set 100 5|:click 1|:click 5142 0 4|:choose 100 \"0.35 毫米\"|"
        ":click 1|:cell 5142 0 6 外墙|"
        // a wrong cell keeps its text, and the other edits stay
        ":cell 5142 0 6 \"外 墙\"|:cell 5142 1 1 \"\"|:get 5142 0 6|:get 5142 1 1|"
        // a blank in a layer name is kept through the file
        ":cell 5142 1 1 \"DOOR 2\"|:click 1|:answer yes|SAVEAS|:file out.dxf|TLayerManager|:get 5142 1 1|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5157] 当前标准(T)\n[5158] disabled\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5142] DOOR 2\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 备注中无法输入空格!\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 图层名称的长度必须至少为一个字符。\n[5142] 外墙\n[5142] DOOR\n"));
    // 红 and 255,128,0 are written as they stood.
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")),
              StandardBytes("图层标准 T\nK1 WALL 红 CONTINUOUS 外墙 0.35 是\nK2 DOOR`2 255,128,0 CONTINUOUS  默认 是\n"
                            "K3 AXIS 5 DASHED  默认 是"));
    // The existing layers take the saved rows; the missing DOOR is not made.
    EXPECT_THAT(SavedLayers(desk, "out.dxf"), HasSubstr("WALL 1 CONTINUOUS 35 1\nAXIS 5 CONTINUOUS -3 1\nOTHER 7"));
    EXPECT_THAT(SavedLayers(desk, "out.dxf"), Not(HasSubstr("DOOR")));
    // The widths of the columns are remembered.
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/DlgDefaultData.ini")), HasSubstr("[LayerManager]\r\nColumn0=110\r\n"));
}

TEST(LayerManager, ANewPrefixedStandardMadeCurrentReplacesTheUnusedLayersOfTheOld) {
    const Desk desk;
    WriteStandardT(desk);
    const Drawing d = desk.Play(
        "TLayerManager|:click 5159|:set 5160 \"my std\"|:click 1|:set 5160 NEW.x|:click 1|:get 5157|"
        ":click 5160|:get 5667|:set 5667 \" P_ \"|:click 1|:get 5142 0 1|"
        ":click 5158|:answer yes|:answer yes|:get 5157|:click 1|SAVEAS|:file out.dxf|"
        "TLayerManager|:click 5160|:get 5667|:set 5667 Q_|:click 2|:click 5160|:get 5667|:click 2|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 标准名称不能含有空格"));
    EXPECT_THAT(d.transcript, HasSubstr("[5157] NEW\n[5667] A_\n[5142] P_WALL\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 当前图层标准已经改变，但原标准图层仍然存在。"));
    EXPECT_THAT(d.transcript, HasSubstr("[5157] 当前标准(NEW)\n"));
    // The prefix is remembered as typed after OK, and not after Cancel.
    EXPECT_THAT(d.transcript, HasSubstr("[5667]  P_ \n[5667]  P_ \n"));

    const std::string made = StandardBytes(
        "图层标准 NEW\nK1 P_WALL 红 CONTINUOUS 墙 0.25 是\nK2 P_DOOR 255,128,0 CONTINUOUS  默认 是\n"
        "K3 P_AXIS 3 DASHED  默认 是");
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/NEW.lay")), made);
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), made);
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/T.lay")), StandardBytes(kStandardT));
    // AXIS, which nothing uses, goes; WALL holds a line and stays; the new standard's layers come.
    const std::string layers = SavedLayers(desk, "out.dxf");
    EXPECT_THAT(layers, HasSubstr("\nWALL 7 CONTINUOUS -3 1\n"));
    EXPECT_THAT(layers, Not(HasSubstr("\nAXIS ")));
    EXPECT_THAT(layers, HasSubstr("P_WALL 1 CONTINUOUS 25 1\nP_DOOR #FF8000 CONTINUOUS -3 1\nP_AXIS 3 DASHED -3 1\n"));
}

TEST(LayerManager, ANameThatIsNoPlainFileNameIsNeverWrittenAndTheButtonsHandOver) {
    const Desk desk;
    WriteSysFile(desk, "layerdef.dat", "图层标准 ../x\nK1 WALL 1\n");
    const std::string before = ReadFile(desk.HomeFile("SYS/layerdef.dat"));
    // A current standard that cannot be replaced stays, and the user hears why.
    std::filesystem::permissions(desk.HomeFile("SYS/layerdef.dat"), std::filesystem::perms::owner_read);
    const Drawing d = desk.Play(
        "TLayerManager|:choose 5157 GB18112|:state 5156|:click 5158|:answer yes|"
        ":click 5158|:answer no|:click 5115|:get 5161|:click 2|TLayerManager|:click 5156|");
    EXPECT_THAT(d.transcript, HasSubstr("[5156] disabled\n[box] 新图层标准将覆盖当前标准，是否保存当前标准？\n"
                                        "[box] 保存当前标准失败!\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 设置当前标准失败，当前标准保持不变。"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), before);
    EXPECT_FALSE(std::filesystem::exists(desk.HomeFile("x.lay")));
    // 图层转换 and 恢复默认 close the manager and start their commands.
    EXPECT_THAT(d.transcript, HasSubstr("命令: TLayerConvert\n[5161] 当前标准(../x)\n"));
    EXPECT_THAT(d.transcript, HasSubstr("命令: TResDefault\n"));
}

TEST(LayerManager, ANewDrawingGivenAnotherStandardHasItsLayersInTheGroups) {
    const Desk desk;
    desk.Play("TLayerManager|:choose 5157 GB18112|:click 5158|:answer no|:click 1|SAVEAS|:file new.dxf|");
    const std::string layers = SavedLayers(desk, "new.dxf");
    EXPECT_THAT(layers, HasSubstr("\nA-AXIS 1 CENTER -3 1\n"));
    EXPECT_THAT(layers, Not(HasSubstr("\nDOTE ")));
    EXPECT_THAT(SavedFilters(desk, "new.dxf"),
                HasSubstr("\n  轴网 A-AXIS A-AXIS-TEXT A-AXIS-DIMS\n  墙柱 A-WALL A-WALL-PATT A-WALL-SURF\n"));
}

TEST(LayerManager, ChoosingAnotherStandardSavesTheEditsIntoTheOneShownBefore) {
    const Desk desk;
    WriteStandardT(desk);
    const Drawing d = desk.Play(
        "TLayerManager|:cell 5142 0 6 外墙|:choose 5157 GB18112|:answer yes|:get 5142 0 1|"
        ":state 5158|:state 5156|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 是否保存当前修改?\n[5142] A-AXIS\n[5158] enabled\n[5156] disabled\n"));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/layerdef.dat")), HasSubstr(EncodeText(L"K1 WALL 红 CONTINUOUS 外墙")));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/GB18112.lay")), Not(HasSubstr(EncodeText(L"外墙"))));
}

TEST(LayerManager, RestoringDefaultsGivesTheOneColourMappingBackFirst) {
    // A is no layer of the standard and gets its red back; WALL then takes the standard's colour 9.
    const Drawing d = Play(
        "-LAYER|N|A||-LAYER|C|1|A||-LAYER|C|2|WALL||-LAYER|S|A||LINE|0,0|1000,0||-LAYER|S|0||"
        "LINE|0,500|1000,500||TPelChangeColor|:choose 2129 黄|500,500|||:esc|"
        "TMONO|:choose 2122 绿|:click 2123|TLayerManager|:click 5156|" +
        kListLayers);
    EXPECT_THAT(d.transcript, HasSubstr("命令: TResColor\n命令: TResDefault\n"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("图层颜色恢复失败")));
    EXPECT_THAT(d.transcript, testing::ContainsRegex("\nA +颜色 1 "));
    EXPECT_THAT(d.transcript, testing::ContainsRegex("\nWALL +颜色 9 "));
    EXPECT_THAT(d.OfType("LINE"), ElementsAre(With("color", 256), With("color", 2)));
}

TEST(LayerManager, MakingTheCurrentStandardsOwnFileCurrentKeepsItsEdits) {
    const Desk desk;
    // Saving the current standard under its name would write the old table over the file that becomes current.
    desk.Play("TLayerManager|:choose 5157 Varnel|:cell 5142 0 6 改过|:click 5158|:answer yes|:answer yes|:click 1|");
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/Varnel.lay")), HasSubstr(EncodeText(L"改过")));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), ReadFile(desk.HomeFile("SYS/Varnel.lay")));
}

TEST(LayerManager, ACurrentStandardNamedLikeAFileIsNotSavedOverThatFile) {
    const Desk desk;
    WriteSysFile(desk, "layerdef.dat", "图层标准 DlgDefaultData.ini\nK1 WALL 1\n");
    const std::string settings = "[LayerManager]\r\nColumn0=90\r\n";
    WriteFile(desk.HomeFile("SYS/DlgDefaultData.ini"), settings);
    const Drawing d = desk.Play("TLayerManager|:choose 5157 GB18112|:click 5158|:answer yes|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 保存当前标准失败!\n"));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/DlgDefaultData.ini")), testing::StartsWith("[LayerManager]\r\nColumn0="));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/layerdef.dat")), HasSubstr(EncodeText(L"K1 WALL 1")));
}

TEST(LayerManager, APrefixNoLayerNameCanHoldAndAnUnchangedColourLeaveTheStandardUnedited) {
    const Desk desk;
    WriteStandardT(desk);
    const std::string before = ReadFile(desk.HomeFile("SYS/layerdef.dat"));
    const Drawing d = desk.Play(
        "TLayerManager|:click 5160|:set 5667 \"A:\"|:click 1|:get 5142 0 1|"
        // AXIS keeps its colour 3 through the colour dialog
        ":click 5142 2 2|:set 100 3|:click 1|:get 5142 2 2|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 图层名称不能含有以下字符： < > / \\ \" : ; ? * | = '\n[5142] WALL\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5142] 3\n"));
    EXPECT_THAT(d.transcript, Not(HasSubstr("是否保存当前修改?")));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), before);
}

TEST(LayerManager, ANewStandardTakesTheUnsavedEditsThatTheOneShownDoesNotKeep) {
    const Desk desk;
    WriteStandardT(desk);
    const std::string before = ReadFile(desk.HomeFile("SYS/layerdef.dat"));
    const Drawing d = desk.Play(
        "TLayerManager|:cell 5142 0 1 \" WALL2 \"|:get 5142 0 1|:click 5159|:answer no|:set 5160 N|:click 1|"
        ":get 5157|:click 1|",
        "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5142] WALL2\n[box] 是否保存当前修改?\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5157] N\n"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), before);
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/N.lay")),
              StandardBytes("图层标准 N\nK1 WALL2 红 CONTINUOUS 墙 0.25 是\nK2 DOOR 255,128,0 CONTINUOUS  默认 是\n"
                            "K3 AXIS 3 DASHED  默认 是"));
}

TEST(LayerManager, WithLayerCreationSwitchedOffAnotherCurrentStandardLeavesTheDrawingsLayers) {
    const Desk desk;
    WriteStandardT(desk);
    WriteSysFile(desk, "OrmakNotCreat.txt", "是否需要生成图层_No\n");
    // With creation on, the unused AXIS of T would go and the layers of GB18112 would come.
    desk.Play("TLayerManager|:choose 5157 GB18112|:click 5158|:answer no|:click 1|SAVEAS|:file out.dxf|", "plan.dxf");
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/layerdef.dat")), ReadFile(desk.HomeFile("SYS/GB18112.lay")));
    const std::string layers = SavedLayers(desk, "out.dxf");
    EXPECT_THAT(layers, HasSubstr("\nAXIS 7 "));
    EXPECT_THAT(layers, Not(HasSubstr("A-AXIS")));
}

TEST(LayerManager, ADamagedCurrentStandardCountsAsTheShippedOneAndIsNeverSavedAsAStandard) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/layerdef.dat"), std::string("\x01\x02\x03 WALL 1\r\n"));
    const std::string shipped = ReadFile(desk.HomeFile("SYS/Varnel.lay"));
    const Drawing d = desk.Play(
        // WALL, which holds a line, takes the shipped standard's colour 9 back
        "-LAYER|N|DOTE,WALL||-LAYER|C|1|WALL||-LAYER|S|WALL||LINE|0,0|1000,0||-LAYER|S|0||TResDefault|"
        "TLayerManager|:get 5157|:choose 5157 GB18112|:answer no|:click 5158|:answer yes|:click 5158|:answer no|"
        ":click 1|SAVEAS|:file out.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[5157] 当前标准(Varnel)\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 保存当前标准失败!\n"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/Varnel.lay")), shipped);
    // The shipped standard's DOTE, which nothing uses, goes when GB18112 becomes current.
    const std::string layers = SavedLayers(desk, "out.dxf");
    EXPECT_THAT(layers, HasSubstr("\nWALL 9 "));
    EXPECT_THAT(layers, Not(HasSubstr("\nDOTE ")));
    EXPECT_THAT(layers, HasSubstr("\nA-AXIS 1 CENTER "));
}
