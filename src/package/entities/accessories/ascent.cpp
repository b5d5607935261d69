#include "package/entities/accessories/ascent.h"

#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

constexpr double kStripWidth = 40;
constexpr double kStripRise = 15;
constexpr double kLargestSize = 1e6;
using P = AcGePoint3d;

}  // namespace

// In the ramp's own frame the top edge runs across y at x = 0 and z = 0, and the slope falls to z = -height at
// x = length. Side 0 lies at positive y.
AcGeMatrix3d TDbAscent::Placement() const {
    return AcGeMatrix3d::translation(location_.asVector()) * AcGeMatrix3d::rotation(rotation_);
}

bool TDbAscent::IsValid() const {
    // A kilometre bounds every size and the top elevation: beyond it the strips alone would be countless and the
    // slope's points no longer exact.
    const auto sound = [](double value) { return std::isfinite(value) && std::abs(value) <= kLargestSize; };
    return sound(length_) && sound(height_) && sound(width_) && sound(ident_) && sound(location_.z) && length_ > 0 &&
           height_ > 0 && width_ > 0;
}

CString TDbAscent::GetDefaultLayer() const {
    return LAY_STAIR;
}

TGGePoly2D TDbAscent::GetPathPoly() const {
    const double half = width_ / 2;
    TGGePoly2D outline({P(0, -half), P(0, half), P(length_, half), P(length_, -half)});
    outline.TransformBy(Placement());
    return outline;
}

void TDbAscent::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const DrawScope scope(sink);
    sink.Transform(Placement());
    if (sink.Is3D()) return DrawBody(sink);
    DrawPlan(sink);
}

void TDbAscent::DrawPlan(DrawSink& sink) const {
    const double half = width_ / 2;
    const double side = std::abs(ident_);
    const std::vector<P> main{P(0, -half), P(0, half), P(length_, half), P(length_, -half)};
    sink.PickArea({ToPath(main)});
    sink.Polyline(main, true);
    for (const int which : {0, 1}) {
        if (aligned_[which] || ident_ == 0) continue;
        const double sign = which == 0 ? 1 : -1;
        const P top(0, sign * half);
        const P foot(length_, sign * half);
        if (ident_ > 0) {
            sink.Polyline({top, P(length_, sign * (half + side)), foot});
        } else {
            sink.Polyline({top, P(0, sign * (half + side)), P(length_, sign * (half + side)), foot});
            sink.Line(top, P(length_, sign * (half + side)));
        }
    }
    // The strips and the arrow head are sized in millimetres.
    const double millimetre = DwgConfig(database()).UnitFactor();
    const double spacing = kStripSpacing * millimetre;
    if (slant_)
        for (double x = spacing; x < length_ - kStripWidth * millimetre; x += spacing)
            sink.Line(P(x, -half), P(x, half));
    // The arrow points down the slope.
    const double head = std::min({length_ / 6, width_ / 6, 300 * millimetre});
    sink.Line(P(length_ * 0.15, 0), P(length_ * 0.85, 0));
    sink.Polyline({P(length_ * 0.85 - head, head / 2), P(length_ * 0.85, 0), P(length_ * 0.85 - head, -head / 2)});
}

void TDbAscent::DrawBody(DrawSink& sink) const {
    const double half = width_ / 2;
    const double foot = -height_;
    // The wedge under the main slope.
    const P a0(0, -half, foot), b0(0, half, foot), c0(length_, half, foot), d0(length_, -half, foot);
    const P a(0, -half, 0), b(0, half, 0);
    // A side slope continues the wedge: the face between them is left out, so that the ramp is one closed body.
    const auto sloped = [&](int which) { return !aligned_[which] && ident_ != 0; };
    sink.Face({a0, d0, c0, b0});
    sink.Face({a0, b0, b, a});
    sink.Face({a, b, c0, d0});
    if (!sloped(1)) sink.Face({a0, a, d0});
    if (!sloped(0)) sink.Face({b0, c0, b});
    for (const int which : {0, 1}) {
        if (!sloped(which)) continue;
        const double sign = which == 0 ? 1 : -1;
        const double out = sign * (half + std::abs(ident_));
        const P inner0(0, sign * half, foot), innerTop(0, sign * half, 0), innerFoot(length_, sign * half, foot);
        if (ident_ > 0) {
            // A wedge that runs out at the foot of the ramp.
            const P tip(length_, out, foot);
            sink.Face({inner0, innerFoot, tip});
            sink.Face({inner0, tip, innerTop});
            sink.Face({innerTop, tip, innerFoot});
        } else {
            const P outFoot(length_, out, foot), outTop(0, out, foot);
            sink.Face({inner0, innerFoot, outFoot, outTop});
            sink.Face({inner0, outTop, innerTop});
            sink.Face({innerTop, outFoot, innerFoot});
            sink.Face({innerTop, outTop, outFoot});
        }
    }
    if (!slant_) return;
    const double millimetre = DwgConfig(database()).UnitFactor();
    const double spacing = kStripSpacing * millimetre, stripWidth = kStripWidth * millimetre;
    for (double x = spacing; x < length_ - stripWidth; x += spacing) {
        const double z = -height_ * (x + stripWidth / 2) / length_;
        const std::vector<P> strip{P(x, -half), P(x, half), P(x + stripWidth, half), P(x + stripWidth, -half)};
        sink.Prism({ToPath(strip)}, z, z + kStripRise * millimetre);
    }
}

void TDbAscent::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("location", location_);
    fields("rotation", rotation_);
    fields.Positive("length", length_);
    fields.Positive("height", height_);
    fields.Positive("width", width_);
    fields("ident", ident_);
    fields("slant", slant_);
    fields("aligned", aligned_);
}

void TDbAscent::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const AcGePoint3d along = matrix * (location_ + AcGeVector3d::FromAngle(rotation_));
    location_ = matrix * location_;
    rotation_ = std::atan2(along.y - location_.y, along.x - location_.x);
    const double scale = matrix.XAxis().length();
    length_ *= scale;
    height_ *= scale;
    width_ *= scale;
    ident_ *= scale;
}
