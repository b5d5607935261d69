#include "module/layers/layer_manager_dlg.h"

#include <algorithm>

#include "host/base/file.h"
#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/ui/choosers.h"
#include "host/ui/data_exchange.h"
#include "host/ui/drawing_context.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/layers/add_prefix_dlg.h"
#include "module/layers/layer_attributes.h"
#include "module/layers/layer_standard_files.h"
#include "package/services/data_files.h"
#include "package/services/layers.h"
#include "package/services/user_settings.h"

namespace {

constexpr const wchar_t* kCaption = L"Varnel软件";
constexpr const wchar_t* kCurrentFile = L"layerdef.dat";
constexpr const wchar_t* kSettingsSection = L"LayerManager";
// Letters that a file name cannot hold, and the blank that would part a standard's header.
constexpr const wchar_t* kNotInStandardNames = L" <>/\\\":;?*|,=`'.";
constexpr const wchar_t* kNotInLayerNames = L"<>/\\\":;?*|='";

bool g_saved = false;

struct ColumnLook {
    const wchar_t* title;
    int width;
};

// Wide enough to read a colour as red,green,blue and a weight as 0.25.
constexpr ColumnLook kColumnLooks[TLayerGrid::kColumns] = {
    {L"图层关键字", 110}, {L"图层名", 160}, {L"颜色", 80}, {L"线型", 110}, {L"线宽", 70}, {L"打印", 45}, {L"备注", 120},
};

// The order of a row in the file: key, layer, colour, linetype, description, weight, plot.
constexpr int kFileOrder[] = {TLayerGrid::kKey,      TLayerGrid::kLayer,       TLayerGrid::kColor,
                              TLayerGrid::kLinetype, TLayerGrid::kDescription, TLayerGrid::kLineWeight,
                              TLayerGrid::kPlot};

CString Enclosed(const CString& text) {
    const int open = text.Find(L'(');
    const int close = text.ReverseFind(L')');
    return open < 0 || close <= open ? CString() : text.Mid(open + 1, close - open - 1);
}

bool IsPlainStandardName(const CString& name) {
    return !name.IsEmpty() && name.FindOneOf(kNotInStandardNames) < 0;
}

COLORREF CellColor(const AcCmColor& color) {
    return color.isTrueColor() ? RGB(color.red(), color.green(), color.blue()) : acedGetRGB(color.colorIndex());
}

// The text of a colour cell as the file keeps it: a colour text as it stands, else its decimal value.
CString StoredColor(const CString& text) {
    return LayerColorFromText(text) ? text : Format(L"%d", text.ToInt());
}

// A text that a layer name cannot hold, which the user hears about.
bool RefusesCharacters(const CString& name) {
    if (name.FindOneOf(kNotInLayerNames) < 0) return false;
    AfxMessageBox(L"图层名称不能含有以下字符：\n< > / \\ \" : ; ? * | = '");
    return true;
}

}  // namespace

bool LayerStandardSaved() {
    return g_saved;
}

TLayerGrid::TLayerGrid() {
    for (const ColumnLook& column : kColumnLooks)
        AppendCol(column.title, column.width);
    GetCol(kKey).SetReadOnly();
    GetCol(kLayer).SetComboEdit();
    GetCol(kColor).SetEditor(WDGridCol::Editor::Button);
    GetCol(kLinetype).SetComboSel();
    GetCol(kLineWeight).SetEditor(WDGridCol::Editor::Button);
    GetCol(kPlot).SetComboSel({L"是", L"否"});
    FitLastCol();
    SetRowFixLength();
    SetAppendLine(false);
    SetNoDefaultMenu();
}

// A wrong cell keeps its text; the rest of the table keeps its edits.
bool TLayerGrid::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() == kDescription && text.Find(L' ') >= 0) {
        AfxMessageBox(L"备注中无法输入空格!");
        return false;
    }
    if (cell.GetColIndex() != kLayer) return true;
    const CString name = text.Trimmed();
    if (name.IsEmpty()) {
        AfxMessageBox(L"图层名称的长度必须至少为一个字符。");
        return false;
    }
    if (RefusesCharacters(name)) return false;
    if (name == text) return true;
    cell.SetText(name);
    SetModify();
    OnDataChanged();
    return false;
}

void TLayerGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (cell.GetColIndex() == kLayer) {
        for (const CString& name : TSymbolStringList(SymbolTable::Layer))
            choices.push_back(name);
    } else if (cell.GetColIndex() == kLinetype) {
        for (const CString& name : TSymbolStringList(SymbolTable::Linetype))
            if (name != L"ByLayer" && name != L"ByBlock") choices.push_back(name.Upper());
    }
}

void TLayerGrid::OnCellButton(WDGridCell& cell) {
    if (cell.GetColIndex() == kColor) ChooseColor(cell);
    if (cell.GetColIndex() == kLineWeight) ChooseLineWeight(cell);
}

void TLayerGrid::ChooseColor(WDGridCell& cell) {
    AcCmColor shown;
    ColorFromText(cell.GetText(), shown);
    int index = shown.colorIndex();
    if (!acedSetColorDialog(index, false)) return;
    if (const auto old = LayerColorFromText(cell.GetText()); old && !old->isTrueColor() && old->colorIndex() == index)
        return;
    cell.SetText(Format(L"%d", index));
    SetModify();
    OnDataChanged();
}

void TLayerGrid::ChooseLineWeight(WDGridCell& cell) {
    const int old = LineWeightFromString(cell.GetText());
    int weight = old;
    if (!acedSetLineWeightDialog(weight, true) || weight == old) return;
    cell.SetText(LineWeightToString(weight));
    SetModify();
    OnDataChanged();
}

void TLayerGrid::OnBeforeRefresh(WDGridCell& cell) {
    if (cell.GetColIndex() != kColor) return;
    const auto color = LayerColorFromText(cell.GetText());
    if (!color) {
        cell.SetColors(std::nullopt, std::nullopt);
        return;
    }
    const COLORREF back = CellColor(*color);
    // Red, green and blue weigh 3 : 6 : 1, so that white is 2550; black text on the brighter half.
    const int brightness = GetRValue(back) * 3 + GetGValue(back) * 6 + GetBValue(back);
    constexpr int kHalfBrightness = 1280;
    cell.SetColors(brightness > kHalfBrightness ? RGB(0, 0, 0) : RGB(255, 255, 255), back);
}

CString TLayerGrid::OnCellButtonTip(const WDGridCell& cell) {
    return cell.GetColIndex() == kColor ? CString(L"选择颜色") : CString();
}

CLayerStandardDlg::CLayerStandardDlg(CWnd* parent) : ZudDialog(IDD_LAYER_STANDARD_NAME, parent) {}

void CLayerStandardDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kName, name);
}

void CLayerStandardDlg::OnOK() {
    if (!UpdateData()) return;
    name.Trim();
    // The header parts its name from the key by a blank, and the name becomes a file of the SYS folder.
    if (!name.IsEmpty() && !IsPlainStandardName(name.Left(name.Find(L'.') < 0 ? name.GetLength() : name.Find(L'.')))) {
        AfxMessageBox(L"标准名称不能含有空格或以下字符：\n< > / \\ \" : ; ? * | , = ` '");
        return;
    }
    EndDialog(IDOK);
}

CLayerManager::CLayerManager(CWnd* parent) : ZudDialog(IDD_LAYER_MANAGER, parent) {
    g_saved = false;
    OnSelect(kStandards, [this] { OnSelectStandard(); });
    OnClick(kSetCurrent, [this] { OnSetCurrent(); });
    OnClick(kNewStandard, [this] { OnNewStandard(); });
    OnClick(kAddPrefix, [this] { OnAddPrefix(); });
    OnClick(kConvert, [this] {
        SaveChanges();
        EndDialog(IDOK);
        SendCommandToExecute(L"TLayerConvert\n");
    });
    OnClick(kRestoreDefault, [this] {
        SaveChanges();
        EndDialog(IDOK);
        // The colours of a one-colour mapping go back first, then the standard's.
        if (acedRegCmds().lookupCmd(L"TResColor")) SendCommandToExecute(L"TResColor\n");
        SendCommandToExecute(L"TResDefault\n");
    });
}

void CLayerManager::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kTable, grid_);
}

void CLayerManager::OnInitDialog() {
    ZudDialog::OnInitDialog();
    settingsPath_ = GetDlgDefaultDataPath();
    const IniFile settings(settingsPath_);
    std::vector<int> widths;
    for (int column = 0; column < TLayerGrid::kColumns; ++column)
        widths.push_back(settings.GetInt(kSettingsSection, Format(L"Column%d", column), kColumnLooks[column].width));
    grid_.SetColWidths(widths);
    shownPath_ = LayerStandardPath(kCurrentFile);
    ReadStandard();
    FillStandardList();
    SetCurSel(kStandards, 0);
    UpdateButtons();
}

bool CLayerManager::ShowsCurrentStandard() const {
    return IsSamePath(shownPath_, LayerStandardPath(kCurrentFile));
}

void CLayerManager::FillStandardList() {
    named_ = NamedLayerStandards();
    // The name in the header just read: the shipped standard's when the current one is damaged.
    std::vector<CString> entries{L"当前标准(" + shownName_ + L")"};
    entries.insert(entries.end(), named_.begin(), named_.end());
    ComboBox(kStandards).SetItems(entries);
}

void CLayerManager::UpdateButtons() {
    Enable(kSetCurrent, !ShowsCurrentStandard());
    Enable(kRestoreDefault, ShowsCurrentStandard());
}

bool CLayerManager::ReadStandard() {
    const CString path = shownPath_.IsEmpty() ? LayerStandardPath(kCurrentFile) : shownPath_;
    if (!FileExists(path) && !WriteLayerStandardFile(path, {})) {
        AfxMessageBox(L"打开文件 \"" + path + L"\" 失败");
        return false;
    }
    // A standard that cannot be read shows the one shipped under its name, which OK saves.
    bool defaults = false;
    const auto lines = ReadLinesToEdit(ResolvePath(path), defaults);
    if (!lines) {
        AfxMessageBox(L"打开文件 \"" + path + L"\" 失败");
        return false;
    }
    grid_.Clear();
    for (const CString& line : *lines) {
        std::vector<CString> fields;
        if (!SplitLayerStandardLine(line, fields)) continue;
        if (fields.size() == 2) {
            shownName_ = fields[1];
            continue;
        }
        if (!CompleteLayerStandardRow(fields)) continue;
        std::vector<CString> cells(TLayerGrid::kColumns);
        for (int field = 0; field < kRowFields; ++field)
            cells[kFileOrder[field]] = fields[field];
        grid_.AppendRow(cells);
    }
    grid_.SetModify(defaults);
    grid_.Refresh();
    return true;
}

bool CLayerManager::WriteStandard() {
    std::vector<CString> lines{CString(kLayerStandardHeader) + L" " + shownName_};
    for (int row = 0; row < grid_.GetRowNum(); ++row) {
        std::vector<CString> cells = grid_.GetRow(row).GetTexts();
        cells[TLayerGrid::kLayer].Replace(L' ', L'`');
        cells[TLayerGrid::kColor] = StoredColor(cells[TLayerGrid::kColor]);
        CString line;
        for (int field = 0; field < kRowFields; ++field)
            line += (field ? L" " : L"") + cells[kFileOrder[field]];
        lines.push_back(line);
    }
    if (const FileResult written = WriteLayerStandardFile(shownPath_, lines); !written) {
        AfxMessageBox(L"无法保存，打开文件 \"" + shownPath_ + L"\" 失败");
        return false;
    }
    if (ShowsCurrentStandard()) InitLayers();
    return true;
}

void CLayerManager::SaveChanges() {
    IniFile settings(settingsPath_);
    const std::vector<int> widths = grid_.GetColWidths();
    for (int column = 0; column < int(widths.size()); ++column)
        settings.Set(kSettingsSection, Format(L"Column%d", column), widths[column]);
    (void)settings.Save();
    if (!grid_.IsModified()) return;
    grid_.SetModify(false);
    if (MessageBox(L"是否保存当前修改?", kCaption, MB_YESNO) != IDYES) return;
    g_saved = true;
    WriteStandard();
}

void CLayerManager::OnSelectStandard() {
    SaveChanges();
    const int chosen = GetCurSel(kStandards);
    shownPath_ = chosen <= 0 ? LayerStandardPath(kCurrentFile) : LayerStandardPath(named_[chosen - 1]);
    ReadStandard();
    UpdateButtons();
}

void CLayerManager::OnSetCurrent() {
    SaveChanges();
    if (MessageBox(L"新图层标准将覆盖当前标准，是否保存当前标准？", kCaption, MB_YESNO) == IDYES) {
        const CString current = Enclosed(ComboBox(kStandards).GetText(0));
        if (current.IsEmpty()) return;
        // The name comes from the header of layerdef.dat, and only a plain one may become a file of the SYS folder.
        // When the shown standard is the file of that name, it is what becomes current, and is kept as it is. A damaged
        // current file is not copied over a standard, and the shipped one that stood for it is there already.
        if (!IsPlainStandardName(current) ||
            !LayerStandardFileDamage(ResolvePath(LayerStandardPath(kCurrentFile))).IsEmpty() ||
            (!IsSamePath(LayerStandardPath(current), shownPath_) &&
             !CopyLayerStandardFile(LayerStandardPath(kCurrentFile), LayerStandardPath(current)))) {
            MessageBox(L"保存当前标准失败!", kCaption, MB_OK);
            return;
        }
    }
    if (const FileResult copied = CopyLayerStandardFile(shownPath_, LayerStandardPath(kCurrentFile)); !copied) {
        MessageBox(L"设置当前标准失败，当前标准保持不变。\n" + copied.error, kCaption, MB_OK);
        return;
    }
    shownPath_ = LayerStandardPath(kCurrentFile);
    InitLayers();
    ReadStandard();
    FillStandardList();
    SetCurSel(kStandards, 0);
    UpdateButtons();
    MessageBox(L"当前图层标准已经改变，但原标准图层仍然存在。\n如果需要转换，请单击图层转换按钮。", kCaption, MB_OK);
}

void CLayerManager::OnNewStandard() {
    SaveChanges();
    CLayerStandardDlg ask(this);
    if (ask.DoModal() != IDOK) return;
    const CString name = ask.name.Left(ask.name.Find(L'.') < 0 ? ask.name.GetLength() : ask.name.Find(L'.'));
    if (name.IsEmpty()) return;
    const CString path = LayerStandardPath(name);
    if (FileExists(path)) {
        MessageBox(L"图层标准 \"" + name + L"\" 已存在", kCaption, MB_OK);
        return;
    }
    if (const FileResult copied = CopyLayerStandardFile(shownPath_, path); !copied) {
        MessageBox(copied.error, kCaption, MB_OK);
        return;
    }
    shownPath_ = path;
    shownName_ = name;
    named_.push_back(name);
    ComboBox(kStandards).AddString(name);
    SetCurSel(kStandards, int(named_.size()));
    WriteStandard();
    UpdateButtons();
}

void CLayerManager::OnAddPrefix() {
    SaveChanges();
    CDlgLayerManagerAddPrefix ask(this);
    if (ask.DoModal() != IDOK) return;
    const CString prefix = ask.prefix.Trimmed();
    // The prefix goes into every layer name, so that it must be fit to be part of one.
    if (prefix.IsEmpty() || RefusesCharacters(prefix)) return;
    for (int row = 0; row < grid_.GetRowNum(); ++row) {
        WDGridCell& cell = grid_.GetCell(row, TLayerGrid::kLayer);
        cell.SetText(prefix + cell.GetText());
    }
    grid_.SetModify();
    grid_.Refresh();
}

void CLayerManager::OnOK() {
    SaveChanges();
    EndDialog(IDOK);
}

void CLayerManager::OnClose() {
    SaveChanges();
    ZudDialog::OnClose();
}
