/*
 * Edits the section, offset, alignment and layer of the mullions or the transoms; one class serves
 * both pages and is the mullion page when it is given a transom page. Each page works on its own
 * file-level values in millimetres, which are converted to the drawing's unit at the controls and
 * at the wall. The mullion page owns the glass offset. Its changes go through SetOffset, which
 * refreshes the preview and lets a visible transom page follow the glass.
 */
#include "module/walls/curtain/frame_page.h"

#include <algorithm>
#include <cmath>

#include "module/app/input.h"
#include "module/walls/curtain/curtain_ids.h"
#include "module/walls/curtain/page_helpers.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace curtain_frame;

// In millimetres; the page shows and takes the drawing's unit.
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
    // For a length of 100 the base line lies at -50 for the inside face, at 50 for the outside
    // face and at 0 for the centre.
    if (g_nMullionAlignment == kBaseAtInsideFace) return -length / 2;
    return g_nMullionAlignment == kBaseAtOutsideFace ? length / 2 : 0;
}

}  // namespace

void CWndPreView::Paint(CDC& dc) const {
    constexpr double kLengthsInView = 3;
    constexpr double kLabelSize = 18;
    const CRect view = dc.Bounds();
    dc.FillRect(view, RGB(0, 0, 0));
    // A length of zero would divide by zero in the scale below, so the view just stays black.
    if (!(length > 0)) return;

    const CPoint centre = view.CenterPoint();
    // Three section lengths fill the width of the view. With a view 300 wide and a length of 100,
    // a position 50 beyond the middle lies 50 pixels right of the centre.
    const auto x = [&](double at) { return centre.x + (at - middle) * view.Width() / (kLengthsInView * length); };
    // The drawn width is a fixed share of the view and does not follow the section width: a view
    // 120 high gives 10 to each side.
    const double halfWidth = view.Height() / kLengthsInView / 4;
    const CRect section{x(frame - length / 2), centre.y - halfWidth, x(frame + length / 2), centre.y + halfWidth};
    dc.FillRect({x(glass - GlassThickness() / 2), view.top, x(glass + GlassThickness() / 2), view.bottom},
                RGB(0, 255, 255));
    // Painted after the glass, so that the frame covers it where they cross.
    dc.FillRect(section, RGB(170, 150, 50));

    dc.SetPen(RGB(255, 255, 255));
    dc.DrawText(L"长", {section.left, section.top - kLabelSize, section.left + kLabelSize, section.top});
    dc.DrawText(L"宽", {section.right, section.bottom - kLabelSize, section.right + kLabelSize, section.bottom});
    dc.SetPen(RGB(255, 0, 0), 1, CDC::Stroke::Dotted);
    dc.Line({x(baseLine), view.top}, {x(baseLine), view.bottom});
}

CGlassFrameSet::CGlassFrameSet(CGlassFrameSet* transomPage)
    : CPropertyPage(transomPage ? IDD_CURTAIN_MULLION : IDD_CURTAIN_TRANSOM),
      transomPage_(transomPage),
      values_(transomPage ? g_mullion : g_transom) {
    InitLayer(LAY_3DFRAME);
    if (values_.layer.IsEmpty()) values_.layer = LAY_3DFRAME;
    OnChange(kOffset, [this] { OnOffsetChanged(); });
    OnChange(kSectionLength, [this] { OnSectionLengthChanged(); });
    OnSelect(kSectionLength, [this] { OnSectionLengthChanged(); });
    OnSelect(kAlignment, [this] { OnAlignmentChanged(); });
    OnClick(kHidden, [this] { OnHiddenClicked(); });
    // A step is a millimetre in either unit.
    OnSpin(kOffsetSpin, [this](int delta) {
        const auto [lowest, highest] = OffsetRange();
        SetOffset(std::clamp(values_.offset + delta, lowest, highest));
    });
    OnDraw(kPreview, [this](CDC& dc) { Section().Paint(dc); });
}

void CGlassFrameSet::ReadWall(const TDbCurtainWall& wall) {
    const CurtainGrid& frames = IsMullion() ? wall.columns : wall.rows;
    const double millimetre = DocGetUnitFactor();
    // The alignment and the section length have to be set before HiddenOffset is called below, as
    // it works from both.
    if (IsMullion()) g_nMullionAlignment = wall.GetColAlignment();
    values_.hidden = frames.hidden;
    values_.u = FormatNumberByLuprec(frames.u / millimetre);
    values_.v = FormatNumberByLuprec(frames.v / millimetre);
    values_.layer = LayerNameOrOwn(frames.frameLayer);
    values_.offset = frames.hidden ? HiddenOffset() : static_cast<int>(std::lround(frames.offset / millimetre));
    // The transom counts as in step with the glass from here on, so the first FollowGlass does not
    // shift it.
    g_nPrevGlassOffset = g_mullion.offset;
}

void CGlassFrameSet::WriteWall(TDbCurtainWall& wall) const {
    CurtainGrid& frames = IsMullion() ? wall.columns : wall.rows;
    const double millimetre = DocGetUnitFactor();
    const double depth = values_.v.ToDouble() * millimetre;
    // A wall that was converted keeps its own two widths until its mullions are changed.
    const bool sameSection = std::abs(depth - wall.GetWidth()) < 1e-9 && wall.GetColAlignment() == g_nMullionAlignment;
    frames.hidden = values_.hidden;
    frames.u = values_.u.ToDouble() * millimetre;
    frames.v = depth;
    frames.frameLayer = LayerIdOrOwn(values_.layer);
    // The offset of a hidden frame is derived and not chosen, so the one stored in the wall is
    // left as it is.
    if (!values_.hidden) frames.offset = values_.offset * millimetre;
    if (IsMullion() && !sameSection) wall.SetColAlignment(g_nMullionAlignment);
}

void CGlassFrameSet::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    FillLayerCombo(layer_, values_.layer);
    ShowOfferedLengths(ComboBox(kSectionLength));
    ShowOfferedLengths(ComboBox(kSectionWidth));
    SelectOrInsert(ComboBox(kSectionLength), ShownLengthText(values_.v));
    SelectOrInsert(ComboBox(kSectionWidth), ShownLengthText(values_.u));
    SetCurSel(kAlignment, g_nMullionAlignment);
    shownLength_ = values_.v.ToDouble();
    if (IsMullion())
        SetOffset(values_.offset);
    else
        FollowGlass();
}

void CGlassFrameSet::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kLayer, layer_);
    DDX_Check(dx, kHidden, values_.hidden);
    DDX_MillimetreText(dx, kSectionLength, values_.v);
    double offset = values_.offset;
    DDX_Millimetres(dx, kOffset, offset);
    values_.offset = static_cast<int>(std::lround(offset));
    DDX_MillimetreText(dx, kSectionWidth, values_.u);
    DDX_Text(dx, kLayer, values_.layer);
}

int CGlassFrameSet::Length() const {
    // Never negative, so the lower end of OffsetRange cannot pass the upper one.
    return std::max(values_.v.ToInt(), 0);
}

std::pair<int, int> CGlassFrameSet::OffsetRange() const {
    const int v = Length();
    // The transom must reach the glass: with a length of 100 and the glass at 20 it may lie from
    // -30 to 70. For mullions of that length the glass stays within the section, from 0 to 100,
    // -100 to 0 or -50 to 50 by alignment.
    if (!IsMullion()) return {g_mullion.offset - v / 2, g_mullion.offset + v / 2};
    if (g_nMullionAlignment == kBaseAtInsideFace) return {0, v};
    if (g_nMullionAlignment == kBaseAtOutsideFace) return {-v, 0};
    return {-v / 2, v / 2};
}

// The glass lies on the outer face of a hidden frame.
int CGlassFrameSet::HiddenOffset() const {
    // With centred mullions of 100 the glass goes to 50. A hidden transom of the same length then
    // goes to 0, which puts its outer face at 50, on the glass.
    return IsMullion() ? OffsetRange().second : OffsetRange().first;
}

CWndPreView CGlassFrameSet::Section() const {
    CWndPreView section{.length = shownLength_};
    // Half the glass thickness is taken off, so that the outer faces of glass and hidden frame are
    // flush in the preview.
    const double glassInFrame = (section.length - section.GlassThickness()) / 2;
    if (IsMullion()) {
        section.baseLine = BaseLineIn(section.length);
        section.glass = values_.hidden ? glassInFrame : section.baseLine + values_.offset;
    } else {
        section.glass = g_mullion.offset;
        // The transom view is centred on the glass, and its positions count from the base line.
        // The mullion view counts from the middle of the mullion.
        section.middle = section.glass;
        section.frame = values_.hidden ? section.glass - glassInFrame : values_.offset;
    }
    return section;
}

// Brings all that depends on the offset up to date. A hidden frame has no choice of it.
void CGlassFrameSet::SetOffset(int offset) {
    values_.offset = values_.hidden ? HiddenOffset() : offset;
    const auto [lowest, highest] = OffsetRange();
    Item<CSpinButtonCtrl>(kOffsetSpin).SetRange(lowest, highest);
    Enable({kOffset, kOffsetSpin}, !values_.hidden);
    // The field is rewritten only when its text stands for another value, so that typing is not
    // disturbed. A text that is no number gives no value and is replaced.
    if (TypedOffset() != values_.offset) {
        // SetNumber sets off the change handler, and the flag keeps that from calling SetOffset
        // again.
        const TPushValue setting(settingOffset_, true);
        SetNumber(kOffset, values_.offset * DocGetUnitFactor());
    }
    Item(kPreview).Invalidate();
    // A transom page that has not been shown catches up when it is.
    if (IsMullion() && transomPage_->IsWindow()) transomPage_->FollowGlass();
}

// The glass goes to the base line, the transom to the glass.
void CGlassFrameSet::ResetOffset() {
    SetOffset(IsMullion() ? 0 : g_mullion.offset);
}

void CGlassFrameSet::FollowGlass() {
    // When the glass goes from 0 to 20, a transom at 10 goes to 30. The exchange records 20 as
    // followed, so a second call shifts nothing.
    const int shift = g_mullion.offset - std::exchange(g_nPrevGlassOffset, g_mullion.offset);
    const auto [lowest, highest] = OffsetRange();
    SetCurSel(kAlignment, g_nMullionAlignment);
    // The range has moved with the glass and may have shrunk with the section, so the shifted
    // offset is clamped to it.
    SetOffset(std::clamp(values_.offset + shift, lowest, highest));
}

void CGlassFrameSet::OnOffsetChanged() {
    if (settingOffset_) return;
    if (const std::optional<int> offset = TypedOffset()) SetOffset(*offset);
}

// Whole millimetres of the offset typed in the drawing's unit; none for a text that is no number.
std::optional<int> CGlassFrameSet::TypedOffset() const {
    if (!GetText(kOffset).ParseDouble()) return std::nullopt;
    return static_cast<int>(std::lround(TypedMillimetres(GetText(kOffset))));
}

void CGlassFrameSet::OnSectionLengthChanged() {
    // A length that is not above zero is passed over, and the last good one stays in use.
    if (!(GetNumber(kSectionLength) > 0)) return;
    values_.v = KeptLengthText(GetText(kSectionLength));
    shownLength_ = Length();
    // The offset range depends on the length, so the old offset may no longer fit.
    ResetOffset();
}

void CGlassFrameSet::OnAlignmentChanged() {
    g_nMullionAlignment = GetCurSel(kAlignment);
    // Offsets count from the base line, which now lies elsewhere in the mullion, so the old offset
    // would mean another place.
    ResetOffset();
}

void CGlassFrameSet::OnHiddenClicked() {
    values_.hidden = IsChecked(kHidden);
    // Hiding replaces the offset with the derived one. Showing the frame again keeps that value
    // and opens the field for changes.
    SetOffset(values_.offset);
}
