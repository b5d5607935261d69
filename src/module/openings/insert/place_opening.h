// Turning a position on a wall into openings: single ones, rows of adjacent ones, and round holes.
#pragma once

#include "package/entities/openings/opening.h"

// Makes the opening a round hole of that diameter, its foot `sill` above the wall's base, as near to where it stands as
// fits, and marks it as round. It files nothing. False, with the opening unchanged, when the wall cannot take it.
bool CutHoleInWall(const TDbWall& wall, TDbOpening& opening, double width, double sill);

// Gives a new opening its layers and the reading direction of the current UCS. Set its sub-kind first.
void DressNewOpening(TDbOpening& opening);

// What the user is told of an opening that its wall cannot take.
inline constexpr const wchar_t* kOpeningDoesNotFit = L"\n不能插到该墙上(门窗高度或宽度方向超出墙体)!";
// CanInsertOpening, with that message when it does not fit.
bool CheckOpeningFits(const TDbWall& wall, const TDbOpening& opening);

// Whether a copy of the model at a point of the wall would fit there, as PlaceOpening checks it, without a message.
// A round hole is cut to fit instead.
bool FitsAt(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point);

// As a hole records it under kHoleTypeKey.
enum class HoleShape { Rectangular = 0, Round = 1 };
void MarkHoleShape(TDbOpening& hole, HoleShape shape);

// Files a copy of the model, which keeps its height, at a point of the wall. A hole is given the shape; the other kinds
// ignore it. Null, after a message, when the copy does not fit there.
AcDbObjectId PlaceOpening(const TDbWall& wall, const TDbOpening& model, const AcGePoint3d& point,
                          HoleShape shape = HoleShape::Rectangular);

// Where the members of a row stand, in widths from its point: on both sides by turns, or 0, 1, 2... Only the members
// that can still reach into the wall are given: a count far beyond what the wall holds costs no more than the wall.
std::vector<double> RowOffsets(int count, bool centred, const TDbWall& wall, double width);

enum class RowLayout {
    Centred,     // on the point
    Ahead,       // the first at the point, the others in the wall's direction
    IntoTheGap,  // the first at the point, the others away from the nearest opening or end of the wall
};

// Files a row of copies of the model, edge to edge. A copy that does not fit is skipped, with a message.
void InsertAdjacentOpenings(int count, const TDbOpening& model, const TDbWall& wall, const AcGePoint3d& point,
                            RowLayout layout);
