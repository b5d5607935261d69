/*
 * Holds one kind of content at a time, a list of recorded primitives, a slide or the name of a
 * picture, and draws it again on each Draw event. The calls that show something pass through
 * clearAll first, so new content replaces the old, while mirroring, margin and eye angles stay.
 * Drags change the two angles, from which Paint takes its view direction for Model3D content.
 */
#include "package/widgets/preview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPainter>

#include "host/base/path.h"
#include "host/ui/paint/primitive_painter.h"
#include "host/ui/paint/slide.h"

namespace {

// Radians from the x axis: -135 degrees gives the eye equal negative x and y.
constexpr double kSouthWest = -0.75 * std::numbers::pi;
// About 35.3 degrees, where x, y and z of the view direction are equally large, near 0.577.
constexpr double kIsometricElevation = 0.6155;
// Just short of pi / 2, so the direction keeps a horizontal part and the azimuth still counts.
constexpr double kSteepestElevation = 1.5;
constexpr double kRadiansPerPixel = 0.01;
constexpr double kPictureMargin = 4;

std::function<std::optional<Slide>(const CString&)> g_slideFinder;

// The finder gets the reference unchanged and goes first; the extension is added only for the
// slide file read after it.
std::optional<Slide> FindSlide(const CString& reference) {
    if (reference.IsEmpty()) return std::nullopt;
    if (auto slide = g_slideFinder ? g_slideFinder(reference) : std::nullopt) return slide;
    return ReadSlide(HasExtension(reference, L".sld") ? reference : reference + L".sld");
}

}  // namespace

CGsPreviewCtrl::CGsPreviewCtrl() : azimuth_(kSouthWest), elevation_(kIsometricElevation) {}

void CGsPreviewCtrl::SetSlideFinder(std::function<std::optional<Slide>(const CString&)> finder) {
    g_slideFinder = std::move(finder);
}

void CGsPreviewCtrl::clearAll() {
    primitives_.clear();
    slide_.reset();
    picture_.clear();
    Invalidate();
}

void CGsPreviewCtrl::ShowEntity(const AcDbEntity& entity, ViewKind kind) {
    ShowDrawing([&entity](DrawSink& sink) { sink.Entity(entity); }, kind);
}

void CGsPreviewCtrl::ShowDrawing(const std::function<void(DrawSink&)>& draw, ViewKind kind) {
    clearAll();
    kind_ = kind;
    DrawSink sink({.view = kind, .obeyLayers = false},
                  [this](const Primitive& primitive) { primitives_.push_back(primitive); });
    draw(sink);
}

void CGsPreviewCtrl::ShowError() {
    PaintSlide(L"Ormak(ErrorInput)");
}

void CGsPreviewCtrl::PaintSlide(const CString& reference) {
    clearAll();
    const CString ownPictures = L"Ormak(";
    // "Ormak(ErrorInput)" becomes "slides/ErrorInput".
    if (reference.StartsWith(ownPictures))
        picture_ = "slides/" + reference.Mid(ownPictures.GetLength()).Trimmed(L")").Utf8();
    else if (std::optional<Slide> slide = FindSlide(reference))
        slide_ = std::make_shared<Slide>(std::move(*slide));
}

void CGsPreviewCtrl::SetMirrored(bool mirrored) {
    if (std::exchange(mirrored_, mirrored) != mirrored) Invalidate();
}

void CGsPreviewCtrl::OnAttach() {
    Listen(ui::Event::Draw, [this](ui::EventArgs& args) { Paint(*args.dc); });
    Listen(ui::Event::MouseMove, [this](ui::EventArgs& args) { Orbit(args); });
}

void CGsPreviewCtrl::Paint(CDC& dc) const {
    // Maps x to left + right - x: between 0 and 200, 30 lands at 170. It must precede the drawing
    // it is to turn over.
    if (mirrored_) {
        dc.Painter().translate(dc.Bounds().left + dc.Bounds().right, 0);
        dc.Painter().scale(-1, 1);
    }
    if (!picture_.empty()) dc.DrawIcon(picture_, dc.Bounds().Deflated(kPictureMargin));
    if (slide_) ::PaintSlide(dc, *slide_);
    if (primitives_.empty()) return;

    View view;
    if (kind_ == ViewKind::Model3D) {
        view.direction = GetViewDirection();
    }
    const AcGeMatrix3d toDisplay = view.WorldToDisplay();
    AcDbExtents box;
    for (const Primitive& primitive : primitives_)
        AddDisplayExtents(primitive, toDisplay, box);
    const CRect& bounds = dc.Bounds();
    const Projection projection(FittedView(view, box, bounds.Width() / bounds.Height(), margin_), bounds.Width(),
                                bounds.Height());
    PrimitivePainter painter(dc.Painter(), projection);
    for (const Primitive& primitive : primitives_)
        painter.Paint(primitive);
}

void CGsPreviewCtrl::SetViewDirection(const AcGeVector3d& towardsEye) {
    if (towardsEye.length() <= 0) return;
    // Rounding can push z slightly past 1, where asin gives NaN, hence the inner clamp. Straight
    // up, (0, 0, 2), becomes azimuth 0 and elevation 1.5, so GetViewDirection answers about (0.07,
    // 0, 1).
    const AcGeVector3d unit = towardsEye.normal();
    azimuth_ = std::atan2(unit.y, unit.x);
    elevation_ = std::clamp(std::asin(std::clamp(unit.z, -1.0, 1.0)), -kSteepestElevation, kSteepestElevation);
    Invalidate();
}

AcGeVector3d CGsPreviewCtrl::GetViewDirection() const {
    const double level = std::cos(elevation_);
    return {level * std::cos(azimuth_), level * std::sin(azimuth_), std::sin(elevation_)};
}

void CGsPreviewCtrl::Orbit(const ui::EventArgs& move) {
    // Stored on moves without a drag too, so a drag's first step starts from the last position and
    // the view doesn't jump.
    const CPoint from = std::exchange(pointer_, move.point);
    if (!move.dragging || kind_ != ViewKind::Model3D) return;
    turned_ = true;
    azimuth_ -= (move.point.x - from.x) * kRadiansPerPixel;
    elevation_ =
        std::clamp(elevation_ + (move.point.y - from.y) * kRadiansPerPixel, -kSteepestElevation, kSteepestElevation);
    Invalidate();
}
