#include "module/settings/toolbar_page.h"

#include <algorithm>

#include "host/ui/controls.h"
#include "module/settings/customize_menu.h"

namespace {

constexpr wchar_t kBoxCaption[] = L"Lumo软件";

bool HasName(const std::vector<CString>& names, const CString& name) {
    return std::ranges::any_of(names, [&](const CString& each) { return each.EqualsNoCase(name); });
}

}  // namespace

CSetToolbarPage::CSetToolbarPage()
    : CDialog(IDD_TOOLBAR_PAGE), table_(LoadCommandTable({.groups = true, .missingCaption = kBoxCaption})) {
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

void CSetToolbarPage::FillToolbar() {
    CListBox toolbar = ListBox(kToolbar);
    toolbar.ResetContent();
    for (const CString& name : Buttons())
        if (const CToolbarData* record = table_.FindName(name))
            toolbar.SetItemIcon(toolbar.AddString(name), record->icon.Utf8());
}

void CSetToolbarPage::Add() {
    const int chosen = GetCurSel(kCommands);
    if (chosen < 0) return;
    // The whole name: a name with a blank is still one record's.
    const CString name = ListBox(kCommands).GetText(chosen);
    std::vector<CString> toolbar = Buttons();
    if (HasName(toolbar, name)) return;
    toolbar.push_back(name);
    Renumber(std::move(toolbar), int(toolbar.size()) - 1);
    Changed();
}

void CSetToolbarPage::Remove() {
    const int chosen = GetCurSel(kToolbar);
    std::vector<CString> toolbar = Buttons();
    if (chosen < 0 || chosen >= std::ssize(toolbar)) return;
    toolbar.erase(toolbar.begin() + chosen);
    const int selected = std::min(chosen, int(toolbar.size()) - 1);
    Renumber(std::move(toolbar), selected);
    Changed();
}

void CSetToolbarPage::Move(int step) {
    const int chosen = GetCurSel(kToolbar);
    std::vector<CString> toolbar = Buttons();
    const int target = chosen + step;
    if (chosen < 0 || target < 0 || target >= std::ssize(toolbar)) return;
    std::swap(toolbar[chosen], toolbar[target]);
    Renumber(std::move(toolbar), target);
    Changed();
}

void CSetToolbarPage::Renumber(std::vector<CString> toolbar, int selected) {
    for (CToolbarData& record : table_.records) {
        const auto place =
            std::ranges::find_if(toolbar, [&](const CString& name) { return name.EqualsNoCase(record.name); });
        record.flag = place == toolbar.end() ? CToolbarData::kNotOnToolbar
                                             : CToolbarData::kFirstToolbarFlag + int(place - toolbar.begin());
    }
    FillToolbar();
    SetCurSel(kToolbar, selected);
    Item(kToolbar).SetFocus();
}

void CSetToolbarPage::Changed() {
    modified = true;
    menuChanged = true;
    if (onModified) onModified();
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
