/*
 * Keeps a slab as a flat outline with holes in the coordinates of its own plane, and a unit normal
 * that tells how that plane lies in the world. Drawing and the world path go through planeToWorld
 * of the normal, a step that a level slab skips. The elevation is a field of its own that the
 * outline's z repeats, so setting, loading and transforming must bring the two together.
 */
#include "package/entities/rooms/slab.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

namespace {

bool IsWorldNormal(const AcGeVector3d& normal) {
    return normal == AcGeVector3d::kZAxis;
}

}  // namespace

void TDbSlab::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    DrawScope scope(sink);
    if (!IsWorldNormal(normal_)) sink.Transform(AcGeMatrix3d::planeToWorld(normal_));
    if (sink.Is3D()) {
        std::vector<Path> loops{ToPath(outline_)};
        for (const TGGePoly2D& hole : holes_)
            loops.push_back(ToPath(hole));
        // The lower end comes first whatever the sign: at elevation 0, a thickness of -100 gives
        // -100 to 0 and one of 100 gives 0 to 100.
        const double bottom = elevation_ + std::min(thickness_, 0.0);
        return sink.Prism(loops, bottom, bottom + std::abs(thickness_));
    }
    for (int edge = 0; edge < outline_.TotalSegments(); ++edge)
        if (IsVisibleAt(edge)) sink.Curve(outline_.Nth(edge));
    for (const TGGePoly2D& hole : holes_)
        sink.Outline(hole, elevation_);
}

void TDbSlab::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("elevation", elevation_);
    fields("thickness", thickness_);
    fields("hiddenEdges", hiddenEdges_);
    fields("holes", holes_);
    fields("normal", normal_);
    if (fields.IsLoading()) {
        outline_.SetElevation(elevation_);
        for (TGGePoly2D& hole : holes_)
            hole.SetElevation(elevation_);
        // A normal without length has no direction to normalise, so the slab falls back to lying
        // level.
        if (normal_.length() < KyvGeLib::g_fZero) normal_ = AcGeVector3d::kZAxis;
        normal_ = normal_.normal();
    }
}

void TDbSlab::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const AcGeVector3d turned = matrix * normal_;
    // The length of the mapped unit normal is the scale across the slab: a uniform scale of 2
    // gives (0, 0, 2), so a thickness of 120 becomes 240.
    const double stretch = turned.length();
    const AcGeVector3d normal = turned.normal();
    // Into the world, through the matrix, and into the coordinates of the new plane.
    const AcGeMatrix3d toPlane =
        AcGeMatrix3d::planeToWorld(normal).inverse() * matrix * AcGeMatrix3d::planeToWorld(normal_);
    outline_.TransformBy(toPlane);
    for (TGGePoly2D& hole : holes_)
        hole.TransformBy(toPlane);
    normal_ = normal;
    // The height along the new normal is read from a transformed vertex; an empty outline has none
    // and keeps the old elevation.
    if (!outline_.IsEmpty()) elevation_ = outline_[0].z;
    thickness_ *= stretch;
}

CString TDbSlab::GetDefaultLayer() const {
    return LAY_GROUND;
}

TGGePoly2D TDbSlab::GetPathPoly() const {
    if (IsWorldNormal(normal_)) return outline_;
    TGGePoly2D world = outline_;
    world.TransformBy(AcGeMatrix3d::planeToWorld(normal_));
    return world;
}

void TDbSlab::SetOutline(const TGGePoly2D& outline) {
    elevation_ = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(elevation_);
    // The entries are edge indices of the old outline and would hide unrelated edges of the new
    // one.
    hiddenEdges_.clear();
}

bool TDbSlab::IsVisibleAt(int edge) const {
    return std::ranges::count(hiddenEdges_, edge) == 0;
}

void TDbSlab::SetVisibilityAt(int edge, bool visible) {
    // Erased first, so that hiding an edge twice still lists it once.
    std::erase(hiddenEdges_, edge);
    if (!visible) hiddenEdges_.push_back(edge);
}

void TDbSlab::SetVisibilityAll(bool visible) {
    hiddenEdges_.clear();
    if (visible) return;
    for (int edge = 0; edge < outline_.TotalSegments(); ++edge)
        hiddenEdges_.push_back(edge);
}

void TDbSlab::AddHole(const TGGePoly2D& hole) {
    if (hole.TotalSegments() < 1) return;
    TGGePoly2D closed = hole;
    closed.SetClosed();
    closed.SetElevation(elevation_);
    holes_.push_back(closed);
}

void TDbSlab::SetNormal(const AcGeVector3d& normal) {
    if (normal.length() < KyvGeLib::g_fZero) return;
    normal_ = normal.normal();
}
