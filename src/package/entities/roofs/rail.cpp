/*
 * Repeats a unit block along the followed path. Placements derives the count, the width of a unit
 * and the matrices from the current path and settings on every call, and Draw hands each matrix to
 * the sink with the block. As no placements are stored, a change of path or setting needs no
 * refresh here.
 */
#include "package/entities/roofs/rail.h"

#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

bool TDbRail::IsValid() const {
    return !unit_.isNull() && unitWidth_ > KyvGeLib::_DIST_SNAP && GetFollowedPath().TotalSegments() > 0;
}

CString TDbRail::GetDefaultLayer() const {
    return LAY_RAIL;
}

std::vector<TDbRail::Placement> TDbRail::Placements() const {
    std::vector<Placement> placements;
    if (!IsValid()) return placements;
    const PathWalker walker(GetFollowedPath());
    const double room = walker.Length() - initDist_;
    // The quotient is compared as a double, before the casts to int below, which could not hold a
    // huge one.
    if (room < KyvGeLib::_DIST_SNAP || room / unitWidth_ > kMostCopiesAlongAPath) return placements;
    // The small addition saves a whole unit when division lands just under it: 2.9999999999 still
    // counts as 3.
    int count = static_cast<int>(std::floor(room / unitWidth_ + 1e-9));
    double width = unitWidth_;
    if (autoExpand_) {
        // A room of 2600 and a unit width of 1000 give 3 units of about 866.7 each; a room of 300
        // still gets one, squeezed to 300.
        count = std::max(1, static_cast<int>(std::round(room / unitWidth_)));
        width = room / count;
    }
    // Centred without expansion, the same 2600 holds 2 units and leaves 300 free at each end.
    const double spare = leftAlign_ ? 0 : (room - count * width) / 2;
    const double stretch = width / unitWidth_;
    placements.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double at = initDist_ + spare + (i + 0.5) * width;
        const AcGeVector3d along = walker.TangentAt(at);
        AcGeMatrix3d toWorld;
        // Only the axis along the path is stretched; the unit keeps its size across the path and
        // in height.
        toWorld.setCoordSystem(walker.PointAt(at), along * stretch, along.Left(), AcGeVector3d::kZAxis);
        placements.push_back({toWorld});
    }
    return placements;
}

void TDbRail::Draw(DrawSink& sink) const {
    if ((sink.IsPlan() && !has2D_) || (sink.Is3D() && !has3D_)) return;
    for (const Placement& placement : Placements())
        sink.Block(unit_, placement.toWorld);
}

void TDbRail::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    BindingFields(fields);
    fields("unit", unit_);
    fields("initDist", initDist_);
    fields("unitWidth", unitWidth_);
    fields("leftAlign", leftAlign_);
    fields("autoExpand", autoExpand_);
    fields("has2D", has2D_);
    fields("has3D", has3D_);
}

void TDbRail::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    FollowTransform(matrix);
    const double scale = matrix.XAxis().length();
    initDist_ *= scale;
    unitWidth_ *= scale;
}
