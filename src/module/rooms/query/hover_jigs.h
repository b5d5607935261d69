// The jigs of the area query that show the room under the pointer, or else the nearest building outline.
#pragma once

#include "module/rooms/cell_tree.h"
#include "module/rooms/new_room.h"
#include "package/services/jigs.h"

class RoomHoverJig : public TSymbEdJig {
public:
    bool update() override;
    AcDbEntity* entity() const override { return preview_.get(); }

    // A new room with its name, type, outline and holes as the settings want them, labelled at the point.
    // Null when there is neither a room nor a building.
    virtual std::unique_ptr<TDbSpace> RoomAt(const AcGePoint3d& point) const = 0;

private:
    std::unique_ptr<TDbSpace> preview_;
};

// Searches all walls of the drawing, once.
class TAskSpAreaJig : public RoomHoverJig {
public:
    TAskSpAreaJig();
    std::unique_ptr<TDbSpace> RoomAt(const AcGePoint3d& point) const override;

private:
    struct Candidate {
        const TAecSpaceCell* cell;
        TGGeRegion2D floor;
    };
    struct Building {
        TGGePoly2D plain;
        TGGePoly2D withColumns;
        TGGePoly2D center;
    };

    std::unique_ptr<TDbSpace> BuildingNear(const AcGePoint3d& point) const;

    TSearchSpaceFromWall search_;
    std::vector<Candidate> rooms_;  // outer ones before those in their islands
    std::vector<Building> buildings_;
    ColumnOutlines columns_;
};

// Takes whatever the outlines of the walls, columns and patches in a world box enclose, those in blocks included.
class TAskSpAreaJigForRef : public RoomHoverJig {
public:
    explicit TAskSpAreaJigForRef(const AcDbExtents& window);
    std::unique_ptr<TDbSpace> RoomAt(const AcGePoint3d& point) const override;

private:
    std::vector<TGGePoly2D> rooms_;  // smallest first
    std::vector<TGGePoly2D> buildings_;
};
