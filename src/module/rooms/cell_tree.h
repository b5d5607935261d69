// The cells of a room search, nested: a building holds rooms, a room holds islands, and those hold rooms again.
#pragma once

#include "package/topology/room_search.h"

struct TSpaceCellNode {
    const TAecSpaceCell* cell = nullptr;  // lives as long as its search
    TGGePoly2D polygon;                   // its net outline
    std::vector<TSpaceCellNode> children;

    // Of a building: the rooms at every depth, the outermost first.
    std::vector<const TSpaceCellNode*> Rooms() const;
    // Of a room: the outlines of its islands.
    std::vector<TGGePoly2D> Holes() const;
};

// One tree for each building, starting with that of `outer`. Cells without an outline are left out.
std::vector<TSpaceCellNode> NestCells(const TSearchSpaceFromWall& search, const TAecSpaceCell& outer);
