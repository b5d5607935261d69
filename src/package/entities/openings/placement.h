// Where an opening may go in a wall, the stretches of a wall that the insertion modes measure from, and filing.
// Points are in world coordinates. A stretch is a piece of the base line, in the wall's direction, unless said
// otherwise.
#pragma once

#include <array>

#include "package/entities/openings/opening.h"

// The centre on the base line that is nearest to the point and keeps an opening of that width within the wall, and
// clear of joints and columns where there is room. It keeps the point's z. Other openings do not count, since the
// heights are not known here. None when the wall is too short, or is straight and the kind is an arc window.
std::optional<AcGePoint3d> GetOpeningLocation(const TDbWall& wall, const AcGePoint3d& point, OpeningKind kind,
                                              double width);

// Whether a cut lies within what the joints leave of both of the wall's faces.
bool FitsBetweenJoints(const TDbWall& wall, const WallCut& cut);
// False when the opening, where it stands, reaches into a joint at the wall's ends, overruns its base or top, or
// overlaps another of the wall's openings. Openings may touch and may stand above each other; one that is in the wall
// does not hinder itself.
bool CanInsertOpening(const TDbWall& wall, const TOpeningData& opening);

// Links an opening that is in the database with the wall, both open for write, and settles it on the base line with
// the wall's direction and thickness. It checks nothing.
void InsertOpening(TDbWall& wall, TDbOpening& opening);
// Adds a new opening to the model space, on its default layer if it has none, and inserts it into the wall.
// Null, with nothing added, when the wall cannot be opened for write. It does not ask CanInsertOpening.
AcDbObjectId AddOpeningToWall(AcDbObjectId wall, std::unique_ptr<TDbOpening> opening);

// The stretch at the point between joints and columns; none when the point lies within one of them.
std::optional<TGGeCurveSegment> GetSubSegmentAt(const TDbWall& wall, const AcGePoint3d& point);
// The same as a piece of the face on the point's side, from corner to corner. Corner and band windows end it too.
std::optional<TGGeCurveSegment> GetSubSegmentOnSideAt(const TDbWall& wall, const AcGePoint3d& point);
// The pier at the point, between joints, columns and openings; none when the point lies within one of them.
std::optional<TGGeCurveSegment> GetSubSegmentByPierAt(const TDbWall& wall, const AcGePoint3d& point);
// The distances along the base line, in no order, at which axes cross it or pass just beyond its ends. With
// `radialOnly`, an arc wall counts only the straight axes through its centre.
std::vector<double> AxisCrossings(const TDbWall& wall, bool radialOnly = false);
// Between the axes on both sides of the point, those in block references included; the wall's end stands in for a
// missing one. None when the point lies beyond the wall's ends.
std::optional<TGGeCurveSegment> GetSubSegmentByAxisAt(const TDbWall& wall, const AcGePoint3d& point);

// The pier at the point cut in three by an opening of that width as near to the point as it fits: what is left before
// it, the opening, and what is left after it. None when it does not fit.
std::optional<std::array<TGGeCurveSegment, 3>> GetKey3Seg(const TDbWall& wall, const AcGePoint3d& point, double width);

// Asks the user into how many equal parts, each for openings of `totalWidth`, to divide the stretch between the axes at
// the point; `divisions` is the default. RTNORM, RTCAN, or RTERROR when there is no such stretch.
int GetIsoParameters(const TDbWall& wall, double totalWidth, const AcGePoint3d& point, TGGeCurveSegment& segment,
                     int& divisions, double& divisionLength);
