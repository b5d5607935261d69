// Command aliases, REINIT, the menu group commands and the clipboard, through the real program.
#include <gtest/gtest.h>

#include <chrono>

#include "host/base/file.h"
#include "host/commands/menu_groups.h"
#include "support/script.h"

namespace {

// Counts matches that do not overlap, since the search resumes after the whole match. The part
// must not be empty, or the position would never move on.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

TEST(Aliases, ComeFromTheAliasFileAndAreReadAgainByReinit) {
    const Desk desk;
    // Both aliases come from the shipped file. TR has nothing to cut the line at, so the line
    // stays whole and the message shows that the alias reached its command.
    const Drawing shipped = desk.Play("L|0,0|100,0||TR||50,0||");
    EXPECT_THAT(shipped.entities, ElementsAre(Runs(0, 0, 100, 0)));
    EXPECT_THAT(shipped.transcript, HasSubstr("对象未与剪切边相交。"));
    // Code page 936, as the package's data files are; a full-width comma also ends an alias, and lines with a colon
    // or a leading semicolon are no aliases.
    WriteFile(desk.HomeFile("SYS/kyv.pgp"),
              ";;\xbb\xe6\xcd\xbc\r\nLL,\t\t*LINE\r\nKK\xa3\xac *LINE\r\nQQ, *LINE:\r\n;RR,*LINE\r\n");
    EXPECT_THAT(desk.Play("LL|0,0|9,0||KK|0,0|0,9||REINIT|").entities, SizeIs(2));
    // L stood in the shipped file, which has been written over, so it is now unknown and the
    // script ends with status 1.
    EXPECT_EQ(desk.Try("L|0,0|9,0||").status, 1);
    EXPECT_EQ(desk.Try("QQ|").status, 1);
    EXPECT_EQ(desk.Try("RR|").status, 1);
    // REINIT takes a changed file without a new start.
    WriteFile(desk.HomeFile("SYS/kyv.pgp"), "E, *ERASE\r\n");
    // LINE is spelt out because the new file has no alias for it. The L after E answers the
    // selection prompt and is no command.
    EXPECT_THAT(desk.Play("LINE|0,0|9,0||REINIT|E|L||").entities, IsEmpty());
}

TEST(MenuGroups, AMenuSourceGivesTheGroupItsButtonsAndTheirTips) {
    const TempDir folder;
    const std::string path = folder / "tools.mns";
    WriteFile(path,
              "***MENUGROUP=\xb9\xa4\xbe\xdf\r\n***TOOLBARS\r\n**T\r\n"
              "ID_T0 [_Toolbar(\"Bar\", _Top, _Show, 0, 0, 1)]\r\n"
              "ID_T1     [_Button(\"Wall\", \"wall_straight\", \"wall_straight\")]TWALL\r\n"
              "ID_T2 [_Button(\"Line\",\"line\",\"line\")] LINE \r\n"
              "***HELPSTRINGS\r\nID_T2     [draws [lines]]\r\n");
    const auto group = ReadMenuSource(CString::FromUtf8(path));
    ASSERT_TRUE(group);
    // The name stands in the source as code page 936 bytes and must come out decoded.
    EXPECT_EQ(group->name, L"工具");
    EXPECT_EQ(group->toolbar, L"Bar");
    // ID_T0 is a _Toolbar entry: it gives the toolbar's name and does not count as a button.
    ASSERT_EQ(group->buttons.size(), 2u);
    EXPECT_EQ(group->buttons[0].command, L"TWALL");
    EXPECT_EQ(group->buttons[0].icon, L"wall_straight");
    // The blanks around LINE in the source are dropped; left in, they would become part of the
    // command.
    EXPECT_EQ(group->buttons[1].command, L"LINE");
    // The tip runs to the last closing bracket, so the inner pair is kept. ID_T1 has no line under
    // HELPSTRINGS, and its tip stays empty.
    EXPECT_EQ(group->buttons[1].help, L"draws [lines]");
    EXPECT_TRUE(group->buttons[0].help.IsEmpty());

    WriteFile(path, "***TOOLBARS\r\nID_T1 [_Button(\"Wall\", \"w\", \"w\")]TWALL\r\n");
    // A source without a MENUGROUP line gives no group, even though it holds a well-formed button;
    // a file that cannot be found gives none either.
    EXPECT_FALSE(ReadMenuSource(CString::FromUtf8(path)));
    EXPECT_FALSE(ReadMenuSource(CString::FromUtf8(folder / "missing.mns")));
}

TEST(MenuGroups, AMenuOfManyButtonsIsReadInLinearTime) {
    const TempDir folder;
    const std::string path = folder / "many.mns";
    constexpr int kButtons = 20000;
    std::string text = "***MENUGROUP=Many\r\n***TOOLBARS\r\n";
    for (int i = 0; i < kButtons; ++i)
        text += "ID_B" + std::to_string(i) + " [_Button(\"b\", \"i\", \"i\")]LINE\r\n";
    text += "***HELPSTRINGS\r\n";
    // The ids are in lower case here and in upper case among the buttons, so a tip must find its
    // button whatever the case.
    for (int i = 0; i < kButtons; ++i)
        text += "id_b" + std::to_string(i) + " [tip " + std::to_string(i) + "]\r\n";
    WriteFile(path, text);
    // Matching each tip against every button took twenty seconds for these.
    const auto start = std::chrono::steady_clock::now();
    const auto group = ReadMenuSource(CString::FromUtf8(path));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->buttons.size(), std::size_t(kButtons));
    // The last button got the last tip, so the speed is not won by stopping early.
    EXPECT_EQ(group->buttons.back().help, L"tip 19999");
}

TEST(MenuGroups, LoadAndUnloadByNameOnce) {
    const Desk desk;
    desk.Play("");
    const std::string menu = desk.HomeFile("SYS/kyv.mns");
    // The unload in lower case must find the group. If it missed, the unload after it would
    // succeed, and the message counted first below would not appear at all.
    const Drawing d =
        desk.Play("MENUUNLOAD|Varnel快捷菜单|MENULOAD|:file " + menu + "|MENULOAD|:file " + menu +
                  "|MENUUNLOAD|varnel快捷菜单|MENUUNLOAD|Varnel快捷菜单|MENULOAD|:file " + desk.File("none.mns"));
    // The package's group is loaded at the start, so only the second unload in a row finds nothing.
    EXPECT_EQ(Count(d.transcript, "菜单组“Varnel快捷菜单”未加载。"), 1);
    // Two loads follow each other, yet this message may appear once.
    EXPECT_EQ(Count(d.transcript, "菜单组“Varnel快捷菜单”已加载。"), 1);
    EXPECT_THAT(d.transcript, HasSubstr("无法读取菜单文件"));
}

TEST(Clipboard, PastesACopyIntoAnotherDrawingAtThePoint) {
    // The first PASTECLIP comes before any copy and finds nothing. The copy must then outlive both
    // the erase and the change to a new drawing, where the two pastes land. The circle reaches
    // from 50 to 150 and the line starts at 0,0, so the line sets the corner; pasting at 1000,1000
    // moves the circle's centre from 100,100 to 1100,1100.
    const Drawing d = Play(
        "PASTECLIP|CIRCLE|100,100|50|LINE|0,0|200,0||COPYCLIP|ALL||ERASE|ALL||NEW|PASTECLIP|1000,1000|PASTECLIP|0,0|");
    EXPECT_THAT(d.transcript, HasSubstr("剪贴板为空。"));
    // The lower left corner of what was copied, (0, 0), goes to the point.
    EXPECT_THAT(d.entities, ElementsAre(With("center", IsPoint(1100, 1100)), Runs(1000, 1000, 1200, 1000),
                                        With("center", IsPoint(100, 100)), Runs(0, 0, 200, 0)));
}

TEST(Clipboard, PastesIntoTheSpaceThatTakesTheInput) {
    const Desk desk;
    // With TILEMODE 0 the first paste lands on the sheet, at 10,10. MSPACE then passes the input
    // through the new viewport, so the second lands in the model space at 0,500, beside the line
    // copied from 0,0.
    desk.Play(
        "LINE|0,0|200,0||COPYCLIP|L||TILEMODE|0|PASTECLIP|10,10|MVIEW|100,100|300,200|MSPACE|PASTECLIP|0,500|"
        "SAVEAS|:file pasted.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('pasted.dxf')
for space in (doc.modelspace(), doc.layouts.get('Layout1')):
    print(space.name, sorted('%g,%g' % (line.dxf.start.x, line.dxf.start.y) for line in space.query('LINE')))
)",
                        desk.Folder()),
              "Model ['0,0', '0,500']\nLayout1 ['10,10']\n");
}
