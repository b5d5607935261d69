// TCustomize through the real program: the toolbar page's buttons reach kyv.mns and the window in the list's order,
// a key and an alias set on the shortcut page run their commands, also at the next start, and the screen menu's
// settings and preview.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/base/file.h"
#include "host/base/picture_file.h"
#include "host/commands/menu_groups.h"
#include "module/settings/customize_menu.h"
#include "support/script.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<std::string> Utf8Lines(const std::string& path) {
    std::vector<std::string> lines;
    for (const CString& line : ReadTextLines(CString::FromUtf8(path)).value_or(std::vector<CString>{}))
        lines.push_back(line.Utf8());
    return lines;
}

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& part) {
    std::erase_if(lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    return lines;
}

std::vector<std::string> With(const std::vector<std::string>& lines, const std::string& part) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
}

std::vector<CToolbarData> Records(const std::vector<std::pair<const wchar_t*, int>>& namesAndFlags) {
    std::vector<CToolbarData> records;
    for (const auto& [name, flag] : namesAndFlags)
        records.emplace_back(L"墙体", CString(name) + L"_CMD", name, CString(L"帮助") + name, CString(name).Lower(),
                             flag);
    return records;
}

// The shipped toolbar's four buttons, taken off so that a test builds its toolbar from none.
constexpr char kEmptyTheToolbar[] = ":select 6219 绘制墙体 门窗 标准柱 搜索房间|:click 6195|";

const std::vector<CString> kMenu{L"; ID_TBSHORTCUT4 and ID_KYV_CUSTOM in a comment",
                                 L"***TOOLBARS",
                                 L"ID_TBSHORTCUT4     [_Button(\"搜索房间\", \"area_room\", \"area_room\")]TUpdSpace",
                                 L"ID_KYV_CUSTOM_0     [_Button(\"旧\",\"old\",\"old\")]OLD",
                                 L"",
                                 L"***HELPSTRINGS",
                                 L"ID_KYV_CUSTOM_0     [旧的]",
                                 L"ID_TBSHORTCUT4     [搜索墙体围成的房间]"};

}  // namespace

TEST(CustomMenu, ButtonsFollowTheirAnchorsInFlagOrderAndEveryOtherLineStays) {
    const std::vector<CToolbarData> records = Records({{L"B", 3}, {L"none", 0}, {L"A", 2}});
    const std::vector<CString> once = WithCustomLines(kMenu, ToolbarButtons(records));
    EXPECT_THAT(once, ElementsAre(L"***TOOLBARS", kMenu[2], L"ID_KYV_CUSTOM_0     [_Button(\"A\",\"a\",\"a\")]A_CMD",
                                  L"ID_KYV_CUSTOM_1     [_Button(\"B\",\"b\",\"b\")]B_CMD", L"", L"***HELPSTRINGS",
                                  L"ID_KYV_CUSTOM_0     [帮助A]", L"ID_KYV_CUSTOM_1     [帮助B]", kMenu[7]));
    EXPECT_EQ(WithCustomLines(once, ToolbarButtons(records)), once);
    // An empty toolbar leaves no custom line.
    EXPECT_THAT(WithCustomLines(once, {}), ElementsAre(L"***TOOLBARS", kMenu[2], L"", L"***HELPSTRINGS", kMenu[7]));
    // The help strings end at the next section, whose anchor takes the buttons again.
    const std::vector<CString> helpFirst{L"***HELPSTRINGS", kMenu[7], L"***TOOLBARS", kMenu[2]};
    const std::vector<CToolbarData> one = Records({{L"A", 2}});
    EXPECT_THAT(WithCustomLines(helpFirst, ToolbarButtons(one)),
                ElementsAre(L"***HELPSTRINGS", L"ID_KYV_CUSTOM_0     [帮助A]", kMenu[7], L"***TOOLBARS", kMenu[2],
                            L"ID_KYV_CUSTOM_0     [_Button(\"A\",\"a\",\"a\")]A_CMD"));
}

// A new home's toolbar page lists the buttons the window's toolbar shows, and a change taken back writes the shipped
// file again, line for line.
TEST(Customize, TheToolbarPageListsTheShippedToolbarsButtons) {
    const Desk desk;
    desk.Play("");
    const std::vector<std::string> shipped = Utf8Lines(desk.HomeFile("SYS/kyv.mns"));
    const auto menu = ReadMenuSource(CString::FromUtf8(desk.HomeFile("SYS/kyv.mns")));
    ASSERT_TRUE(menu);
    std::string shown = "[6219] ";
    for (const MenuButton& button : menu->buttons)
        shown += button.name.Utf8() + (&button == &menu->buttons.back() ? "\n" : "|");
    EXPECT_EQ(shown, "[6219] 绘制墙体|门窗|标准柱|搜索房间\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #2|:items 6219|:choose 6218 单线变墙|:click 6194|:choose 6219 单线变墙|:click 6195|"
        ":click 1|");
    EXPECT_THAT(d.transcript, HasSubstr(shown));
    EXPECT_EQ(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), shipped);
}

TEST(Customize, ToolbarButtonsAddedMovedAndRemovedShowInTheListsOrderAlsoAfterARestart) {
    const Desk desk;
    desk.Play("");
    const std::vector<std::string> shipped = Utf8Lines(desk.HomeFile("SYS/kyv.mns"));
    const Drawing d = desk.Play("TCustomize|:choose 5447 #2|" + std::string(kEmptyTheToolbar) +
                                ":choose 6218 绘制墙体|:click 6194|:choose 6218 单线变墙|:click 6194|"
                                ":choose 6218 等分加墙|:click 6194|:click 6194|:choose 6219 等分加墙|:click 2001|"
                                ":choose 6013 柱子|:choose 6218 标准柱|:click 6194|:choose 6219 绘制墙体|:click 6195|"
                                ":choose 6219 标准柱|:click 2002|:choose 6219 等分加墙|:click 2001|:click 1|");
    const std::vector<std::string> menu = Utf8Lines(desk.HomeFile("SYS/kyv.mns"));
    EXPECT_EQ(Without(menu, "ID_KYV_CUSTOM"), Without(shipped, "ID_KYV_CUSTOM"));
    EXPECT_THAT(With(menu, "ID_KYV_CUSTOM"),
                ElementsAre("ID_KYV_CUSTOM_0     [_Button(\"等分加墙\",\"tdivwall\",\"tdivwall\")]TDivWall",
                            "ID_KYV_CUSTOM_1     [_Button(\"单线变墙\",\"tswall\",\"tswall\")]TSWALL",
                            "ID_KYV_CUSTOM_2     [_Button(\"标准柱\",\"tinscolu\",\"tinscolu\")]TInsColu",
                            "ID_KYV_CUSTOM_0     [等分加墙]", "ID_KYV_CUSTOM_1     [单线变墙]",
                            "ID_KYV_CUSTOM_2     [插入标准柱]"));
    // The next start shows the same list, and 取消 changes nothing.
    const Drawing next = desk.Play(
        "TCustomize|:choose 5447 #2|:choose 6219 #0|:get 6219|:choose 6219 #2|:get 6219|:click 6195|:click 2|");
    EXPECT_THAT(next.transcript, HasSubstr("[6219] 等分加墙\n[6219] 标准柱"));
    EXPECT_EQ(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), menu);
}

// The rewrite keeps every line it does not own: a file that no longer reads as a menu stays so, and says so.
TEST(Customize, AMenuFileThatNoLongerReadsIsToldAtStartAndWhenTheToolbarIsRewritten) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/kyv.mns"), "***TOOLBARS\r\nID_TBSHORTCUT4     [_Button(\"x\", \"x\", \"x\")]X\r\n");
    const Drawing d = desk.Play("TCustomize|:choose 5447 #2|:choose 6218 单线变墙|:click 6194|:click 1|");
    EXPECT_EQ(Count(d.transcript, "无法读取菜单文件 " + desk.HomeFile("SYS/kyv.mns")), 2);
    EXPECT_THAT(With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM"),
                ElementsAre("ID_KYV_CUSTOM_0     [_Button(\"绘制墙体\",\"twall\",\"twall\")]TWALL",
                            "ID_KYV_CUSTOM_1     [_Button(\"门窗\",\"topening\",\"topening\")]TOpening",
                            "ID_KYV_CUSTOM_2     [_Button(\"标准柱\",\"tinscolu\",\"tinscolu\")]TInsColu",
                            "ID_KYV_CUSTOM_3     [_Button(\"搜索房间\",\"tupdspace\",\"tupdspace\")]TUpdSpace",
                            "ID_KYV_CUSTOM_4     [_Button(\"单线变墙\",\"tswall\",\"tswall\")]TSWALL"));
}

TEST(Customize, SeveralButtonsAddedDraggedAndRemovedAtOnceReachTheMenuInTheListsOrder) {
    const Desk desk;
    const Drawing d =
        desk.Play("TCustomize|:choose 5447 #2|" + std::string(kEmptyTheToolbar) +
                  ":select 6218 绘制墙体 单线变墙 等分加墙 墙体分段|:click 6194|:items 6219|"
                  ":choose 6219 墙体分段|:drag 6219 墙体分段 before 绘制墙体|:items 6219|"
                  // Two selected rows dragged together keep their order.
                  ":select 6219 墙体分段 单线变墙|:drag 6219 单线变墙 after 等分加墙|:items 6219|:selected 6219|"
                  // A drop onto the command list shows the row there, and leaves the toolbar as it was.
                  ":drag 6219 绘制墙体 to 6218|:items 6219|:selected 6218|"
                  ":select 6219 绘制墙体 单线变墙|:click 6195|:items 6219|:selected 6219|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[6219] 绘制墙体|单线变墙|等分加墙|墙体分段\n"
                                        "[6219] 墙体分段|绘制墙体|单线变墙|等分加墙\n"
                                        "[6219] 绘制墙体|等分加墙|墙体分段|单线变墙\n"
                                        "[6219] 墙体分段|单线变墙\n"
                                        "[6219] 绘制墙体|等分加墙|墙体分段|单线变墙\n"
                                        "[6218] 绘制墙体\n"
                                        "[6219] 等分加墙|墙体分段\n"
                                        "[6219] 墙体分段\n"));
    EXPECT_THAT(With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM"),
                ElementsAre("ID_KYV_CUSTOM_0     [_Button(\"等分加墙\",\"tdivwall\",\"tdivwall\")]TDivWall",
                            "ID_KYV_CUSTOM_1     [_Button(\"墙体分段\",\"tpartwall\",\"tpartwall\")]TPartWall",
                            "ID_KYV_CUSTOM_0     [等分加墙]", "ID_KYV_CUSTOM_1     [墙体分段]"));
    EXPECT_THAT(desk.Play("TCustomize|:choose 5447 #2|:items 6219|:click 2|").transcript,
                HasSubstr("[6219] 等分加墙|墙体分段\n"));
}

TEST(Customize, AKeySetOnTheShortcutPageRunsItsCommandOnlyWhileOneKeyShortcutsAreOn) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n");
    const Drawing refused = desk.Play(
        "TCustomize|:choose 5447 #3|:cell 5142 1 0 W|:cell 5142 1 1 TWALL|:cell 5142 1 2 墙|"
        ":cell 5142 2 0 w|:cell 5142 0 0 1|:click 1|w|0,0|3000,0||");
    EXPECT_THAT(refused.transcript, HasSubstr("快捷键'w'已经被使用,请选择其它键!"));
    // The row's own key, typed again, is in use too.
    EXPECT_THAT(refused.transcript, HasSubstr("快捷键'1'已经被使用,请选择其它键!"));
    EXPECT_THAT(refused.Walls(), testing::SizeIs(1));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), HasSubstr("w TWALL"));

    EXPECT_THAT(desk.Play("w|0,0|3000,0||").Walls(), testing::SizeIs(1));
    const ProcessResult off = desk.Try("TCustomize|:choose 5447 #3|:check 5149 off|:click 1|w|");
    EXPECT_EQ(off.status, 1);
    EXPECT_THAT(desk.Try("w|").status, 1);
    EXPECT_THAT(desk.Play("TCustomize|:choose 5447 #3|:check 5149 on|:click 5426|:click 2|w|0,0|3000,0||").Walls(),
                testing::SizeIs(1));
}

// A key cleared or typed as a blank is the space key only when the user says so; the file writes it as "&".
TEST(Customize, AClearedShortcutKeyBecomesTheSpaceKeyOnlyWhenConfirmed) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n2 LINE &\r\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #3|:cell 5142 0 0 |:answer no|:cell 5142 1 0 |:answer yes|:get 5142|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 您确定要使用空格作为快捷方式？\n[box] 您确定要使用空格作为快捷方式？\n"
                                        "[5142] 1|TWALL| ;  |LINE| \n"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), "1 TWALL &\r\n& LINE &\r\n");
}

// Rows pasted into the key grid, its own or the alias grid's, would go round the checks of a typed key: the grid takes
// none, and its row menu still inserts an empty row.
TEST(Customize, TheShortcutKeyGridTakesNoPastedRows) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n");
    WriteFile(desk.HomeFile("SYS/kyv.pgp"), ";;\xbb\xe6\xcd\xbc\r\nL,\t*LINE\r\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #3|:click 5142 0|:key 5142 ctrl+c|:key 5142 ctrl+v|:click 5192|:click 5193 1|"
        ":key 5193 ctrl+c|:click 5191|:click 5142 0|:key 5142 ctrl+v|:get 5142|:rclick 5142 0|:menu 插入行(Ins)|"
        ":cell 5142 0 0 q|:cell 5142 0 1 LINE|:get 5142|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[5142] 1|TWALL| \n[5142] q|LINE|; 1|TWALL| \n"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), "q LINE &\r\n1 TWALL &\r\n");
    // Its menu offers no copy, cut or paste, also after a copy.
    for (const std::string entry : {"复制(C)", "剪切(X)", "粘贴(V)"})
        EXPECT_THAT(
            desk.Try("TCustomize|:choose 5447 #3|:click 5142 0|:key 5142 ctrl+c|:rclick 5142 0|:menu " + entry + "|")
                .errors,
            HasSubstr("no such menu entry"))
            << entry;
}

// A key without a command, or a command without a key, keeps the dialog open with a word, both at 确定 and at 应用;
// completed, the row is saved, and a row left wholly empty is dropped.
TEST(Customize, AHalfFilledShortcutRowIsRefusedUntilItIsCompleted) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #3|:cell 5142 1 0 q|:click 1|:click 5426|:cell 5142 1 1 LINE|"
        ":cell 5142 2 1 PLINE|:click 1|:cell 5142 2 1 |:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 第2行的快捷键没有命令名，请补全或删除这一行。\n"
                                        "[box] 第2行的快捷键没有命令名，请补全或删除这一行。\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 第3行的命令名没有快捷键，请补全或删除这一行。"));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), "1 TWALL &\r\nq LINE &\r\n");
}

// An empty line of the file is the space key's entry, with a blank command: a whole row, which a save keeps; the last
// line needs no line end.
TEST(Customize, TheSpaceKeyOfAnEmptyLineDoesNotStopTheShortcutsBeingSaved) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n\r\n2 LINE &");
    const Drawing d = desk.Play("TCustomize|:choose 5447 #3|:get 5142|:cell 5142 0 2 wall|:click 1|2|0,0|1,1||");
    EXPECT_THAT(d.transcript, HasSubstr("[5142] 1|TWALL| ;  | | ; 2|LINE| "));
    EXPECT_THAT(d.transcript, Not(HasSubstr("[box]")));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
    EXPECT_EQ(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), "1 TWALL wall\r\n& & &\r\n2 LINE &\r\n");
}

TEST(Customize, AnAliasEnteredOnTheShortcutPageRunsAfterReinitAndAtTheNextStart) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/kyv.pgp"), ";;\xbb\xe6\xcd\xbc\r\nL,\t*LINE\r\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #3|:click 5192|:click 5197|:cell 5193 2 0 WQ|:cell 5193 2 1 TWALL|:click 1|"
        "REINIT|WQ|0,0|3000,0||");
    EXPECT_THAT(d.Walls(), testing::SizeIs(1));
    EXPECT_THAT(desk.Play("WQ|0,0|3000,0||").Walls(), testing::SizeIs(1));
}

TEST(Customize, TheAliasGridTakesANewAliasOnlyUnderACategory) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/kyv.pgp"), ";;\xbb\xe6\xcd\xbc\r\nL,\t*LINE\r\n");
    const Drawing d = desk.Play("TCustomize|:choose 5447 #3|:click 5192|:click 5193 0|:key 5193 ins|:shot " +
                                desk.File("refused.png") +
                                "|:click 5193 1|:key 5193 ins|:cell 5193 1 0 WQ|:cell 5193 1 1 TWALL|:shot " +
                                desk.File("inserted.png") + "|:get 5193|:click 1|REINIT|WQ|0,0|3000,0||");
    EXPECT_THAT(d.transcript, HasSubstr("不允许插入行!"));
    EXPECT_THAT(d.transcript, HasSubstr("[5193] 绘图||; WQ|TWALL|; L|LINE|直线"));
    EXPECT_THAT(d.Walls(), testing::SizeIs(1));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/kyv.pgp")), HasSubstr("WQ,\t\t*TWALL\r\nL,\t\t*LINE"));
}

TEST(Customize, PastedAliasesGoUnderTheCategoryAsInsertedOnesDoAndNoneAtTheTopLevel) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/kyv.pgp"), ";;\xbb\xe6\xcd\xbc\r\nL,\t*LINE\r\n");
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #3|:click 5192|:click 5193 1|:key 5193 ctrl+c|:click 5193 0|:key 5193 ctrl+v|"
        ":get 5193|:click 5193 1|:key 5193 ctrl+v|:cell 5193 1 0 LL|:get 5193|:click 1|");
    EXPECT_THAT(d.transcript, HasSubstr("不允许插入行!\n[5193] 绘图||; L|LINE|直线\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5193] 绘图||; LL|LINE|直线; L|LINE|直线\n"));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/kyv.pgp")),
                testing::EndsWith(";;\xbb\xe6\xcd\xbc\r\nLL,\t\t*LINE\r\nL,\t\t*LINE"));
}

// In some editions 确定 leaves the toolbar menu, the shortcut keys and the aliases as they were; 应用 writes them in
// every edition.
TEST(Customize, SomeEditionsWriteTheToolbarKeysAndAliasesOnlyAtApply) {
    const std::string changes =
        "TCustomize|:choose 5447 #2|:choose 6218 单线变墙|:click 6194|:choose 5447 #3|:cell 5142 1 0 q|"
        ":cell 5142 1 1 LINE|:click 5192|:click 5197|:cell 5193 2 0 WQ|:cell 5193 2 1 TWALL|";
    for (const auto& [edition, okWrites] :
         {std::pair{"", true}, {"1", true}, {"2", false}, {"14", false}, {"15", false}, {"16", false}, {"17", true}}) {
        for (const std::string ending : {":click 1|", ":click 5426|:click 2|"}) {
            SCOPED_TRACE(edition + (" " + ending));
            const Desk desk;
            desk.Play("");
            WriteFile(desk.HomeFile("SYS/kyv.ini"), std::string("[Product]\r\nProductId=") + edition + "\r\n");
            WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n");
            WriteFile(desk.HomeFile("SYS/kyv.pgp"), ";;\xbb\xe6\xcd\xbc\r\nL,\t*LINE\r\n");
            const auto files = [&] {
                return ReadFile(desk.HomeFile("SYS/kyv.mns")) + ReadFile(desk.HomeFile("SYS/KeyMap.txt")) +
                       ReadFile(desk.HomeFile("SYS/kyv.pgp"));
            };
            const std::string before = files();
            desk.Play(changes + ending);
            const std::string after = files();
            if (okWrites || ending != ":click 1|") {
                EXPECT_THAT(after, HasSubstr("TSWALL"));
                EXPECT_THAT(after, HasSubstr("q LINE"));
                EXPECT_THAT(after, HasSubstr("WQ,"));
            } else {
                EXPECT_EQ(after, before);
            }
        }
    }
}

TEST(CustomMenu, EveryCommandOfTheTableHasItsIcon) {
    std::istringstream lines(ReadFile(SourcePath("data/SYS/ScreenMenu.txt")));
    std::vector<std::string> missing;
    for (std::string line; std::getline(lines, line);) {
        // Groups inside groups are indented, and their commands with them.
        std::string icon;
        std::istringstream(line) >> icon;
        if (icon.empty() || icon[0] == ';' || icon[0] == '[') continue;
        std::ranges::transform(icon, icon.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!std::filesystem::exists(SourcePath("data/icons/" + icon + ".svg"))) missing.push_back(icon);
    }
    EXPECT_THAT(missing, IsEmpty());
}

namespace {

// The pixels of the screen menu's strip at the window's left that have this colour, 0xRRGGBB.
int MenuPixels(const std::string& shot, std::uint32_t rgb) {
    constexpr int kMenuWidth = 130;
    const std::optional<Picture> picture = ReadPicture(CString::FromUtf8(shot));
    if (!picture) return -1;
    int count = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < std::min(kMenuWidth, picture->width); ++x)
            count += (picture->pixels[y * picture->width + x] & 0xFFFFFF) == rgb;
    return count;
}

constexpr char kFirstLevelRed[] = ":click 5189|:set 110 255|:set 111 0|:set 112 0|:click 1|";
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kShippedGroupColour = 0xDDE3EC;

}  // namespace

TEST(Customize, PreviewShowsTheMenuColoursAtOnceAndCancelPutsThemBack) {
    const Desk desk;
    desk.Play("TCustomize|:choose 5447 #1|" + std::string(kFirstLevelRed) + ":click 5080|:shot " +
              desk.File("preview.png") + "|:click 2|:shot " + desk.File("cancelled.png"));
    EXPECT_GT(MenuPixels(desk.File("preview.png"), kRed), 1000);
    EXPECT_EQ(MenuPixels(desk.File("cancelled.png"), kRed), 0);
    EXPECT_GT(MenuPixels(desk.File("cancelled.png"), kShippedGroupColour), 1000);
    // With OK the colour stays, also at the next start.
    desk.Play("TCustomize|:choose 5447 #1|" + std::string(kFirstLevelRed) + ":click 1|");
    desk.Play(":shot " + desk.File("next.png"));
    EXPECT_GT(MenuPixels(desk.File("next.png"), kRed), 1000);
}

TEST(Customize, EachScreenMenuSettingShowsInTheMenu) {
    const Desk desk;
    desk.Play(":shot " + desk.File("shipped.png"));
    // Push-and-pull keeps the first group open when another opens; rows of 40 pixels; no first group opened.
    desk.Play("TCustomize|:choose 5447 #1|:click 1030|:set 5701 40|:check 5149 off|:check 5148 off|:click 1|");
    desk.Play(":shot " + desk.File("tall.png"));
    const int shipped = MenuPixels(desk.File("shipped.png"), kShippedGroupColour);
    const int tall = MenuPixels(desk.File("tall.png"), kShippedGroupColour);
    // Seventeen closed groups of 40 pixels show more group colour than the shipped rows of 20 with one group open.
    EXPECT_GT(tall, shipped * 3 / 2);
    // A refused height keeps the last one.
    const Drawing refused = desk.Play("TCustomize|:choose 5447 #1|:set 5701 1a|:get 5701|:set 5701 00|:click 2|");
    EXPECT_EQ(Count(refused.transcript, "请输入>0的整数。"), 2);
    EXPECT_THAT(refused.transcript, HasSubstr("[5701] 40"));
    // Hidden with the check box, the menu leaves no colour.
    desk.Play("TCustomize|:choose 5447 #1|:check 1023 off|:click 1|");
    desk.Play(":shot " + desk.File("hidden.png"));
    EXPECT_EQ(MenuPixels(desk.File("hidden.png"), kShippedGroupColour), 0);
}

// The menu built again for a new row height stays the full height of the window beside a palette docked after it,
// as it shows without the palette, and does not go under the palette.
TEST(Customize, AnAppliedRowHeightKeepsTheMenuBesideTheProjectPalette) {
    const std::string rows =
        "TCustomize|:choose 5447 #1|:set 5701 40|:click 5426|:shot applied.png|:click 1|:shot ok.png";
    const Desk alone;
    alone.Play(rows);
    const Desk beside;
    beside.Play("TProjectBar|" + rows);
    for (const char* shot : {"applied.png", "ok.png"}) {
        const int shown = MenuPixels(alone.File(shot), kShippedGroupColour);
        EXPECT_GT(shown, 10000) << shot;
        EXPECT_EQ(MenuPixels(beside.File(shot), kShippedGroupColour), shown) << shot;
    }
}

TEST(Customize, TheScreenMenuShowsFourLevelsInTheirColoursAndFoldsOneBranchOfALevelAtATime) {
    const Desk desk;
    // Red groups, green rows inside them, blue rows a level deeper, yellow ones at the fourth level. The chooser shows
    // the colour that it took when it opens again.
    const std::string colours =
        ":click 5189|:set 110 255|:set 111 0|:set 112 0|:click 1|"
        ":click 5206|:set 110 0|:set 111 160|:set 112 0|:click 1|"
        ":click 5198|:set 110 0|:set 111 0|:set 112 255|:click 1|"
        ":click 5210|:set 110 255|:set 111 255|:set 112 0|:click 1|";
    const Drawing chosen = desk.Play("TCustomize|:choose 5447 #1|" + colours +
                                     ":click 5210|:get 110|:get 111|:get 112|:click 2|:click 1|");
    EXPECT_THAT(chosen.transcript, HasSubstr("[110] 255\n[111] 255\n[112] 0\n"));

    const std::string deeper = ":click screenmenu 墙体 墙体工具|:click screenmenu 墙体 墙体工具 墙体造型|";
    const Drawing folding = desk.Play(deeper + ":shot " + desk.File("deep.png") + "|:click screenmenu 柱子|" +
                                      ":items screenmenu|:shot " + desk.File("folded.png"));
    constexpr std::uint32_t kGreen = 0x00A000, kBlue = 0x0000FF, kYellow = 0xFFFF00;
    for (const std::uint32_t colour : {kRed, kGreen, kBlue, kYellow})
        EXPECT_GT(MenuPixels(desk.File("deep.png"), colour), 1000) << std::hex << colour;
    // Opening 柱子 closed 墙体 with all that lay inside it.
    EXPECT_THAT(folding.transcript, HasSubstr("[screenmenu] 墙体|柱子(标准柱|角柱|构造柱|异形柱|柱齐墙边)|门窗|"));
    EXPECT_EQ(MenuPixels(desk.File("folded.png"), kBlue), 0);
    EXPECT_EQ(MenuPixels(desk.File("folded.png"), kYellow), 0);

    // Push and pull leaves 墙体 open, and what lies inside it, when 柱子 opens.
    const Drawing sliding = desk.Play("TCustomize|:choose 5447 #1|:click 1030|:click 1|" + deeper +
                                      ":click screenmenu 柱子|:items screenmenu");
    EXPECT_THAT(sliding.transcript,
                HasSubstr("|墙体造型(墙体造型|自动更新造型|手动更新造型|墙面UCS|异形立面|矩形立面)))|"
                          "柱子(标准柱|"));
}

TEST(Customize, OkFromAnotherPageKeepsTheInterfaceSettingsThatThePageLoaded) {
    const Desk desk;
    desk.Play("TCustomize|:set 5234 30|:check 1160 off|:click 1|");
    desk.Play("TCustomize|:choose 5447 #2|:click 1|");
    const Drawing d = desk.Play("TCustomize|:choose 5447 #0|:get 5234|:get 1160|:click 2|");
    EXPECT_THAT(d.transcript, HasSubstr("[5234] 30\n[1160] off"));
}

TEST(Customize, ExportRestoreDefaultsAndImportBringTheCustomisationBack) {
    const Desk desk;
    desk.Play("");
    const std::vector<std::string> shipped = With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM");
    desk.Play(
        "TCustomize|:choose 5447 #2|:choose 6218 单线变墙|:click 6194|:choose 6218 等分加墙|:click 6194|"
        ":choose 5447 #1|:set 5701 30|:choose 5447 #0|:set 5234 24|:click 1|");
    const std::vector<std::string> changed = With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM");
    ASSERT_THAT(changed, testing::SizeIs(12));
    // With 屏幕菜单 in front, 5198 is its 第三层: the sheet's own 导出 is named so.
    desk.Play("TCustomize|:choose 5447 #1|:click sheet 5198|:file " + desk.File("mine.xml") + "|:click 2|");

    const std::string tickAll = ":check 5441 Varnel软件设置 自定义 on|:click 1|";
    desk.Play("TCustomize|:choose 5447 #0|:click 5425|" + tickAll + ":click 1|");
    EXPECT_EQ(With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM"), shipped);
    const Drawing defaults = desk.Play("TCustomize|:get 5234|:choose 5447 #1|:get 5701|:click 2|");
    EXPECT_THAT(defaults.transcript, HasSubstr("[5234] 16"));
    EXPECT_THAT(defaults.transcript, HasSubstr("[5701] 20"));

    desk.Play("TCustomize|:choose 5447 #0|:click 5189|:file " + desk.File("mine.xml") + "|" + tickAll + ":click 1|");
    EXPECT_EQ(With(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), "ID_KYV_CUSTOM"), changed);
    const Drawing back = desk.Play("TCustomize|:choose 5447 #0|:get 5234|:choose 5447 #1|:get 5701|:click 2|");
    EXPECT_THAT(back.transcript, HasSubstr("[5234] 24"));
    EXPECT_THAT(back.transcript, HasSubstr("[5701] 30"));
}

TEST(Customize, TheSheetOpensAtTheTabOfTheLastOkAndNotOfACancel) {
    const Desk desk;
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #2|:click 1|TCustomize|:get 5447|:choose 5447 #3|:click 2|"
        "TCustomize|:get 5447|:choose 5447 #1|:close|TCustomize|:get 5447|:click 2|");
    EXPECT_EQ(Count(d.transcript, "[5447] 工具条"), 3);
}

// The import starts with the section of the tab in front ticked; on 基本设置, a file whose 自定义 lacks that section
// starts with all of 自定义 ticked.
TEST(Customize, TheImportTicksTheSectionOfTheTabInFront) {
    const Desk desk;
    desk.Play("TCustomize|:click 5198|:file " + desk.File("all.xml") + "|:click 2|");
    const std::string all = ReadFile(desk.File("all.xml"));
    const size_t menu = all.find("<目录 name=\"屏幕菜单\"");
    const size_t end = all.find("<选项 name=\"工具条\"", menu);
    ASSERT_NE(end, std::string::npos);
    WriteFile(desk.File("menu.xml"),
              "<目录 name=\"Varnel软件设置\"><目录 name=\"自定义\">" + all.substr(menu, end - menu) + "</目录></目录>");
    const auto ticked = [&](const std::string& tab, const std::string& file) {
        return desk
            .Play("TCustomize|:choose 5447 #" + tab + "|:click sheet 5189|:file " + desk.File(file) +
                  "|:items 5441|:click 2|:click 2|")
            .transcript;
    };
    EXPECT_THAT(ticked("0", "all.xml"), HasSubstr("自定义=part(基本设置=on("));
    EXPECT_THAT(ticked("1", "all.xml"), HasSubstr("|屏幕菜单=on("));
    EXPECT_THAT(ticked("3", "all.xml"), HasSubstr("|工具条=off|快捷键=on("));
    EXPECT_THAT(ticked("0", "menu.xml"), HasSubstr("[5441] Varnel软件设置=on(自定义=on(屏幕菜单=on("));
}
