/*
 * Builds a regular pyramid roof from a handful of stored sizes and derives its geometry afresh on
 * each call. EaveCorners gives the widened, lowered polygon at the foot of the slopes; Draw joins
 * it to the apex, as a slab in 3D or as lines otherwise, and GetPathPoly hands out the same
 * polygon as a path. Draw stops early unless IsValid holds.
 */
#include "package/entities/roofs/cusp_roof.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

std::vector<AcGePoint3d> TDbCuspRoof::EaveCorners() const {
    std::vector<AcGePoint3d> corners;
    if (sides_ < kFewestSides) return corners;
    const double half = kPi / sides_;
    const double apothem = radius_ * std::cos(half);
    // GetPathPoly comes here without a validity check, so a zero radius must give a flat slope
    // instead of a division by zero.
    const double slope = apothem > 0 ? height_ / apothem : 0;
    // Widening by the eaves is square to the sides, so it is added to the apothem and turned back
    // into a corner distance. With radius 10000, 6 sides, height 3000 and eaves 600, the apothem
    // is about 8660, the reach 10693 and the eaves' edge lies 208 below the elevation.
    const double reach = (apothem + eaves_) / std::cos(half);
    const double z = elevation_ - eaves_ * slope;
    // Clockwise from the first corner.
    for (int k = 0; k < sides_; ++k) {
        const double angle = rotation_ - 2 * half * k;
        corners.push_back(center_.WithZ(z) + AcGeVector3d::FromAngle(angle) * reach);
    }
    return corners;
}

void DrawPyramidSlab(DrawSink& sink, const std::vector<AcGePoint3d>& eave, const AcGePoint3d& apex, double drop) {
    const AcGeVector3d down = -AcGeVector3d::kZAxis * drop;
    const std::size_t n = eave.size();
    for (std::size_t k = 0; k < n; ++k) {
        const AcGePoint3d& a = eave[k];
        const AcGePoint3d& b = eave[(k + 1) % n];
        // Clockwise seen from above, so a, b run along the outside: the slope turns anticlockwise with b first.
        sink.Face({b, a, apex});
        sink.Face({a + down, b + down, apex + down});
        if (drop > 0) sink.Face({a + down, a, b, b + down});
    }
}

void TDbCuspRoof::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const std::vector<AcGePoint3d> eave = EaveCorners();
    if (sink.Is3D()) {
        // The underside lies square to each slope by the thickness below it.
        const double apothem = radius_ * std::cos(kPi / sides_);
        // Thickness is measured square to the slope but the slab is offset straight down, so it
        // grows by the slope's length over its run: 120 becomes about 127 for an apothem of 8660
        // and a height of 3000.
        const double drop = thickness_ * std::hypot(apothem, height_) / apothem;
        return DrawPyramidSlab(sink, eave, Apex(), drop);
    }
    sink.Polyline(eave, true);
    for (const AcGePoint3d& corner : eave)
        sink.Line(corner, Apex());
}

void TDbCuspRoof::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("center", center_);
    fields.Positive("radius", radius_);
    fields("rotation", rotation_);
    fields("height", height_);
    fields("sides", sides_, kFewestSides, kMostSides);
    fields("eaves", eaves_);
    fields("elevation", elevation_);
    fields("thickness", thickness_);
    // A count of 2 passes this clamp; IsValid then rejects it and EaveCorners returns no points.
    if (fields.IsLoading()) sides_ = std::clamp(sides_, 0, kMostSides);
}

void TDbCuspRoof::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Taken before any member changes, since radius and rotation are both read back from the moved
    // centre and corner.
    const AcGePoint3d corner = center_.WithZ(elevation_) + AcGeVector3d::FromAngle(rotation_) * radius_;
    const AcGePoint3d movedCenter = matrix * center_.WithZ(elevation_);
    const AcGePoint3d movedCorner = matrix * corner;
    const double scale = matrix.scale();
    center_ = movedCenter;
    elevation_ = movedCenter.z;
    radius_ = movedCenter.Distance2d(movedCorner);
    rotation_ = (movedCorner - movedCenter).Angle();
    height_ *= matrix.ZAxis().length();
    eaves_ *= scale;
    thickness_ *= matrix.ZAxis().length();
}

bool TDbCuspRoof::IsValid() const {
    return sides_ >= kFewestSides && sides_ <= kMostSides && radius_ > KyvGeLib::_DIST_SNAP &&
           height_ > KyvGeLib::_DIST_SNAP && eaves_ >= 0;
}

CString TDbCuspRoof::GetDefaultLayer() const {
    return LAY_ROOF;
}

TGGePoly2D TDbCuspRoof::GetPathPoly() const {
    return TGGePoly2D(EaveCorners(), true);
}
