#include "module/settings/toolbar_page.h"

#include <algorithm>

#include "host/ui/controls.h"
#include "host/ui/list_drag.h"
#include "host/ui/message_box.h"
#include "module/settings/customize_menu.h"

namespace {

constexpr wchar_t kBoxCaption[] = L"Varnel软件";

bool HasName(const std::vector<CString>& names, const CString& name) {
    return std::ranges::any_of(names, [&](const CString& each) { return each.EqualsNoCase(name); });
}

}  // namespace

CSetToolbarPage::CSetToolbarPage()
    : CSettingsPage(IDD_TOOLBAR_PAGE), table_(LoadCommandTable({.groups = true, .missingCaption = kBoxCaption})) {
    OnSelect(kGroups, [this] { FillCommands(); });
    OnClick(kAdd, [this] { Add(); });
    OnDoubleClick(kCommands, [this] { Add(); });
    OnClick(kRemove, [this] { Remove(); });
    OnDoubleClick(kToolbar, [this] { Remove(); });
    OnClick(kUp, [this] { Move(-1); });
    OnClick(kDown, [this] { Move(1); });
}

void CSetToolbarPage::OnInitDialog() {
    CDialog::OnInitDialog();
    ComboBox(kGroups).SetItems(table_.groups);
    if (!table_.groups.empty()) SetCurSel(kGroups, 0);
    FillCommands();
    FillToolbar();
    CListBox toolbar = ListBox(kToolbar);
    EnableListDrag(toolbar, {.drop = [this](const std::vector<int>& rows, int targetId, int before) {
                       Drop(rows, targetId, before);
                   }});
}

std::vector<CString> CSetToolbarPage::Buttons() const {
    std::vector<CString> names;
    for (const CToolbarData* button : ToolbarButtons(table_.records))
        if (!HasName(names, button->name)) names.push_back(button->name);
    return names;
}

void CSetToolbarPage::FillCommands() {
    CListBox commands = ListBox(kCommands);
    commands.ResetContent();
    const int group = GetCurSel(kGroups);
    if (group < 0) return;
    const CString name = table_.groups[group];
    for (const CToolbarData& record : table_.records) {
        if (!record.type.EqualsNoCase(name) || record.name.IsEmpty() || record.command.IsEmpty()) continue;
        commands.SetItemIcon(commands.AddString(record.name), record.icon.Utf8());
    }
}

// A button without its picture is told by the picture's name, and listed all the same.
void CSetToolbarPage::FillToolbar() {
    CListBox toolbar = ListBox(kToolbar);
    toolbar.ResetContent();
    for (const CString& name : Buttons()) {
        const CToolbarData* record = table_.FindName(name);
        if (!record) continue;
        const int row = toolbar.AddString(name);
        if (!toolbar.SetItemIcon(row, record->icon.Utf8())) MessageBox(record->icon, kBoxCaption);
    }
}

// Every selected command that the toolbar lacks goes to its end, in the list's order.
void CSetToolbarPage::Add() {
    const CListBox commands = ListBox(kCommands);
    std::vector<CString> toolbar = Buttons();
    std::vector<CString> added;
    for (const int row : commands.GetSelItems()) {
        // The whole name: a name with a blank is still one record's.
        const CString name = commands.GetText(row);
        if (HasName(toolbar, name)) continue;
        toolbar.push_back(name);
        added.push_back(name);
    }
    if (added.empty()) return;
    Renumber(toolbar, added);
    Changed();
}

void CSetToolbarPage::Remove() {
    const std::vector<int> chosen = ListBox(kToolbar).GetSelItems();
    std::vector<CString> toolbar = Buttons();
    if (chosen.empty()) return;
    for (auto row = chosen.rbegin(); row != chosen.rend(); ++row)
        if (*row < std::ssize(toolbar)) toolbar.erase(toolbar.begin() + *row);
    // The row after the last removed one, or the new last row.
    const int next = std::min(chosen.back() - int(chosen.size()) + 1, int(toolbar.size()) - 1);
    Renumber(toolbar, next < 0 ? std::vector<CString>{} : std::vector<CString>{toolbar[next]});
    Changed();
}

void CSetToolbarPage::Move(int step) {
    const int chosen = GetCurSel(kToolbar);
    std::vector<CString> toolbar = Buttons();
    const int target = chosen + step;
    if (chosen < 0 || target < 0 || target >= std::ssize(toolbar)) return;
    std::swap(toolbar[chosen], toolbar[target]);
    Renumber(toolbar, {toolbar[target]});
    Changed();
}

// A drag changes the menu, but is no change of the page: the sheet's OK writes it.
void CSetToolbarPage::Drop(const std::vector<int>& rows, int targetId, int before) {
    if (targetId == kCommands) return CopyToCommands(rows, before);
    if (targetId != kToolbar) return;
    const std::vector<CString> toolbar = Buttons();
    std::vector<CString> moved, kept;
    for (int row = 0; row < std::ssize(toolbar); ++row) {
        const bool dragged = std::ranges::find(rows, row) != rows.end();
        (dragged ? moved : kept).push_back(toolbar[row]);
        if (dragged && row < before) --before;
    }
    kept.insert(kept.begin() + std::clamp(before, 0, int(kept.size())), moved.begin(), moved.end());
    Renumber(kept, moved);
    menuChanged = true;
}

// Only the command list's rows change: the toolbar stays as it was.
void CSetToolbarPage::CopyToCommands(const std::vector<int>& rows, int before) {
    CListBox commands = ListBox(kCommands);
    const CListBox toolbar = ListBox(kToolbar);
    commands.SetCurSel(-1);
    for (const int row : rows) {
        const CString name = toolbar.GetText(row);
        const int at = commands.InsertString(before++, name);
        if (const CToolbarData* record = table_.FindName(name)) commands.SetItemIcon(at, record->icon.Utf8());
        commands.SetSel(at);
    }
}

void CSetToolbarPage::Renumber(const std::vector<CString>& toolbar, const std::vector<CString>& selected) {
    for (CToolbarData& record : table_.records) {
        const auto place =
            std::ranges::find_if(toolbar, [&](const CString& name) { return name.EqualsNoCase(record.name); });
        record.flag = place == toolbar.end() ? CToolbarData::kNotOnToolbar
                                             : CToolbarData::kFirstToolbarFlag + int(place - toolbar.begin());
    }
    FillToolbar();
    CListBox list = ListBox(kToolbar);
    list.SetCurSel(-1);
    for (const CString& name : selected) {
        const int row = list.FindStringExact(name);
        list.SetSel(row);
        list.EnsureVisible(row);
    }
    list.SetFocus();
}

void CSetToolbarPage::Changed() {
    menuChanged = true;
    Modified();
}

bool CSetToolbarPage::WriteFlags() {
    return !table_.path.IsEmpty() && WriteToolbarFlags(table_.path, Buttons());
}

void CSetToolbarPage::RewriteCustomMenu() {
    if (!menuChanged) return;
    if (::RewriteCustomMenu(table_.records)) menuChanged = false;
}

void CSetToolbarPage::Reload() {
    table_ = LoadCommandTable({.groups = true, .missingCaption = kBoxCaption});
    if (!IsWindow()) return;
    FillToolbar();
}
