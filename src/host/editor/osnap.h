// Object snaps: finding the characteristic point of the drawing that lies near a given one.
#pragma once

#include <optional>

#include "host/editor/selection_filter.h"
#include "host/geometry/point.h"

/// The bits of OSMODE; a single one also names a marker's glyph.
enum OsnapBit : int {
    kOsnapEnd = 1,
    kOsnapMid = 2,
    kOsnapCenter = 4,
    kOsnapNode = 8,
    kOsnapQuadrant = 16,
    kOsnapIntersection = 32,
    kOsnapInsertion = 64,
    kOsnapPerpendicular = 128,
    kOsnapNearest = 512,
    kOsnapSuppressed = 0x4000,  ///< running snaps are switched off
};

struct SnapPoint {
    AcGePoint3d point;  ///< in world coordinates
    int glyph = 0;      ///< the OsnapBit that found it
};

/// In a 3D view, which entities are drawn in full to find the snap: those whose box in space is seen near the pointer,
/// or, to compare with, every one.
enum class SpaceWalk { Near, Every };

/// The best point of the given modes on the objects drawn within `aperture` of `point`; "nearest" only when there is no
/// other. A perpendicular needs `base`. All in world coordinates.
std::optional<SnapPoint> FindObjectSnap(const AcGePoint3d& point, int modes, double aperture,
                                        const AcGePoint3d* base = nullptr, const SelectionFilter& filter = {},
                                        SpaceWalk walk = SpaceWalk::Near);
