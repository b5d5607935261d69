// The outline of one fire compartment from the walls round it: along an exterior wall on its outer face, along an
// interior wall on its centre line, so that neighbouring compartments meet without gap or overlap.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host/geometry/poly2d.h"

class TDbWall;

// One wall's share of the outline, before the pieces are chained.
struct ZonePiece {
    AcGePoint3d start;
    AcGePoint3d end;
    double bulge = 0;
};

// Asks for the walls and fills the outline, in the world. False when the user ends the selection, the walls enclose
// nothing (after a message) or no piece is left. Columns on exterior faces widen it unless `ignoreColumns` answers
// true once the walls are chosen.
bool GetFireZoneOutlineFromWalls(TGGePoly2D& outline, const std::function<bool()>& ignoreColumns);

// The piece that a wall of the loop adds.
ZonePiece ZonePieceOfWall(const TDbWall& wall);
// Chains the pieces end to end into a closed outline; corners of straight pieces are where their lines cross.
// `insideZone` tells a point that lies in a compartment already drawn, where a corner must not go.
std::optional<TGGePoly2D> ChainZonePieces(std::vector<ZonePiece> pieces, double unitFactor,
                                          const std::function<bool(const AcGePoint3d&)>& insideZone);
// Strictly inside a shown compartment of model space.
bool IsPointInAnyFireZone(const AcGePoint3d& point);
// Removes each node that lies nearer to the next than the spacing, and the last when it lies so near the first.
void RemoveCloseNodes(TGGePoly2D& outline, double spacing);
