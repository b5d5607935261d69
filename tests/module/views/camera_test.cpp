// Cameras placed by their target or in front of a stretch, changed through every option of their editor and in their
// dialog, and the viewport that they are linked to.
#include <cmath>
#include <regex>

#include "host/geometry/point.h"
#include "support/script.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// A room of 6 by 4 metres; two viewports side by side, the right one (3) current.
const std::string kRoom = "TWALL|0,0|6000,0|6000,4000|0,4000|C||-VPORTS|2|V|CVPORT|3|";

// The numbers that the transcript shows for a variable the last time.
std::vector<double> Shown(const std::string& transcript, const std::string& variable) {
    const std::regex shown(variable + R"( = ([-0-9.e]+)(?:,([-0-9.e]+),([-0-9.e]+))?)");
    std::vector<double> last;
    for (auto it = std::sregex_iterator(transcript.begin(), transcript.end(), shown); it != std::sregex_iterator();
         ++it) {
        last.clear();
        for (int group = 1; group <= 3; ++group)
            if ((*it)[group].matched) last.push_back(std::stod((*it)[group]));
    }
    return last;
}

Json OnlyCamera(const Drawing& d) {
    const Entities cameras = d.OfType("KYV_CAMERA");
    EXPECT_THAT(cameras, SizeIs(1));
    return cameras.empty() ? Json() : cameras[0];
}

TEST(Cameras, TCameraTakesItsTargetAndShowsItsViewInTheViewportPickedLast) {
    // From the south, 1.6 m up as a new camera starts, at the middle of the far wall's foot; the dialog sets a
    // 35 mm lens and a front plane 2 m before the target.
    const Drawing d = Play(kRoom +
                           "TCamera|3000,-6000|D|:set 5081 35|:check 5077 on|:check 5054 on|:set 5034 2000|"
                           ":click 1|3000,4000||VIEWMODE||VIEWDIR||CVPORT|2|VIEWMODE||");
    const Json camera = OnlyCamera(d);
    EXPECT_THAT(camera, AllOf(With("eye", IsPoint(3000, -6000, 1600)), With("target", IsPoint(3000, 4000, 0)),
                              With("lens", 35.0), With("perspective", true), With("linked", true),
                              With("frontClip", true), With("frontClipAtEye", false), With("frontClipDistance", 2000.0),
                              With("viewport", 3), With("layer", "VIEW")));
    // Viewport 3 looks from the eye with the front plane away from it; viewport 2 still shows the plan.
    EXPECT_THAT(d.transcript, HasSubstr("VIEWMODE = 19 "));
    const std::vector<double> direction = Shown(d.transcript, "VIEWDIR");
    EXPECT_THAT(direction, ElementsAre(0, -10000, 1600));
    EXPECT_EQ(Shown(d.transcript, "VIEWMODE"), std::vector<double>{0});
}

TEST(Cameras, TCameraRemembersItsSettingsAndLeavesNothingWhenCancelled) {
    const std::pair<std::string, int> cases[] = {
        {"TCamera|3000,-6000||", 0},                  // Enter at the target
        {"TCamera|3000,-6000|3000,4000|:esc|", 0},    // Esc at the viewport
        {"TCamera|3000,-6000|3000,-6000.0001||", 1},  // a target within the tolerance is no change
    };
    for (const auto& [lines, cameras] : cases)
        EXPECT_THAT(Play(kRoom + lines).OfType("KYV_CAMERA"), SizeIs(cameras)) << lines;
    // The second camera starts with the first one's lens, height, link and projection.
    const Drawing d = Play(kRoom +
                           "TCamera|0,-6000|D|:set 5081 50|:set 5082 1200|:check 5075 off|:check 5076 off|"
                           ":click 1|0,4000||TCamera|6000,-6000|6000,4000||");
    ASSERT_THAT(d.OfType("KYV_CAMERA"), SizeIs(2));
    EXPECT_THAT(d.OfType("KYV_CAMERA")[1], AllOf(With("eye", IsPoint(6000, -6000, 1200)), With("lens", 50.0),
                                                 With("perspective", false), With("linked", false)));
    // In a UCS standing upright the picked point keeps its height, which the next camera does not take.
    const Drawing upright =
        Play(kRoom + "UCS|3P|0,0,0|1,0,0|0,0,1|TCamera|3000,800|3000,800,-4000||UCS|W|TCamera|0,-6000|0,0||");
    ASSERT_THAT(upright.OfType("KYV_CAMERA"), SizeIs(2));
    EXPECT_THAT(upright.OfType("KYV_CAMERA")[0], With("eye", IsPoint(3000, 0, 800)));
    EXPECT_THAT(upright.OfType("KYV_CAMERA")[1], With("eye", IsPoint(0, -6000, 1600)));
    // The height is remembered as a length: 1.6 in a drawing in metres, and a camera of 1.2 m there is one of 1200 in
    // a drawing in millimetres.
    EXPECT_THAT(OnlyCamera(Play("TUnionScale|B||TCamera|0,-6|0,4||")), With("eye", IsPoint(0, -6, 1.6)));
    const Drawing next = Play("TUnionScale|B||TCamera|3,-6|D|:set 5082 1.2|:click 1|3,4||NEW|TCamera|0,-6000|0,4000||");
    EXPECT_THAT(OnlyCamera(next), With("eye", IsPoint(0, -6000, 1200)));
}

TEST(Cameras, TCamLocatorLooksAtTheMiddleOfTheStretchFromHalfAMetreInFront) {
    const Drawing d = Play(kRoom + "TCamLocator|1000,1000|5000,1000||VIEWDIR||");
    EXPECT_THAT(OnlyCamera(d), AllOf(With("eye", IsPoint(3000, 500, 0)), With("target", IsPoint(3000, 1000, 0)),
                                     With("locator", true), With("linked", true), With("viewport", 3)));
    EXPECT_THAT(Shown(d.transcript, "VIEWDIR"), ElementsAre(0, -500, 0));
    // Both points alike: the camera stands south of them. In a drawing in metres, half a metre is 0.5.
    EXPECT_THAT(OnlyCamera(Play(kRoom + "TCamLocator|1000,1000|1000,1000||")), With("eye", IsPoint(1000, 500, 0)));
    EXPECT_THAT(OnlyCamera(Play("TUnionScale|B||TCamLocator|1,1|5,1||")), With("eye", IsPoint(3, 0.5, 0)));
}

// On the sheet of a layout a point is one of the paper: the cameras ask for the model. Inside a floating viewport
// they stand where it shows the model.
TEST(Cameras, OnASheetTheCamerasAskForTheModel) {
    for (const char* command : {"TCamera|50,20|50,120||", "TCamLocator|50,20|150,20||"}) {
        SCOPED_TRACE(command);
        const Drawing sheet = Play(std::string("TILEMODE|0|MVIEW|10,10|200,150|") + command);
        EXPECT_THAT(sheet.OfType("KYV_CAMERA"), IsEmpty());
        EXPECT_THAT(sheet.transcript, HasSubstr("请切换到模型空间使用该命令!"));
    }
    EXPECT_THAT(Play("TILEMODE|0|MVIEW|10,10|200,150|MSPACE|TCamera|0,-5000|0,5000||").OfType("KYV_CAMERA"), SizeIs(1));
}

// The clip distances can be typed only where their switches let them count; leaving the camera's height or the
// pitch shows where the target then lies.
TEST(Cameras, TheDialogEnablesTheClipDistancesAndWorksOutTheTargetsHeight) {
    const Drawing d = Play(kRoom +
                           "TCamera|3000,-6000|3000,4000||CVPORT|2|:edit 3000,-1000|D|:state 5053|:state 5034|"
                           ":state 5035|:check 5077 on|:state 5053|:state 5034|:check 5054 on|:state 5034|"
                           ":check 5080 on|:state 5035|:get 5032|:set 5082 2000|:get 5033|:click 2||");
    EXPECT_THAT(d.transcript, HasSubstr("[5053] disabled\n[5034] disabled\n[5035] disabled\n[5053] enabled\n"
                                        "[5034] disabled\n[5034] enabled\n[5035] enabled"));
    // Looking 1.6 m down over 10 m, the pitch reads -9 degrees, rounded; from 2 m up at the camera's own pitch, which
    // the untouched field keeps, and the new distance the target lies 2000 - hypot(10000, 2000) · 1.6 / hypot(10000,
    // 1600) above the floor.
    EXPECT_THAT(d.transcript, HasSubstr("[5032] -9"));
    const double target = 2000 - std::hypot(10000.0, 2000.0) * 1600 / std::hypot(10000.0, 1600.0);
    EXPECT_THAT(d.transcript, HasSubstr("[5033] " + std::to_string(std::lround(target))));
    EXPECT_THAT(OnlyCamera(d), With("eye", IsPoint(3000, -6000, 1600))) << "cancelled";

    // OK with nothing typed changes nothing, though the dialog shows the pitch, the azimuth and the clip distances
    // rounded; a field that is typed in takes its text.
    const std::string clipped = kRoom +
                                "TCamera|3000,-6000|3010,4000||CVPORT|2|:edit 3000,-1000|F|Y|3000,-5000.4|B|Y|"
                                "3000,9000.4|";
    const Json before = OnlyCamera(Play(clipped));
    const Json untouched = OnlyCamera(Play(clipped + "D|:click 1||"));
    for (const char* field : {"eye", "target", "lens", "frontClipDistance", "backClipDistance"})
        EXPECT_EQ(untouched[field], before[field]) << field;
    EXPECT_THAT(OnlyCamera(Play(clipped + "D|:set 5034 1500|:click 1||")), With("frontClipDistance", 1500.0));
}

// Double-clicked in the plan of viewport 2, the camera is changed through every option; each change shows at once
// in viewport 3, to which it is linked, until the photo links it to viewport 2 as well.
TEST(Cameras, TheEditorChangesEveryPropertyAndTheLinkedViewportFollows) {
    const std::string place = kRoom + "TCamera|3000,-6000|3000,4000||CVPORT|2|";
    const std::string edit =
        ":edit 3000,-1000|N|35|E|1500||G|45|H|90.1|-20|P|A|A|F|Y||L|F|Y|3000,-5000|B|Y|"
        "3000,9000|D|:check 5075 on|:set 5081 50|:click 1|L|";
    const Drawing d = Play(place + edit + "|CVPORT|3|VIEWMODE||VIEWDIR||CVPORT|2|VIEWMODE||");
    // From the eye 10 m north and 1.5 m down, turned to 45° and pitched down by 20°, the same distance away.
    const double distance = std::hypot(10000.0, 1500.0);
    const double level = distance * std::cos(20 * kDegree);
    const double x = 3000 + level * std::cos(45 * kDegree), y = -6000 + level * std::sin(45 * kDegree);
    const double z = 1500 - distance * std::sin(20 * kDegree);
    const Json camera = OnlyCamera(d);
    EXPECT_THAT(camera, AllOf(With("eye", IsPoint(3000, -6000, 1500)), With("target", IsPoint(x, y, z)),
                              With("lens", 50.0), With("perspective", true), With("linked", true), With("viewport", 3),
                              With("frontClip", true), With("frontClipAtEye", false), With("backClip", true)));
    EXPECT_THAT(d.transcript, HasSubstr("请正确输入俯仰角!"));
    EXPECT_THAT(d.transcript, HasSubstr("相机当前处于平行投影状态!"));
    EXPECT_THAT(d.transcript, HasSubstr("相机当前处于不联动状态!"));
    EXPECT_THAT(d.transcript, HasSubstr("相机当前处于联动状态!"));
    EXPECT_THAT(d.transcript, HasSubstr("前裁剪: 锁定在相机"));
    // The clip planes through the points picked in plan: their distances along the line of sight from the target, as
    // the dialog shows them, in whole millimetres.
    const AcGeVector3d towardsEye = (AcGePoint3d(3000, -6000, 1500) - AcGePoint3d(x, y, z)).normal();
    const double front = (AcGePoint3d(3000, -5000, 0) - AcGePoint3d(x, y, z)).dotProduct(towardsEye);
    const double back = (AcGePoint3d(3000, 9000, 0) - AcGePoint3d(x, y, z)).dotProduct(towardsEye);
    EXPECT_NEAR(camera["frontClipDistance"].Number(), front, 0.5);
    EXPECT_NEAR(camera["backClipDistance"].Number(), back, 0.5);
    EXPECT_THAT(d.transcript, HasSubstr("VIEWMODE = 23 "));
    const std::vector<double> direction = Shown(d.transcript, "VIEWDIR");
    ASSERT_EQ(direction.size(), 3u);
    EXPECT_NEAR(direction[0], 3000 - x, 1e-3);
    EXPECT_NEAR(direction[2], 1500 - z, 1e-3);
    EXPECT_EQ(Shown(d.transcript, "VIEWMODE"), std::vector<double>{0}) << "viewport 2 is not linked";

    // The photo links the camera to the viewport that is current then.
    const Drawing photo = Play(place + ":edit 3000,-1000|T|||VIEWMODE||");
    EXPECT_THAT(OnlyCamera(photo), With("viewport", 2));
    EXPECT_EQ(Shown(photo.transcript, "VIEWMODE"), std::vector<double>{1});
}

TEST(Cameras, ACameraWithItsSymbolIsSavedAndReopened) {
    const Desk desk;
    desk.Play("TWALL|0,0|6000,0|6000,4000|0,4000|C||TCamera|3000,-6000|3000,4000||PLAN||SAVEAS|:file room.dxf|");
    const Drawing reopened = desk.Play(":edit 3000,-1000|L||", "room.dxf");
    EXPECT_THAT(OnlyCamera(reopened), AllOf(With("symbol", true), With("eye", IsPoint(3000, -6000, 1600))));
    EXPECT_THAT(reopened.transcript, HasSubstr("相机位置: 3000,-6000,1600"));

    // Every field comes back as it was saved, none of them at its default.
    const Drawing saved = desk.Play(kRoom +
                                    "TCamera|3000,-6000|D|:set 5081 41.5|:check 5077 on|:check 5054 on|:set 5034 "
                                    "2100.25|:check 5080 on|:set 5035 -333.5|:check 5075 off|:click 1|3010,4000||"
                                    "SAVEAS|:file all.dxf|");
    const Json before = OnlyCamera(saved);
    EXPECT_THAT(before, AllOf(With("lens", 41.5), With("perspective", false), With("frontClipDistance", 2100.25),
                              With("backClipDistance", -333.5), With("viewport", 3)));
    EXPECT_EQ(OnlyCamera(desk.Play("", "all.dxf")), before);
}

}  // namespace

namespace {

// On a layout the camera gives its floating viewport its perspective, which the drawing keeps for other programs too
// and opens with again.
TEST(Cameras, ALayoutViewportShowsTheCamerasViewAndKeepsIt) {
    const Desk desk;
    const Drawing placed = desk.Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C||TILEMODE|0|MVIEW|20,20|300,200|MSPACE|"
        "TCamera|3000,-6000|D|:set 5081 35|:check 5080 on|:set 5035 -3000|:click 1|3000,4000||VIEWMODE||VIEWDIR||"
        "VSCURRENT|H|PSPACE|SAVEAS|:file sheet.dxf|");
    EXPECT_THAT(OnlyCamera(placed), With("viewport", 2));
    EXPECT_THAT(placed.transcript, HasSubstr("VIEWMODE = 5 "));
    EXPECT_THAT(Shown(placed.transcript, "VIEWDIR"), ElementsAre(0, -10000, 1600));
    desk.Play("QSAVE", "sheet.dxf");
    for (const char* file : {"sheet.dxf", "sheet.bak"}) {
        const std::string read = RunPython(R"(
import ezdxf
doc = ezdxf.readfile(')" + std::string(file) + R"(')
print('audit', len(doc.audit().errors))
vp = [v for v in doc.layout('Layout1').query('VIEWPORT') if v.dxf.id == 2][0].dxf
print('direction %g,%g,%g' % tuple(vp.view_direction_vector), 'target %g,%g,%g' % tuple(vp.view_target_point))
print('lens %g back %g flags %d render %d' % (vp.perspective_lens_length, vp.back_clip_plane_z_value,
      vp.flags & 31, vp.render_mode))
)",
                                           desk.Folder());
        EXPECT_THAT(read, HasSubstr("audit 0\ndirection 0,-10000,1600 target 3000,4000,0\n"
                                    "lens 35 back -3000 flags 5 render 2\n"))
            << file;
    }
}

}  // namespace

namespace {

// Two viewports on a sheet, the right one current. At the viewport prompt one click into the left one makes it
// current and links the camera to it, which then shows the camera's view.
TEST(Cameras, OneClickInAnotherViewportChoosesIt) {
    constexpr const char* kLeftViewportPixel = ":click drawing 386 486|";
    const Drawing d = Play(
        "TWALL|0,0|6000,0|6000,4000|0,4000|C||TILEMODE|0|MVIEW|20,20|200,150|MVIEW|220,20|400,150|MSPACE|"
        "TCamera|3000,-6000|3000,4000|" +
        std::string(kLeftViewportPixel) + "CVPORT||VIEWMODE||");
    EXPECT_THAT(OnlyCamera(d), With("viewport", 2));
    EXPECT_THAT(d.transcript, HasSubstr("CVPORT 的新值 <2>"));
    EXPECT_EQ(Shown(d.transcript, "VIEWMODE"), std::vector<double>{1});
    EXPECT_THAT(d.transcript, Not(HasSubstr("需要点"))) << "the click answered, and the prompt took no more";
}

}  // namespace
