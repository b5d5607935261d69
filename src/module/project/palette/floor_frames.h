// The floor frames of the current drawing: finding them, keeping them in step with the floor table, showing and
// hiding them, and TSelectFloor, which frames the floor of the table's current row.
#pragma once

#include <optional>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

class TFloorGrid;
struct TFloorGridData;

// Where a floor lies: the point that the floors line up at, and the corners of its frame.
struct FloorPlace {
    AcGePoint3d basePoint;
    AcGePoint3d lower;
    AcGePoint3d upper;
};

// Every floor frame of the current drawing.
AcDbObjectIdArray AllFloorFrames();
// The layer of the floor frames in the current drawing, made when missing; it never plots.
AcDbObjectId FloorFrameLayer();
// The length of the cross at the alignment point of a frame with these corners.
double FloorFrameCrossLength(const AcGePoint3d& lower, const AcGePoint3d& upper);

AcDbObjectIdArray FindFloorFramesByLabel(const CString& floorNumber);
AcDbObjectIdArray FindFloorFramesAt(const FloorPlace& place);
// INSBASE and the extents of everything but the frames; none for a drawing of nothing else, and none, with a
// message, when the extents cannot be found.
std::optional<FloorPlace> WholeDrawingFloorPlace();
// A frame row's own place, else the whole drawing's.
std::optional<FloorPlace> PlaceOfRow(const TFloorGridData& row);

// Whether the row names the current drawing.
bool IsRowOfCurrentDrawing(const TFloorGridData& row);
// Erases the frames of the row's floor number in the row's own drawing, whether it is current, open behind or only
// on disk. False when that drawing could not be written. `erased` takes those of an open drawing, which U brings back.
bool EraseFloorFramesOfRow(const TFloorGridData& row, std::vector<AcDbObjectId>* erased = nullptr);

void ShowFloorFrames(TFloorGrid& grid);
void HideFloorFrames();
bool AreFloorFramesShown();
// A floor's frame as the user picks it: two corners, then the point that the floors line up at; none once a prompt
// is given up. In the current UCS.
struct PickedFloorFrame {
    AcGePoint3d corner;
    AcGePoint3d otherCorner;
    AcGePoint3d alignPoint;
};
std::optional<PickedFloorFrame> PickFloorFrame();

// Frames the floor of that row, or of a new one for an index outside the table.
void DefineFloorFrame(TFloorGrid& grid, int row, const AcGePoint3d& corner, const AcGePoint3d& otherCorner,
                      const AcGePoint3d& alignPoint);

void SelectFloorCommand();
