/*
 * Holds the one shared CheckSettings, moves it to and from an ini file, and runs the dialog that
 * edits it. The dialog rereads the file when it is constructed and works on its own copy of the
 * column flags. Scope clicks go straight into the shared settings, while column ticks and the
 * other check boxes wait for OnOK. OnOK compares the controls with the shared settings before it
 * overwrites them, then saves, closes and tells the check frame what kind of change it was.
 */
#include "module/doorwin_check/check_settings.h"

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/base/path.h"
#include "module/doorwin_check/check_frame.h"
#include "module/doorwin_check/gather.h"

namespace NDoorWinCheck {
namespace {

constexpr const wchar_t* kValue = L"value";
struct Switch {
    const wchar_t* section;
    bool CheckSettings::*value;
};
// Loading and saving walk this same list, so a switch added here is both read and written.
constexpr std::array<Switch, 5> kSwitches{{{L"CheckBlock", &CheckSettings::blocks},
                                           {L"CheckText", &CheckSettings::texts},
                                           {L"AccordFloor", &CheckSettings::byFloor},
                                           {L"ZoomDoorWin", &CheckSettings::zoom},
                                           {L"ShowImg", &CheckSettings::previews}}};

}  // namespace

// The defaults of the kinds table hold until a settings file is read.
CheckSettings::CheckSettings() {
    for (int kind = 0; kind < kKindCount; ++kind)
        shown[kind] = g_kinds[kind].shown;
}

CheckSettings& Settings() {
    static CheckSettings settings;
    return settings;
}

CString CheckSettingsPath() {
    return SystemDir() + L"DoorWinCheckSet.ini";
}

void LoadCheckSettings() {
    if (!FileExists(CheckSettingsPath())) return;
    const IniFile ini(CheckSettingsPath());
    CheckSettings& settings = Settings();
    // The two label columns cannot be turned off in the dialog: a file that lacks a kind, or was edited by hand,
    // still shows them, and never a column that the kind does not have.
    for (int kind = 0; kind < kKindCount; ++kind)
        settings.shown[kind] =
            (ini.GetString(g_kinds[kind].key, kValue).ToInt() | kLabel | kNewLabel) & g_kinds[kind].allowed;
    // Any number but 0 is on. A switch that the file lacks goes off, even one whose default is on,
    // such as blocks.
    for (const Switch& one : kSwitches)
        settings.*one.value = ini.GetString(one.section, kValue).ToInt() != 0;
}

void SaveCheckSettings() {
    IniFile ini(CheckSettingsPath());
    const CheckSettings& settings = Settings();
    for (int kind = 0; kind < kKindCount; ++kind)
        ini.Set(g_kinds[kind].key, kValue, settings.shown[kind]);
    for (const Switch& one : kSwitches)
        ini.Set(one.section, kValue, settings.*one.value ? 1 : 0);
    (void)ini.Save();  // a file that cannot be written is left as it is, without a word
}

CSetDlg::CSetDlg(CWnd* parent)
    : ZudCAcUiDialog(IDD, parent), startThisDrawing_(Settings().thisDrawing), startProject_(Settings().project) {
    // Must come before the copy into shown_, or the dialog would edit columns older than the file.
    LoadCheckSettings();
    shown_ = Settings().shown;
    OnClick(kThisDrawing, [this] { ClickScope(true); });
    OnClick(kProject, [this] { ClickScope(false); });
    OnSelect(kKind, [this] {
        // The ticks belong to the kind that is still in kind_, so they are stored before kind_
        // moves on. No selection, a negative index, counts as kind 0.
        StoreColumns();
        kind_ = std::max(0, GetCurSel(kKind));
        Settings().chosenKind = kind_;
        FillColumns();
    });
    OnClick(kRulesButton, [this] { CDialog(kTextRules, this).DoModal(); });
}

// A position in the result is also the row in the list box: FillColumns adds rows in this order
// and StoreColumns reads them back by it. A kind that allows only width and height gets width in
// row 0 and height in row 1.
std::vector<EShowItem> CSetDlg::OfferedColumns(int kind) {
    std::vector<EShowItem> offered;
    for (const EShowItem item : {kSubKind, kShape, kWidth, kHeight, kSill, kProjection, kTrapezoidWidth})
        if (g_kinds[kind].allowed & item) offered.push_back(item);
    return offered;
}

void CSetDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    CheckSettings& settings = Settings();
    const bool noProject = NoProjectOpen();
    Enable({kProject, kByFloor}, !noProject);
    // settings.project keeps its value when no project is open, so that scope is back once there
    // is one.
    if (!settings.project || noProject) settings.thisDrawing = true;
    // Switched on only because nothing else can be checked: the drawing was checked alone before as well, so an OK
    // that changes nothing else keeps the tree and its selection.
    startThisDrawing_ = settings.thisDrawing;
    std::vector<CString> kinds;
    for (const KindInfo& kind : g_kinds)
        kinds.push_back(kind.name);
    ComboBox(kKind).SetItems(kinds);
    if (settings.chosenKind < 0) settings.chosenKind = 0;
    kind_ = settings.chosenKind;
    SetCurSel(kKind, kind_);
    FillColumns();
    ShowScope();
    SetCheck(kBlocks, settings.blocks);
    SetCheck(kTexts, settings.texts);
    SetCheck(kByFloor, settings.byFloor);
    SetCheck(kZoom, settings.zoom);
    SetCheck(kPreviews, settings.previews);
}

void CSetDlg::FillColumns() {
    CCheckListBox list = Item<CCheckListBox>(kColumns);
    list.ResetContent();
    for (const EShowItem item : OfferedColumns(kind_)) {
        const int index = list.AddString(GetColumnTitle(item));
        list.SetCheck(index, (shown_[kind_] & item) != 0);
    }
}

// Touches only the bits of offered columns; the label columns, which have no row, keep theirs.
void CSetDlg::StoreColumns() {
    const CCheckListBox list = Item<CCheckListBox>(kColumns);
    const std::vector<EShowItem> offered = OfferedColumns(kind_);
    for (int index = 0; index < int(offered.size()); ++index) {
        if (list.GetCheck(index))
            shown_[kind_] |= offered[index];
        else
            shown_[kind_] &= ~offered[index];
    }
}

// At least one of the two scopes stays on, and a click takes effect at once.
void CSetDlg::ClickScope(bool thisDrawing) {
    CheckSettings& settings = Settings();
    const bool noProject = NoProjectOpen();
    // With only the project on, a first click on the drawing switches it on and a second one off
    // again. With the project off, or none open, the drawing stays on however often it is clicked.
    if (thisDrawing)
        settings.thisDrawing = !settings.project || noProject ? true : !settings.thisDrawing;
    else
        settings.project = settings.thisDrawing ? !settings.project : true;
    // Both boxes are set again from the settings, as a refused click must not leave its box
    // changed.
    ShowScope();
}

void CSetDlg::ShowScope() {
    SetCheck(kThisDrawing, Settings().thisDrawing);
    SetCheck(kProject, Settings().project);
}

void CSetDlg::OnOK() {
    StoreColumns();
    CheckSettings& settings = Settings();
    // Has to be worked out before the assignments below, which make both sides equal.
    const bool scopeChanged = IsChecked(kByFloor) != settings.byFloor || IsChecked(kBlocks) != settings.blocks ||
                              IsChecked(kTexts) != settings.texts || settings.thisDrawing != startThisDrawing_ ||
                              settings.project != startProject_;
    // At most one of the two flags is true: a changed scope hides a change of columns.
    const bool columnsChanged = !scopeChanged && shown_ != settings.shown;
    settings.byFloor = IsChecked(kByFloor);
    settings.blocks = IsChecked(kBlocks);
    settings.texts = IsChecked(kTexts);
    settings.zoom = IsChecked(kZoom);
    settings.previews = IsChecked(kPreviews);
    settings.shown = shown_;
    SaveCheckSettings();
    EndDialog(IDOK);
    // Called even when both flags are false, as when only zoom or previews changed.
    if (CDoorWinFrame* frame = g_pDoorWinFrame) frame->ApplySettings(scopeChanged, columnsChanged);
}

}  // namespace NDoorWinCheck
