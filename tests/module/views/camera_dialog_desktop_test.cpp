// The camera dialog with real pointer and key events, under a window manager.
#include "support/desktop.h"

namespace {

// After ZOOM E the camera's line runs through 458,408 of the left viewport, and 确定 of its dialog stands at 725,586.
// The lens is typed wrong three times, left by Enter, by Tab and by a click on 确定, each message is taken with Enter,
// and 30 is typed into what is still the dialog's selected lens.
constexpr char kLensTypedWrong[] = R"(
    xdotool type zoom && xdotool key Return sleep 0.3 && xdotool type e && xdotool key Return sleep 0.5
    xdotool mousemove 458 408 click --repeat 2 --delay 80 1 sleep 0.8
    xdotool type d && xdotool key Return
    titled '^编辑照相机$' >/dev/null || exit 20
    xdotool sleep 0.5 key ctrl+a type abc
    xdotool key Return sleep 1 key Return sleep 1
    xdotool type -- -10 && xdotool key Tab sleep 1 key Return sleep 1
    xdotool type 0 && xdotool mousemove 725 586 click 1 sleep 1 key Return sleep 1
    xdotool type 30 && xdotool key Return sleep 1
)";

// A refused lens keeps the dialog open on the field, whose old value is selected, after Enter, Tab and 确定.
TEST(DesktopCameraDialog, ARefusedLensKeepsTheDialogOpenOnItsField) {
    const Desk desk;
    desk.Play("-VPORTS|2|V|CVPORT|3|TCamera|3000,-6000|3000,4000||CVPORT|2|SAVEAS|:file plan.dxf");
    const ProcessResult result =
        RunOnScreen(desk, std::string(kUnderAWindowManager) + kLensTypedWrong + kSaveBesideADialog);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    const Drawing d = desk.Play("", "plan.dxf");
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0), With("lens", 30));
}

}  // namespace
