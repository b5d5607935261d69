// The room search: the cells that walls, or bare lines, enclose, and their outlines along the wall faces.
//
//     TSearchSpaceFromWall search;
//     search.InitStart(walls, columns);
//     if (const TAecSpaceCell* outer = search.SearchSpaces())
//         for (const TAecSpaceCell& cell : search.Cells())
//             if (!cell.IsOutside()) ... cell.InternalPoly2D(kNetOutline, kNetOutline) ...
//
// Walls meet where their base lines do, where one ends in the body of another, and where they end in one column.
// Bare lines meet where they do, and where they end in one column.
// Every outline is closed and clockwise, at z 0.
#pragma once

#include <array>
#include <stdexcept>

#include "host/editor/selection_set.h"
#include "package/entities/rooms/space.h"

class TDbColumn;
class TDbWall;
class WallNetwork;

// What an outline does at columns, or at wall patches.
enum OutlineMode : int {
    kBareFaces = 0,         // ignores them
    kNetOutline = 1,        // a room's goes round them, an outside cell's ignores them
    kRoundProjections = 2,  // goes round them
};

class TSearchException : public std::runtime_error {
public:
    enum Code : int { kInvalidWall = 0 };

    TSearchException(Code code, AcDbObjectId entity)
        : std::runtime_error("a wall has no length or no thickness"), code(code), entity(entity) {}

    Code code;
    AcDbObjectId entity;  // the search can be tried again without it
};

// A room, or the outside of a group of walls that hang together: a building, or an island in a room.
// It lives as long as its search.
class TAecSpaceCell : public SpaceBoundary {
public:
    TAecSpaceCell(const WallNetwork& network, int face, int island)
        : network_(&network), face_(face), island_(island) {}

    bool IsOutside() const { return island_ >= 0; }
    // The outside of walls that stand in no room.
    bool IsBuilding() const;

    // Along the wall faces, and round walls that stick out into the cell. Islands and free-standing columns are not
    // taken out. Empty when the walls leave no floor; the largest piece when they leave several.
    TGGePoly2D InternalPoly2D(OutlineMode columns, OutlineMode patches) const;
    // Along the base lines, and along the middles of the walls; both leave out walls that stick out.
    TGGePoly2D CenterPoly2D() const;
    TGGePoly2D GeomCenterPoly2D() const;

    TGGePoly2D OutlineFor(SpaceFit fit) const override;
    AcDbObjectIdArray WallIds() const override;

private:
    const WallNetwork* network_;
    int face_;
    int island_;  // which of the face's islands; -1 for the face itself
};

// A wall with the cells beside its longest stretch. They are null for a wall that stands in the open, enclosing
// nothing.
struct TSearchWall {
    AcDbObjectId id;
    const TAecSpaceCell* cell[2] = {};  // by kLeftSide and kRightSide
};

enum WallMaking : int {
    kWallsFromAxes = 0,   // only on stretches that part two cells, so not where the axes overshoot
    kWallsFromLines = 1,  // on every stretch
};

class TSearchSpaceFromWall {
public:
    TSearchSpaceFromWall();
    ~TSearchSpaceFromWall();

    // Takes the walls, and other curves as bare lines; all else is passed over. Throws TSearchException.
    void InitStart(const SelectionSet& walls, const SelectionSet& columns);
    // The same for objects that may be in no database. They are not kept.
    void InitStart(const std::vector<const TDbWall*>& walls, const std::vector<const TDbColumn*>& columns);
    // Lines that end in a column are carried on to where they meet there.
    void InitStart(const std::vector<TGGeCurveSegment>& lines, const SelectionSet& columns = {});

    // The outside of the largest building; null when nothing is enclosed.
    const TAecSpaceCell* SearchSpaces();

    // ---- After SearchSpaces.

    // All cells, that outer one included.
    const std::vector<TAecSpaceCell>& Cells() const { return cells_; }
    const std::vector<TSearchWall>& Walls() const { return walls_; }
    // The room whose base lines hold the point, or null.
    const TAecSpaceCell* RoomAt(const AcGePoint3d& point) const;

    // Makes the walls round every building exterior ones, each with the side that faces the open (SetExternalSide), and
    // all others interior ones. Walls on locked layers stay as they are.
    void UpdateWallFlags() const;

    // Has CreateWalls give the walls round a building g_nExtWidth outside and g_nIntWidth inside, and mark them as
    // exterior. All others are g_nIntWallWidth thick.
    void SetDefaultWidth() { outerWidths_ = true; }
    // Adds a wall, of the drawing's floor height, on each stretch between two meetings of the lines.
    SelectionSet CreateWalls(WallMaking making) const;

private:
    void AddLines(const std::vector<TGGeCurveSegment>& lines);
    void FindCells();
    void FindWallSides(const std::vector<std::array<int, 2>>& cellsOfEdge);

    std::unique_ptr<WallNetwork> network_;
    std::vector<TAecSpaceCell> cells_;
    std::vector<TSearchWall> walls_;
    std::vector<int> cellOfFace_;
    bool outerWidths_ = false;
};

// False for a sanitary partition, which stands in a room without dividing it.
bool BoundsRooms(const TDbWall& wall);

// The net outline of the room round a world point, among the shown walls of the current drawing: RTNORM, or RTERROR
// when the point lies in no room. The second also sees the walls inside block references.
int GenSpacePoly(const AcGePoint3d& point, TGGePoly2D& outline);
int GenSpacePolyEx(const AcGePoint3d& point, TGGePoly2D& outline);

// Not 0 while the room commands look into block references.
inline int g_nRefState = 0;
