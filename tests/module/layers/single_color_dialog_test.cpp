// The dialog of TMONO: its tree of layers and reference groups, the search box, picking in the drawing and what it
// remembers.
#include <regex>

#include "layer_test_support.h"
#include "module/layers/map_to_single_color_dlg.h"

namespace {

// The colour index of each layer in the last listing of -LAYER ?.
std::map<std::string, int> LayerColours(const std::string& transcript) {
    std::map<std::string, int> colours;
    const std::regex row(R"((\S+) +颜色 (\d+))");
    for (auto match = std::sregex_iterator(transcript.begin(), transcript.end(), row); match != std::sregex_iterator();
         ++match)
        colours[(*match)[1]] = std::stoi((*match)[2]);
    return colours;
}

TEST(SingleColourDialog, GroupsReferenceLayersAndMapsOnlyTickedLayersLeftInTheTree) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play(kReferences +
                                    "-LAYER|N|AB,XA||TMONO|:items 5703|:set 2120 a|:items 5703|:check 5703 A off|"
                                    ":set 2120 \"\"|:items 5703|:get 2125|:set 2120 B|:items 5703|:choose 2122 红|"
                                    ":click 2123|" +
                                    kListLayers,
                                "plan.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5703] 0=on|A=on|AB=on|B=on|BIN=on|BOUT=on|C=on|Defpoints=on|IN=on|"
                                        "old=on(old$0$Defpoints=on|old$0$DOOR=on|old$0$WALL=on)|"
                                        "ref=on(ref|Defpoints=on|ref|DOOR=on|ref|WALL=on)|XA=on"));
    // The search keeps names that begin with the text or hold it, in either case.
    EXPECT_THAT(d.transcript, HasSubstr("[5703] A=on|AB=on|old=on(old$0$WALL=on)|ref=on(ref|WALL=on)|XA=on"));
    // Emptied, it brings every layer back with the ticks that were given while it hid some.
    EXPECT_THAT(d.transcript, HasSubstr("[5703] 0=on|A=off|AB=on|B=on"));
    EXPECT_THAT(d.transcript, HasSubstr("[2125] off"));
    const auto colours = LayerColours(d.transcript);
    EXPECT_EQ(colours.at("B"), 1);
    EXPECT_EQ(colours.at("AB"), 1);
    EXPECT_EQ(colours.at("BIN"), 1);
    EXPECT_EQ(colours.at("BOUT"), 1);
    EXPECT_EQ(colours.at("A"), 7);  // unticked
    EXPECT_EQ(colours.at("C"), 7);  // not found by the search
}

TEST(SingleColourDialog, PickingTicksTheLayersInsideAReferenceAndTheColourIsRemembered) {
    const Desk desk;
    WriteReferencePlan(desk);
    const Drawing d = desk.Play(
        "TMONO|:check 5703 A off|:click 5702|3000,0||:items 5703|:get 2125|:choose 2122 绿|"
        ":click 2123|TMONO|:get 2122|:click 2127|TMONO|:click 5702|:esc|",
        "plan.dxf");
    // The line on 0 and the nested reference on BIN, the nested line on IN, and the picked reference's own BOUT.
    EXPECT_THAT(d.transcript,
                HasSubstr("[5703] 0=on|A=off|B=off|BIN=on|BOUT=on|C=off|Defpoints=off|IN=on\n[2125] off"));
    EXPECT_THAT(d.transcript, HasSubstr("[2122] 绿"));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/DlgDefaultData.ini")), HasSubstr("PointLayerColor=3"));
}

TEST(SingleColourDialog, ShorteningTheSearchBringsNothingBackButTheClearButtonDoes) {
    const Drawing d =
        PlayPlain(kThreeLayers +
                  "-LAYER|N|AB||TMONO|:set 2120 AB|:set 2120 A|:items 5703|:click 2126|:get 2120|:items 5703|"
                  ":click 2127|");
    EXPECT_THAT(d.transcript, HasSubstr("[5703] AB=on\n[2120] \n[5703] 0=on|A=on|AB=on|B=on|C=on\n"));
}

TEST(SingleColourDialog, NothingTickedRecordsNothing) {
    const Drawing d = Play(kThreeLayers + "TMONO|:check 2125 off|:click 2123|TResColor|");
    EXPECT_THAT(d.transcript, HasSubstr("没有找到相关信息，图层颜色恢复失败！"));
}

TEST(SingleColourDialog, TheColourAndSizeComeBackAsTheyWereLeft) {
    struct Case {
        std::string settings;
        std::string colour, width, height;
    };
    const Case cases[] = {
        // A colour of 0 is the default 8; a size with one side 0 is the default 300 by 500.
        {"PointLayerColor=0\n[MAPTOSINGLECOLORDLG]\nDlgWidth=0\nDlgHeight=640\n", "颜色 8", "300", "500"},
        // Shown twice and closed, the window keeps its size: its frame is not added once more at each showing.
        {"PointLayerColor=5\n[MAPTOSINGLECOLORDLG]\nDlgWidth=420\nDlgHeight=640\n", "蓝", "420", "640"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const Desk desk;
        WriteSysFile(desk, "DlgDefaultData.ini", "[PICTOSINGLECOLOR]\n" + c.settings);
        const Drawing d = desk.Play(kThreeLayers + "TMONO|:get 2122|:close|TMONO|:close|");
        EXPECT_THAT(d.transcript, HasSubstr("[2122] " + c.colour));
        const std::string saved = ReadFile(desk.HomeFile("SYS/DlgDefaultData.ini"));
        EXPECT_THAT(saved, HasSubstr("DlgWidth=" + c.width));
        EXPECT_THAT(saved, HasSubstr("DlgHeight=" + c.height));
    }
}

TEST(SingleColourDialog, TheSearchTakesStarsAndQuestionMarks) {
    EXPECT_TRUE(MatchesLayerSearch(L"WALL_HATCH", L"hat"));
    EXPECT_TRUE(MatchesLayerSearch(L"WALL_HATCH", L"w*h"));
    EXPECT_TRUE(MatchesLayerSearch(L"墙填充", L"填?"));
    EXPECT_FALSE(MatchesLayerSearch(L"墙填充", L"填?充"));
    EXPECT_FALSE(MatchesLayerSearch(L"A", L"A*"));  // shorter than the text
    EXPECT_FALSE(MatchesLayerSearch(L"WALL", L"door"));
}

}  // namespace
