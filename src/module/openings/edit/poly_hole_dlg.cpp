/*
 * Lets the user edit the label, depth and plan style of a hole, and carries them between a
 * TDbOpening and the controls. SetFromHole fills the members, DoDataExchange moves them to and
 * from the controls, and ApplyToHole writes them back. Each change of style goes through
 * ShowStyle, which keeps the depth box and the preview slide in step.
 */
#include "module/openings/edit/poly_hole_dlg.h"

#include "module/app/input.h"
#include "module/openings/insert/auto_labels.h"
#include "package/services/config.h"

namespace {

// Shared by all instances, so the label last entered is offered again by the next dialog.
CString g_sPolyHoleLabel = kAutoLabelText;

}  // namespace

CPolyHoleDlg::CPolyHoleDlg() : ZudCAcUiDialog(IDD_POLY_HOLE) {
    OnClick(kThrough, [this] {
        // ShowStyle reads through_ to enable the depth box, so the control must be read first.
        UpdateData();
        ShowStyle(through_ ? HoleStyle::CutToFloor : HoleStyle::BlindCut);
    });
    OnClick(kPreview, [this] { ShowStyle(NextStyle()); });
}

void CPolyHoleDlg::OnInitDialog() {
    ComboBox(kLabel).SetItems(LabelChoices(OpeningKind::Hole, false));
    ShowOfferedLengths(ComboBox(kDepth));
    ZudCAcUiDialog::OnInitDialog();
    preview_.SetHandCursor();
    ShowStyle(style_);
}

void CPolyHoleDlg::DoDataExchange(CDataExchange& dx) {
    DDX_MillimetreText(dx, kDepth, depth_);
    DDX_Text(dx, kLabel, g_sPolyHoleLabel);
    DDX_Check(dx, kThrough, through_);
    DDX_Control(dx, kPreview, preview_);
}

HoleStyle CPolyHoleDlg::NextStyle() const {
    // Two styles lead back and the others step to the next enumerator, so this depends on the
    // order of HoleStyle.
    if (style_ == HoleStyle::Uncut) return HoleStyle::CutToFloor;
    if (style_ == HoleStyle::BlindUncut) return HoleStyle::BlindCut;
    return static_cast<HoleStyle>(static_cast<int>(style_) + 1);
}

void CPolyHoleDlg::ShowStyle(HoleStyle style) {
    style_ = style;
    Enable(kDepth, !through_);
    preview_.PaintSlide(Format(L"Ormak(HoleST%d)", static_cast<int>(style) + 1));
}

void CPolyHoleDlg::SetFromHole(const TDbOpening& hole) {
    const HoleStyle blindStyle = hole.IsHigh() ? HoleStyle::BlindUncut : HoleStyle::BlindCut;
    through_ = !hole.Has(OpeningFlag::Blind);
    style_ = through_ ? hole.GetHoleStyle() : blindStyle;
    depth_ = FormatNumberByLuprec(hole.depth / DocGetUnitFactor());
    g_sPolyHoleLabel = hole.IsAutoLabelRule() ? CString(kAutoLabelText) : hole.label;
}

void CPolyHoleDlg::ApplyToHole(TDbOpening& hole) const {
    hole.label = g_sPolyHoleLabel == kAutoLabelText ? MakeUniqueAutoLabel(hole) : g_sPolyHoleLabel;
    hole.Set(OpeningFlag::Blind, !through_);
    // A depth below g_distZero leaves the hole's own depth as it was.
    if (depth_.ToDouble() >= KyvGeLib::g_distZero) hole.depth = depth_.ToDouble() * DocGetUnitFactor();
    hole.SetHoleStyle(style_);
}
