// TResDefault and the texts of a standard's rows as layer attributes.
#include "layer_test_support.h"
#include "module/layers/layer_attributes.h"

TEST(LayerAttributeTexts, ColoursAndLineWeightsReadAsTheStandardWritesThem) {
    const std::pair<const wchar_t*, AcCmColor> colors[] = {
        {L"255,128,0", AcCmColor::fromRGB(255, 128, 0)},
        {L"256,1,-1", AcCmColor::fromRGB(0, 1, 255)},
        {L"洋红", AcCmColor(6)},
        {L"黑", AcCmColor(7)},
        {L"BYLAYER", AcCmColor(AcCmColor::kByLayer)},
        {L"bylayer", AcCmColor(AcCmColor::kByBlock)},
        {L"42", AcCmColor(42)},
    };
    for (const auto& [text, expected] : colors) {
        AcCmColor color(3);
        ColorFromText(text, color);
        EXPECT_EQ(color, expected) << CString(text).Utf8();
    }
    // A layer can be neither by layer nor by block.
    EXPECT_FALSE(LayerColorFromText(L"BYBLOCK"));
    EXPECT_FALSE(LayerColorFromText(L"红色"));
    EXPECT_EQ(ColorToText(AcCmColor::fromRGB(255, 128, 0)), L"255,128,0");

    const std::pair<const wchar_t*, int> weights[] = {{L"默认", -3},  {L"", -3},     {L"ByLayer", -1}, {L"ByBlock", -2},
                                                      {L"1.06", 106}, {L"0.13", 13}, {L"0.29", 29},    {L"粗", 0}};
    for (const auto& [text, expected] : weights)
        EXPECT_EQ(LineWeightFromString(text), expected) << CString(text).Utf8();
    EXPECT_EQ(LineWeightToString(0), L"0.00");
    EXPECT_EQ(LineWeightToString(25), L"0.25");
    EXPECT_EQ(LineWeightToString(-2), L"ByBlock");
}

TEST(ResetToStandard, LayersAndTheirReferenceCopiesTakeTheStandardsAttributes) {
    const Desk desk;
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4)
ref.layers.add("DOOR", color=2)
ref.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "DOOR"})
ref.saveas("ref.dxf")
doc = ezdxf.new(units=4)
for name, color in (("WALL", 7), ("A#", 7), ("A1", 7), ("DOOR", 7), ("SKIP", 7), ("BAD", 2)):
    doc.layers.add(name, color=color)
doc.saveas("plan.dxf")
)",
              desk.Folder());
    WriteSysFile(desk, "layerdef.dat",
                 "图层标准 T\nK1 WALL 红 DASHED 墙 0.29 否\nK2 A# 255,128,0\nK3 DOOR 5 HIDDEN\nK4 SKIP 3\nK5 BAD 0");
    WriteSysFile(desk, "OrmakNotCreat.txt", "是否需要生成图层_Yes\nK4\n");
    desk.Play("XREF|A|ref.dxf|0,5000|1|1|0|TResDefault|SAVEAS|:file out.dxf|", "plan.dxf");
    // A colour name is a colour, a name is no pattern ("A#" leaves A1 alone), a layer named in OrmakNotCreat.txt
    // keeps its colour, and colour 0, which no layer can have, changes nothing.
    EXPECT_EQ(SavedLayers(desk, "out.dxf"),
              "0 7 CONTINUOUS -3 1\n"
              "Defpoints 7 CONTINUOUS -3 0\n"
              "WALL 1 DASHED 29 0\n"
              "A# #FF8000 CONTINUOUS -3 1\n"
              "A1 7 CONTINUOUS -3 1\n"
              "DOOR 5 HIDDEN -3 1\n"
              "SKIP 7 CONTINUOUS -3 1\n"
              "BAD 2 CONTINUOUS -3 1\n"
              "ref|Defpoints 7 CONTINUOUS -3 0\n"
              "ref|DOOR 5 HIDDEN -3 1\n");
}
