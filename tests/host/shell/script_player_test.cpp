#include <QImage>
#include <fstream>

#include "support/script.h"

using testing::StartsWith;

TEST(Program, RefusesABadStartWithOneLineAndItsStatus) {
    const TempDir folder;
    WriteFile(folder / "empty.scr", "");
    WriteFile(folder / "damaged.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n");
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* reason;
    } cases[] = {
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{"--script"}, 2, "--script"},
        {{"a.dxf", "b.dxf"}, 2, "b.dxf"},
        {{"--script", "missing.scr"}, 2, "missing.scr"},
        {{"--script", "empty.scr", "--home", "empty.scr/home"}, 2, "empty.scr/home"},
        {{"--script", "empty.scr", "missing.dxf"}, 1, "missing.dxf"},
        {{"--script", "empty.scr", "damaged.dxf"}, 1, "damaged.dxf"},
        {{}, 1, "no display"},
    };
    for (const auto& [arguments, status, reason] : cases) {
        std::vector<std::string> line{"env", "-i", ProgramPath(), "--home", "home"};
        line.insert(line.end(), arguments.begin(), arguments.end());
        const ProcessResult result = RunProcess(line, folder.Path());
        EXPECT_EQ(result.status, status) << reason;
        EXPECT_THAT(result.errors, HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << result.errors;
    }
}

TEST(ScriptPlayer, StopsAtTheFirstFaultAndNamesItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"; comment|NOSUCHCOMMAND", "test.scr:2: "},
        {":frobnicate", "test.scr:1: unknown directive"},
        {":click 12345", "test.scr:1: "},
        {":move 1,x", "test.scr:1: not a point"},
        {":dump \"open", "test.scr:1: a quotation mark"},
        {":dump no/such/folder.json", "test.scr:1: "},
        {"SAVEAS|REGEN", "test.scr:2: "},
    };
    for (const auto& [lines, error] : cases) {
        const Desk desk;
        const ProcessResult result = desk.Try(lines + std::string("|:dump after.json|"));
        EXPECT_EQ(result.status, 1) << lines;
        EXPECT_THAT(result.errors, StartsWith(error));
        EXPECT_FALSE(std::filesystem::exists(desk.File("after.json"))) << lines;
    }
}

TEST(ScriptPlayer, CancelsWhatIsOpenAtItsEnd) {
    for (const char* lines : {"ZOOM|W|0,0|", "SAVEAS|", "LINE|0,0|5,5||QUIT|"}) {
        const ProcessResult result = Desk().Try(lines);
        EXPECT_EQ(result.status, 0) << lines << result.errors;
    }
}

// The file chooser's memory of folders stays in the home, where no other home reads it.
TEST(ScriptPlayer, TheFileChooserRemembersItsFoldersInTheHome) {
    const Desk desk;
    desk.Play("SAVEAS|:file plan.dxf|");
    std::ifstream remembered(desk.HomeFile("QtProject.conf"));
    const std::string text((std::istreambuf_iterator<char>(remembered)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, testing::HasSubstr("lastVisited="));
}

TEST(ScriptPlayer, ReadsWindowsTextAndQuotedArguments) {
    const Desk desk;
    desk.Play("\xEF\xBB\xBFline\r|0,0\r|@10,5\r|:esc\r|:dump \"一 层.json\"\r|");
    EXPECT_THAT(desk.Dump("一 层.json").entities, ElementsAre(Runs(0, 0, 10, 5)));
}

TEST(ScriptPlayer, AShotLeavesTheViewAlone) {
    const Desk desk;
    const Drawing d = desk.Play("LINE|0,0|10,10||:shot a.png|VIEWSIZE|SCREENSIZE");
    EXPECT_THAT(ReadFile(desk.File("a.png")), StartsWith("\x89PNG"));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("VIEWSIZE = 30000"), HasSubstr("SCREENSIZE = 1200,700")));
}

// The top edge of the frame that a picture draws round a dialog, in the colour of its title bar.
std::pair<int, int> WidestTitleRow(const QImage& picture) {
    constexpr QRgb kTitleColor = 0xDDE3EC;
    std::pair<int, int> widest;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0, start = 0; x <= picture.width(); ++x) {
            if (x < picture.width() && (picture.pixel(x, y) & 0xFFFFFF) == kTitleColor) continue;
            if (x - start > widest.second - widest.first) widest = {start, x};
            start = x + 1;
        }
    }
    return widest;
}

TEST(Screenshot, AModalDialogStandsInTheMiddleOfTheWindow) {
    const std::pair<const char*, int> cases[] = {
        {"LINE|0,0|10,10||CLOSE|:shot a.png|:answer cancel", 250},
        {"TWALL|0,0|6000,0|6000,4000|0,4000|C||:edit 3000,120|:shot a.png|:click 2", 450},
    };
    for (const auto& [lines, width] : cases) {
        const Desk desk;
        desk.Play(lines);
        const QImage picture(QString::fromStdString(desk.File("a.png")));
        const auto [left, right] = WidestTitleRow(picture);
        EXPECT_GT(right - left, width) << lines;
        EXPECT_NEAR(left + right, picture.width(), 2) << lines;
    }
}

TEST(DrawingView, RepaintingOnlyTheChangesGivesTheSamePicture) {
    const std::string before = "ZOOM|C|0,0|8000|CIRCLE|0,0|1000|LINE|-3000,0|3000,0||LINE|0,-2000|0,2000||";
    const std::string changes = "MOVE|0,1900||0,0|2000,0|ERASE|-2900,0||LINE|500,500|500,2500||:shot after.png";
    const Desk patched;
    const Desk fresh;
    patched.Play(before + ":shot before.png|" + changes);
    fresh.Play(before + changes);
    EXPECT_TRUE(ReadFile(patched.File("after.png")) == ReadFile(fresh.File("after.png")));
}

// Keys sent to the drawing as a person presses them over it: Up recalls the last command, an arrow with Shift and
// Ctrl at a point's prompt types nothing, and Esc ends the command.
TEST(ScriptPlayer, KeysReachTheDrawing) {
    const Desk desk;
    const Drawing d = desk.Play(
        "LINE|0,0|100,0||:key drawing up|:key drawing enter|0,100|:key drawing ctrl+shift+left|100,100|"
        ":key drawing esc|LINE|0,200|:key drawing esc|");
    EXPECT_THAT(d.OfType("LINE"), SizeIs(2));
    EXPECT_THAT(d.transcript, HasSubstr("100,100"));
    EXPECT_EQ(d.OfType("LINE")[1]["end"][1], 100);
}

// Each part after a :fresh line plays as a new start of the program would: the drawing as it was opened, the dialogs
// with none of what was typed into them and the home without what an earlier part wrote there.
TEST(ScriptPlayer, APartAfterFreshBeginsAsTheStartDid) {
    const Desk desk;
    desk.Play("LINE|0,0|100,0||SAVEAS|:file plan.dxf|");
    const Drawing d = desk.Play(
        "LINE|0,100|100,100||:dump first.json|TLStair|:set 5030 10|:esc|SAVEAS|:file copy.dxf|:fresh|"
        ";the second part|:dump second.json|TLStair|:get 5030|:esc|:fresh|:FRESH|:dump last.json",
        "plan.dxf");
    EXPECT_THAT(desk.Dump("first.json").entities, SizeIs(2));
    EXPECT_THAT(desk.Dump("second.json").entities, ElementsAre(Runs(0, 0, 100, 0)));
    EXPECT_THAT(desk.Dump("last.json").entities, SizeIs(1));
    EXPECT_THAT(d.transcript, AllOf(HasSubstr("[5030] 20\n"), HasSubstr("\n[fresh]\n命令: TLStair\n"),
                                    HasSubstr("\n[fresh]\n命令: \n[fresh]\n命令: \n")));
    // What a part saved outside the home stays.
    EXPECT_TRUE(std::filesystem::exists(desk.File("copy.dxf")));
    // The file chooser's memory, which the first start wrote into the home, is gone for the second part.
    const Desk first;
    first.Play("SAVEAS|:file plan.dxf|:fresh|LINE|0,0|1,1||");
    EXPECT_TRUE(std::filesystem::exists(first.File("plan.dxf")));
    EXPECT_FALSE(std::filesystem::exists(first.HomeFile("QtProject.conf")));
    // A home that held something already may serve other starts: the parts leave it to them.
    const Desk used;
    WriteFile(used.HomeFile("mine.txt"), "mine");
    used.Play("SAVEAS|:file plan.dxf|:fresh|LINE|0,0|1,1||");
    EXPECT_TRUE(std::filesystem::exists(used.HomeFile("QtProject.conf")));
    EXPECT_EQ(ReadFile(used.HomeFile("mine.txt")), "mine");
    // There a part finds what an earlier one saved, as a new start does: here a dialog's remembered choice, which the
    // part that reads it saves again when the dialog closes.
    const std::string pickSystem = "TSpaceEvacuatePath|:click 40285|:get 40282|:check 40282 on|:close|:esc|";
    const Drawing remembered = used.Play(pickSystem + ":fresh|" + pickSystem + ":fresh|" + pickSystem);
    EXPECT_THAT(Gotten(remembered.transcript),
                ElementsAre("[40282] off", "[fresh]", "[40282] on", "[fresh]", "[40282] on"));
    EXPECT_THAT(Gotten(used.Play("TSpaceEvacuatePath|:click 40285|:get 40282|:close|:esc|").transcript),
                ElementsAre("[40282] on"));

    // A failure ends the script at its line, and no later part is played.
    const ProcessResult failed = desk.Try("LINE|0,0|5,5||:fresh|:frobnicate|:fresh|:dump never.json");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.errors, StartsWith("test.scr:6: unknown directive"));
    EXPECT_FALSE(std::filesystem::exists(desk.File("never.json")));
}
