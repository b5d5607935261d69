// The layer panel beside the drawing, tried as a person does: layers turned off by clicks in the drawing show there,
// and a click on a switch turns one back on.
#include "support/desktop.h"
#include "support/layer_plan.h"

namespace {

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
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('plan.dxf')
print([layer.dxf.name for layer in doc.layers if layer.is_off()])
)",
                        desk.Folder()),
              "['B']\n");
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
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('plan.dxf')
print([layer.dxf.name for layer in doc.layers if layer.is_off()])
)",
                        desk.Folder()),
              "['DOTE']\n");
}
