/*
 * Keeps the drainage values in one shared object that the dialog's controls edit and the drawn
 * marks read back through getters. Window handlers do not prompt in the drawing themselves. They
 * post a keyword to the prompt the command is waiting in, and the command then runs DoPick or
 * reads the kind again. Edits reach the shared object through UpdateData or through kill-focus
 * handlers, which check the text first and restore the old value when they refuse it. Slope
 * heights and spacing are kept in millimetres and shown in the drawing's unit, while arrow and
 * text sizes are millimetres on paper.
 */
#include "module/roofs/roof_drain_dlg.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "host/db/database.h"
#include "host/db/tables.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "package/entities/annotation/symb_arrow.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"

namespace {

// Entries of the three size lists carry one decimal because TakeSizeCombo formats what is typed
// the same way: "8" becomes "8.0" and is found in the list instead of being added a second time.
const std::vector<CString> kArrowLengths{L"8.0", L"10.0", L"11.0", L"12.0", L"13.0", L"14.0", L"15.0"};
const std::vector<CString> kArrowSizes{L"1.0", L"1.5", L"2.0",  L"2.5",  L"3.0", L"3.5",
                                       L"5.0", L"7.0", L"10.0", L"14.0", L"20.0"};
const std::vector<CString> kTextHeights{L"1.0", L"2.0", L"2.5",  L"3.0",  L"3.5",
                                        L"5.0", L"7.0", L"10.0", L"14.0", L"20.0"};
// These are the item positions of the alignment combo, stored as they are in the settings;
// GetAlignCode turns them into the arrow's own codes.
constexpr int kAlignLineEnd = 0;  // 齐线端
constexpr int kAlignMiddle = 1;   // 齐线中
constexpr int kAlignBeyond = 2;   // 在线端
// An included angle of the slope must stay below a right angle, in degrees.
constexpr double kSteepestDegrees = 90 - 1e-6;

// Digits with at most one decimal point, above 0.
bool IsPositiveNumber(const CString& text) {
    // The character test also turns away signs and exponents, so "-5" and "1e3" are refused, while
    // "0.0" gets through it and fails the final comparison.
    const std::wstring s = text.GetString();
    if (s.empty() || std::ranges::count(s, L'.') > 1) return false;
    if (!std::ranges::all_of(s, [](wchar_t c) { return std::iswdigit(c) || c == L'.'; })) return false;
    return text.ToDouble() > 0;
}

double Number(const CString& text) {
    return text.ToDouble();
}

// Drawing units for one millimetre of paper.
double PaperUnits() {
    return DocGetPScale();
}

// Compares text, not numbers, so "12" and "12.0" would be two entries.
void Remember(std::vector<CString>& list, const CString& value) {
    if (std::ranges::find(list, value) == list.end()) list.push_back(value);
}

}  // namespace

// Every caller gets the same object, created on the first call, so the references captured by the
// dialog's handlers stay valid for as long as the handlers exist.
RoofDrainValues& RoofDrainSettings() {
    static RoofDrainValues values;
    return values;
}

CRoofFoutletDlg::CRoofFoutletDlg() : CModelessDialog(IDD_ROOF_DRAIN) {
    RoofDrainValues& v = RoofDrainSettings();
    // The order matters: the radio choice is stored first, since LayOutKind and ShowSlide read the
    // kind from the settings. The posted T then ends the waiting prompt, and the command's loop
    // starts again with the new kind.
    OnClick({kOutlet, kSlope}, [this, &v] {
        UpdateData();
        LayOutKind();
        UpdateData(false);
        KyvExport::PostCommand(L"T ");
        ShowSlide();
    });
    // UpdateData stores the radio choice that EnableHeightOrAngle reads.
    OnClick({kByHeight, kByAngle}, [this] {
        UpdateData();
        EnableHeightOrAngle();
    });
    OnClick(kSlopeTextShown, [this, &v] {
        v.slopeTextShown = IsChecked(kSlopeTextShown);
        EnableTextControls();
        ShowSlide();
    });
    OnSelect(kArrowStyle, [this, &v] { v.arrowStyle = GetCurSel(kArrowStyle); });
    OnSelect(kAlignment, [this, &v] {
        v.alignment = GetCurSel(kAlignment);
        ShowSlide();
    });
    OnSelect(kTextStyle, [this, &v] { v.textStyle = GetText(kTextStyle); });
    OnKillFocus(kArrowLength, [this, &v] { TakeSizeCombo(kArrowLength, v.arrowLength); });
    OnKillFocus(kArrowSize, [this, &v] { TakeSizeCombo(kArrowSize, v.arrowSize); });
    OnKillFocus(kTextHeight, [this, &v] { TakeSizeCombo(kTextHeight, v.textHeight); });
    OnKillFocus(kSlopeHeight, [this, &v] {
        const CString typed = GetText(kSlopeHeight).Trimmed();
        // The stored height is in millimetres, so it is scaled back to the drawing's unit before
        // it is shown again: with a factor of 0.001 a stored 1000 returns as 1.
        if (!IsPositiveNumber(typed))
            return RefuseNumber(kSlopeHeight, FormatNumberByLuprec(Number(v.slopeHeight) * DocGetUnitFactor()));
        v.slopeHeight = KeptLengthText(typed);
        CComboBox list = ComboBox(kSlopeHeight);
        if (list.FindStringExact(typed) < 0) list.AddString(typed);
        SetText(kSlopeHeight, typed);
    });
    OnKillFocus(kSlopeText, [this, &v] {
        const CString typed = GetText(kSlopeText).Trimmed();
        // Kept without a percent sign, which ReadSettings appends when the arrows are drawn.
        if (!IsPositiveNumber(typed) || Number(typed) < KyvGeLib::_DIST_SNAP)
            return RefuseNumber(kSlopeText, v.slopeText);
        v.slopeText = typed;
    });
    OnKillFocus(kSpacing, [this, &v] {
        const CString typed = GetText(kSpacing).Trimmed();
        // The spacing divides the dragged length when slope arrows are counted, so values near
        // zero are refused.
        if (Number(typed) < KyvGeLib::_DIST_SNAP) return RefuseNumber(kSpacing, ShownLengthText(v.spacing));
        v.spacing = KeptLengthText(typed);
    });
    OnKillFocus(kAngle, [this, &v] {
        const CString typed = GetText(kAngle).Trimmed();
        // The outlet mark's height grows with the tangent of this angle, which has no bound
        // towards 90 degrees; 89.9 is accepted and 90 is refused.
        if (!IsPositiveNumber(typed) || Number(typed) >= kSteepestDegrees)
            return RefuseNumber(kAngle, v.angle, L"请输入0到90之间的数");
        // The formatted text is what gets stored, so the list, the control and the drawn mark all
        // use the same rounded angle.
        v.angle = FormatAngleByAuprec(Number(typed));
        Remember(v.angles, v.angle);
        if (ComboBox(kAngle).FindStringExact(v.angle) < 0) ComboBox(kAngle).AddString(v.angle);
        SetText(kAngle, v.angle);
    });
    // One button serves both kinds, so the kind is looked up at the click and not when the handler
    // is set.
    OnClick(kPickLength,
            [this] { RequestPick(RoofDrainSettings().kind == kSlopeDrain ? kPickSpacing : kPickSlopeHeight); });
    OnClick(kPickTextHeight, [this] { RequestPick(kPickOfTextHeight); });
}

void CRoofFoutletDlg::RequestPick(int mode) {
    // Mode and flag are set before the keyword is posted, so that they are in place when the
    // command wakes and calls DoPick.
    pickMode_ = mode;
    pickPending = true;
    // The waiting prompt takes the backtick as its keyword and returns, so that the command runs the pick.
    KyvExport::PostCommand(L"` ");
}

// The window goes while the preview control and the other members still exist, since its handlers
// point back to this object.
CRoofFoutletDlg::~CRoofFoutletDlg() {
    DestroyWindow();
}

void CRoofFoutletDlg::OnInitDialog() {
    RoofDrainValues& v = RoofDrainSettings();
    // Filled on the first opening only; later dialogs find the lists in place and keep the last
    // values.
    if (v.slopeHeights.empty()) {
        v.slopeHeights = {L"800", L"1000", L"1200", L"1500"};
        v.slopeHeight = L"1000";
    }
    if (v.angles.empty()) v.angles = {L"8", L"10", L"12", L"15", L"22.5", L"45"};
    if (v.textHeight.IsEmpty()) {
        // The style's height is in drawing units and the setting is in paper millimetres: 350 at
        // 100 units per millimetre gives "3.5". A height of practically zero falls back to 3.5.
        const double height = GetTextHeightByTs(kTextStyleStair) / PaperUnits();
        v.textHeight = Format(L"%.1f", height < KyvGeLib::g_fZero ? 3.5 : height);
    }
    if (v.textStyle.IsEmpty()) v.textStyle = SymbolName(InitTextStyle(kTextStyleStair));
    // Takes the items by value, so adding a current value that is missing from the list changes
    // neither the constant lists nor the remembered ones.
    const auto fill = [this](int id, std::vector<CString> items, const CString& current) {
        if (std::ranges::find(items, current) == items.end() && !current.IsEmpty()) items.push_back(current);
        ComboBox(id).SetItems(items);
    };
    // Converted on a copy, because the settings must stay in millimetres.
    std::vector<CString> shownHeights = v.slopeHeights;
    for (CString& height : shownHeights)
        height = ShownLengthText(height);
    fill(kSlopeHeight, shownHeights, ShownLengthText(v.slopeHeight));
    fill(kAngle, v.angles, v.angle);
    fill(kArrowLength, kArrowLengths, v.arrowLength);
    fill(kArrowSize, kArrowSizes, v.arrowSize);
    fill(kTextHeight, kTextHeights, v.textHeight);
    ComboBox(kTextStyle).SetItems(TSymbolStringList(SymbolTable::TextStyle));
    CModelessDialog::OnInitDialog();
    // Neither button is offered: the dialog lives until the command ends, and OnClose asks for
    // that through the prompt.
    Show({IDOK, IDCANCEL}, false);
    LayOutKind();
    EnableTextControls();
    ShowSlide();
}

// Bound directly to the shared settings, so a plain UpdateData() refreshes what the getters
// return, and UpdateData(false) overwrites any edit not yet stored.
void CRoofFoutletDlg::DoDataExchange(CDataExchange& dx) {
    RoofDrainValues& v = RoofDrainSettings();
    DDX_Control(dx, kPreview, preview_);
    DDX_Radio(dx, kOutlet, v.kind);
    DDX_Radio(dx, kByHeight, v.heightOrAngle);
    DDX_MillimetreText(dx, kSlopeHeight, v.slopeHeight);
    DDX_Text(dx, kAngle, v.angle);
    DDX_MillimetreText(dx, kSpacing, v.spacing);
    DDX_Check(dx, kSlopeTextShown, v.slopeTextShown);
    DDX_Text(dx, kSlopeText, v.slopeText);
    DDX_Text(dx, kArrowLength, v.arrowLength);
    DDX_Text(dx, kArrowSize, v.arrowSize);
    DDX_Index(dx, kArrowStyle, v.arrowStyle);
    DDX_Text(dx, kTextHeight, v.textHeight);
    DDX_Index(dx, kAlignment, v.alignment);
    if (dx.IsSaving()) {
        // With nothing selected the previous style name is kept.
        if (GetCurSel(kTextStyle) >= 0) v.textStyle = GetText(kTextStyle);
    } else {
        ComboBox(kTextStyle).SelectString(v.textStyle);
    }
}

// The window is not destroyed here, since the command still reads from it. The blank makes the
// prompt return without a point or keyword, the command's loop ends, and the destructor closes the
// window.
void CRoofFoutletDlg::OnClose() {
    // Enter ends whatever the command waits for; the command then closes the dialog.
    KyvExport::PostCommand(L" ");
}

void CRoofFoutletDlg::LayOutKind() {
    const bool slope = RoofDrainSettings().kind == kSlopeDrain;
    Show(kSpacing, slope);
    Show({kSlopeHeight, kByHeight, kByAngle, kAngleLabel, kAngle}, !slope);
    SetText(kPickLength, slope ? L"箭头间距<" : L"坡高<");
    // EnableHeightOrAngle may have left the button disabled while the angle was in use, but the
    // slope kind needs it for the spacing.
    Enable(kPickLength, true);
    if (!slope) EnableHeightOrAngle();
}

void CRoofFoutletDlg::EnableHeightOrAngle() {
    const bool angle = RoofDrainSettings().heightOrAngle == 1;
    // The pick button goes with the height, as there is no pick for an angle.
    Enable({kPickLength, kSlopeHeight}, !angle);
    Enable({kAngleLabel, kAngle}, angle);
}

void CRoofFoutletDlg::EnableTextControls() {
    const bool shown = RoofDrainSettings().slopeTextShown;
    Enable({kSlopeText, kPickTextHeight, kTextHeight, kTextStyle, kAlignment, kTextStyleLabel, kAlignmentLabel}, shown);
}

void CRoofFoutletDlg::ShowSlide() {
    const RoofDrainValues& v = RoofDrainSettings();
    const wchar_t* kind = v.kind == kSlopeDrain ? L"SLOPEDRAIN" : L"WATERFALLDRAIN";
    // Slide 1 has no text, and 2 to 4 follow the alignment: a slope drain with centred text shows
    // Ormak(SLOPEDRAIN3).
    const int number = !v.slopeTextShown ? 1 : v.alignment == kAlignLineEnd ? 2 : v.alignment == kAlignMiddle ? 3 : 4;
    preview_.PaintSlide(Format(L"Ormak(%s%d)", kind, number));
}

// The stored value is rounded to one decimal, so "3.14" is kept and shown as "3.1". Refused text
// leaves the value untouched.
void CRoofFoutletDlg::TakeSizeCombo(int id, CString& value) {
    const CString typed = GetText(id).Trimmed();
    if (!IsPositiveNumber(typed)) return RefuseNumber(id, value);
    value = Format(L"%.1f", Number(typed));
    CComboBox list = ComboBox(id);
    if (list.FindStringExact(value) < 0) list.AddString(value);
    list.SelectString(value);
}

void CRoofFoutletDlg::RefuseNumber(int id, const CString& previous, const CString& message) {
    MessageBox(message, L"Varnel软件");
    SetText(id, previous);
}

double CRoofFoutletDlg::GetArrowSpacing() {
    UpdateData();
    // Stored in millimetres and returned in drawing units.
    return Number(RoofDrainSettings().spacing) * DocGetUnitFactor();
}

double CRoofFoutletDlg::GetArrowLength() const {
    return Number(RoofDrainSettings().arrowLength);
}

double CRoofFoutletDlg::GetArrowSize() const {
    return Number(RoofDrainSettings().arrowSize);
}

double CRoofFoutletDlg::GetAngle() {
    UpdateData();
    return ToRadians(Number(RoofDrainSettings().angle));
}

CString CRoofFoutletDlg::GetSlopeText() {
    UpdateData();
    return RoofDrainSettings().slopeText;
}

// Reads the control itself, whose text is already in the drawing's unit, so no factor is applied
// here, unlike the spacing.
double CRoofFoutletDlg::GetSlopeHeight() const {
    return Number(GetText(kSlopeHeight));
}

int CRoofFoutletDlg::GetAlignCode() const {
    const int alignment = RoofDrainSettings().alignment;
    return alignment == kAlignBeyond   ? TDbSymbArrow::kBeyondTail
           : alignment == kAlignMiddle ? TDbSymbArrow::kCentered
                                       : TDbSymbArrow::kAtTail;
}

double CRoofFoutletDlg::GetTextHeight() const {
    return Number(RoofDrainSettings().textHeight);
}

void CRoofFoutletDlg::DoPick() {
    pickPending = false;
    RoofDrainValues& v = RoofDrainSettings();
    XPushAutoHide hidden(this);
    // Stores unfinished edits first; otherwise the UpdateData(false) at the end would replace them
    // with older values.
    UpdateData();
    if (pickMode_ == kPickSlopeHeight) {
        double height = Number(v.slopeHeight);
        if (GetLengthWithDefault(L"\n坡高", height, RSG_NOZERO | RSG_NONEG) == RTNORM) {
            // The pick works in millimetres like the setting, and %.10g writes a whole height
            // without decimals, such as "1200".
            v.slopeHeight = Format(L"%.10g", height);
            if (std::ranges::find(v.slopeHeights, v.slopeHeight) == v.slopeHeights.end()) {
                v.slopeHeights.push_back(v.slopeHeight);
                ComboBox(kSlopeHeight).AddString(ShownLengthText(v.slopeHeight));
            }
        }
    } else if (pickMode_ == kPickSpacing) {
        double spacing = Number(v.spacing);
        if (GetLengthWithDefault(L"\n箭头间距", spacing, RSG_NOZERO | RSG_NONEG) == RTNORM)
            v.spacing = Format(L"%.10g", spacing);
    } else if (pickMode_ == kPickOfTextHeight) {
        // This pick works in drawing units: at 100 units per millimetre "3.5" is offered as 350,
        // and a picked 500 is stored as "5.0".
        double height = Number(v.textHeight) * PaperUnits();
        if (GetDistWithDefault(L"\n字高", height, RSG_NOZERO | RSG_NONEG) == RTNORM) {
            v.textHeight = Format(L"%.1f", height / PaperUnits());
            if (ComboBox(kTextHeight).FindStringExact(v.textHeight) < 0) ComboBox(kTextHeight).AddString(v.textHeight);
        }
    }
    // Runs after a cancelled pick too, where it writes the unchanged values back.
    UpdateData(false);
    pickMode_ = kNoPick;
}
