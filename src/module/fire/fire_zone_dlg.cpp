/*
 * Keeps one set of compartment values, g_settings, and carries it between the dialog's controls, a
 * compartment and the hatch preview. UpdateData() takes the controls into the settings and
 * UpdateData(false) shows the settings, so a handler that changes a value in code takes the
 * controls first and shows the result last. The same class serves creating beside the drawing and
 * modal editing, told apart by editing_. The settings are shared by all instances: an editor's
 * LoadFrom replaces what creating remembered unless its caller saves and restores it with
 * GetSettings and SetSettings.
 */
#include "module/fire/fire_zone_dlg.h"

#include "host/db/object_ptr.h"
#include "module/app/input.h"
#include "module/fire/closed_outlines.h"
#include "module/fire/limit_pickers.h"
#include "module/fire/serial_text.h"
#include "module/fire/zone_names.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/library/browser.h"
#include "package/services/data_files.h"

using namespace fire_zone_controls;

namespace {

// Kept while the module is loaded, never on disk.
SFireZoneDlgSettings g_settings;

// Positions in the radio group that starts at kSystemYes, not the codes that a compartment stores;
// GetExtinguishingCode and GetExtinguishingRadio translate between them.
enum Radio : int { kRadioYes = 0, kRadioNo = 1, kRadioLocal = 2 };
constexpr int kFullTurn = 360;
// A limit below this is none.
constexpr double kNoLimit = 1e-6;
// The texts that point to a tip, and the button that picks the limit from the codes.
constexpr COLORREF kHintText = RGB(0, 0, 255);

// An empty result means no fault, as CheckText expects of each of its checks.
CString NumberFaultOf(const CString& text) {
    return text.IsEmpty() ? CString(L"请输入防火分区编号") : CString();
}

CString SubNumberFaultOf(const CString& text) {
    return text.IsEmpty() ? CString(L"请输入子分区编号。") : CString();
}

}  // namespace

// Every position other than 0 and 1 gives the local code, -1 included.
int GetExtinguishingCode(int radio) {
    switch (radio) {
        case kRadioYes:
            return kExtinguishingWhole;
        case kRadioNo:
            return kExtinguishingNone;
        default:
            return kExtinguishingLocal;
    }
}

// Any code but none and whole is returned unchanged as the position, so the local radio is checked
// only when that code equals kRadioLocal, 2.
int GetExtinguishingRadio(int code) {
    switch (code) {
        case kExtinguishingNone:
            return kRadioNo;
        case kExtinguishingWhole:
            return kRadioYes;
        default:
            return code;
    }
}

CString LimitFault(const CString& text) {
    if (text.IsEmpty()) return CString();
    // The empty text has returned already, so there is a first character to look at. It alone
    // refuses both "0" and "0300".
    if (!KyvExport::IsDigital(text) || text[0] == L'0') return L"请输入>0的整数";
    return IsNumberBeyondBound(text) ? CString(kNumberTooLarge) : CString();
}

// Loads the names and registers the handlers; the controls themselves are set up in OnInitDialog.
// Creating also changes the shared settings here, before anything is shown.
CFireZoneCreateDlg::CFireZoneCreateDlg(CWnd* parent, bool editing)
    : CModelessDialog(IDD_FIRE_ZONE, parent), editing_(editing) {
    LoadFireZoneNames(names_);
    // A remembered local system is a compartment's own: a new one starts without.
    if (!editing && g_settings.extinguishing == kExtinguishingLocal) g_settings.extinguishing = kExtinguishingNone;

    OnKillFocus(kNumber, [this] { CheckText(kNumber, NumberFaultOf); });
    OnKillFocus(kSubNumber, [this] { CheckText(kSubNumber, SubNumberFaultOf); });
    OnKillFocus(kLimit, [this] { CheckText(kLimit, LimitFault); });
    // Keeps the text from before the typing, which CheckText puts back on a fault. One field
    // serves all three controls, since only one has the focus at a time.
    for (const int id : {kNumber, kSubNumber, kLimit})
        OnSetFocus(id, [this, id] { before_ = GetText(id); });
    OnKillFocus(kFunction, [this] { UpdateData(); });
    OnKillFocus({kScale, kAngle}, [this] {
        // The settings take the scale only when both hatch fields hold good numbers.
        if (hatchFields_.TakeAll()) UpdateData();
    });
    OnClick({kSystemYes, kSystemNo, kSystemLocal, kIgnoreColumns}, [this] { UpdateData(); });
    OnClick(kHasSub, [this] {
        UpdateData();
        // The setting is up to date only after the UpdateData above it.
        Enable(kSubNumber, g_settings.hasSub);
    });
    OnClick(kShowHatch, [this] {
        UpdateData();
        EnableHatch();
        UpdateData(false);
    });
    OnChange(kAngle, [this] {
        // Half typed, the angle is no number yet: it is checked as it is left.
        if (!IsInitialized() || !NumberFault(GetText(kAngle), NumberRange::Any).IsEmpty()) return;
        // DoDataExchange leaves the angle out, so it is stored here.
        g_settings.angle = GetNumber(kAngle);
        UpdatePreview();
    });
    OnSelect(kColor, [this] {
        UpdateData();
        // The colour is not part of DoDataExchange either and is taken from its combo box by hand.
        g_settings.color = color_.GetColor();
        UpdatePreview();
    });
    OnClick(kPreview, [this] {
        if (PickHatchPattern(g_settings.pattern)) UpdatePreview();
    });
    OnSetFocus(kNumber, [this] { ShowList(ListMode::Numbers); });
    OnSetFocus(kSubNumber, [this] { ShowList(ListMode::SubNumbers); });
    OnSetFocus(kFunction, [this] { ShowList(ListMode::Names); });
    OnSelect(kNumberList, [this] { TakeListSelection(); });
    OnClick(kLimitButton, [this] { PickLimit(); });
    OnClick(kNamesButton, [this] { EditNames(); });
    OnClick(kToolWalls, [this] { SetMode(kZoneFromWalls); });
    OnClick(kToolPoints, [this] { SetMode(kZoneFromPoints); });
    OnClick(kToolPick, [this] { SetMode(kZoneFromOutline); });
    OnClick(kEditOk, [this] {
        // The dialog stays open unless the hatch fields and the data exchange both succeed.
        if (hatchFields_.TakeAll() && UpdateData()) EndDialog(IDOK);
    });
    OnClick(kEditCancel, [this] { EndDialog(IDCANCEL); });
    // Closes the editor with a result of its own; the holes are picked afterwards by
    // AddHolesToZone, when the modal dialog is no longer in the way.
    OnClick(kAddHoles, [this] { EndDialog(kAddHolesResult); });
    OnClick(kRemoveHoles, [this] { EndDialog(kRemoveHolesResult); });
}

CFireZoneCreateDlg::~CFireZoneCreateDlg() {
    // The window has to go while this class is still whole: OnDestroy uses preview_, and once this
    // destructor has finished, the members are gone and the override is no longer called.
    DestroyWindow();
}

void CFireZoneCreateDlg::OnDestroy() {
    preview_.clearAll();
}

SFireZoneDlgSettings CFireZoneCreateDlg::GetSettings() {
    // A copy: changing it has no effect until it is given to SetSettings.
    return g_settings;
}

void CFireZoneCreateDlg::SetSettings(const SFireZoneDlgSettings& settings) {
    g_settings = settings;
}

void CFireZoneCreateDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kNumber, g_settings.number);
    DDX_Check(dx, kHasSub, g_settings.hasSub);
    DDX_Text(dx, kSubNumber, g_settings.subNumber);
    DDX_Text(dx, kFunction, g_settings.function);
    DDX_Text(dx, kLimit, g_settings.limit);
    // The exchange runs both ways through the radio position: the stored code becomes a position,
    // the controls may replace it, and the position becomes a code again.
    int radio = GetExtinguishingRadio(g_settings.extinguishing);
    DDX_Radio(dx, kSystemYes, radio);
    g_settings.extinguishing = GetExtinguishingCode(radio);
    DDX_Check(dx, kShowHatch, g_settings.showHatch);
    DDX_Text(dx, kScale, g_settings.scale);
    DDX_Check(dx, kIgnoreColumns, g_settings.ignoreColumns);
    if (!dx.IsSaving())
        for (const int tool : {kToolWalls, kToolPoints, kToolPick})
            SetCheck(tool, tool - kToolWalls == g_settings.mode);
}

void CFireZoneCreateDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    // The two controls must be attached to their members before the calls that set the cursor,
    // colour and preview.
    preview_.SubclassDlgItem(kPreview, this);
    preview_.SetHandCursor();
    color_.SubclassDlgItem(kColor, this);
    color_.SetColor(g_settings.color);
    Item<CSpinButtonCtrl>(kAngleSpin).SetRange(0, kFullTurn);
    SetText(kAngle, FormatAngleByAuprec(g_settings.angle));
    Enable(kSubNumber, g_settings.hasSub);
    EnableHatch();
    ShowList(ListMode::Names);
    Item(kSubLabel).SetTextColor(kHintText);
    Item(kLimitButton).SetTextColor(kHintText);
    // Its tip speaks of new compartments only.
    if (editing_)
        Item(kSystemLabel).SetToolTip(CString());
    else
        Item(kSystemLabel).SetTextColor(kHintText);
    if (editing_) {
        SetWindowText(L"编辑防火分区对象");
        Show({kToolWalls, kToolPoints, kToolPick, kIgnoreColumns}, false);
        Show({kAddHoles, kRemoveHoles, kEditOk, kEditCancel});
        // A compartment with local sprinklers keeps them: TLocalSpray sets and clears them.
        const bool local = g_settings.extinguishing == kExtinguishingLocal;
        Enable(kSystemLocal, false);
        // With a local system all three radios are off, so an edit cannot change its code.
        Enable({kSystemYes, kSystemNo}, !local);
    } else {
        Show({kSystemLocal, kAddHoles, kRemoveHoles, kEditOk, kEditCancel}, false);
        Enable(kIgnoreColumns, g_settings.mode == kZoneFromWalls);
    }
    UpdatePreview();
    UpdateData(false);
    // Comes after the controls are filled, so that the texts remembered are the ones shown.
    hatchFields_.Remember();
}

void CFireZoneCreateDlg::OnClose() {
    // Also overrides a false that SetMode may have left in this pass, so the cancelled prompt ends
    // the command instead of starting another pass.
    g_bFireZoneDlgClosed = true;
    if (!IsModeless()) return CModelessDialog::OnClose();
    CModelessDialog::CancelCommand();
}

// A good text goes into the settings and is shown again from there. After a fault the text from
// before is put back first and only then taken: "0" typed over the limit "300" gives the message
// and leaves "300".
bool CFireZoneCreateDlg::CheckText(int id, CString (*fault)(const CString&)) {
    const CString message = fault(GetText(id));
    if (message.IsEmpty()) {
        UpdateData();
        UpdateData(false);
        return true;
    }
    MessageBox(message, L"Varnel软件");
    SetText(id, before_);
    UpdateData();
    UpdateData(false);
    return false;
}

void CFireZoneCreateDlg::EnableHatch() {
    // Goes by the setting and not the checkbox, so the click handler calls UpdateData before it.
    Enable({kPreview, kColor, kScale, kAngle, kAngleSpin}, g_settings.showHatch);
}

void CFireZoneCreateDlg::UpdatePreview() {
    g_settings.ShowIn(preview_);
}

void CFireZoneCreateDlg::SetMode(int mode) {
    if (mode == g_settings.mode) return;
    // Saves what is typed before the mode changes, as UpdateData(false) below writes over the
    // controls.
    UpdateData();
    g_settings.mode = mode;
    Enable(kIgnoreColumns, mode == kZoneFromWalls);
    UpdateData(false);
    // Must be false before the Escape goes out: AfterCancel reads it when the waiting prompt is
    // cancelled, and goes on with the new mode.
    g_bFireZoneDlgClosed = false;
    SendCommandToExecute(L"\x1b");
}

void CFireZoneCreateDlg::AddExistingNumbers(const std::vector<CFireZoneNumInfo>& numbers) {
    // Number and sub-number are compared together, so one number with A-1 and with A-2 gives two
    // entries. Nothing is removed while the dialog lives, so the number of an erased compartment
    // stays listed.
    for (const CFireZoneNumInfo& number : numbers)
        if (std::ranges::find(numbers_, number) == numbers_.end()) numbers_.push_back(number);
}

void CFireZoneCreateDlg::OnNumberSetFocus() {
    ShowList(ListMode::Numbers);
}

void CFireZoneCreateDlg::ShowList(ListMode mode) {
    // Remembered so that TakeListSelection knows which field a selected entry belongs to.
    listMode_ = mode;
    std::vector<CString> entries;
    // A number with several sub-zones is in numbers_ once for each of them, but is listed once,
    // whatever its case.
    const auto addOnce = [&](const CString& text) {
        if (std::ranges::none_of(entries, [&](const CString& e) { return e.EqualsNoCase(text); }))
            entries.push_back(text);
    };
    switch (mode) {
        case ListMode::Numbers:
            for (const CFireZoneNumInfo& number : numbers_)
                addOnce(number.number);
            break;
        case ListMode::SubNumbers:
            // Only the sub-numbers of the number in the settings are listed; that number is
            // brought up to date as its field loses the focus.
            for (const CFireZoneNumInfo& number : numbers_)
                if (number.number.EqualsNoCase(g_settings.number)) entries.push_back(number.subNumber);
            break;
        case ListMode::Names:
            entries = names_;
            break;
    }
    ListBox(kNumberList).SetItems(entries);
    Show(kListTitle, mode != ListMode::Names);
    Show(kNamesButton, mode == ListMode::Names);
}

void CFireZoneCreateDlg::EditNames() {
    CFireZoneEditNameDlg editor(this);
    if (editor.DoModal() != IDOK) return;
    LoadFireZoneNames(names_);
    Item(kFunction).SetFocus();
    ShowList(ListMode::Names);
}

void CFireZoneCreateDlg::TakeListSelection() {
    // Takes the other fields first; otherwise the UpdateData(false) at the end would undo what was
    // typed in them.
    UpdateData();
    const CListBox list = ListBox(kNumberList);
    // Negative when no entry is selected.
    if (list.GetCurSel() < 0) return;
    const CString text = list.GetText(list.GetCurSel());
    switch (listMode_) {
        case ListMode::Numbers:
            g_settings.number = text;
            break;
        case ListMode::SubNumbers:
            g_settings.subNumber = text;
            break;
        case ListMode::Names:
            g_settings.function = text;
            break;
    }
    UpdateData(false);
}

void CFireZoneCreateDlg::PickLimit() {
    CStandardRangeDlg picker(editing_);
    picker.DoModal();
    const double withSprinklers = picker.GetAreaWithSprinklers();
    const double without = picker.GetAreaWithoutSprinklers();
    // The areas, not the dialog's result, tell whether something was picked: both negative means
    // nothing, and the limit stays.
    if (withSprinklers < 0 && without < 0) return;
    UpdateData();
    // Only a system for the whole compartment gets the larger choice of column; none and local
    // both use the area without sprinklers. An area that is not above 0 empties the limit.
    const double area = g_settings.extinguishing == kExtinguishingWhole ? withSprinklers : without;
    g_settings.limit = area > 0 ? Format(L"%g", area) : CString();
    UpdateData(false);
}

void CFireZoneCreateDlg::SetSubNumber(const CString& number) {
    if (!number.IsEmpty()) g_settings.subNumber = number;
}

void CFireZoneCreateDlg::AdvanceSubZoneNumber() {
    UpdateData();
    // SetSubNumber ignores an empty text, so the number stays when NextSerialText has no successor
    // to give.
    if (g_settings.hasSub) SetSubNumber(NextSerialText(g_settings.subNumber));
    UpdateData(false);
}

// Copies the settings, not the controls: a caller that wants what is typed now calls UpdateData
// first. The sub-number is stored even when hasSub is off.
void CFireZoneCreateDlg::ApplyZoneData(TDbFireZone& zone) const {
    zone.SetFireZoneName(g_settings.number);
    zone.SetSubFireZoneName(g_settings.subNumber);
    zone.SetHasSubFireZoneName(g_settings.hasSub != 0);
    zone.SetFireZoneFunction(g_settings.function);
    // No limit is an empty text here and 0 in the compartment; LoadFrom turns it back.
    zone.SetStandardRange(g_settings.limit.IsEmpty() ? 0 : g_settings.limit.ToDouble());
    zone.SetAutoExtinguishingSys(g_settings.extinguishing);
}

void CFireZoneCreateDlg::ApplyHatch(TDbFireZone& zone) const {
    zone.SetHatchTrueColor(g_settings.color);
    zone.Set(kSpaceShowHatch, g_settings.showHatch != 0);
    zone.hatchPattern = g_settings.pattern;
    zone.hatchScale = g_settings.scale;
    // Degrees in the dialog, radians in the compartment: 180 becomes about 3.14159.
    zone.hatchAngle = ToRadians(g_settings.angle);
}

// Fills the settings only; the controls show them at the next UpdateData(false) or when the dialog
// opens. The mode and the column switch are not a compartment's data and keep their values.
void CFireZoneCreateDlg::LoadFrom(const TDbFireZone& zone) {
    g_settings.color = zone.GetHatchTrueColor();
    g_settings.showHatch = zone.Has(kSpaceShowHatch);
    g_settings.pattern = zone.hatchPattern;
    g_settings.scale = zone.hatchScale;
    g_settings.angle = ToDegrees(zone.hatchAngle);
    g_settings.number = zone.GetFireZoneName();
    g_settings.hasSub = zone.HasSubFireZoneName();
    g_settings.subNumber = zone.GetSubFireZoneName();
    g_settings.function = zone.GetFireZoneFunction();
    g_settings.extinguishing = zone.GetAutoExtinguishingSys();
    const double limit = zone.GetStandardRange();
    g_settings.limit = std::abs(limit) < kNoLimit ? CString() : Format(L"%g", limit);
}

bool CFireZoneCreateDlg::AddHolesToZone() {
    const std::vector<TGGePoly2D> holes = SelectClosedOutlines(L"\n请选择洞口边界线（闭合多段线或圆）", zone_);
    bool added = false;
    for (const TGGePoly2D& hole : holes) {
        // Opened anew for each hole and released at the end of each round. If it cannot be opened
        // the rest is dropped, but holes added before stay and the result is still true.
        TAcDbObjectPtr<TDbSpace> space(zone_, AcDb::kForWrite);
        if (!space) break;
        space->AddHole(hole);
        added = true;
    }
    return added;
}
