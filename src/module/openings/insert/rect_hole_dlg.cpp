/*
 * Runs the dialog for holes, which are rectangular or round, go through the wall or stop at a
 * depth, and have one of four styles. Shape, depth and the through choice live in g_hole, outside
 * the dialog object, while the style is a member that is saved with the settings. DoDataExchange
 * carries these choices to the controls, and the methods for writing, replacing and reading carry
 * them to and from openings. Depth is held as text in millimetres and is converted by the unit
 * factor whenever it meets a drawing. A round hole uses the width as its diameter.
 */
#include "module/openings/insert/rect_hole_dlg.h"

#include <algorithm>

#include "module/openings/insert/door_or_win_dlg.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/kind_dlgs.h"
#include "module/openings/insert/place_opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/data_files.h"

namespace {

constexpr int kStyleCount = 4;
constexpr int kRoundIndex = 1;

CRectHoleDlg::Choices g_hole;

// False when the wall is too thin for a blind hole of that depth, which then goes through it.
bool WriteDepth(TDbOpening& hole) {
    const TAcDbObjectPtr<TDbWall> wall(hole.wallId);
    const double depth = g_hole.depth.ToDouble() * DocGetUnitFactor();
    // A depth of 240 or 300 in a wall of 240 is too deep, so the hole loses its blind flag and
    // false is returned. A hole without a wall has no limit.
    const bool tooDeep = !g_hole.through && wall && depth >= wall->GetWidth();
    const bool blind = !g_hole.through && !tooDeep;
    hole.Set(OpeningFlag::Blind, blind);
    // A depth of practically zero is not written; the hole keeps the one it has.
    if (blind && depth >= KyvGeLib::g_distZero) hole.depth = depth;
    return !tooDeep;
}

}  // namespace

CRectHoleDlg::CRectHoleDlg(CWnd* parent) : CInsertOpeningDlg(IDD_RECT_HOLE, OpeningKind::Hole, L"RectHole", parent) {
    SetSizes({1500, kWindowWidths}, {1800, kLargeWindowHeights}, {800, kWindowSills});
    params_.push_back({kDepth, L"洞深"});

    OnClick(kThrough, [this] {
        // Brings the check box into g_hole first, because UpdateHoleControls reads the choice from
        // there.
        UpdateData();
        UpdateHoleControls();
    });
    OnClick(kPreview, [this] {
        // Steps through the styles and wraps from the last to the first.
        style_ = static_cast<HoleStyle>((static_cast<int>(style_) + 1) % kStyleCount);
        UpdateHoleControls();
    });
    OnSelect(kShape, [this] { SetRoundHole(GetCurSel(kShape) == kRoundIndex); });
    OnSelect(kDepth, [this] { OnDepthChanged(); });
    OnChange(kDepth, [this] { OnDepthChanged(); });
}

// ---- The window

void CRectHoleDlg::OnInitDialog() {
    g_bHoleDepthWarning = false;
    g_nHoleDepthWarnings = 0;
    CInsertOpeningDlg::OnInitDialog();
    preview_.SetHandCursor();
    Enable(kShape, !IsEditorUse());
    // A change of kind does not begin the running mode again.
    if (g_bSwitchingOpeningDlg && (GetModeId() == kModeFillSegment || GetModeId() == kModeArcAngle))
        LockRectShape(true);
}

void CRectHoleDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Check(dx, kThrough, g_hole.through);
    CInsertOpeningDlg::DoDataExchange(dx);
    // The depth is not read on saving, since OnDepthChanged stores it as it is typed.
    if (dx.IsSaving()) return;
    SetText(kDepth, ShownLength(g_hole.depth.ToDouble()));
    SetCurSel(kShape, g_hole.round ? kRoundIndex : 0);
    SetText(kHoleWidthCaption, g_hole.round ? L"直径" : L"洞宽");
    Enable(kHoleHeightCaption, !g_hole.round);
    if (g_hole.round) Enable(kHeight, false);
    UpdateHoleControls();
}

void CRectHoleDlg::UpdateHoleControls() {
    // Only a blind hole has a depth to enter, and while replacing its parameter must be ticked
    // too.
    Enable(kDepth, !g_hole.through && (!IsReplaceMode() || Applies(kDepth)));
    const int number = static_cast<int>(style_) + 1;
    preview_.PaintSlide(Format(L"Ormak(%s%d)", g_hole.through ? L"HoleST" : L"HoleSU", number));
}

void CRectHoleDlg::OnDepthChanged() {
    const CString text = GetText(kDepth);
    // Whole millimetres, or metres with a point.
    const bool metres = DocGetUnitFactor() != 1;
    const auto isOfNumber = [&](wchar_t c) { return (c >= L'0' && c <= L'9') || (metres && c == L'.'); };
    const bool number = !text.IsEmpty() && std::ranges::all_of(text, isOfNumber) && std::ranges::count(text, L'.') <= 1;
    if (number && text.ToDouble() > 0) {
        // Stored in millimetres: 0.12 typed in a drawing in metres becomes 120.
        g_hole.depth = Format(L"%.10g", TypedMillimetres(text));
        return;
    }
    // In metres a depth is typed through "0.".
    if (number && metres) return;
    // Reached by text that is no number, and by zero in millimetres. The last accepted depth is
    // shown again. Zero in metres has returned above and leaves the stored depth alone.
    SetText(kDepth, ShownLength(g_hole.depth.ToDouble()));
    AfxMessageBox(L"请输入＞0的数值！");
}

// ---- The shape

bool CRectHoleDlg::IsRectHole() const {
    return !g_hole.round;
}

void CRectHoleDlg::SetRoundHole(bool round) {
    // The controls are read before the shape changes and written after it, so what the user has
    // typed survives the new captions.
    UpdateData();
    g_hole.round = round;
    MarkLabelStale();
    RefillParamList();
    UpdateData(false);
}

void CRectHoleDlg::LockRectShape(bool lock) {
    // A round hole is made rectangular before the control is disabled, as the user could not
    // change it afterwards.
    if (lock && g_hole.round) SetRoundHole(false);
    Enable(kShape, !lock);
}

// ---- The parameters to replace: a round hole has a diameter and no height

bool CRectHoleDlg::IsListed(const XOpeningParam& param) const {
    return IsRectHole() || param.controlId != kHeight;
}

void CRectHoleDlg::RefillParamList() {
    auto list = Item<CCheckListBox>(kParamList);
    list.ResetContent();
    for (const XOpeningParam& param : params_) {
        const bool diameter = g_hole.round && param.controlId == kWidth;
        // Height has no line for a round hole, so a line's number is not always its parameter's
        // index. StoreParamCheck skips by the same test to keep ticks with their parameters.
        if (IsListed(param)) list.SetCheck(list.AddString(diameter ? CString(L"直径") : param.heading), param.checked);
    }
}

void CRectHoleDlg::StoreParamCheck() {
    const auto list = Item<CCheckListBox>(kParamList);
    int line = 0;
    for (XOpeningParam& param : params_)
        if (IsListed(param)) param.checked = list.GetCheck(line++);
}

// ---- Writing and reading holes

void CRectHoleDlg::WriteKindValues(TDbOpening& hole) {
    CheckAgainstWall(hole);
    if (g_hole.round) hole.SetHeight(hole.GetWidth());
}

void CRectHoleDlg::CheckAgainstWall(TDbOpening& hole) {
    // Only a flag is set here; the message is left to others.
    if (!WriteDepth(hole)) g_bHoleDepthWarning = true;
    hole.SetHoleStyle(style_);
}

bool CRectHoleDlg::ReplaceKindValues(TDbOpening& hole) {
    if (hole.GetKind() != OpeningKind::Hole) return true;  // a combined opening in the editor: sizes and label only
    // WriteDepth comes before the test for the editor, so the depth is written there as well and
    // just not counted.
    if (Applies(kDepth) && !WriteDepth(hole) && !IsEditorUse()) ++g_nHoleDepthWarnings;
    hole.SetHoleStyle(style_);
    if (g_hole.round) {
        const TAcDbObjectPtr<TDbWall> wall(hole.wallId);
        hole.Set(OpeningFlag::Irregular, false);
        // Without a wall nothing can be cut, and the replacement is reported as failed.
        return wall && CutHoleInWall(*wall, hole, hole.GetWidth(), hole.GetSill());
    }
    // Has to be asked before MarkHoleShape below changes the mark.
    if (IsHoleTypeMarked(hole)) hole.style3d = {};  // the circle
    MarkHoleShape(hole, HoleShape::Rectangular);
    return true;
}

void CRectHoleDlg::ReadKindValues(const TDbOpening& hole) {
    g_hole.through = !hole.Has(OpeningFlag::Blind);
    // A through hole leaves the remembered depth alone. The unit is that of the hole's own
    // drawing.
    if (!g_hole.through) g_hole.depth = Format(L"%.0f", hole.depth / DwgConfig(hole.database()).UnitFactor());
    style_ = hole.GetHoleStyle();
    // A disabled shape control means the shape is locked, so reading a round hole must not change
    // it.
    const bool shapeLocked = IsWindow() && !Item(kShape).IsWindowEnabled();
    if (!shapeLocked) g_hole.round = IsHoleTypeMarked(hole);
    if (IsWindow()) RefillParamList();
}

// ---- Remembered values

void CRectHoleDlg::SaveDefaults() {
    insertionChoices_ = g_hole;
}

void CRectHoleDlg::RestoreDefaults() {
    // The stored choices are emptied as they are taken, so a second call without a save between
    // keeps g_hole as it is.
    g_hole = std::exchange(insertionChoices_, std::nullopt).value_or(g_hole);
}

void CRectHoleDlg::LoadKindSettings(const TRegProperty& settings) {
    // A stored number outside the styles is ignored and the present style stays.
    int style = 0;
    if (settings.GetValue(L"HoleStyle", style) && style >= 0 && style < kStyleCount)
        style_ = static_cast<HoleStyle>(style);
}

void CRectHoleDlg::SaveKindSettings(const TRegProperty& settings) {
    settings.SetValue(L"HoleStyle", static_cast<int>(style_));
}
