// Tidying the places of openings within one wall: snapping small piers, and centring between two references.
#pragma once

#include "host/db/object_ptr.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/pick_sets.h"

// One wall of a pass, with its picked openings in order along it. All are open for write.
struct SOpeningRegulStruct {
    TAcDbObjectPtr<TDbWall> wall;
    std::vector<TAcDbObjectPtr<TDbOpening>> openings;
    // What the openings are centred in, as distances along the base line. At first the wall's free span.
    double spanStart = 0;
    double spanEnd = 0;
};

// Leaves out what has no wall, and what is locked or stands in a locked wall.
std::vector<SOpeningRegulStruct> GroupOpeningsByWall(const TPickEntSet& picked);

// The span runs between the nearest axes on both sides of the openings; the wall's end stands in for a missing one.
void FindAxesAroundOpenings(SOpeningRegulStruct& group);
// The span runs between these axes, in either order. False when the wall's line misses one.
bool SetSpanBetweenAxes(SOpeningRegulStruct& group, const TGGeCurveSegment& first, const TGGeCurveSegment& second);

// Makes each pier below the limit `target` wide, and takes the openings so moved out of the group. False at the first
// that does not fit, which stays where it was.
bool RegularisePiers(SOpeningRegulStruct& group, double limit, double target);

// These need at least one opening, and move all or none: false when one would leave the wall's free span or run into
// an opening that was not picked.
bool CentreOpenings(SOpeningRegulStruct& group);
bool CentreWithSpacing(SOpeningRegulStruct& group, double spacing);
bool CentreWithEdgeDistance(SOpeningRegulStruct& group, double edge);
