/*
 * Runs an interactive look at the model on its own copy of a view. The mouse handlers and the menu
 * commands change that copy and invalidate the picture, whose draw handler paints the model from
 * it. Dragging works from a snapshot taken when the drag began, while zooming changes the current
 * view step by step. Menu choices also set the document's display mode, which stays set when the
 * dialog closes.
 */
#include "module/views/full_view_dlg.h"

#include <cmath>

#include "host/ui/paint/projection.h"
#include "host/ui/paint/viewport_picture.h"
#include "package/services/config.h"

namespace {

constexpr double kZoomPerNotch = 0.8;

// What a view looks at: a perspective view's target, else the point of the target's level seen in the middle.
AcGePoint3d LookedAt(const View& view) {
    if (view.IsPerspective()) return view.target;
    // The target's display depth puts the middle on the plane through the target square to the
    // sight line. The last step slides it along that line to the target's z: from z 5 to 0 with
    // sight (0.6, 0, 0.8), it goes by -6.25 and x shifts by -3.75.
    const double depth = (view.WorldToDisplay() * view.target).z;
    const AcGePoint3d middle = view.DisplayToWorld() * AcGePoint3d(view.centerX, view.centerY, depth);
    const AcGeVector3d sight = view.direction.normal();
    // A level sight line never meets the target's level, and the division below would blow up.
    if (std::abs(sight.z) < KyvGeLib::g_fZero) return middle;
    return middle + sight * ((view.target.z - middle.z) / sight.z);
}

}  // namespace

CFullScreenDlg::CFullScreenDlg(const View& start, bool orbits, CWnd* parent)
    : ZudCAcUiDialog(IDD_FULL_VIEW, parent), view_(start), orbits_(orbits) {
    // The picture opens in this style whatever style the given view had.
    view_.style = VisualStyle::Wireframe2d;
    OnDraw(kPicture, [this](CDC& dc) { PaintModelView(dc, view_); });
    On(kPicture, ui::Event::MouseMove, [this](ui::EventArgs& move) { Move(move); });
    On(kPicture, ui::Event::Wheel, [this](ui::EventArgs& wheel) { Zoom(wheel); });
    On(kPicture, ui::Event::ContextMenu, [this](ui::EventArgs&) { ChooseFromMenu(); });
}

void CFullScreenDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    menu_.AppendMenu(kEndView, L"结束观察\tEsc");
    menu_.AppendSeparator();
    menu_.AppendMenu(kPlan, L"二维平面(&D)");
    menu_.AppendMenu(kWireframe, L"三维线框(&W)");
    menu_.AppendMenu(kHidden, L"消\uE5E5\uE5E5隐(&H)");
    menu_.AppendMenu(kFlat, L"平面着色(&F)");
    menu_.AppendMenu(kSmooth, L"体 着 色(&G)");
    menu_.AppendSeparator();
    menu_.AppendMenu(kFlatWithEdges, L"带边框平面着色(&T)");
    menu_.AppendMenu(kSmoothWithEdges, L"带边框体着色(&S)");
    CoverScreen();
}

AcGePoint3d CFullScreenDlg::PictureSize() const {
    const CRect area = Item(kPicture).GetClientRect();
    // At least 1 each way, since callers divide by a scale made from the height.
    return {std::max(1.0, area.Width()), std::max(1.0, area.Height()), 0};
}

void CFullScreenDlg::Repaint() {
    Item(kPicture).Invalidate();
}

// The left button turns the view, the middle one, or Shift with the left, moves it.
void CFullScreenDlg::Move(const ui::EventArgs& move) {
    const CPoint at = move.point;
    pointer_ = at;
    if (!move.dragging && !move.panning) return drag_.reset();
    if (!drag_) drag_.emplace(view_, at);
    // Offsets count from the start of the drag, so rounding does not build up over many moves.
    const auto& [start, from] = *drag_;
    const double dx = at.x - from.x, dy = at.y - from.y;
    if (move.panning) {
        // Pixels per drawing unit: 1000 pixels showing a height of 500 give 2, so dragging 100
        // right moves the centre 50 left. Screen y grows downward, hence the opposite sign for y.
        const double scale = PictureSize().y / start.height;
        view_ = start;
        view_.centerX -= dx / scale;
        view_.centerY += dy / scale;
    } else if (orbits_) {
        view_ = OrbitedView(start, dx, dy, PictureSize());
        view_.style = start.style;
    }
    Repaint();
}

// Each notch away from the user shows the picture larger about the pointer.
void CFullScreenDlg::Zoom(const ui::EventArgs& wheel) {
    // Two notches away give 0.64 of the height, one notch back 1.25.
    const double factor = std::pow(kZoomPerNotch, wheel.delta);
    const AcGePoint3d size = PictureSize();
    const double scale = size.y / view_.height;
    const double x = view_.centerX + (wheel.point.x - size.x / 2) / scale;
    const double y = view_.centerY - (wheel.point.y - size.y / 2) / scale;
    // The point under the pointer stays put: with the centre at 0, the pointer at 100 and factor
    // 0.8, the centre moves to 20, leaving 80.
    view_.centerX = x + (view_.centerX - x) * factor;
    view_.centerY = y + (view_.centerY - y) * factor;
    view_.height = LimitedViewHeight(view_.height * factor);
    Repaint();
}

void CFullScreenDlg::ChooseFromMenu() {
    switch (menu_.TrackPopupMenu()) {
        case kEndView:
            return EndDialog(IDCANCEL);
        case kPlan:
            return ShowPlanView();
        case kWireframe:
            return ApplyVisualStyle(VisualStyle::Wireframe);
        case kHidden:
            return ApplyVisualStyle(VisualStyle::Hidden);
        case kFlat:
            return ApplyVisualStyle(VisualStyle::Flat);
        case kSmooth:
            return ApplyVisualStyle(VisualStyle::Smooth);
        case kFlatWithEdges:
            return ApplyVisualStyle(VisualStyle::Shaded);
        case kSmoothWithEdges:
            return ApplyVisualStyle(VisualStyle::SmoothWithEdges);
        default:
            return;
    }
}

void CFullScreenDlg::ApplyVisualStyle(VisualStyle style) {
    orbits_ = true;
    DocSetDisplayMode(kDisplay3D);
    view_.style = style;
    Repaint();
}

void CFullScreenDlg::ShowPlanView() {
    orbits_ = false;
    DocSetDisplayMode(kDisplay2D);
    // Taken before the direction and the perspective flag change, as it depends on both.
    const AcGePoint3d target = LookedAt(view_);
    view_.style = VisualStyle::Wireframe2d;
    view_.mode &= ~kViewPerspective;
    view_.direction = AcGeVector3d::kZAxis;
    view_.twist = 0;
    view_.target = target;
    // The centre is in display coordinates, so it is worked out only once the new direction, twist
    // and target are set.
    const AcGePoint3d seen = view_.WorldToDisplay() * target;
    view_.centerX = seen.x;
    view_.centerY = seen.y;
    Repaint();
}
