// The package's menu source with the toolbar's custom lines written in: the first byte says how many buttons the
// customisation chose, the rest is the file. Writing the custom lines a second time changes nothing, the file keeps
// its group, and the toolbar that it loads as shows only the chosen buttons with their commands. That the buttons
// follow their anchor is the customisation's own test. Writes into the working folder.
#include <cstdlib>
#include <fstream>

#include "host/base/file.h"
#include "host/commands/menu_groups.h"
#include "module/settings/customize_menu.h"

namespace {

const CString kPath = L"fuzz.mns";

void Require(bool condition) {
    if (!condition) std::abort();
}

const std::vector<CToolbarData> kRecords = {
    {L"墙体", L"TWALL", L"绘制墙体", L"连续绘制直墙和弧墙", L"wall_straight", 3},
    {L"门窗", L"TOpening", L"门窗", L"在墙上插入门窗", L"opening_door_window", 2},
    {L"房间", L"TUpdSpace", L"搜索房间", L"搜索墙体围成的房间", L"area_room", 4},
};

// The lines as the file holds them once written: text its code page cannot hold moves it to another, once.
std::vector<CString> Written(const std::vector<CString>& lines) {
    Require(static_cast<bool>(WriteTextLines(kPath, lines)));
    const auto back = ReadTextLines(kPath);
    Require(back.has_value());
    return *back;
}

// Every custom button that the toolbar reads is one of the chosen, at its place in the toolbar's order: the rewrite
// drops whatever custom lines the file held.
void ExpectChosen(const MenuGroup& group, const std::vector<const CToolbarData*>& chosen) {
    const CString prefix = L"ID_KYV_CUSTOM_";
    for (const MenuButton& button : group.buttons) {
        if (!button.id.StartsWith(prefix)) continue;
        const auto place = button.id.Mid(prefix.GetLength()).ParseDouble();
        Require(place && *place >= 0 && *place < static_cast<double>(chosen.size()));
        const CToolbarData& expected = *chosen[static_cast<std::size_t>(*place)];
        Require(button.name == expected.name && button.command == expected.command);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::ofstream(kPath.Utf8(), std::ios::binary) << std::string(data + 1, data + size);
    const auto lines = ReadTextLines(kPath);
    if (!lines) return 0;
    const std::optional<MenuGroup> before = ReadMenuSource(kPath);

    std::vector<CToolbarData> records = kRecords;
    records.resize(data[0] % (kRecords.size() + 1), kRecords.front());
    const std::vector<const CToolbarData*> chosen = ToolbarButtons(records);
    const std::vector<CString> once = Written(WithCustomLines(*lines, chosen));
    Require(Written(WithCustomLines(once, chosen)) == once);

    const std::optional<MenuGroup> after = ReadMenuSource(kPath);
    Require(before.has_value() == after.has_value());
    if (!after) return 0;
    Require(after->name == before->name);
    ExpectChosen(*after, chosen);
    return 0;
}
