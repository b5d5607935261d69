// The size of a block reference along its own axes, and the bottom centre of those extents, for editors that change
// a reference's sizes while one of its points stays put.
#pragma once

#include "host/db/block_reference.h"

class TBlockGeomInfo {
public:
    // False when the reference draws nothing.
    bool SetFromInsert(const AcDbBlockReference& reference);

    double GetSizeX() const { return size_.x; }
    double GetSizeY() const { return size_.y; }
    double GetSizeZ() const { return size_.z; }
    double GetRotation() const { return rotation_; }
    // The centre of the extents in the reference's own axes, at their lowest z, in world coordinates.
    const AcGePoint3d& GetBottomCenter() const { return bottomCenter_; }

private:
    AcGeVector3d size_;
    double rotation_ = 0;
    AcGePoint3d bottomCenter_;
};
