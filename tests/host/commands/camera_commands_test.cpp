#include <cmath>
#include <numbers>
#include <regex>

#include "support/script.h"

namespace {

const std::string kCamera = "CAMERA|-4000,-6000,1600|3000,2000,1200|";

// The three numbers that the transcript shows for VIEWDIR last.
std::vector<double> ViewDirection(const std::string& transcript) {
    const std::regex shown(R"(VIEWDIR = ([-0-9.e]+),([-0-9.e]+),([-0-9.e]+))");
    std::vector<double> last;
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), shown); it != std::sregex_iterator();
         ++it)
        last = {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])};
    return last;
}

}  // namespace

TEST(Camera, SetsAPerspectiveViewWithItsLensClipsAndStyle) {
    // The eye is 10,637.67 from the target; 24 mm of film through a lens of 35 mm see 24 / 35 of that.
    const std::pair<std::string, const char*> cases[] = {
        {kCamera + "|VIEWMODE", "VIEWMODE = 1 "},
        {kCamera + "|VIEWDIR", "VIEWDIR = -7000,-8000,400 "},
        {kCamera + "L|35||VIEWSIZE", "VIEWSIZE = 7294.4"},
        {kCamera + "F|-500||VIEWMODE", "VIEWMODE = 19 "},
        {kCamera + "F|E||VIEWMODE", "VIEWMODE = 3 "},
        {kCamera + "F|-500|F|O||VIEWMODE", "VIEWMODE = 1 "},
        {kCamera + "B|-2000|V|H||VIEWMODE", "VIEWMODE = 5 "},
        {kCamera + "|PLAN||VIEWMODE", "VIEWMODE = 0 "},
        {"CAMERA|5,5,5|5,5,5|VIEWMODE", "相机与目标不能重合"},
    };
    for (const auto& [lines, shown] : cases)
        EXPECT_THAT(Play(lines).transcript, HasSubstr(shown)) << lines;
}

// A pointer drag turns the view: from straight above, moving 70 pixels up tilts it by 70 / 700 of a right angle,
// to 81° above the horizon, still looking north. Esc puts the view back.
TEST(Orbit, ThePointerTurnsTheView) {
    const std::string start = "ZOOM|C|0,0|1000|3DORBIT|0,0|:move 0,100|";
    const auto turned = ViewDirection(Play(start + "0,100||VIEWDIR").transcript);
    ASSERT_EQ(turned.size(), 3u);
    EXPECT_NEAR(turned[0], 0, 1e-6);
    EXPECT_NEAR(turned[1], -std::cos(81 * std::numbers::pi / 180), 1e-4);
    EXPECT_NEAR(turned[2], std::sin(81 * std::numbers::pi / 180), 1e-4);
    EXPECT_THAT(ViewDirection(Play(start + ":esc|VIEWDIR").transcript), ElementsAre(0, 0, 1));
    // Sideways it goes round: 300 pixels of the 1200 are a quarter turn, from the south to the east.
    const auto round = ViewDirection(Play(start + ":move -428.571428571,100|-428.571428571,100||VIEWDIR").transcript);
    ASSERT_EQ(round.size(), 3u);
    EXPECT_GT(round[0], 0.1);
    EXPECT_NEAR(round[1], 0, 1e-4);
}

// Picks go through the picture that is painted. From the eye at 3000,-10000,1500 the line at ground level 15 m ahead
// is seen where a point twice as far along the line of sight, 1500 below ground, is seen: that point picks it. A back
// clip plane 1000 in front of the target hides the line, and then its own point picks nothing. A crossing window
// around that point below ground crosses it too.
TEST(Camera, PicksSeeWhatThePerspectiveAndTheClipPlanesShow) {
    const std::string line = "LINE|0,5000,0|6000,5000,0||CAMERA|3000,-10000,1500|3000,5000,1500|";
    const std::pair<std::string, const char*> cases[] = {
        {line + "|ERASE|3000,20000,-1500|", "找到 1 个"},
        {line + "|ERASE|3000,5000,0|", "找到 1 个"},
        {line + "|ERASE|C|2500,20000,-2000|3500,20000,-1000|", "找到 1 个"},
        {line + "B|1000||ERASE|3000,5000,0|", "指定对角点"},  // a miss starts a window
    };
    for (const auto& [lines, shown] : cases)
        EXPECT_THAT(Play(lines).transcript, HasSubstr(shown)) << lines;
}

// The view is saved with the drawing and comes back when it is opened: in another program's reading as the viewport
// table's current record, and in ours as the same perspective, clip and visual style. A plan view still opens on the
// whole drawing.
TEST(Camera, TheViewIsSavedWithTheDrawingAndComesBack) {
    const Desk desk;
    desk.Play("LINE|0,0|6000,0||" + kCamera + "L|35|F|2000|V|H||VSCURRENT|W|SAVEAS|:file v.dxf|");
    EXPECT_EQ(RunPython("import ezdxf\nv = ezdxf.readfile('v.dxf').viewports.get('*Active')[0].dxf\n"
                        "print(v.view_mode, v.focal_length, v.front_clipping, tuple(v.direction), tuple(v.target),"
                        " v.render_mode)",
                        desk.Folder()),
              "19 35.0 2000.0 (-7000.0, -8000.0, 400.0) (3000.0, 2000.0, 1200.0) 1\n");
    const Drawing opened = desk.Play("VIEWMODE|VIEWDIR|VSCURRENT||", "v.dxf");
    EXPECT_THAT(opened.transcript, HasSubstr("VIEWMODE = 19 "));
    EXPECT_THAT(opened.transcript, HasSubstr("VIEWDIR = -7000,-8000,400 "));
    EXPECT_THAT(opened.transcript, HasSubstr("<三维线框>"));
    // Back in plan, it is saved so.
    desk.Play("PLAN||SAVEAS|:file v2.dxf|", "v.dxf");
    EXPECT_THAT(desk.Play("VIEWMODE|", "v2.dxf").transcript, HasSubstr("VIEWMODE = 0 "));
    desk.Play("LINE|0,0|6000,0||ZOOM|C|0,0|100|SAVEAS|:file plan.dxf|");
    EXPECT_THAT(desk.Play("VIEWSIZE|", "plan.dxf").transcript, Not(HasSubstr("VIEWSIZE = 100 ")));
}

TEST(Camera, VscurrentSetsTheVisualStyleOfTheView) {
    const Drawing d =
        Play("VSCURRENT|h|VSCURRENT||VSCURRENT|shaded|VSCURRENT||VSCURRENT|glass|VSCURRENT|平面着色|VSCURRENT||");
    EXPECT_THAT(d.transcript, HasSubstr("<消隐>"));
    EXPECT_THAT(d.transcript, HasSubstr("<带边框平面着色>"));
    EXPECT_THAT(d.transcript, HasSubstr("<平面着色>"));
}
