// Visiting the floors of the open project with the drawings that hold them: each floor drawing is read once, the
// current drawing as it is in memory and the others from their files, also when they are open in another tab. What is
// read from a file is dropped when the walk ends, so nothing can be written back to it.
#pragma once

#include <functional>

#include "host/geometry/point.h"
#include "package/floors/project.h"

class AcDbDatabase;

struct FloorVisit {
    int index = 0;  // in the floor table
    const TProjectFloor* floor = nullptr;
    CString file;  // the floor's drawing, a full path
    const AcDbDatabase* database = nullptr;
    bool current = false;  // the database is the current drawing's
    // A floor in a frame, or the whole drawing. The range is in the drawing's world coordinates.
    bool byFrame = false;
    AcGePoint3d rangeMin;
    AcGePoint3d rangeMax;
};

// Calls `visit` for each floor whose drawing could be read: the drawings in the order of GetFloorFiles, and within
// one drawing its floors in table order. A frame of the current drawing is widened by `currentFrameMargin` drawing
// units on each side in plan. True when one of the drawings was the current one.
bool VisitProjectFloors(double currentFrameMargin, const std::function<void(const FloorVisit&)>& visit);
