// What the commands that make rooms share: a new room with the user's options, its label's place, and column holes.
#pragma once

#include "host/geometry/box_tree.h"
#include "package/entities/rooms/space.h"
#include "package/services/pick_sets.h"

// True when every vertex of `inner`, or any, lies inside or on the outline, in plan.
bool AllVerticesInPoly(const TGGePoly2D& outline, const TGGePoly2D& inner);
bool AnyVertexInPoly(const TGGePoly2D& outline, const TGGePoly2D& inner);

// A point at z 0 inside the outline and outside the holes: its centre if that serves and there are no holes.
AcGePoint3d LabelPosition(const TGGePoly2D& outline, const std::vector<TGGePoly2D>& holes = {});

// A room without outline or code, in no database. It has the label style and the hatch layer, reads along the UCS,
// and gets the layer of its type from AddToMSpace.
std::unique_ptr<TDbSpace> NewRoom(const CString& name, AreaType type, const AcGePoint3d& textPosition);

// Gives the room the floor, mask and label options of "room_options.h", and g_strSpaceCode, which then moves on.
void TakeRoomOptions(TDbSpace& room);

// The outlines of the current drawing's columns, as they are at construction: all of them, or those that touch a box.
class ColumnOutlines {
public:
    ColumnOutlines();
    explicit ColumnOutlines(const AcDbExtents& near);

    // Makes a hole of each column that stands wholly in the room and touches none of its holes.
    void DeductFrom(TDbSpace& room) const;
    // True when a column has this very outline.
    bool HasOutline(const TGGePoly2D& outline) const;

private:
    void Add(const TPickEntSet& columns);

    std::vector<TGGePoly2D> outlines_;
    BoxTree index_;
};

// Shows an outline in red until acedRedraw.
void ShowTemporaryOutline(const TGGePoly2D& outline);
