/*
 * Turns an eye, a target, a lens and clip planes into a view, and draws the camera as a symbol
 * read from a text file. The angles are not stored: they are worked out from eye and target, and
 * setting one moves the target. ViewFrom builds the view on top of an existing one, and TakePhoto
 * reads the associated viewport's view, passes it through ViewFrom and writes it back. The setters
 * change the camera alone, so a viewport shows the change after the next TakePhoto.
 */
#include "package/entities/cameras/camera.h"

#include <cmath>
#include <memory>
#include <sstream>

#include "host/base/file.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"
#include "host/editor/view.h"
#include "package/services/data_files.h"
#include "package/services/layers.h"

namespace {

constexpr wchar_t kSymbolFile[] = L"CameraSymbol.txt";
// In millimetres, as a focal length is given.
constexpr double kLongestLens = 1e6;

// The symbol's strokes in millimetres of paper, the lens at the origin looking along X; the whole camera lies
// behind the eye, so that its own view never shows it.
using Strokes = std::vector<std::vector<AcGePoint3d>>;

// One line of the file is one stroke, its points written as "x,y" and parted by blanks; the rest
// of a line after # is skipped. "0,0 -2,1 # top" gives a stroke of two points. A single word that
// is not two numbers refuses the whole file, so that no half symbol is drawn.
std::optional<Strokes> ParseSymbol(const std::vector<CString>& lines) {
    Strokes strokes;
    for (const CString& text : lines) {
        std::string line = text.Utf8();
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        std::istringstream words(line);
        std::vector<AcGePoint3d> stroke;
        for (std::string word; words >> word;) {
            const std::vector<CString> xy = CString::FromUtf8(word).Split(L',');
            const auto x = xy.size() == 2 ? xy[0].ParseDouble() : std::nullopt;
            const auto y = xy.size() == 2 ? xy[1].ParseDouble() : std::nullopt;
            if (!x || !y) return std::nullopt;
            stroke.emplace_back(*x, *y, 0);
        }
        // One point makes no line and counts as an error, while a blank or comment line is passed
        // over.
        if (stroke.size() == 1) return std::nullopt;
        if (!stroke.empty()) strokes.push_back(std::move(stroke));
    }
    if (strokes.empty()) return std::nullopt;
    return strokes;
}

// Read once: the shipped symbol does not change while the program runs.
const Strokes* Symbol() {
    // A failed read is kept as well: a symbol file that is missing at the first call is not looked
    // for again until the program restarts.
    static const std::optional<Strokes> symbol = []() -> std::optional<Strokes> {
        const std::optional<CString> path = KyvExport::FindFile(kSymbolFile);
        const auto lines = path ? ReadTextLines(*path, kCodePageUtf8) : std::nullopt;
        return lines ? ParseSymbol(*lines) : std::nullopt;
    }();
    return symbol ? &*symbol : nullptr;
}

// The tiled viewport of the current drawing that has this number; on a layout, see FloatingViewportView.
View* ViewportView(int number) {
    // The pointer leads into the document's own layout, so writing through it changes the viewport
    // at once.
    if (!curDoc() || IsLayoutCurrent()) return nullptr;
    for (Viewport& viewport : curDoc()->layout.viewports)
        if (viewport.number == number) return &viewport.view;
    return nullptr;
}

}  // namespace

void TDbCamera::SetCamera(const AcGePoint3d& eye) {
    assertWriteEnabled();
    eye_ = eye;
}

void TDbCamera::SetTarget(const AcGePoint3d& target) {
    assertWriteEnabled();
    target_ = target;
}

void TDbCamera::SetLens(double lens) {
    // Written as a negation so that NaN is refused along with zero and negative lengths; the old
    // lens then stays.
    if (!(lens > 0)) return;
    assertWriteEnabled();
    lens_ = lens;
}

double TDbCamera::GetElevation(int which) const {
    return which == kOfCamera ? eye_.z : target_.z;
}

void TDbCamera::SetElevation(double z, int which) {
    assertWriteEnabled();
    (which == kOfCamera ? eye_ : target_).z = z;
}

double TDbCamera::GetLongitude() const {
    const AcGeVector3d sight = target_ - eye_;
    // A sight straight up or down has no direction in plan and counts as 0.
    return sight.Length2d() > 0 ? WrapAngle(std::atan2(sight.y, sight.x)) : 0;
}

double TDbCamera::GetLatitude() const {
    const AcGeVector3d sight = target_ - eye_;
    // The plan length is not negative, so the result lies between minus and plus a quarter turn.
    // Only coinciding points need a case of their own.
    return sight.isZeroLength() ? 0 : std::atan2(sight.z, sight.Length2d());
}

void TDbCamera::Aim(double azimuth, double pitch) {
    assertWriteEnabled();
    // The distance is taken before the target moves. With the eye at the origin, a distance of 10,
    // azimuth 0 and a pitch of 30 degrees, the target lands at about (8.66, 0, 5).
    const double distance = (target_ - eye_).length();
    target_ =
        eye_ + AcGeVector3d(std::cos(pitch) * std::cos(azimuth), std::cos(pitch) * std::sin(azimuth), std::sin(pitch)) *
                   distance;
}

void TDbCamera::SetLongitude(double azimuth) {
    Aim(azimuth, GetLatitude());
}

void TDbCamera::SetLatitude(double pitch) {
    // Past the vertical the sight would tip over and look the opposite way in plan, so the pitch
    // stops there.
    Aim(GetLongitude(), std::clamp(pitch, -kHalfPi, kHalfPi));
}

void TDbCamera::SetActive(bool linked) {
    assertWriteEnabled();
    linked_ = linked;
}

void TDbCamera::SetPerspective(bool perspective) {
    assertWriteEnabled();
    perspective_ = perspective;
}

void TDbCamera::SetFrontClipOn(bool on) {
    assertWriteEnabled();
    frontClip_ = on;
}

void TDbCamera::SetFrontClipAtEye(bool atEye) {
    assertWriteEnabled();
    frontClipAtEye_ = atEye;
}

void TDbCamera::SetFrontClipDist(double distance) {
    assertWriteEnabled();
    frontClipDistance_ = distance;
}

double TDbCamera::DistanceFromTarget(const AcGePoint3d& point) const {
    const AcGeVector3d towardsEye = eye_ - target_;
    // Projects the point on the line of sight. With the target at the origin and the eye at (0, 0,
    // 10), the point (3, 0, 4) gives 4 and (0, 0, -2) gives -2. Without a line of sight the answer
    // is 0.
    return towardsEye.isZeroLength() ? 0 : (point - target_).dotProduct(towardsEye.normal());
}

void TDbCamera::SetFrontClipPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    frontClip_ = true;
    // With this still on, ViewFrom would leave the plane at the eye and the picked distance would
    // not count.
    frontClipAtEye_ = false;
    frontClipDistance_ = DistanceFromTarget(point);
}

void TDbCamera::SetBackClipOn(bool on) {
    assertWriteEnabled();
    backClip_ = on;
}

void TDbCamera::SetBackClipDist(double distance) {
    assertWriteEnabled();
    backClipDistance_ = distance;
}

void TDbCamera::SetBackClipPoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    backClip_ = true;
    backClipDistance_ = DistanceFromTarget(point);
}

void TDbCamera::SetAssociateViewport(int number) {
    assertWriteEnabled();
    viewport_ = number;
}

void TDbCamera::SetLocator(bool locator) {
    assertWriteEnabled();
    locator_ = locator;
}

bool TDbCamera::SetDefaultBlock() {
    // Checked before anything changes, so a camera whose symbol cannot be read is left as it was.
    if (!Symbol()) return false;
    assertWriteEnabled();
    hasSymbol_ = true;
    return true;
}

View TDbCamera::ViewFrom(const View& base) const {
    View view = base;
    view.twist = 0;
    // The base may be a view with its own perspective and clipping; what this camera has switched
    // off must not linger from it.
    view.mode &= ~(kViewPerspective | kViewFrontClip | kViewBackClip | kViewFrontClipAway);
    if (perspective_) {
        view.LookFrom(eye_, target_, lens_);
    } else {
        view.direction = eye_ - target_;
        view.target = target_;
        // Centres a parallel view on the target. Direction, target and twist have to be set before
        // this, since the target's place on the display depends on them.
        const AcGePoint3d seen = view.WorldToDisplay() * target_;
        view.centerX = seen.x;
        view.centerY = seen.y;
    }
    if (frontClip_) {
        view.mode |= kViewFrontClip;
        // The plane stands at its own distance instead of at the eye.
        if (!frontClipAtEye_) view.mode |= kViewFrontClipAway;
        view.frontClip = frontClipDistance_;
    }
    if (backClip_) {
        view.mode |= kViewBackClip;
        view.backClip = backClipDistance_;
    }
    return view;
}

bool TDbCamera::TakePhoto(int /*walking: each step shows at once, as any other photo*/) {
    // Coinciding points give no direction to look in.
    if (eye_.isEqualTo(target_)) return false;
    if (IsLayoutCurrent()) {
        const std::optional<View> shown = FloatingViewportView(viewport_);
        // A floating viewport's view comes as a copy, so it has to be set again after the change.
        return shown && SetFloatingViewportView(viewport_, ViewFrom(*shown));
    }
    View* view = ViewportView(viewport_);
    if (!view) return false;
    *view = ViewFrom(*view);
    // The tiled view was changed in place, which by itself repaints nothing here.
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    return true;
}

CString TDbCamera::GetDefaultLayer() const {
    return LAY_VIEW.Name();
}

void TDbCamera::Draw(DrawSink& sink) const {
    const Strokes* symbol = hasSymbol_ ? Symbol() : nullptr;
    // Without a symbol nothing is drawn, not even the line to the target.
    if (!symbol) return;
    // Read from the right: the strokes are scaled from paper, turned about the lens, then moved to
    // the eye. The pitch is left out, so the symbol stays level however steeply the camera looks.
    const AcGeMatrix3d place = AcGeMatrix3d::translation(eye_ - AcGePoint3d::kOrigin) *
                               AcGeMatrix3d::rotation(GetLongitude(), AcGeVector3d::kZAxis) *
                               AcGeMatrix3d::scaling(GetPScale());
    for (const std::vector<AcGePoint3d>& stroke : *symbol) {
        std::vector<AcGePoint3d> points;
        for (const AcGePoint3d& point : stroke)
            points.push_back(place * point);
        sink.Polyline(points);
    }
    // In plan, where it looks: the camera's own view would see this line end-on.
    if (sink.IsPlan() && eye_.Distance2d(target_) > 0) {
        // The target is taken at the eye's height, which keeps the line and the circle flat.
        sink.Line(eye_, {target_.x, target_.y, eye_.z});
        sink.Circle({target_.x, target_.y, eye_.z}, GetPScale());
    }
}

void TDbCamera::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("eye", eye_);
    fields("target", target_);
    // A lens of no length, or longer than its dialog takes, comes from a damaged file: the camera would show no view,
    // and its dialog would refuse its own lens.
    fields("lens", lens_, std::nextafter(0.0, 1.0), kLongestLens);
    fields("linked", linked_);
    fields("perspective", perspective_);
    fields("frontClip", frontClip_);
    fields("frontClipAtEye", frontClipAtEye_);
    fields("frontClipDistance", frontClipDistance_);
    fields("backClip", backClip_);
    fields("backClipDistance", backClipDistance_);
    fields("viewport", viewport_);
    fields("locator", locator_);
    fields("symbol", hasSymbol_);
}

void TDbCamera::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    eye_.transformBy(matrix);
    target_.transformBy(matrix);
}

// Null comes back both for a null pointer and for an object of another type.
TDbCamera* CastToCamera(AcDbObject* object) {
    return dynamic_cast<TDbCamera*>(object);
}
