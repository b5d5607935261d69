// The drags by which the opening dialog's door, window or hole is moved along the walls under the pointer.
// The opening is made anew from g_pOpeningDlg on every move, and a successful drag lets the dialog save its settings.
#pragma once

#include "module/openings/insert/wall_spans.h"
#include "package/entities/openings/opening.h"

struct DraggedOpening {
    int status = 0;                       // RTNORM, RTNONE, RTCAN, or RTKWORD for Q; the rest holds on RTNORM only
    std::unique_ptr<TDbOpening> opening;  // in no database, standing in the wall
    AcDbObjectId wall;
    AcGePoint3d cursor;                   // in world coordinates
    std::optional<TGGeCurveSegment> gap;  // from DragAptOpeningOnWall: a piece of the wall's base line
};

enum class OpeningDrag {
    Plain,
    WithQ,
    Free,  // with the piers as dimensions to type into; a pier is rounded to the step while g_bModelNumber is on
};

// Both go on until a click hits a wall. That may be a straight one for an arc window, which the caller refuses.
DraggedOpening DragOpeningOnWall(const CString& prompt, OpeningDrag drag);
// Marks the thirds of the gap under the pointer, and offers Q.
DraggedOpening DragAptOpeningOnWall(const CString& prompt, GapBasis basis);
