#include "module/openings/edit/poly_hole_dlg.h"

#include "module/app/input.h"
#include "module/openings/insert/auto_labels.h"
#include "package/services/config.h"

namespace {

CString g_sPolyHoleLabel = kAutoLabelText;

}  // namespace

CPolyHoleDlg::CPolyHoleDlg() : ZudCAcUiDialog(IDD_POLY_HOLE) {
    OnClick(kThrough, [this] {
        UpdateData();
        ShowStyle(m_through ? HoleStyle::CutToFloor : HoleStyle::BlindCut);
    });
    OnClick(kPreview, [this] { ShowStyle(NextStyle()); });
}

void CPolyHoleDlg::OnInitDialog() {
    ComboBox(kLabel).SetItems(LabelChoices(OpeningKind::Hole, false));
    ZudCAcUiDialog::OnInitDialog();
    m_preview.SetHandCursor();
    ShowStyle(m_style);
}

void CPolyHoleDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kDepth, m_depth);
    DDX_Text(dx, kLabel, g_sPolyHoleLabel);
    DDX_Check(dx, kThrough, m_through);
    DDX_Control(dx, kPreview, m_preview);
}

HoleStyle CPolyHoleDlg::NextStyle() const {
    if (m_style == HoleStyle::Uncut) return HoleStyle::CutToFloor;
    if (m_style == HoleStyle::BlindUncut) return HoleStyle::BlindCut;
    return static_cast<HoleStyle>(static_cast<int>(m_style) + 1);
}

void CPolyHoleDlg::ShowStyle(HoleStyle style) {
    m_style = style;
    Enable(kDepth, !m_through);
    m_preview.PaintSlide(Format(L"Ormak(HoleST%d)", static_cast<int>(style) + 1));
}

void CPolyHoleDlg::SetFromHole(const TDbOpening& hole) {
    const HoleStyle blindStyle = hole.IsHigh() ? HoleStyle::BlindUncut : HoleStyle::BlindCut;
    m_through = !hole.Has(OpeningFlag::Blind);
    m_style = m_through ? hole.GetHoleStyle() : blindStyle;
    m_depth = FormatNumberByLuprec(hole.depth / DocGetUnitFactor());
    g_sPolyHoleLabel = hole.IsAutoLabelRule() ? CString(kAutoLabelText) : hole.label;
}

void CPolyHoleDlg::ApplyToHole(TDbOpening& hole) const {
    hole.label = g_sPolyHoleLabel == kAutoLabelText ? MakeUniqueAutoLabel(hole) : g_sPolyHoleLabel;
    hole.Set(OpeningFlag::Blind, !m_through);
    if (m_depth.ToDouble() >= KyvGeLib::g_distZero) hole.depth = m_depth.ToDouble() * DocGetUnitFactor();
    hole.SetHoleStyle(m_style);
}
