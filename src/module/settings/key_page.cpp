#include "module/settings/key_page.h"

#include <algorithm>

#include "host/ui/message_box.h"
#include "module/settings/command_picker.h"
#include "module/settings/key_map_file.h"
#include "package/services/data_files.h"

namespace {

constexpr int kKeyWidth = 60;       // pixels
constexpr int kCommandWidth = 120;  // pixels
enum Mode { kOneKeyMode, kAliases };

// The program's own table, which the keys typed at the command prompt go through.
TKeyMapTable* RunningKeys() {
    return dynamic_cast<TKeyMapTable*>(g_pKeyMapTable);
}

}  // namespace

TKeyGrid::TKeyGrid() {
    AppendCol(L"快捷键", kKeyWidth);
    AppendCol(L"命令名", kCommandWidth).SetEditor(WDGridCol::Editor::TextButton);
    AppendCol(L"备注");
    FitLastCol();
    SetColFixLength();
}

void TKeyGrid::Fill(const TKeyMapTable& table) {
    Clear();
    for (const TKeyMap& binding : table.bindings)
        AppendRow({binding.key, binding.command, binding.remark});
    SetModify(false);
    Refresh();
}

std::vector<TKeyMap> TKeyGrid::Bindings() const {
    std::vector<TKeyMap> bindings;
    for (int row = 0; row < GetRowNum(); ++row) {
        const WDGridRow& line = GetRow(row);
        if (line[kKey].GetText().IsEmpty() && line[kCommand].GetText().Trimmed().IsEmpty()) continue;
        bindings.push_back({line[kKey].GetText(), line[kCommand].GetText(), line[kRemark].GetText()});
    }
    return bindings;
}

int TKeyGrid::FirstHalfRow() const {
    for (int row = 0; row < GetRowNum(); ++row) {
        const CString& key = GetCell(row, kKey).GetText();
        const bool command = !GetCell(row, kCommand).GetText().Trimmed().IsEmpty();
        // The space key with a blank command is what an empty line of the file stands for: a whole entry.
        if (key.IsEmpty() == command && !(key == L" " && !command)) return row;
    }
    return -1;
}

bool TKeyGrid::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() != kKey) return true;
    CString key = text.Lower().Left(1);
    if (key.IsEmpty() || key == L" ") {
        if (MessageBox(L"您确定要使用空格作为快捷方式？", L"Varnel软件", MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        key = L" ";
    }
    for (int row = 0; row < GetRowNum(); ++row) {
        const CString& other = GetCell(row, kKey).GetText();
        if (!other.IsEmpty() && other == key) {
            AfxMessageBox(Format(L"快捷键'%s'已经被使用,请选择其它键!", key));
            return false;
        }
    }
    text = key;
    return true;
}

void TKeyGrid::OnCellButton(WDGridCell& cell) {
    if (cell.GetColIndex() != kCommand) return;
    CCommandDlg picker;
    picker.currentCommand = cell.GetText();
    if (picker.DoModal() != IDOK || picker.chosenCommand.IsEmpty()) return;
    cell.SetText(picker.chosenCommand);
    cell.GetRow()[kRemark].SetText(picker.currentCommand);
    SetModify();
    Refresh();
    OnDataChanged();
}

bool TKeyGrid::OnBeforeInsertRow(int, const WDGridRow& row) {
    return std::ranges::all_of(row.GetTexts(), &CString::IsEmpty);
}

CShortCutKeyPage::CShortCutKeyPage()
    : CSettingsPage(IDD_SHORTCUT_PAGE),
      commands_(LoadCommandTable({.missingCaption = CString()})),
      aliasGrid_(commands_),
      enabled_(g_bEnableShortCut) {
    OnClick({kOneKey, kAliasMode}, [this] {
        UpdateData();
        ShowMode();
        Modified();
    });
    OnClick(kEnabled, [this] { Modified(); });
    OnChange({kKeyGrid, kAliasGrid}, [this] { Modified(); });
    OnClick(kAddCategory, [this] { aliasGrid_.InsertCategory(); });
    OnClick(kAddAlias, [this] { aliasGrid_.InsertAlias(); });
    OnClick(kDeleteAlias, [this] { aliasGrid_.DeleteSelected(); });
}

void CShortCutKeyPage::OnInitDialog() {
    CDialog::OnInitDialog();
    keyGrid_.Create(this, kKeyGrid);
    aliasGrid_.Create(this, kAliasGrid);
    FillKeys();
    FillAliases();
    ShowMode();
}

void CShortCutKeyPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kEnabled, enabled_);
    DDX_Radio(dx, kOneKey, mode_);
}

// A file that could not be read shows the shipped keys and aliases, which OK saves.
void CShortCutKeyPage::FillKeys() {
    TKeyMapTable* keys = RunningKeys();
    if (!keys) return;
    const auto path = KyvExport::FindFileOrLink(kKeyMapFile);
    bool defaults = false;
    const auto lines = path ? ReadLinesToEdit(*path, defaults) : std::nullopt;
    if (!defaults) return keyGrid_.Fill(*keys);
    TKeyMapTable shown;
    shown.bindings = KeyMapFromLines(*lines);
    keyGrid_.Fill(shown);
    keyGrid_.SetModify();
}

void CShortCutKeyPage::FillAliases() {
    aliasPath_ = FindAliasFile();
    bool defaults = false;
    const auto file = aliasPath_ ? ReadAliasFile(*aliasPath_, &defaults) : std::nullopt;
    keptLines_ = file ? file->keptLines : std::vector<CString>{};
    aliasGrid_.Fill(file ? *file : AliasFile{});
    if (defaults) aliasGrid_.SetModify();
}

void CShortCutKeyPage::ShowMode() {
    Show({kEnabled, kKeyGrid}, mode_ == kOneKeyMode);
    Show({kAliasGrid, kAddCategory, kAddAlias, kDeleteAlias}, mode_ == kAliases);
}

void CShortCutKeyPage::ApplyShortcutKeys(bool readControls) {
    if (readControls && IsWindow()) UpdateData();
    g_bEnableShortCut = enabled_;
    TKeyMapTable* keys = RunningKeys();
    if (keys && keyGrid_.IsModified()) {
        keys->bindings = keyGrid_.Bindings();
        if (SaveKeyMapFile(*keys)) keyGrid_.SetModify(false);
    }
    modified = false;
}

bool CShortCutKeyPage::KeyRowsComplete() {
    const int row = keyGrid_.IsModified() ? keyGrid_.FirstHalfRow() : -1;
    if (row < 0) return true;
    keyGrid_.UnSelect();
    keyGrid_.SelectRow(row);
    const bool key = !keyGrid_.GetCell(row, TKeyGrid::kKey).GetText().IsEmpty();
    AfxMessageBox(Format(key ? L"第%d行的快捷键没有命令名，请补全或删除这一行。"
                             : L"第%d行的命令名没有快捷键，请补全或删除这一行。",
                         row + 1),
                  MB_ICONEXCLAMATION);
    return false;
}

void CShortCutKeyPage::WriteAliases() {
    if (!aliasGrid_.IsModified() || !aliasPath_) return;
    if (WriteAliasFile(*aliasPath_, aliasGrid_.ToFile(keptLines_))) aliasGrid_.SetModify(false);
}

void CShortCutKeyPage::Reload() {
    enabled_ = g_bEnableShortCut;
    if (!IsWindow()) return;
    if (TKeyMapTable* keys = RunningKeys()) keyGrid_.Fill(*keys);
    FillAliases();
    UpdateData(false);
    ShowMode();
}
