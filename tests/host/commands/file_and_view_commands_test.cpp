#include <chrono>
#include <filesystem>
#include <fstream>

#include "support/script.h"

namespace {

const std::string kLine = "LINE|0,0|1000,2000||";

}  // namespace

TEST(FileCommands, SavedDrawingsOpenAgainInTheirOwnTab) {
    const Desk desk;
    desk.Play(kLine + "QSAVE|:file plan|LINE|5,5|6,6||QSAVE|LINE|7,7|8,8||");
    EXPECT_THAT(desk.Play("OPEN|:file plan.dxf").entities, ElementsAre(Runs(0, 0, 1000, 2000), Runs(5, 5, 6, 6)));
    EXPECT_THAT(desk.Play("NEW", "plan.dxf").entities, IsEmpty());
    // Opening it once more returns to the unsaved work.
    EXPECT_THAT(desk.Play(kLine + "NEW|OPEN|:file plan.dxf", "plan.dxf").entities, SizeIs(3));
}

TEST(FileCommands, ClosingAChangedDrawingAsksFirst) {
    const std::pair<const char*, int> cases[] = {
        {"CLOSE|:answer cancel", 1},
        {"CLOSE|:answer no", 0},
        {"CLOSE|:answer yes|:file", 1},
        {"CLOSE|:answer yes|:file a.dxf", 0},
        {"CLOSE|:answer yes|:file a.dxf|OPEN|:file a.dxf", 1},
        {"NEW|QUIT|:answer cancel", 1},
    };
    for (const auto& [lines, left] : cases)
        EXPECT_THAT(Play(kLine + lines).entities, SizeIs(left)) << lines;
}

TEST(FileCommands, OpeningNamesTheExternalReferencesThatAreMissing) {
    const Desk desk;
    desk.Play(kLine + "SAVEAS|:file " + desk.File("here.dxf"));
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
for name, path in ('GONE', 'gone/plan.dxf'), ('HERE', 'here.dxf'):
    doc.add_xref_def(path, name)
    doc.modelspace().add_blockref(name, (0, 0))
doc.saveas('refs.dxf'))",
              desk.Folder());
    const Drawing opened = desk.Play("SAVEAS|:file again.dxf", "refs.dxf");
    EXPECT_THAT(opened.transcript, HasSubstr("外部参照文件 gone/plan.dxf 未找到。"));
    EXPECT_THAT(opened.transcript, Not(HasSubstr("here.dxf 未找到")));
    EXPECT_THAT(ReadFile(desk.File("again.dxf")), HasSubstr("gone/plan.dxf"));
}

// What a killed save or plot left beside the drawings of a folder goes when one of them is opened.
TEST(FileCommands, OpeningADrawingRemovesWhatKilledSavesLeftInItsFolder) {
    const Desk desk;
    desk.Play("LINE|0,0|100,0||SAVEAS|:file plan.dxf|");
    for (const char* left : {".other.dxf.varnel.tmp", ".sheet.pdf.varnel.tmp"}) {
        std::ofstream(desk.File(left)) << "part of a file";
        std::filesystem::last_write_time(desk.File(left),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
    }
    desk.Play("", "plan.dxf");
    EXPECT_FALSE(std::filesystem::exists(desk.File(".other.dxf.varnel.tmp")));
    EXPECT_FALSE(std::filesystem::exists(desk.File(".sheet.pdf.varnel.tmp")));
}

TEST(FileCommands, AFailedSaveFailsTheScript) {
    EXPECT_EQ(Desk().Try(kLine + "SAVEAS|:file /proc/plan.dxf|").status, 1);
}

TEST(ViewCommands, ChangeTheView) {
    const std::pair<const char*, const char*> cases[] = {
        {"ZOOM|E|VIEWSIZE", "VIEWSIZE = 2200 "},
        {"ZOOM|E|VIEWCTR", "VIEWCTR = 500,1000,"},
        {"ZOOM|0,0|2400,100|VIEWSIZE", "VIEWSIZE = 1400 "},
        {"ZOOM|C|5,5|800|ZOOM|0x|2x|VIEWSIZE", "VIEWSIZE = 400 "},
        {"ZOOM|C|5,5|800|ZOOM|E|ZOOM|P|VIEWSIZE", "VIEWSIZE = 800 "},
        {"VPOINT|0,0,0|0,-1,0|VIEWDIR", "VIEWDIR = 0,-1,0"},
        {"VPOINT||PLAN||VIEWSIZE", "VIEWSIZE = 2200 "},
        {"UCS|3P|0,0|0,1|-1,0|PLAN||VIEWSIZE", "VIEWSIZE = 1283.33"},
        {"-VPORTS|4|SCREENSIZE", "SCREENSIZE = 600,350"},
        {"-VPORTS|2|V|-VPORTS|S|two|-VPORTS|SI|-VPORTS|R|TWO|SCREENSIZE", "SCREENSIZE = 600,700"},
        {"-VPORTS|S|one|-VPORTS|D|one|-VPORTS|R|one", "找不到视口配置 ONE"},
    };
    for (const auto& [lines, shown] : cases)
        EXPECT_THAT(Play(kLine + lines).transcript, HasSubstr(shown)) << lines;
}

// A command that changes the view is a step that U gives back, without marking the drawing changed; the line drawn
// before it goes at the next U, and REDO brings it back.
TEST(ViewCommands, AViewChangeIsAStepOfUndo) {
    const Drawing viewUndone = Play(kLine + "VPOINT|1,-1,1|ZOOM|C|5,5|800|U|VIEWSIZE|U|VIEWDIR|");
    EXPECT_THAT(viewUndone.transcript, HasSubstr("VIEWDIR = 0,0,1 "));
    EXPECT_THAT(viewUndone.transcript, Not(HasSubstr("VIEWSIZE = 800 ")));
    EXPECT_THAT(viewUndone.entities, SizeIs(1));
    EXPECT_THAT(Play(kLine + "VPOINT|1,-1,1|U|U|").entities, IsEmpty());
    EXPECT_THAT(Play(kLine + "VPOINT|1,-1,1|U|U|REDO|").entities, SizeIs(1));
    EXPECT_THAT(Play("VPOINT|1,-1,1|ZOOM|C|5,5|800|U|DBMOD|").transcript, HasSubstr("DBMOD = 0 "));
}

TEST(ViewCommands, ASlideHoldsWhatIsInView) {
    const Desk desk;
    desk.Play(kLine + "ZOOM|E|LINE|77777,0|77777,5||MSLIDE|:file door");
    EXPECT_THAT(ReadFile(desk.File("door.sld")), AllOf(HasSubstr("1000 2000 0 0\nend"), Not(HasSubstr("77777"))));
}

TEST(SystemVariables, AreSetByNameAndRefuseBadValues) {
    EXPECT_THAT(Play("orthomode|7|1|ORTHOMODE||").transcript, AllOf(HasSubstr("不能取此值"), HasSubstr("新值 <1>")));
}

// Seen from the south-east above, a wall's face at half its height lies where the picture shows the ground 1.5 m
// behind the wall. A 2D wire frame paints the wall's plan lines alone, so a click there misses it; the bodies' styles
// paint the face, and the click takes the wall. The plan line at its foot is picked in both.
TEST(ViewCommands, PicksInA3dViewFollowWhatItsVisualStyleShows) {
    const std::string wall = "TWALL|0,0|6000,0|||VPOINT|-1,-1,1|";
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"2", "4500,1500", false},  // the face
        {"H", "4500,1500", true},
        {"2", "3000,-120", true},  // the plan line
        {"H", "3000,-120", true},
    };
    for (const auto& [style, point, erased] : cases) {
        // A second click at the same place ends the window that a miss starts, and takes nothing.
        const Drawing d = Play(wall + "VSCURRENT|" + style + "|ERASE|" + point + "|" + point + "||");
        EXPECT_THAT(d.Walls(), SizeIs(erased ? 0 : 1)) << style << " " << point;
    }
}
