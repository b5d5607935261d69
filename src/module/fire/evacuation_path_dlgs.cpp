/*
 * Keeps the values for evacuation paths and passes changes on to the command that waits at a
 * prompt. The shared base handles ticks, width and limit; the room dialog adds the choice of mode,
 * and each of the two supplies its own limit picker. Ticks and width are stored under the record
 * name between uses, while the limit lives in a module-wide text that the static getters read. A
 * change is stored first and then announced by a typed keyword, since the command reads the values
 * back when the keyword arrives.
 */
#include "module/fire/evacuation_path_dlgs.h"

#include "host/base/number_bound.h"
#include "host/ui/message_box.h"
#include "module/fire/limit_pickers.h"
#include "module/fire/walkway_limit_dlg.h"
#include "package/services/data_files.h"
#include "package/services/prompting.h"
#include "package/services/user_settings.h"

namespace {

// Below this a picked limit counts as none.
constexpr double kNoLimit = 0.000001;

const CString kInvalidWidth = L"请输入≥0的数值！";
const CString kInvalidLimit = L"请输入>0的数值！";

}  // namespace

bool CEvacuationPathDlg::IsPositiveNumberText(const CString& text) {
    return text.IsEmpty() || (!text.StartsWith(L"0") && ZudUtility::IsUnsignedDecimal(text));
}

CEvacuationPathDlg::CEvacuationPathDlg(int templateId, const CString& record, CString& limit, CWnd* parent)
    : CModelessDialog(templateId, parent), record_(record), limit_(limit) {
    const DataLoadAndSave store(record_);
    store.GetValue(L"Path", markPath_);
    store.GetValue(L"Dis", showDistance_);
    // A width that a damaged record gives and no field takes leaves the default.
    CString stored = lineWidth_;
    store.GetValue(L"PathLineWidth", stored);
    if (KyvExport::IsDigital(stored) && !IsNumberBeyondBound(stored)) lineWidth_ = stored;

    OnClick(kMarkPath, [this] {
        UpdateData();
        UpdateEnabling();
        UpdateData(false);
    });
    // No change is sent for the two ticks: the commands read them only when the points or the
    // selection are complete.
    OnClick(kShowDistance, [this] { UpdateData(); });
    OnSelect(kLineWidth, [this] {
        const CComboBox box = ComboBox(kLineWidth);
        // The edit part may still show the old text when the selection changes, so the text comes
        // from the list.
        if (box.GetCurSel() >= 0) lineWidth_ = box.GetText(box.GetCurSel());
        SetText(kLineWidth, lineWidth_);
        UpdateData(false);
        SendChange();
    });
    OnChange(kLineWidth, [this] { OnLineWidthTyped(); });
    OnSetFocus(kLimit, [this] { shownLimit_ = limit_; });
    OnKillFocus(kLimit, [this] { OnLimitLeft(); });
    OnClick(kPickLimit, [this] { OnPickLimit(); });
}

CEvacuationPathDlg::~CEvacuationPathDlg() {
    const DataLoadAndSave store(record_);
    store.SetValue(L"Path", markPath_);
    store.SetValue(L"Dis", showDistance_);
    store.SetValue(L"PathLineWidth", lineWidth_);
    DestroyWindow();
}

void CEvacuationPathDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    SetText(kLineWidth, lineWidth_);
    UpdateEnabling();
}

void CEvacuationPathDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kMarkPath, markPath_);
    DDX_Check(dx, kShowDistance, showDistance_);
    DDX_Text(dx, kLimit, limit_);
}

void CEvacuationPathDlg::UpdateEnabling() {
    Enable({kMarkPathLabel, kMarkPath});
    Enable({kShowDistanceLabel, kShowDistance, kLineWidth}, markPath_ != 0);
}

EvacuationPathValues CEvacuationPathDlg::Values() const {
    return {.markPath = markPath_ != 0,
            .showDistance = showDistance_ != 0,
            .lineWidth = lineWidth_.ToInt(),
            .codeLimit = limit_.ToDouble()};
}

void CEvacuationPathDlg::SendChange() {
    KyvExport::PostCommand(L"` ");
}

void CEvacuationPathDlg::OnLineWidthTyped() {
    // Refused as the field is left, by the bound of every number: the path and the stored width keep the last one.
    if (IsNumberBeyondBound(GetText(kLineWidth))) return;
    const CString previous = lineWidth_;
    UpdateData();
    lineWidth_ = GetText(kLineWidth);
    if (!KyvExport::IsDigital(lineWidth_)) {
        // The old width comes back, and the change sent below then only repeats it.
        lineWidth_ = previous;
        SetText(kLineWidth, lineWidth_);
        MessageBox(kInvalidWidth, L"Varnel软件", MB_OK);
        UpdateData(false);
    }
    SendChange();
}

void CEvacuationPathDlg::OnLimitLeft() {
    // The exchange overwrites limit_, so the text from when the field took focus is the one to go
    // back to. From 22, typing 0.5 fails for its leading 0 and restores 22; typing 30 sends the
    // change; clearing the field is valid and means no limit.
    const CString previous = shownLimit_;
    UpdateData();
    const bool valid = IsPositiveNumberText(limit_);
    if (!valid || IsNumberBeyondBound(limit_)) {
        limit_ = previous;
        MessageBox(valid ? CString(kNumberTooLarge) : kInvalidLimit, L"错误", MB_OK);
        UpdateData(false);
        return;
    }
    if (limit_ != previous) SendChange();
    shownLimit_ = limit_;
}

void CEvacuationPathDlg::OnPickLimit() {
    const std::optional<double> picked = PickLimit();
    // No value, a value near zero and kNothingPicked all leave the limit as it was.
    if (!picked || std::abs(*picked) < kNoLimit || *picked == kNothingPicked) return;
    // %g drops trailing zeros: 40.0 becomes "40", while 22.5 stays "22.5".
    limit_ = Format(L"%g", *picked);
    UpdateData(false);
    SendChange();
}

void CEvacuationPathDlg::OnClose() {
    // The blank ends the prompt that waits; the command then finds the dialog closed and ends.
    if (IsModeless()) KyvExport::PostCommand(L" ");
    closed_ = true;
    // Only hidden: the command is still running with this object and destroys the window when its
    // loop ends.
    ShowWindow(false);
}

CBuildingEvacuationPathDlg::CBuildingEvacuationPathDlg(CWnd* parent)
    : CEvacuationPathDlg(IDD_ROOM_EVACUATION_PATH, L"Building", g_strEvacPathDistance, parent) {
    OnClick(kAutomatic, [this] { SetMode(kEvacPathAutomatic); });
    OnClick(kManual, [this] { SetMode(kEvacPathManual); });
}

double CBuildingEvacuationPathDlg::GetEvacuationDistance() {
    return g_strEvacPathDistance.ToDouble();
}

void CBuildingEvacuationPathDlg::OnInitDialog() {
    CEvacuationPathDlg::OnInitDialog();
    Item(kAutomatic)
        .SetToolTip(L"仅用于计算房间内任一点均可直达疏散门或安全出口且形状较规则的房间，需先设置房间疏散门或安全出口");
    SetCheck(kAutomatic, g_nEvacPathMode == kEvacPathAutomatic);
    SetCheck(kManual, g_nEvacPathMode == kEvacPathManual);
    UpdateEnabling();
}

void CBuildingEvacuationPathDlg::UpdateEnabling() {
    // The base ties distance and width to the path tick, which the automatic mode overrides below.
    CEvacuationPathDlg::UpdateEnabling();
    // Automatic paths are always marked.
    if (g_nEvacPathMode == kEvacPathAutomatic) {
        Enable({kMarkPathLabel, kMarkPath}, false);
        Enable({kShowDistanceLabel, kShowDistance, kLineWidth});
    }
}

void CBuildingEvacuationPathDlg::SetMode(int mode) {
    SetCheck(kAutomatic, mode == kEvacPathAutomatic);
    SetCheck(kManual, mode == kEvacPathManual);
    // Pressing the button of the current mode must not send T, which would drop a half-drawn path.
    if (mode == g_nEvacPathMode) return;
    // Fetches the fields first, or the write back below would undo edits not yet taken over.
    UpdateData();
    g_nEvacPathMode = mode;
    if (mode == kEvacPathAutomatic)
        markPath_ = 1;
    else if (!markPath_)
        showDistance_ = 0;
    UpdateEnabling();
    UpdateData(false);
    // Sent once the new mode is stored, as the next pass reads it.
    KyvExport::PostCommand(L"T ");
}

std::optional<double> CBuildingEvacuationPathDlg::PickLimit() {
    CBuildingStandardRangeDlg picker;
    picker.DoModal();
    return picker.GetDistance();
}

CWalkwayEvacuationPathDlg::CWalkwayEvacuationPathDlg(CWnd* parent)
    : CEvacuationPathDlg(IDD_WALKWAY_EVACUATION_PATH, L"Walkway", g_strWalkwayLimit, parent) {}

// The base holds a reference to the same text, so this sees the field's content once it has been
// exchanged, and still has it after the dialog is gone.
double CWalkwayEvacuationPathDlg::GetEvacuationDistance() {
    return g_strWalkwayLimit.ToDouble();
}

std::optional<double> CWalkwayEvacuationPathDlg::PickLimit() {
    CWalkwayStandardRangeDlg picker;
    picker.DoModal();
    return picker.GetDistance();
}
