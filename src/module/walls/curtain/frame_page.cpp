#include "module/walls/curtain/frame_page.h"

#include <algorithm>

#include "module/app/input.h"
#include "module/walls/curtain/curtain_ids.h"
#include "module/walls/curtain/page_helpers.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace curtain_frame;

struct CGlassFrameSet::Values {
    bool hidden = false;
    int offset = 0;  // of the glass on the mullion page
    CString v = L"100";
    CString u = L"50";
    CString layer;
};

namespace {

CGlassFrameSet::Values g_mullion;
CGlassFrameSet::Values g_transom;
int g_nMullionAlignment = kBaseAtCentre;
int g_nPrevGlassOffset = 0;  // where the glass was when the transom last followed it

// Where the base line lies from the middle of a mullion of that length.
double BaseLineIn(double length) {
    if (g_nMullionAlignment == kBaseAtInsideFace) return -length / 2;
    return g_nMullionAlignment == kBaseAtOutsideFace ? length / 2 : 0;
}

}  // namespace

void CWndPreView::Paint(CDC& dc) const {
    constexpr double kLengthsInView = 3;
    constexpr double kLabelSize = 18;
    const CRect view = dc.Bounds();
    dc.FillRect(view, RGB(0, 0, 0));
    if (!(length > 0)) return;

    const CPoint centre = view.CenterPoint();
    const auto x = [&](double at) { return centre.x + (at - middle) * view.Width() / (kLengthsInView * length); };
    const double halfWidth = view.Height() / kLengthsInView / 4;
    const CRect section{x(frame - length / 2), centre.y - halfWidth, x(frame + length / 2), centre.y + halfWidth};
    dc.FillRect({x(glass - GlassThickness() / 2), view.top, x(glass + GlassThickness() / 2), view.bottom},
                RGB(0, 255, 255));
    dc.FillRect(section, RGB(170, 150, 50));

    dc.SetPen(RGB(255, 255, 255));
    dc.DrawText(L"长", {section.left, section.top - kLabelSize, section.left + kLabelSize, section.top});
    dc.DrawText(L"宽", {section.right, section.bottom - kLabelSize, section.right + kLabelSize, section.bottom});
    dc.SetPen(RGB(255, 0, 0), 1, CDC::Stroke::Dotted);
    dc.Line({x(baseLine), view.top}, {x(baseLine), view.bottom});
}

CGlassFrameSet::CGlassFrameSet(CGlassFrameSet* transomPage)
    : CPropertyPage(transomPage ? IDD_CURTAIN_MULLION : IDD_CURTAIN_TRANSOM),
      m_transomPage(transomPage),
      m_values(transomPage ? g_mullion : g_transom) {
    InitLayer(LAY_3DFRAME);
    if (m_values.layer.IsEmpty()) m_values.layer = LAY_3DFRAME;
    OnChange(kOffset, [this] { OnOffsetChanged(); });
    OnChange(kSectionLength, [this] { OnSectionLengthChanged(); });
    OnSelect(kSectionLength, [this] { OnSectionLengthChanged(); });
    OnSelect(kAlignment, [this] { OnAlignmentChanged(); });
    OnClick(kHidden, [this] { OnHiddenClicked(); });
    OnDraw(kPreview, [this](CDC& dc) { Section().Paint(dc); });
}

void CGlassFrameSet::ReadWall(const TDbCurtainWall& wall) {
    const CurtainGrid& frames = IsMullion() ? wall.columns : wall.rows;
    const double millimetre = DocGetUnitFactor();
    if (IsMullion()) g_nMullionAlignment = wall.GetColAlignment();
    m_values.hidden = frames.hidden;
    m_values.u = FormatNumberByLuprec(frames.u / millimetre);
    m_values.v = FormatNumberByLuprec(frames.v / millimetre);
    m_values.layer = PieceLayerName(frames.frameLayer);
    m_values.offset = frames.hidden ? HiddenOffset() : static_cast<int>(std::lround(frames.offset / millimetre));
    g_nPrevGlassOffset = g_mullion.offset;
}

void CGlassFrameSet::WriteWall(TDbCurtainWall& wall) const {
    CurtainGrid& frames = IsMullion() ? wall.columns : wall.rows;
    const double millimetre = DocGetUnitFactor();
    const double depth = m_values.v.ToDouble() * millimetre;
    // A wall that was converted keeps its own two widths until its mullions are changed.
    const bool sameSection = std::abs(depth - wall.GetWidth()) < 1e-9 && wall.GetColAlignment() == g_nMullionAlignment;
    frames.hidden = m_values.hidden;
    frames.u = m_values.u.ToDouble() * millimetre;
    frames.v = depth;
    frames.frameLayer = PieceLayerId(m_values.layer);
    if (!m_values.hidden) frames.offset = m_values.offset * millimetre;
    if (IsMullion() && !sameSection) wall.SetColAlignment(g_nMullionAlignment);
}

void CGlassFrameSet::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    FillLayerCombo(m_layer, m_values.layer);
    SelectOrInsert(ComboBox(kSectionLength), m_values.v);
    SelectOrInsert(ComboBox(kSectionWidth), m_values.u);
    SetCurSel(kAlignment, g_nMullionAlignment);
    m_shownLength = m_values.v.ToDouble();
    if (IsMullion())
        SetOffset(m_values.offset);
    else
        FollowGlass();
}

void CGlassFrameSet::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kLayer, m_layer);
    DDX_Check(dx, kHidden, m_values.hidden);
    DDX_Text(dx, kSectionLength, m_values.v);
    DDX_Text(dx, kOffset, m_values.offset);
    DDX_Text(dx, kSectionWidth, m_values.u);
    DDX_Text(dx, kLayer, m_values.layer);
}

int CGlassFrameSet::Length() const {
    return std::max(m_values.v.ToInt(), 0);
}

std::pair<int, int> CGlassFrameSet::OffsetRange() const {
    const int v = Length();
    if (!IsMullion()) return {g_mullion.offset - v / 2, g_mullion.offset + v / 2};
    if (g_nMullionAlignment == kBaseAtInsideFace) return {0, v};
    if (g_nMullionAlignment == kBaseAtOutsideFace) return {-v, 0};
    return {-v / 2, v / 2};
}

// The glass lies on the outer face of a hidden frame.
int CGlassFrameSet::HiddenOffset() const {
    return IsMullion() ? OffsetRange().second : OffsetRange().first;
}

CWndPreView CGlassFrameSet::Section() const {
    CWndPreView section{.length = m_shownLength};
    const double glassInFrame = (section.length - section.GlassThickness()) / 2;
    if (IsMullion()) {
        section.baseLine = BaseLineIn(section.length);
        section.glass = m_values.hidden ? glassInFrame : section.baseLine + m_values.offset;
    } else {
        section.glass = g_mullion.offset;
        section.middle = section.glass;
        section.frame = m_values.hidden ? section.glass - glassInFrame : m_values.offset;
    }
    return section;
}

// Brings all that depends on the offset up to date. A hidden frame has no choice of it.
void CGlassFrameSet::SetOffset(int offset) {
    m_values.offset = m_values.hidden ? HiddenOffset() : offset;
    const auto [lowest, highest] = OffsetRange();
    Item<CSpinButtonCtrl>(kOffsetSpin).SetRange(lowest, highest);
    Enable({kOffset, kOffsetSpin}, !m_values.hidden);
    if (GetText(kOffset).ParseInt() != m_values.offset) {
        const TPushValue setting(m_settingOffset, true);
        SetNumber(kOffset, m_values.offset);
    }
    Item(kPreview).Invalidate();
    // A transom page that has not been shown catches up when it is.
    if (IsMullion() && m_transomPage->IsWindow()) m_transomPage->FollowGlass();
}

// The glass goes to the base line, the transom to the glass.
void CGlassFrameSet::ResetOffset() {
    SetOffset(IsMullion() ? 0 : g_mullion.offset);
}

void CGlassFrameSet::FollowGlass() {
    const int shift = g_mullion.offset - std::exchange(g_nPrevGlassOffset, g_mullion.offset);
    const auto [lowest, highest] = OffsetRange();
    SetCurSel(kAlignment, g_nMullionAlignment);
    SetOffset(std::clamp(m_values.offset + shift, lowest, highest));
}

void CGlassFrameSet::OnOffsetChanged() {
    if (m_settingOffset) return;
    if (const std::optional<int> offset = GetText(kOffset).ParseInt()) SetOffset(*offset);
}

void CGlassFrameSet::OnSectionLengthChanged() {
    if (!(GetNumber(kSectionLength) > 0)) return;
    m_values.v = GetText(kSectionLength);
    m_shownLength = Length();
    ResetOffset();
}

void CGlassFrameSet::OnAlignmentChanged() {
    g_nMullionAlignment = GetCurSel(kAlignment);
    ResetOffset();
}

void CGlassFrameSet::OnHiddenClicked() {
    m_values.hidden = IsChecked(kHidden);
    SetOffset(m_values.offset);
}
