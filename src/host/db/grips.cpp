// The grips of the plain curves and of the text.
#include <algorithm>

#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/db/text.h"
#include "host/geometry/arc_through.h"

namespace {

bool Has(const std::vector<int>& indices, int index) {
    return std::ranges::find(indices, index) != indices.end();
}

bool IsLevel(const AcGeVector3d& normal) {
    return normal == AcGeVector3d::kZAxis;
}

}  // namespace

// ---- Line: the ends stretch it, the middle moves it.

namespace {
// The values are positions in the list that getGripPoints returns, so both must keep the same
// order.
enum LineGrip { kLineStart, kLineMiddle, kLineEnd };
}

std::vector<AcGePoint3d> AcDbLine::getGripPoints() const {
    return {start, start.MidPoint(end), end};
}

// With the middle grip or both ends given, the whole line moves through the base class. Otherwise
// at most one end is stretched, and a move that would bring the ends together is rejected before
// the line is touched.
bool AcDbLine::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) {
    if (Has(indices, kLineMiddle) || (Has(indices, kLineStart) && Has(indices, kLineEnd)))
        return AcDbEntity::moveGripPointsAt(indices, offset);
    const AcGePoint3d movedStart = Has(indices, kLineStart) ? start + offset : start;
    const AcGePoint3d movedEnd = Has(indices, kLineEnd) ? end + offset : end;
    if (movedStart.isEqualTo(movedEnd)) return false;
    assertWriteEnabled();
    start = movedStart;
    end = movedEnd;
    return true;
}

// ---- Arc.

namespace {

enum ArcGrip { kArcStart, kArcMiddle, kArcEnd, kArcCenter };

// In the world: the arc runs anticlockwise about its normal.
AcGePoint3d OnArc(const AcDbArc& arc, double angle) {
    // The angle is measured in the arc's plane. The centre is added as it stands, so only the
    // direction is turned by the matrix.
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(arc.normal);
    return arc.center + plane * AcGeVector3d::FromAngle(angle) * arc.radius;
}

// Above zero and at most a full turn. From 270 to 90 degrees fmod gives -180, which becomes 180;
// equal angles give 360.
double SweepOf(const AcDbArc& arc) {
    double sweep = std::fmod(arc.endAngle - arc.startAngle, kTwoPi);
    return sweep <= 0 ? sweep + kTwoPi : sweep;
}

}  // namespace

std::vector<AcGePoint3d> AcDbArc::getGripPoints() const {
    // Half the sweep is added to the start, because the mean of the angles can lie off the arc:
    // from 270 to 90 degrees the middle is at 360, not at 180.
    return {OnArc(*this, startAngle), OnArc(*this, startAngle + SweepOf(*this) / 2), OnArc(*this, endAngle), center};
}

bool AcDbArc::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) {
    const bool moved = Has(indices, kArcCenter) || std::ranges::all_of(std::vector{kArcStart, kArcMiddle, kArcEnd},
                                                                       [&](int grip) { return Has(indices, grip); });
    if (moved) return AcDbEntity::moveGripPointsAt(indices, offset);
    // The centre and angles from ArcThrough are stored without being turned by the normal, so a
    // tilted arc is not reshaped.
    if (!IsLevel(normal)) return false;
    std::vector<AcGePoint3d> grips = getGripPoints();
    for (const int index : indices)
        if (index >= 0 && index < kArcCenter) grips[index] += offset;
    const auto reshaped = ArcThrough(grips[kArcStart], grips[kArcMiddle], grips[kArcEnd]);
    // When the moved grips give no arc, the object has not been changed yet.
    if (!reshaped || !reshaped->IsArc()) return false;
    assertWriteEnabled();
    center = reshaped->GetCenterPt();
    // The elevation follows the start grip alone; raising the middle or the end does not lift the
    // arc.
    center.z = grips[kArcStart].z;
    radius = reshaped->GetRadius();
    startAngle = reshaped->StartAngle();
    endAngle = reshaped->EndAngle();
    return true;
}

// ---- Polylines: each vertex on its own.

std::vector<AcGePoint3d> AcDbFlatPolyline::getGripPoints() const {
    std::vector<AcGePoint3d> grips;
    for (const PathVertex& vertex : path())
        grips.push_back(vertex.point);
    return grips;
}

// Works on a copy, so an index out of range or a segment that gets too short leaves the polyline
// as it was. The offset is turned into the plane's axes, and its part along the normal is dropped.
bool AcDbFlatPolyline::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) {
    const AcGeVector3d inPlane = AcGeMatrix3d::worldToPlane(normal) * offset;
    std::vector<PolylineVertex> moved = vertices;
    for (const int index : indices) {
        if (index < 0 || index >= std::ssize(moved)) return false;
        moved[index].x += inPlane.x;
        moved[index].y += inPlane.y;
    }
    // No segment may shrink to nothing, the closing one included.
    const size_t count = moved.size();
    // Four vertices give 3 segments when open and 4 when closed, the last running from vertex 3
    // back to 0. Two closed vertices give 1, as the way back joins the same pair.
    const size_t segments = count < 2 ? 0 : closed && count > 2 ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const PolylineVertex& next = moved[(i + 1) % moved.size()];
        if (std::hypot(next.x - moved[i].x, next.y - moved[i].y) < KyvGeLib::_DIST_SNAP) return false;
    }
    assertWriteEnabled();
    vertices = std::move(moved);
    return true;
}

// ---- Text.

std::vector<AcGePoint3d> AcDbText::getGripPoints() const {
    // Both modes must match for position to be used; changing either one puts the grip on
    // alignmentPoint.
    const bool leftAndBase = horizontalMode == AcDb::kTextLeft && verticalMode == AcDb::kTextBase;
    return {leftAndBase ? position : alignmentPoint};
}
