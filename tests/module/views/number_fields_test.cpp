// The numeric fields and prompts of cameras, the walk through the model, layouts and outlines, each tried with six
// values that a user may type: each either makes an object that draws, or is refused with a message and the old value.
#include "host/base/code_page.h"
#include "support/number_field_table.h"
#include "support/places.h"
#include "support/script.h"

namespace {

// A camera from the south, shown in the right viewport while the left one shows the plan, and its dialog.
const std::string kCamera = "-VPORTS|2|V|CVPORT|3|TCamera|3000,-6000|3000,4000||CVPORT|2|";
const std::string kCameraDialog = ":edit 3000,-1000|D|";
const std::string kCameraEdit = kCamera + kCameraDialog;
const std::string kCameraMade = ":click 1||";
const std::string kPitch = "请正确输入俯仰角!";

// A walk with the one camera, and an arrow key that steps it.
const std::string kWalk = "TCamera|0,-5000|0,5000||TVRCamera|";
const std::string kStep = ":key drawing up|";
// The rate of a new video file, whose dialog keeps what was typed as it refuses it, unless the field refused it first.
const std::string kRateDialog = kWalk + ":click 5080|:file walk.avi|";
const std::string kRange = "请输入一个 5 到 200 之间的数。";
const std::string kWhole = "请输入一个整数。";
const Outcomes kRate = {No(kRange, "0"), No(kRange, "-10"), No(kTooLarge),
                        No(kTooLarge),   No(kWhole, "abc"), No(kWhole, "")};

// A text at 1:100 put at 1:200.
const std::string kPrintScale = "TEXT|0,0|350|0|A||TChScale|";
// Prompts for a number above 0: the host refuses 0, negatives and what it cannot read, the command what is too large,
// and Enter keeps the value shown.
const std::string kNotPositive = "值必须为正且非零。";
const std::string kNeedNumber = "需要数值。";
const Outcomes kPositivePrompt = {No(kNotPositive), No(kNotPositive), No(kTooLarge),
                                  No(kNeedNumber),  No(kNeedNumber),  Made("")};

const std::string kFacade = "PLINE|0,0|12000,0|12000,6000|0,6000|C|TElevOutline|C|-100,-100|12100,9100||";

const Row kRows[] = {
    {"CameraLens", kCameraEdit, 5081, "26", When::Left, kCameraMade, kCameraDialog, Sizes()},
    // Stands for the azimuth and the clip distances, which take any number as well.
    {"CameraElevation", kCameraEdit, 5082, "1600", When::Left, kCameraMade, kCameraDialog, AnyNumber()},
    {"CameraPitch", kCameraEdit, 5032, "-9", When::Left, kCameraMade, kCameraDialog, AnyNumber()},
    // Stands for the rise height.
    {"WalkForwardStep", kWalk, 5106, "500", When::Left, kStep, "", Sizes(), {}, {}, "KYV_CAMERA"},
    // Stands for the up and down angle.
    {"WalkTurnAngle", kWalk, 5108, "15", When::Left, kStep, "", Sizes(), {}, {}, "KYV_CAMERA"},
    {"VideoRate", kRateDialog, 5090, "25", When::Ok, ":click 1|", "", kRate, {}, {}, "KYV_CAMERA"},
    // Stands for the heights of the editor's E, which are bounded as well.
    {"CameraLensPrompt",
     kCamera + ":edit 3000,-1000|N|",
     kPrompt,
     "26",
     When::Left,
     "|",
     "",
     kPositivePrompt,
     {},
     {},
     "KYV_CAMERA"},
    {"PrintScale", kPrintScale, kPrompt, "200", When::Left, "ALL||100|", "", kPositivePrompt, {}, {}, "TEXT"},
    {"OutlineWidth", kFacade, kPrompt, "80", When::Left, "", "", kPositivePrompt, {}, {}, "LWPOLYLINE", 2},
};

class ViewNumberFields : public testing::TestWithParam<Row> {};

TEST_P(ViewNumberFields, EachValueMakesAnObjectThatDrawsOrIsRefusedWithTheOldOne) {
    ExpectEachTypedValue(GetParam());
}

INSTANTIATE_TEST_SUITE_P(CamerasAndLayouts, ViewNumberFields, testing::ValuesIn(kRows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace

// Beyond straight up or down the camera would look backwards.
TEST(CameraFields, APitchBeyondARightAngleIsRefusedAsTheEditorRefusesIt) {
    const Drawing d =
        Play(kCameraEdit + ":set 5032 90.1|:get 5032|:set 5032 -90|" + kCameraMade + ":edit 3000,-6000|H|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] " + kPitch));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5032] -9"));
    // Straight down, the camera is picked at its eye.
    EXPECT_THAT(d.transcript, HasSubstr("俯仰角(-90 ~ 90)<-90>:"));
}

// Enter, as a click on 确定, leaves the field first: a value that it refuses keeps the dialog open on the field with
// the old value, and a good one is then taken.
TEST(CameraFields, EnterOrOkOnARefusedValueKeepsTheDialog) {
    const Drawing d = Play(kCameraEdit + ":type 5081 abc|:key 5081 enter|:get 5081|:type 5081 0|:click 1|:get 5081|" +
                           ":type 5081 30|:key 5081 enter|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] " + kAbove0));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5081] 26", "[5081] 26"));
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0), With("lens", 30));
}

// A clip point beyond the bound of every coordinate, and so farther from the target than a clip distance may be, is
// refused and asked again; the distances then taken, along the line of sight from the target, the dialog shows and
// keeps.
TEST(CameraFields, AClipPointTooFarIsAskedAgain) {
    const Drawing d = Play(kCamera + ":edit 3000,-1000|F|Y|3000,-200000000|3000,-5000|B|Y|3000,200000000|3000,9000|" +
                           kCameraDialog + ":get 5034|:get 5035|" + kCameraMade);
    EXPECT_THAT(d.transcript, HasSubstr("3000,-200000000\n需要点或选项关键字。"));
    EXPECT_THAT(d.transcript, HasSubstr("3000,200000000\n需要点或选项关键字。"));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5034] 8887", "[5035] -4937"));
    const Json camera = d.OfType("KYV_CAMERA").at(0);
    EXPECT_NEAR(camera["frontClipDistance"].Number(), 8887, 1);
    EXPECT_NEAR(camera["backClipDistance"].Number(), -4937, 1);
}

// A lens that its dialog refuses, read from a damaged file, gives way to a new camera's, and the message names it.
TEST(CameraFields, ALensThatMakesNoCameraIsReadAsANewCamerasLens) {
    const Desk desk;
    desk.Play(kCamera + "SAVEAS|:file plan.dxf");
    const std::string saved = ReadFile(desk.File("plan.dxf"));
    ASSERT_THAT(saved, HasSubstr("lens:r26,"));
    for (const std::string lens : {"0", "-10", "1000001"}) {
        std::string damaged = saved;
        damaged.replace(damaged.find("lens:r26,"), 9, "lens:r" + lens + ",");
        WriteFile(desk.File("damaged.dxf"), damaged);
        const Drawing d = desk.Play("", "damaged.dxf");
        ASSERT_THAT(d.OfType("KYV_CAMERA"), SizeIs(1)) << lens;
        EXPECT_EQ(d.OfType("KYV_CAMERA")[0]["lens"].Number(), 35) << lens;
        EXPECT_THAT(d.transcript, HasSubstr("KYV_CAMERA 对象中 lens 的值已损坏，已改用默认值。")) << lens;
    }
    EXPECT_THAT(desk.Play("", "plan.dxf").OfType("KYV_CAMERA"), SizeIs(1));
}

// A turn of part of a degree cannot be shown by the window, which counts whole ones. A step typed but not left is
// checked at the next arrow key, which then steps by the old one.
TEST(WalkFields, ATurnAngleIsWholeDegreesAndAStepStillTypedIsCheckedAtTheKey) {
    const Drawing d = Play(kWalk + ":set 5109 2.5|:get 5109|:type 5106 abc|" + kStep + ":get 5106|" + kStep);
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请输入一个整数。"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] " + kAbove0));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5109] 15", "[5106] 500"));
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0), With("eye", IsPoint(0, -4000, 1600)));
}

// The steps are kept in whole millimetres: one that rounds to none would leave the arrow keys dead.
TEST(WalkFields, AStepOfLessThanHalfAMillimetreIsRefused) {
    const Drawing d = Play(kWalk + ":set 5106 0.4|:get 5106|:set 5107 0.001|:get 5107|:set 5106 2.5|" + kStep);
    EXPECT_THAT(d.transcript, HasSubstr("[box] " + kAbove0));
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5106] 500", "[5107] 500"));
    EXPECT_THAT(d.OfType("KYV_CAMERA").at(0), With("eye", IsPoint(0, -4997, 1600)));
}

// Steps from the settings that the window would refuse give way to its own, so that the arrow keys step at once.
TEST(WalkFields, StepsFromTheSettingsThatTheWindowRefusesGiveWayToItsOwn) {
    for (const auto& [distance, angle] : {std::pair("0.4", "0"), std::pair("-100", "-30"), std::pair("1e12", "1e12")}) {
        const Desk desk;
        WriteFile(desk.HomeFile("SYS/config.ini"),
                  EncodeText(CString::FromUtf8(
                      std::string("dictionary\t系统参数配置\t1\r\nfolder\t漫游\t相机漫游\r\n") +
                      "\tdouble\t前进步长\t" + distance + "\t\r\n\tdouble\t转角步长\t" + angle + "\t\r\n")));
        const Drawing d = desk.Play(kWalk + ":get 5106|:get 5107|:get 5108|:get 5109|" + kStep + ":esc|");
        EXPECT_THAT(Gotten(d.transcript), ElementsAre("[5106] 500", "[5107] 500", "[5108] 15", "[5109] 15"))
            << distance;
        EXPECT_THAT(d.transcript, Not(HasSubstr("[box]"))) << distance;
        EXPECT_THAT(d.OfType("KYV_CAMERA").at(0), With("eye", IsPoint(0, -4500, 1600))) << distance;
    }
}

// Moved or scaled that far, a line's ends would lose their length; the command ends with the objects in place.
TEST(MoveAndScaleFields, DisplacementsAndFactorsTooLargeLeaveTheObjectsWhereTheyWere) {
    for (const std::string typed : {"TMove|500,0||1e12", "TMove|500,0||0,0,1e308", "TMove|500,0||X|1e12",
                                    "TUnionScale|S|1e12", "TUnionScale|S|-1e9"}) {
        const Drawing d = Play("LINE|0,0|1000,0||" + typed + "|");
        EXPECT_THAT(d.transcript, HasSubstr("数值太大！")) << typed;
        const Json line = d.OfType("LINE").at(0);
        EXPECT_THAT(line, AllOf(With("start", IsPoint(0, 0, 0)), With("end", IsPoint(1000, 0, 0)))) << typed;
    }
    const Drawing moved = Play("LINE|0,0|1000,0||TMove|500,0||-10,20|");
    EXPECT_THAT(moved.OfType("LINE").at(0), With("start", IsPoint(-10, 20, 0)));
}
