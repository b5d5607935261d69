#include "package/entities/blocks/block_geom_info.h"

#include <cmath>

bool TBlockGeomInfo::SetFromInsert(const AcDbBlockReference& reference) {
    rotation_ = reference.rotation;
    // The same block unplaced: its extents in the block's coordinates, as the reference shows them.
    const AcDbBlockReference unplaced({}, reference.blockTableRecord);
    const AcDbExtents box = unplaced.geomExtents();
    if (box.IsEmpty()) return false;
    const AcGeVector3d extent = box.maxPoint() - box.minPoint();
    const AcGeVector3d& scale = reference.scaleFactors;
    size_ = {extent.x * std::abs(scale.x), extent.y * std::abs(scale.y), extent.z * std::abs(scale.z)};
    const AcGePoint3d center = box.Center();
    bottomCenter_ = reference.blockTransform() * AcGePoint3d(center.x, center.y, box.minPoint().z);
    return true;
}
