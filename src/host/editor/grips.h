// Grips on the pick-first selection: the marks that show where they are, and the drag of one, which stretches or moves
// the objects that have a grip there. The entities say where their grips are and what a moved grip does to them.
#pragma once

#include <vector>

#include "host/geometry/point.h"

class AcApDocument;
struct Answer;

/// Half the side of a grip's square, in pixels.
inline constexpr double kGripPixels = 5;
/// A larger selection shows no grips.
inline constexpr size_t kMostObjectsWithGrips = 100;

struct GripMark {
    AcGePoint3d point;  ///< in world coordinates
    bool hot = false;   ///< being dragged
};

/// What the document's pick-first selection shows; nothing when it is too large.
std::vector<GripMark> ShownGrips(const AcApDocument& document);

/// A click at the command prompt. On a shown grip it drags that grip, as one command that can be undone, and is true;
/// false when there is no grip at the point.
bool EditGripAt(const Answer& click);
