// Makes rooms out of enclosed areas and the texts that stand in them, with the options of "text_dlgs.h".
#pragma once

#include <optional>

#include "host/db/entity.h"
#include "host/geometry/box_tree.h"
#include "host/geometry/poly2d.h"

// A text of any of the four kinds, in world coordinates.
struct RoomText {
    AcDbObjectId id;  // null for one inside a block, which is never erased
    CString contents;
    CString name;
    CString secondLine;
    AcDbExtents extents;
    AcGePoint3d insertion;
};

// The keys are the outlines' positions.
BoxTree IndexOutlines(const std::vector<TGGePoly2D>& outlines);

// Nothing for an entity that is no text.
std::optional<RoomText> ReadRoomText(const AcDbEntity& entity);

// Drops and erases each text that repeats an earlier one in the same place.
void EraseDuplicateTexts(std::vector<RoomText>& texts);

// The areas that the curves enclose, each widened by the niches that reach out of it.
std::vector<TGGePoly2D> EnclosedRegions(const std::vector<TGGeCurveSegment>& curves,
                                        const std::vector<TGGePoly2D>& niches);

// One room for each name in each region, in the order of the texts; answers their outlines.
// Rooms that share a region are red, and the user is warned.
std::vector<TGGePoly2D> MakeRoomsFromTexts(const std::vector<RoomText>& texts, const std::vector<TGGePoly2D>& regions);
