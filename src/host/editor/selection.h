// Selecting objects of the current drawing, by asking or by geometry. Nothing depends on what is on screen.
// Results are in database order unless picked one by one. Only SelectAll reaches layers that are off or frozen.
#pragma once

#include <vector>

#include "host/base/status.h"
#include "host/editor/selection_filter.h"
#include "host/editor/selection_set.h"
#include "host/geometry/point.h"

/// Values of the system variable ERRNO after a selection or a pick returned RTERROR.
constexpr int kErrnoPickMissed = 7;
constexpr int kErrnoEmptyAnswer = 52;

struct SelectOptions {
    CString prompt;           ///< empty for the host's own
    CString removePrompt;     ///< empty for the host's own
    bool singlePass = false;  ///< return after one pick or window instead of going on until Enter
    bool pickOnly = false;    ///< a click on nothing is a miss and starts no window
    bool skipLockedLayers = false;
};

/// Asks for objects: picks, windows, and the words W, C, F, WP, CP, ALL, L, P, R, A. A pick-first selection answers at
/// once if the command takes one. RTNORM with at least one object; RTERROR with none (see ERRNO); RTCAN; or RTKWORD for
/// a keyword of acedInitGet, with what was selected until then. The highlight is gone on return.
int acedSSGet(const SelectOptions& options, const SelectionFilter& filter, SelectionSet& result);

/// Asks for one object. RTNORM, RTKWORD, RTCAN, or RTERROR for a miss or Enter (see ERRNO).
/// An object that fails the filter is not seen, so one beneath it can be picked.
int acedEntSel(const CString& prompt, PickedEntity& result, const SelectionFilter& filter = {});

struct NestedPick {
    AcDbObjectId id;                       ///< the innermost object
    AcGePoint3d point;                     ///< in the current UCS
    AcGeMatrix3d toWorld;                  ///< from the object's own coordinates
    std::vector<AcDbObjectId> containers;  ///< the block references around it, innermost first
    CString layer;  ///< the object's layer as this drawing names it: "plan|WALL" inside the reference plan
};

/// Like acedEntSel, reaching into block references.
int acedNEntSelP(const CString& prompt, NestedPick& result);

/// Half the side of the pick box, and of the object snap's aperture, in drawing units.
double PickBoxRadius();
double ApertureRadius();

// Selection by geometry. Points are in WORLD coordinates, seen from above; a window's sides follow the UCS.

/// Window takes what lies wholly inside; Crossing also what the border touches. Both test the drawn geometry.
enum class AreaMode { Window, Crossing };

SelectionSet SelectAll(const SelectionFilter& filter = {});
SelectionSet SelectInBox(AreaMode mode, const AcGePoint3d& corner, const AcGePoint3d& opposite,
                         const SelectionFilter& filter = {});
SelectionSet SelectInPolygon(AreaMode mode, const std::vector<AcGePoint3d>& polygon,
                             const SelectionFilter& filter = {});
SelectionSet SelectByFence(const std::vector<AcGePoint3d>& fence, const SelectionFilter& filter = {});

/// The object drawn nearest to the point within the radius (of equals, the one drawn on top), or a null id.
AcDbObjectId PickAt(const AcGePoint3d& point, double radius, const SelectionFilter& filter = {});

/// What acedSSGet last returned in this document, without the objects erased since.
SelectionSet PreviousSelection(const SelectionFilter& filter = {});

/// What was selected before the running command began, if it has ACRX_CMD_USEPICKSET or ACRX_CMD_REDRAW.
SelectionSet PickFirstSelection(const SelectionFilter& filter = {});

/// Replaces the pick-first selection, which is shown highlighted and outlives the command; empty clears it.
void acedSSSetFirst(const SelectionSet& selection);
