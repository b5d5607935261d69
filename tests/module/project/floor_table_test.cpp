// The floor table of the project palette and the floor frames that it keeps in step with its rows.
#include <filesystem>

#include "support/script.h"

namespace {

// a.dxf is one floor; b.dxf holds two, left and right, each framed by TSelectFloor from its table row.
constexpr char kTwoDrawings[] =
    "LINE|0,0|5000,0|5000,3000||SAVEAS|:file plans/a.dxf|NEW|LINE|0,0|4000,0||LINE|10000,0|14000,0||"
    "SAVEAS|:file plans/b.dxf|";
constexpr char kFloors[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
    ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 plans/a.dxf|"
    ":click 1059 1 0|TSelectFloor|-500,-500|4500,1000|0,0|"
    ":click 1059 2 0|TSelectFloor|14500,1000|9500,-500|10000,0|";

struct Frame {
    std::string number;
    bool shown;
    double x;
};

std::vector<Frame> Frames(const Drawing& d) {
    std::vector<Frame> frames;
    for (const Json& frame : d.OfType("KYV_FLOORRECT"))
        frames.push_back({frame["floorNo"].Text(), frame["shown"].Number() != 0, frame["center"][0].Number()});
    return frames;
}

testing::Matcher<const Frame&> IsFrame(const std::string& number, bool shown, double x) {
    return AllOf(testing::Field(&Frame::number, number), testing::Field(&Frame::shown, shown),
                 testing::Field(&Frame::x, testing::DoubleNear(x, 1e-6)));
}

class FloorTable : public testing::Test {
protected:
    FloorTable() { std::filesystem::create_directory(desk.File("plans")); }

    Drawing Play(const std::string& lines) const { return desk.Play(kTwoDrawings + std::string(kFloors) + lines); }

    Desk desk;
};

}  // namespace

TEST_F(FloorTable, FramedRowsAreDefinedWithTheDrawingsAndTheProjectKeepsThem) {
    const Drawing d = Play(":get 1059|:items 5141|");
    // Picked from upper right to lower left, the second frame is stored as from lower left to upper right.
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 1|3000|plans/a.dxf; 2|3000|plans/b.dxf<框选>; "
                                        "3|3000|plans/b.dxf<框选>"));
    EXPECT_THAT(d.transcript, HasSubstr("[5141] p1(平面图(plans/a.dxf|plans/b.dxf)|"));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")),
                HasSubstr(R"(floors="3" height="3000" inFrame="true" base="10000,0,0" lower="9500,-500,0" )"
                          R"(upper="14500,1000,0")"));
    // No frame is drawn until they are shown.
    EXPECT_THAT(Frames(d), IsEmpty());
}

// Under a turned UCS the corners are asked for in the world, which the command returns to first.
TEST_F(FloorTable, AFloorIsPickedInTheWorldWhateverTheUcs) {
    Play(":click 1059 2 0|UCS|Z|30|TSelectFloor|9000,-1000|15000,2000|10000,0|");
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")),
                HasSubstr(R"(base="10000,0,0" lower="9000,-1000,0" upper="15000,2000,0")"));
}

TEST_F(FloorTable, FramesAreBuiltRenumberedFromTheTableHiddenAndErasedWithTheirRow) {
    const Drawing built = Play(
        ":click 32884|:dump built.json|:cell 1059 2 0 3~4|:dump renumbered.json|"
        ":click 32885|:dump hidden.json|:click 32884|:click 1059 1 0|:key 1059 delete|");
    EXPECT_THAT(Frames(desk.Dump("built.json")), ElementsAre(IsFrame("3", true, 12000), IsFrame("2", true, 2000)));
    EXPECT_THAT(Frames(desk.Dump("renumbered.json")),
                ElementsAre(IsFrame("3~4", true, 12000), IsFrame("2", true, 2000)));
    // Hidden frames draw nothing, and a selection by type still finds them.
    EXPECT_THAT(Frames(desk.Dump("hidden.json")), ElementsAre(IsFrame("3~4", false, 12000), IsFrame("2", false, 2000)));
    EXPECT_THAT(Frames(built), ElementsAre(IsFrame("3~4", true, 12000)));
}

// U after a deletion brings back the frames and their rows, in their places; the project keeps them again.
TEST_F(FloorTable, UndoingADeletedRowBringsBackTheRowWithItsFrame) {
    const Drawing d = Play(
        ":click 32884|:click 1059 1 0|:key 1059 delete|:get 1059|U|:get 1059|"
        "LINE|0,0|1,1||U|:get 1059|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 1|3000|plans/a.dxf; 3|3000|plans/b.dxf<框选>\n"));
    const std::string all = "[1059] 1|3000|plans/a.dxf; 2|3000|plans/b.dxf<框选>; 3|3000|plans/b.dxf<框选>\n";
    // A later undo of something else leaves the table alone, and Esc leaves the palette up.
    EXPECT_EQ(std::ranges::count(Gotten(d.transcript), all.substr(0, all.size() - 1)), 2) << d.transcript;
    EXPECT_THAT(Frames(d), UnorderedElementsAre(IsFrame("3", true, 12000), IsFrame("2", true, 2000)));
    EXPECT_THAT(ReadFile(desk.File("p1.nqp")), HasSubstr(R"(floors="2" height="3000" inFrame="true")"));
}

// REDO after that U takes the row away with its frame again, and a second U brings both back once more. A U further
// back, which takes away the frame that TSelectFloor made, leaves the row, as it did before the deletion.
TEST_F(FloorTable, RedoingADeletedRowTakesItAwayAgain) {
    const std::string all = "[1059] 1|3000|plans/a.dxf; 2|3000|plans/b.dxf<框选>; 3|3000|plans/b.dxf<框选>";
    const Drawing d = Play(":click 32884|:click 1059 1 0|:key 1059 delete|U|REDO|:get 1059|U|:get 1059|");
    EXPECT_THAT(Gotten(d.transcript), ElementsAre("[1059] 1|3000|plans/a.dxf; 3|3000|plans/b.dxf<框选>", all));
    EXPECT_THAT(Frames(d), UnorderedElementsAre(IsFrame("3", true, 12000), IsFrame("2", true, 2000)));

    const Drawing further = Play(":click 32884|:click 1059 1 0|:key 1059 delete|U|U|:get 1059|REDO|:get 1059|");
    EXPECT_THAT(Gotten(further.transcript), ElementsAre(HasSubstr("2|3000|plans/b.dxf"), all));
    EXPECT_THAT(Frames(further), UnorderedElementsAre(IsFrame("3", true, 12000), IsFrame("2", true, 2000)));
}

TEST_F(FloorTable, TheFramesLayerDoesNotPlot) {
    Play(":click 32884|SAVEAS|:file framed.dxf|");
    EXPECT_EQ(RunPython("import ezdxf\nprint(ezdxf.readfile('framed.dxf').layers.get('FLOOR_FRAME').dxf.plot)",
                        desk.Folder()),
              "0\n");
}

// A row deleted while another drawing is current takes its frames out of its own drawing: of b.dxf open behind a.dxf
// first, then of b.dxf closed, on disk.
TEST_F(FloorTable, ARowDeletedTakesItsFramesFromItsOwnDrawingCurrentOrNot) {
    const Drawing d = Play(
        ":click 32884|QSAVE|OPEN|:file plans/a.dxf|:click 1059 2 0|:key 1059 delete|OPEN|:file plans/b.dxf|"
        ":dump behind.json|QSAVE|CLOSE|:click 1059 1 0|:key 1059 delete|:get 1059|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 1|3000|plans/a.dxf\n"));
    EXPECT_THAT(Frames(desk.Dump("behind.json")), ElementsAre(IsFrame("2", true, 2000)));
    EXPECT_THAT(Frames(desk.Play("", "plans/b.dxf")), IsEmpty());
}

// A drawing that cannot be written keeps its frames, and the user is told.
TEST_F(FloorTable, AFrameThatCannotBeErasedIsReported) {
    Play(":click 32884|QSAVE|");
    std::filesystem::permissions(desk.File("plans/b.dxf"), std::filesystem::perms::owner_read);
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 打开工程...|:file p1.nqp|:click 1059 2 0|:key 1059 delete|", "plans/a.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("b.dxf文件失败，请检查该文件是否是可读写状态！"));
    EXPECT_THAT(Frames(desk.Play("", "plans/b.dxf")), SizeIs(2));
}

TEST_F(FloorTable, AnotherDrawingsRowLeavesTheFramesOfThisDrawingAlone) {
    // a.dxf's row takes the number of a frame of b.dxf, and is deleted while b.dxf is current.
    const Drawing d = Play(
        ":click 32884|:cell 1059 0 0 2|:cell 1059 0 1 2800|:click 1059 0 0|:key 1059 delete|"
        ":get 1059|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 2|3000|plans/b.dxf<框选>; 3|3000|plans/b.dxf<框选>"));
    EXPECT_THAT(Frames(d), ElementsAre(IsFrame("3", true, 12000), IsFrame("2", true, 2000)));
}

TEST_F(FloorTable, TheNextFloorAboveTheBasementsIsTheGroundFloor) {
    const Drawing d = Play(
        ":cell 1059 0 0 -2~-1|:cell 1059 1 0 -3|:cell 1059 2 0 0~-1|:click 1059 3 0|"
        "TSelectFloor|20000,0|25000,3000|20000,0|:get 1059 3 0|"
        ":cell 1059 3 0 5,7|:click 1059 4 0|TSelectFloor|30000,0|35000,3000|30000,0|"
        ":get 1059 4 0|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 8\n"));
}

TEST_F(FloorTable, RepeatedFloorNumbersStopTheFramesFromBeingRebuilt) {
    const Drawing d = Play(":cell 1059 2 0 2|:click 32884|");
    EXPECT_THAT(d.transcript, HasSubstr("有重复楼层号出现!"));
    EXPECT_THAT(Frames(d), IsEmpty());
}

TEST(FloorTableCells, ACellClickedAgainIsStillEditedAfterACommand) {
    const Drawing d = Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3000|"
        ":click 1059 0 1|LINE|0,0|100,0||:cell 1059 0 1 3300|:click 1059 0 1|:cell 1059 0 1 3600|:get 1059 0 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[1059] 3600"));
}

TEST(FloorTableFrames, AWholeDrawingFrameLiesOnThePlanBesideAFrameAroundIt) {
    // The walls stand 3000 high; the framed floor's frame encloses them, so the drawing's extents are walked.
    const Desk desk;
    const Drawing d = desk.Play(
        "TWALL|0,0|12000,0|12000,8000|0,8000|C||SAVEAS|:file a.dxf|"
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|"
        ":cell 1059 0 0 1|:cell 1059 0 1 3000|:cell 1059 0 2 a.dxf|"
        ":click 1059 1 0|TSelectFloor|-1000,-1000|13000,9000|0,0|:click 32884|");
    const auto frames = d.OfType("KYV_FLOORRECT");
    ASSERT_THAT(frames, SizeIs(2));
    for (const Json& frame : frames)
        EXPECT_NEAR(frame["center"][2].Number(), 0, 1e-9) << frame["floorNo"].Text();
}
