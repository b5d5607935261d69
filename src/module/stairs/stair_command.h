// What the stair commands share: the stair layer kept usable while they run, and a new stair placed at the pointer
// and dragged into place.
#pragma once

#include <memory>

#include "host/db/object_id.h"

class TDbStairBase;

// Unlocks the stair layer for its lifetime when it is locked, and locks it again afterwards.
class StairLayerUnlock {
public:
    StairLayerUnlock();
    ~StairLayerUnlock();
    StairLayerUnlock(const StairLayerUnlock&) = delete;
    StairLayerUnlock& operator=(const StairLayerUnlock&) = delete;

private:
    AcDbObjectId layer_;
    bool wasLocked_ = false;
};

// Puts the stair where the pointer stands at its own elevation, along the UCS x axis, adds it and lets the user drag
// it. Answers the drag's status; the stair stays only on RTNORM, with its elevation as set before the drag.
int PlaceAndDragStair(std::unique_ptr<TDbStairBase> stair, bool layoutRotation);

// Gives a new stair the layers of its texts, arrows, handrails and rails, and the stair text style.
void AnnotateNewStair(TDbStairBase& stair);
