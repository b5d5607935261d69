/*
 * Lays copies of a block along a path, one matrix for each copy. Placements measures the block,
 * fits a number of repeats to the path's length and sets each copy at the middle of its slot; Draw
 * only passes the matrices on. Nothing is cached, so a changed path, block or setting shows at the
 * next call.
 */
#include "package/entities/roofs/path_array.h"

#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/db/tables.h"

namespace {

// The extents of what a block draws, in its own coordinates.
AcDbExtents BlockBox(AcDbObjectId block) {
    AcDbExtents box;
    // A record that cannot be opened leaves the box empty, and Placements then returns no copies.
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    if (!record) return box;
    for (const AcDbObjectId id : record->entities())
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) box.addExt(entity->geomExtents());
    return box;
}

}  // namespace

bool TDbPolyPathArray::IsValid() const {
    return !unit_.isNull() && unitHeight_ > KyvGeLib::_DIST_SNAP && GetFollowedPath().TotalSegments() > 0;
}

std::vector<AcGeMatrix3d> TDbPolyPathArray::Placements() const {
    std::vector<AcGeMatrix3d> placements;
    if (!IsValid()) return placements;
    const AcDbExtents box = BlockBox(unit_);
    if (box.IsEmpty()) return placements;
    double length = box.maxPoint().x - box.minPoint().x;
    const double height = box.maxPoint().y - box.minPoint().y;
    if (height <= KyvGeLib::_DIST_SNAP) return placements;
    // A unit that is one stroke across the path repeats as far apart as it is high.
    if (length <= KyvGeLib::_DIST_SNAP) length = height;
    const PathWalker walker(GetFollowedPath());
    const double total = walker.Length();
    const double scale = unitHeight_ / height;
    const double repeat = length * scale;
    // Checked before the count is made, so a tiny unit on a long path gives no copies instead of a
    // huge list.
    if (total / repeat > kMostCopiesAlongAPath) return placements;
    int count = 0;
    double slot = repeat, first = 0, stretch = scale;
    if (!equalScale_) {
        // A 200 by 100 unit at width 120 has scale 1.2 and repeat 240. A path of 1000 takes 4
        // copies in slots of 250, each stretched to 1.25 along the path.
        count = std::max(1, static_cast<int>(std::round(total / repeat)));
        slot = total / count;
        stretch = slot / length;
    } else if (autoExpand_) {
        // The small addition keeps rounding from losing the last copy when the path is a whole
        // number of repeats.
        count = std::max(1, static_cast<int>(std::floor(total / repeat + 1e-9)));
        slot = total / count;
    } else {
        count = static_cast<int>(std::floor(total / repeat + 1e-9));
        // In the same example, 4 copies take 960 and leave 20 free at each end. A path shorter
        // than one repeat gets none.
        first = (total - count * repeat) / 2;
    }
    const double across = baseType_ == kBaseLeft    ? box.minPoint().y
                          : baseType_ == kBaseRight ? box.maxPoint().y
                                                    : (box.minPoint().y + box.maxPoint().y) / 2;
    const double centerX = (box.minPoint().x + box.maxPoint().x) / 2;
    placements.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double at = first + (i + 0.5) * slot;
        const AcGeVector3d along = walker.TangentAt(at);
        AcGeMatrix3d place;
        // Copies are not bent: each lies straight along the tangent at its middle. The ratio
        // shrinks it about that middle, leaving equal gaps on both sides.
        place.setCoordSystem(walker.PointAt(at), along * (stretch * ratio_), along.Left() * (flipped_ ? -scale : scale),
                             AcGeVector3d::kZAxis);
        // The shift acts first, bringing the unit's centre and its base line to the origin that
        // the frame puts on the path.
        placements.push_back(place * AcGeMatrix3d::translation({-centerX, -across, 0}));
    }
    return placements;
}

void TDbPolyPathArray::Draw(DrawSink& sink) const {
    for (const AcGeMatrix3d& placement : Placements())
        sink.Block(unit_, placement);
}

void TDbPolyPathArray::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    BindingFields(fields);
    fields("unit", unit_);
    fields("unitHeight", unitHeight_);
    fields("baseType", baseType_, int{kBaseLeft}, int{kBaseCenter});
    fields("equalScale", equalScale_);
    fields("autoExpand", autoExpand_);
    fields("ratio", ratio_);
    fields("flipped", flipped_);
}

void TDbPolyPathArray::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    FollowTransform(matrix);
    // Only the width is scaled here, as the repeats are worked out again from it and the path.
    unitHeight_ *= matrix.XAxis().length();
}
