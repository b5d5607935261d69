// Adding entities to the current drawing, and conversions between entities and plane geometry.
#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "host/db/curves.h"
#include "host/editor/selection_set.h"
#include "host/geometry/poly2d.h"

// A line, an arc or a circle, in no database.
inline std::unique_ptr<AcDbCurve> AsAcDbCurve(const TGGeCurveSegment& curve) {
    return MakeCurveEntity(curve);
}

// Adds a line, arc, circle or polyline on a layer, which is made when missing; on the current one for an empty name.
AcDbObjectId Make(const TGGeCurveSegment& curve, const CString& layer = {});
AcDbObjectId Make(const TGGePoly2D& path, const CString& layer = {});

// The path of any curve entity, in world coordinates; empty for another object.
TGGePoly2D PathOfCurve(AcDbObjectId curve);
// The lines and arcs of all members.
std::vector<TGGeCurveSegment> SegmentsOf(const SelectionSet& set);

namespace KyvExport {
// Null for a null entity. The current space is a layout's paper space while its sheet takes the input.
AcDbObjectId AddToModelSpace(std::unique_ptr<AcDbEntity> entity);
AcDbObjectId AddToCurrentSpace(std::unique_ptr<AcDbEntity> entity);

// The curves with those that overlap along one line or circle joined into one. The order is not kept.
std::vector<TGGeCurveSegment> HandleCurveDup(std::vector<TGGeCurveSegment> curves);
// Erases each line that lies wholly on another, and joins lines that overlap along one line into one when they agree
// in layer, colour, line type and weight. The set keeps the lines that are left. `stop`, asked before each line is
// read and before each pair is joined, ends the work once it answers true: what was erased or joined by then stays
// so, and the lines not yet reached are kept as they are.
void HandleCurveDup(SelectionSet& lines, const std::function<bool()>& stop = {});
}  // namespace KyvExport

// Walks items from left to right. `join(earlier, current)` may take the earlier item into the current one and answer
// true, which drops the earlier; it is asked only for items whose extents in x meet.
template <class Item, class Left, class Right, class Join>
std::vector<Item> SweepOverlapping(std::vector<Item> items, Left leftEdge, Right rightEdge, Join join) {
    std::ranges::stable_sort(items, {}, leftEdge);
    std::vector<Item> finished;
    std::vector<Item> active;
    for (Item item : items) {
        const double sweep = leftEdge(item) - KyvGeLib::_DIST_SNAP;
        std::erase_if(active, [&](Item& earlier) {
            if (rightEdge(earlier) < sweep) {
                finished.push_back(std::move(earlier));
                return true;
            }
            return join(earlier, item);
        });
        active.push_back(std::move(item));
    }
    std::ranges::move(active, std::back_inserter(finished));
    return finished;
}

namespace KyvExport2 {
// In no database; closed when the path is, and level at its first vertex.
std::unique_ptr<AcDbPolyline> PolyConvert(const TGGePoly2D& path);

// The curves cut at their meetings, at z 0. An end that stops short of a meeting or runs past it by less than the
// tolerance is carried on or cut back along its own curve: nothing moves sideways.
std::vector<TGGeCurveSegment> HandleCurveInters(const std::vector<TGGeCurveSegment>& curves, double tolerance);
}  // namespace KyvExport2
