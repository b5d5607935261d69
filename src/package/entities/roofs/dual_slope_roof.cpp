/*
 * Cuts a plan outline along an endless ridge line and turns each piece into a sloping slab, or
 * draws the outline with its ridge in plan view. Draw takes the pieces from Split and the plane of
 * their side from SlopePlane, lifts the corners with OntoPlane and hands them to DrawRoofSlab. The
 * chain counts on a clockwise outline, which SetPolyPath and transformBy bring about. The ridge
 * points may carry any z, as elevation_ takes its place wherever height matters.
 */
#include "package/entities/roofs/dual_slope_roof.h"

#include <algorithm>
#include <functional>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"
#include "host/geometry/curve.h"
#include "package/services/layers.h"

namespace {

// A ridge whose ends coincide in plan has no direction, so the X axis stands in and the callers
// still get a unit vector.
AcGeVector3d PlanDirection(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d d = to.WithZ(0) - from.WithZ(0);
    return d.length() > 0 ? d.normal() : AcGeVector3d::kXAxis;
}

// The half plane on one side of the endless line, as a rectangle far larger than the outline.
TGGePoly2D HalfPlane(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbExtents& box, RoofSide side) {
    const AcGeVector3d along = PlanDirection(start, end);
    const AcGeVector3d left(-along.y, along.x, 0);
    // The reach grows with the outline's diagonal and with the distance from the ridge start to
    // the box, so the rectangle still covers its whole side when the ridge lies far from the
    // outline. The added 1 keeps it above zero.
    const double reach = 4 * (box.maxPoint() - box.minPoint()).length() + 4 * start.Distance2d(box.minPoint()) + 1;
    const AcGeVector3d out = (side == RoofSide::Left ? left : -left) * reach;
    const AcGePoint3d a = start.WithZ(0) - along * reach;
    const AcGePoint3d b = start.WithZ(0) + along * reach;
    return TGGePoly2D({a, b, b + out, a + out}, true);
}

}  // namespace

void TDbDualSlopeRoof::SetPolyPath(const TGGePoly2D& outline) {
    outline_ = outline;
    outline_.SetClosed();
    // A positive path area means anticlockwise. Split picks pieces by the sign of their area and
    // DrawRoofSlab takes its corners clockwise, so the direction is settled here.
    if (outline_.PathArea() > 0) outline_.Reverse();
    outline_.SetElevation(elevation_);
}

void TDbDualSlopeRoof::SetRidge(const AcGePoint3d& start, const AcGePoint3d& end) {
    ridgeStart_ = start;
    ridgeEnd_ = end;
}

void TDbDualSlopeRoof::SetAngle(double left, double right) {
    angleLeft_ = left;
    angleRight_ = right;
}

void TDbDualSlopeRoof::SetElevation(double z) {
    elevation_ = z;
    outline_.SetElevation(z);
}

void TDbDualSlopeRoof::Split(std::vector<TGGePoly2D>& left, std::vector<TGGePoly2D>& right) const {
    left.clear();
    right.clear();
    if (outline_.Length() < 3) return;
    // The cutting rectangles lie at z 0, so a copy of the outline is brought to the same level.
    TGGePoly2D flat = outline_;
    flat.SetElevation(0);
    const AcDbExtents box = flat.GetExtend();
    for (RoofSide side : {RoofSide::Left, RoofSide::Right}) {
        auto& parts = side == RoofSide::Left ? left : right;
        // A concave outline can give several pieces on one side, and an outline wholly across the
        // line gives none. Pieces that are not clockwise and slivers with next to no area are
        // dropped.
        for (TGGePoly2D& part :
             KyvExport2::PolyBoolOper(flat, HalfPlane(ridgeStart_, ridgeEnd_, box, side), AcDb::kBoolIntersect))
            if (part.PathArea() < 0 && part.Area() > KyvGeLib::_DIST_SNAP) parts.push_back(std::move(part));
    }
}

TGGePlane TDbDualSlopeRoof::SlopePlane(RoofSide side, double below) const {
    const AcGeVector3d along = PlanDirection(ridgeStart_, ridgeEnd_);
    const AcGeVector3d left(-along.y, along.x, 0);
    const double angle = side == RoofSide::Left ? angleLeft_ : angleRight_;
    // The normal leans outward by the slope angle, so the plane falls away from the ridge: at 30
    // degrees it is 0.5 outward and 0.866 up, a drop of 0.577 for each unit of plan distance.
    const AcGeVector3d normal =
        (side == RoofSide::Left ? left : -left) * std::sin(angle) + AcGeVector3d::kZAxis * std::cos(angle);
    return TGGePlane(ridgeStart_.WithZ(elevation_ - below), normal);
}

std::vector<AcGePoint3d> OntoPlane(const TGGePoly2D& part, const TGGePlane& plane) {
    std::vector<AcGePoint3d> top;
    for (const AcGePoint3d& corner : part.Points()) {
        // The two points only mark the upright line through the corner. Without a hit the corner
        // stays as it is, so the result keeps one point for each corner.
        const std::optional<AcGePoint3d> hit = plane.IntersectLine(corner.WithZ(0), corner.WithZ(1));
        top.push_back(hit ? *hit : corner);
    }
    return top;
}

void DrawRoofSlab(DrawSink& sink, const std::vector<AcGePoint3d>& top, double thickness,
                  const std::function<bool(const AcGePoint3d&, const AcGePoint3d&)>& openSide) {
    // The corners come clockwise seen from above.
    std::vector<AcGePoint3d> bottom;
    // The thickness is measured straight down, not square to the slope, so the slabs of two sides
    // meet at the ridge in one upright face even when their angles differ.
    for (const AcGePoint3d& corner : top)
        bottom.push_back(corner - AcGeVector3d::kZAxis * thickness);
    // Reversed, the top faces up; the bottom keeps the clockwise order and so faces down.
    std::vector<AcGePoint3d> upper(top.rbegin(), top.rend());
    sink.Face(upper);
    const std::size_t n = top.size();
    // At zero thickness the sides would have no area, so they are left out.
    for (std::size_t k = 0; k < n && thickness > 0; ++k) {
        const std::size_t next = (k + 1) % n;
        if (openSide && openSide(top[k], top[next])) continue;
        sink.Face({bottom[k], top[k], top[next], bottom[next]});
    }
    sink.Face(bottom);
}

void TDbDualSlopeRoof::Draw(DrawSink& sink) const {
    if (outline_.Length() < 3) return;
    std::vector<TGGePoly2D> left, right;
    Split(left, right);
    const TGGeLine ridge(ridgeStart_.WithZ(0), ridgeEnd_.WithZ(0));
    // Both ends must lie within 0.001 of the ridge line in plan; testing one end would also catch
    // outline edges that merely start at the ridge.
    auto onRidge = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        return std::abs(ridge.SignedDistance(a.WithZ(0))) < 1e-3 && std::abs(ridge.SignedDistance(b.WithZ(0))) < 1e-3;
    };
    if (sink.Is3D()) {
        for (RoofSide side : {RoofSide::Left, RoofSide::Right}) {
            // With pieces on both sides, the upright faces along the ridge would be hidden between
            // two slabs and are skipped. When the other side is empty nothing covers them, so an
            // empty function is passed and the slab is closed all round.
            const bool alone = (side == RoofSide::Left ? right : left).empty();
            if (sideColors_) sink.SetColor(side == RoofSide::Left ? 3 : 6);
            for (const TGGePoly2D& part : side == RoofSide::Left ? left : right)
                DrawRoofSlab(sink, OntoPlane(part, SlopePlane(side)), thickness_,
                             alone ? std::function<bool(const AcGePoint3d&, const AcGePoint3d&)>() : onRidge);
        }
        return;
    }
    sink.Outline(outline_, elevation_);
    // The ridge: the sides' common edges.
    for (const TGGePoly2D& part : left)
        for (int k = 0; k < part.TotalSegments(); ++k) {
            // An edge cut by the ridge line bounds a left and a right piece alike, so walking the
            // left ones is enough and avoids drawing it twice.
            const TGGeCurveSegment edge = part.Nth(k);
            if (onRidge(edge.StartPoint(), edge.EndPoint()))
                sink.Line(edge.StartPoint().WithZ(elevation_), edge.EndPoint().WithZ(elevation_));
        }
}

void TDbDualSlopeRoof::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("ridgeStart", ridgeStart_);
    fields("ridgeEnd", ridgeEnd_);
    fields("angleLeft", angleLeft_);
    fields("angleRight", angleRight_);
    fields("equalAngle", equalAngle_);
    fields("heightLimited", heightLimited_);
    fields("roofHeight", roofHeight_);
    fields("elevation", elevation_);
    fields("thickness", thickness_);
    // This comes last, as the outline takes its z from the elevation read above.
    if (fields.IsLoading()) {
        outline_.SetClosed();
        outline_.SetElevation(elevation_);
    }
}

void TDbDualSlopeRoof::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Both ends are moved from the old elevation, so elevation_ may change only after them.
    const AcGePoint3d start = matrix * ridgeStart_.WithZ(elevation_);
    ridgeEnd_ = matrix * ridgeEnd_.WithZ(elevation_);
    ridgeStart_ = start;
    elevation_ = start.z;
    outline_.TransformBy(matrix);
    if (outline_.PathArea() > 0) {
        // A mirror: the sides change places.
        outline_.Reverse();
        // With a ridge along +x and 30 degrees on its left, a mirror in the x axis moves that
        // slope to the right of a ridge that still runs along +x, so the 30 degrees must move to
        // angleRight_.
        std::swap(angleLeft_, angleRight_);
    }
    outline_.SetElevation(elevation_);
    const double scale = matrix.ZAxis().length();
    thickness_ *= scale;
    roofHeight_ *= scale;
}

bool TDbDualSlopeRoof::IsValid() const {
    // The angles stay below a right angle because an upright plane has no single height over a
    // corner, which OntoPlane needs.
    return outline_.Length() >= 3 && outline_.Area() > KyvGeLib::_DIST_SNAP &&
           ridgeStart_.Distance2d(ridgeEnd_) > KyvGeLib::_DIST_SNAP && angleLeft_ < kHalfPi && angleRight_ < kHalfPi;
}

CString TDbDualSlopeRoof::GetDefaultLayer() const {
    return LAY_ROOF;
}

std::optional<std::pair<double, double>> GableAnglesFromHeight(const TGGePoly2D& outline, const AcGePoint3d& ridgeStart,
                                                               const AcGePoint3d& ridgeEnd, double height) {
    const TGGeLine ridge(ridgeStart.WithZ(0), ridgeEnd.WithZ(0));
    double farLeft = 0, farRight = 0;
    double nearest = std::numeric_limits<double>::max();
    for (const AcGePoint3d& corner : outline.Points()) {
        const double signedDistance = ridge.SignedDistance(corner.WithZ(0));
        const double distance = std::abs(signedDistance);
        // This comes before the skip, so a corner on the ridge line brings the nearest distance
        // down to about 0 although it counts for neither side.
        nearest = std::min(nearest, distance);
        if (distance <= 1e-6) continue;
        (signedDistance > 0 ? farLeft : farRight) = std::max(signedDistance > 0 ? farLeft : farRight, distance);
    }
    auto degrees = [](double rise, double run) { return std::atan(rise / run) * 180 / kPi; };
    // With a height of 3000 and farthest corners 4000 to the left and 3000 to the right, the
    // angles are 36.87 and 45 degrees. SetAngle takes radians, so a caller has to convert them
    // first.
    if (farLeft > 1e-6 && farRight > 1e-6) return std::pair(degrees(height, farLeft), degrees(height, farRight));
    // A lean-to: the true nearest distance, a corner on the ridge line included.
    const double farthest = std::max(farLeft, farRight);
    // An empty outline also ends here, as nearest is still the largest double. Corners from 1000
    // to 5000 off the line give a run of 4000, and a height of 3000 then makes 36.87 degrees.
    if (farthest - nearest <= 1e-6) return std::nullopt;
    const double angle = degrees(height, farthest - nearest);
    return std::pair(angle, angle);
}
