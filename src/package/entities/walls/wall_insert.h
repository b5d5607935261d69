// The base of all that sits in walls and cuts them: openings, corner and band windows, equipment boxes.
//
// The insert names its walls and each wall lists its inserts (TDbWall::AddOpeningId). From then on the package keeps
// them together: a wall's cuts follow its inserts, and inserts follow their wall's moves, breaks and erasure.
#pragma once

#include <optional>

#include "package/entities/entity_base.h"

class TDbWall;
class TWallData;

// What an insert takes out of one wall.
struct WallCut {
    double from = 0;  // distances along the wall's base line; beyond its ends to take a corner away
    double to = 0;
    double bottom = 0;  // world heights
    double top = 0;
    bool cutsPlan = true;  // false for a high window or a hole that the plan does not cut through
    double depth = 0;      // above 0 for a recess, which goes in from `side` only
    int side = kLeftSide;
    // For a round or irregular hole: x is the distance along the base line, y the world height. Empty for a rectangle.
    TGGePoly2D elevationOutline;
};

class TDbWallInsert : public AcDbClass<TDbWallInsert, TDbEntity> {
public:
    virtual AcDbObjectIdArray HostWalls() const = 0;
    bool SitsIn(AcDbObjectId wall) const;
    AcDbObjectId FirstWall() const;  // null when it has none
    // The point by which it finds its wall after it was moved or copied on its own.
    virtual AcGePoint3d AnchorPoint() const { return geomExtents().Center(); }
    // With a null `to`, the insert forgets that wall.
    virtual void ReplaceHostWall(AcDbObjectId from, AcDbObjectId to) = 0;

    // Nothing when it takes nothing out of this wall. It may ask for the wall's values and side curves, not its plan.
    virtual std::optional<WallCut> CutIn(const TDbWall& wall) const = 0;

    // Its wall's base line, widths or elevation changed in some other way than by a rigid move (which the insert
    // follows through transformBy): settle on the wall again and take its thickness. The insert is open for write.
    virtual void FitToWall(const TDbWall& wall) = 0;

    // Forgets the walls that do not list it.
    bool dropOneSidedLinks() override;
};
