/*
 * Keeps a rectangle as centre, rotation, sizes and elevation in the coordinates of its normal's
 * plane, and draws it flat or as a prism. The corners are not stored but computed from those
 * fields: Draw uses them in the plane under a transform, while the public getters give them in the
 * world. A transformation goes the other way, moving world corners and reading the fields back
 * from them.
 */
#include "package/entities/roofs/space_rect.h"

#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"

void TDbRect::SetNormal(const AcGeVector3d& normal) {
    // A zero vector has no direction to normalise, so the earlier normal stays.
    if (!normal.isZeroLength()) normal_ = normal.normal();
}

AcGePoint3d TDbRect::PlaneCorner(int alongLength, int alongWidth) const {
    const AcGeVector3d x = AcGeVector3d::FromAngle(rotation_);
    const AcGeVector3d y = x.Left();
    // The arguments are signs: -1, 0 or 1 half-sizes from the centre. With length 100 and width
    // 60, (-1, 1) lies 50 back along the length and 30 to its left.
    const AcGePoint3d at = center_ + x * (alongLength * length_ / 2) + y * (alongWidth * width_ / 2);
    return at.WithZ(elevation_);
}

AcGePoint3d TDbRect::Corner(int alongLength, int alongWidth) const {
    return AcGeMatrix3d::planeToWorld(normal_) * PlaneCorner(alongLength, alongWidth);
}

void TDbRect::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    DrawScope scope(sink);
    sink.Transform(AcGeMatrix3d::planeToWorld(normal_));
    const AcGePoint3d ul = PlaneCorner(-1, 1), ur = PlaneCorner(1, 1), lr = PlaneCorner(1, -1),
                      ll = PlaneCorner(-1, -1);
    const std::vector<AcGePoint3d> corners{ul, ur, lr, ll};
    const auto drawDiagonals = [&](double z) {
        if (diagonal_ == kForward || diagonal_ == kBothDiagonals) sink.Line(ll.WithZ(z), ur.WithZ(z));
        if (diagonal_ == kBackward || diagonal_ == kBothDiagonals) sink.Line(ul.WithZ(z), lr.WithZ(z));
    };
    if (sink.IsPlan() || std::abs(thickness_) <= KyvGeLib::_DIST_SNAP) {
        if (sink.Is3D())
            sink.Face(corners);
        else
            sink.Polyline(corners, true);
        drawDiagonals(elevation_);
        return;
    }
    // A negative thickness goes down from the elevation: at 100 with -30 the prism spans 70 to 100
    // and the diagonals lie at 70, the face away from the elevation.
    const double bottom = elevation_ + std::min(thickness_, 0.0);
    sink.Prism({ToPath(corners)}, bottom, bottom + std::abs(thickness_));
    drawDiagonals(elevation_ + thickness_);
}

void TDbRect::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("center", center_);
    fields("elevation", elevation_);
    fields("rotation", rotation_);
    fields("normal", normal_);
    fields.Positive("length", length_);
    fields.Positive("width", width_);
    fields("thickness", thickness_);
    fields("diagonal", diagonal_, int{kNoDiagonal}, int{kBothDiagonals});
    fields("basePosition", basePos_, int{kCenter}, int{kPicked});
}

void TDbRect::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Left unnormalised, because its length is the scale along the normal that the thickness needs
    // at the end.
    const AcGeVector3d turned = matrix * normal_;
    const AcGeVector3d normal = turned.normal();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::planeToWorld(normal).inverse();
    // All three corners must be read before any field is assigned, since the getters compute them
    // from those fields.
    const AcGePoint3d ul = toPlane * (matrix * GetUpLeft());
    const AcGePoint3d ur = toPlane * (matrix * GetUpRight());
    const AcGePoint3d ll = toPlane * (matrix * GetLowLeft());
    normal_ = normal;
    length_ = ul.Distance2d(ur);
    width_ = ul.Distance2d(ll);
    rotation_ = (ur - ul).Angle();
    // The midpoint of a diagonal; z stays 0 because the elevation is held separately.
    center_ = AcGePoint3d((ur.x + ll.x) / 2, (ur.y + ll.y) / 2, 0);
    elevation_ = ul.z;
    thickness_ *= turned.length();
}
