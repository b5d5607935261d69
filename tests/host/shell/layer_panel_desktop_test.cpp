// The layer panel beside the drawing, tried as a person does: layers turned off by clicks in the drawing show there,
// and a click on a switch turns one back on.
#include "support/desktop.h"
#include "support/layer_plan.h"

namespace {

// The names of the layers that are off in the saved plan.dxf, as Python prints a list.
std::string LayersOff(const Desk& desk) {
    return RunPython(R"(
import ezdxf
doc = ezdxf.readfile('plan.dxf')
print([layer.dxf.name for layer in doc.layers if layer.is_off()])
)",
                     desk.Folder());
}

// The view menu's last entry opens the panel, at the window's right; the lines of A and B are picked; then, once the
// panel is still, A's "开" is clicked in it, whose rows start with 0, Defpoints and A.
constexpr char kSwitchInThePanel[] = R"(
    panel="1150 60 1400 740"
    changing $panel xdotool mousemove 142 29 click 1 sleep 0.7 key Up key Return || exit 14
    xdotool mousemove 600 300 key Escape sleep 0.3
    xdotool type --delay 50 TOffLayerByObj
    xdotool key Return sleep 0.5
    xdotool mousemove 255 680 click 1 sleep 0.5 mousemove 255 413 click 1 sleep 0.5 key Return
    still $panel 4 || exit 15
    xdotool mousemove 1298 125 click 1
)";

}  // namespace

TEST(LayerPanel, ShowsTheLayersThatACommandTurnedOffAndTurnsOneOnAgain) {
    const Desk desk;
    RunPython(kLayerPlanScript, desk.Folder());
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kSwitchInThePanel + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    // A layer that is off has a negative colour in the file.
    EXPECT_EQ(LayersOff(desk), "['B']\n");
}

namespace {

// The panel opens as above; a click on the group 轴网 lists its layers alone, DOTE first, whose "开" is clicked.
constexpr char kSwitchInAGroup[] = R"(
    panel="1150 60 1400 740"
    changing $panel xdotool mousemove 142 29 click 1 sleep 0.7 key Up key Return || exit 14
    # The first click after the menu went is sometimes lost on a loaded machine: one that changed nothing is given again.
    changing 1150 150 1400 740 xdotool mousemove 1197 103 click 1 || changing 1150 150 1400 740 xdotool click 1 || exit 15
    xdotool mousemove 1296 241 click 1
)";

}  // namespace

TEST(LayerPanel, AGroupOfANewDrawingListsItsLayersAlone) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf|");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kSwitchInAGroup + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    EXPECT_EQ(LayersOff(desk), "['DOTE']\n");
}

namespace {

// Building A with floor 1 at 3000, in the building palette docked beside the screen menu, and the layer WALL.
constexpr char kBuildingAndWall[] =
    "LINE|0,0|10000,0||ORMAKINFO|:click 57334|:set 57326 A|:click 1|:click 57329 A|:cell 144514 0 1 3000|"
    "TNewFloorRect|0,0|5000,4000|100,100|ORMAKINFO|-LAYER|M|WALL||ZOOM|E|SAVEAS|:file plan.dxf|";

// On a screen of 1400 × 900 the palette's 层高 of floor 1 stands at 260,499 and the screen menu's 柱子 at 23,407; the
// layer panel, opened beside them, has its row WALL at 1160,312 and WALL's "开" at 1268,312. Each time the 层高 cell
// was clicked, which gives its grid the keyboard, a click into a list outside the palette follows, and then what is
// typed: "5" and Enter, which the command line takes as an alias, then Esc and a line drawn there. The last click turns
// WALL off.
constexpr char kTypeAfterAClickBeside[] = R"(
    xdotool type --delay 50 ORMAKINFO
    changing 140 40 480 860 xdotool key Return || exit 20
    xdotool type --delay 50 LAYERPANEL
    changing 1100 60 1400 740 xdotool key Return || exit 21
    xdotool mousemove 260 499 click 1 sleep 0.5 mousemove 1160 312 click 1 sleep 0.5 type 5
    xdotool key Return sleep 0.5
    xdotool mousemove 260 499 click 1 sleep 0.5 mousemove 23 407 click 1 sleep 0.5 key Escape sleep 0.3 type LINE
    xdotool key Return sleep 0.3 type 0,-5000
    xdotool key Return sleep 0.3 type 2000,-5000
    xdotool key Return sleep 0.3 key Return sleep 0.5
    xdotool mousemove 1268 312 click 1
)";

}  // namespace

// What is typed after a click into the layer panel, or into another list beside a palette, reaches the command line
// and not the palette's grid that had the keyboard before.
TEST(LayerPanel, KeysTypedAfterAClickIntoTheListGoToTheCommandLineNotToAPalette) {
    const Desk desk;
    desk.Play(kBuildingAndWall);
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kTypeAfterAClickBeside + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Drawing saved = desk.Play("", "plan.dxf");
    EXPECT_THAT(saved.OfType("KYV_FLOORRECT"), ElementsAre(With("floorHeight", 3000)));
    EXPECT_THAT(saved.OfType("LINE"), Contains(Runs(0, -5000, 2000, -5000)));
    EXPECT_EQ(LayersOff(desk), "['WALL']\n");
}
