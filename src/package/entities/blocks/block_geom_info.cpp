#include "package/entities/blocks/block_geom_info.h"

#include <cmath>

#include "host/db/object_ptr.h"
#include "host/db/tables.h"

bool TBlockGeomInfo::SetFromInsert(const AcDbBlockReference& reference) {
    rotation_ = reference.rotation;
    // The same block unplaced, its base point on the block's own: its extents in the block's coordinates, which the
    // reference's transform places.
    const TAcDbObjectPtr<AcDbBlockTableRecord> block(reference.blockTableRecord);
    if (!block) return false;
    const AcDbBlockReference unplaced(block->origin, reference.blockTableRecord);
    const AcDbExtents box = unplaced.geomExtents();
    if (box.IsEmpty()) return false;
    const AcGeVector3d extent = box.maxPoint() - box.minPoint();
    const AcGeVector3d& scale = reference.scaleFactors;
    size_ = {extent.x * std::abs(scale.x), extent.y * std::abs(scale.y), extent.z * std::abs(scale.z)};
    const AcGePoint3d center = box.Center();
    bottomCenter_ = reference.blockTransform() * AcGePoint3d(center.x, center.y, box.minPoint().z);
    return true;
}
