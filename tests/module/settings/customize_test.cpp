// TCustomize through the real program: the toolbar page's buttons reach kyv.mns and the window in the list's order,
// a key and an alias set on the shortcut page run their commands, also at the next start, and the screen menu's
// settings and preview.
#include <algorithm>
#include <filesystem>
#include <sstream>

#include "host/base/file.h"
#include "module/settings/customize_menu.h"
#include "support/script.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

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
}

TEST(Customize, ToolbarButtonsAddedMovedAndRemovedShowInTheListsOrderAlsoAfterARestart) {
    const Desk desk;
    desk.Play("");
    const std::vector<std::string> shipped = Utf8Lines(desk.HomeFile("SYS/kyv.mns"));
    const Drawing d = desk.Play(
        "TCustomize|:choose 5447 #2|:choose 6218 绘制墙体|:click 6194|:choose 6218 单线变墙|:click 6194|"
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
                            "ID_KYV_CUSTOM_2     [标准柱]"));
    // The next start shows the same list, and 取消 changes nothing.
    const Drawing next = desk.Play(
        "TCustomize|:choose 5447 #2|:choose 6219 #0|:get 6219|:choose 6219 #2|:get 6219|:click 6195|:click 2|");
    EXPECT_THAT(next.transcript, HasSubstr("[6219] 等分加墙\n[6219] 标准柱"));
    EXPECT_EQ(Utf8Lines(desk.HomeFile("SYS/kyv.mns")), menu);
}

TEST(Customize, AKeySetOnTheShortcutPageRunsItsCommandOnlyWhileOneKeyShortcutsAreOn) {
    const Desk desk;
    desk.Play("");
    WriteFile(desk.HomeFile("SYS/KeyMap.txt"), "1 TWALL &\r\n");
    const Drawing refused = desk.Play(
        "TCustomize|:choose 5447 #3|:cell 5142 1 0 W|:cell 5142 1 1 TWALL|:cell 5142 1 2 墙|"
        ":cell 5142 2 0 w|:click 1|w|0,0|3000,0||");
    EXPECT_THAT(refused.transcript, HasSubstr("快捷键'w'已经被使用,请选择其它键!"));
    EXPECT_THAT(refused.Walls(), testing::SizeIs(1));
    EXPECT_THAT(ReadFile(desk.HomeFile("SYS/KeyMap.txt")), HasSubstr("w TWALL"));

    EXPECT_THAT(desk.Play("w|0,0|3000,0||").Walls(), testing::SizeIs(1));
    const ProcessResult off = desk.Try("TCustomize|:choose 5447 #3|:check 5149 off|:click 1|w|");
    EXPECT_EQ(off.status, 1);
    EXPECT_THAT(desk.Try("w|").status, 1);
    EXPECT_THAT(desk.Play("TCustomize|:choose 5447 #3|:check 5149 on|:click 5426|:click 2|w|0,0|3000,0||").Walls(),
                testing::SizeIs(1));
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

TEST(CustomMenu, EveryCommandOfTheTableHasItsIcon) {
    std::istringstream lines(ReadFile(SourcePath("data/SYS/ScreenMenu.txt")));
    std::vector<std::string> missing;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ';' || line[0] == '[') continue;
        std::string icon = line.substr(0, line.find(' '));
        std::ranges::transform(icon, icon.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!std::filesystem::exists(SourcePath("data/icons/" + icon + ".svg"))) missing.push_back(icon);
    }
    EXPECT_THAT(missing, IsEmpty());
}
