/*
 * The borders of both operands are drawn into one arrangement, and the result is picked from its
 * faces. CombineRegions adds the first operand's curves before the second's, so a curve's index
 * tells whose it is. An operand covers a face when its curves wind round it more than zero times,
 * and the operation decides from the two answers. The polygon functions below all go through
 * CombineRegions.
 */
#include "host/geometry/boolean.h"

#include <algorithm>

#include "host/geometry/arrangement.h"

namespace {

void AddRing(TGGePoly2D ring, bool anticlockwise, std::vector<TGGeCurveSegment>& curves) {
    if (ring.IsEmpty()) return;
    // A bulge left on the last node would bend the closing segment.
    if (!ring.IsClosed()) ring.Nodes().back().bulge = 0;
    ring.SetClosed();
    if ((ring.PathArea() > 0) != anticlockwise) ring.Reverse();
    for (int i = 0; i < ring.TotalSegments(); ++i)
        curves.push_back(ring.Nth(i));
}

// Turned so that what the regions cover has a positive winding number.
void AddRegions(const std::vector<TGGeRegion2D>& regions, std::vector<TGGeCurveSegment>& curves) {
    for (const TGGeRegion2D& region : regions) {
        AddRing(region.outline, true, curves);
        // A hole turns against its outline, so inside it the sum is 1 - 1 = 0. Where another
        // region of the same operand covers the hole, the sum is 1 and the place counts as
        // covered.
        for (const TGGePoly2D& hole : region.holes)
            AddRing(hole, false, curves);
    }
}

bool IsInResult(bool inA, bool inB, AcDb::BoolOperType operation) {
    if (operation == AcDb::kBoolUnite) return inA || inB;
    return inA && inB == (operation == AcDb::kBoolIntersect);
}

void Tidy(TGGePoly2D& ring, double elevation) {
    ring.Compress();
    ring.SetElevation(elevation);
}

}  // namespace

std::vector<TGGeRegion2D> CombineRegions(const std::vector<TGGeRegion2D>& a, const std::vector<TGGeRegion2D>& b,
                                         AcDb::BoolOperType operation) {
    std::vector<TGGeCurveSegment> curves;
    AddRegions(a, curves);
    const auto firstOfB = std::ssize(curves);
    AddRegions(b, curves);
    if (curves.empty()) return {};

    const PlanarArrangement plan(curves);
    const std::vector<int> inA = plan.WindingNumbers([&](int curve) { return curve < firstOfB; });
    const std::vector<int> inB = plan.WindingNumbers([&](int curve) { return curve >= firstOfB; });
    std::vector<TGGeRegion2D> regions =
        plan.MergedRegions([&](int face) { return IsInResult(inA[face] > 0, inB[face] > 0, operation); });
    // The arrangement lies at z 0, so the height comes from the input; if the first operand gave
    // no curves, this is the second's.
    const double elevation = curves.front().GetElevation();
    for (TGGeRegion2D& region : regions) {
        Tidy(region.outline, elevation);
        for (TGGePoly2D& hole : region.holes)
            Tidy(hole, elevation);
    }
    return regions;
}

std::vector<TGGePoly2D> KyvExport2::PolyBoolOper(const TGGePoly2D& a, const TGGePoly2D& b,
                                                 AcDb::BoolOperType operation) {
    const std::vector<TGGeRegion2D> regions = CombineRegions({a}, {b}, operation);
    if (operation == AcDb::kBoolUnite && regions.size() > 1) return {};
    std::vector<TGGePoly2D> rings;
    for (const TGGeRegion2D& region : regions)
        rings.push_back(region.outline);
    for (const TGGeRegion2D& region : regions)
        rings.insert(rings.end(), region.holes.begin(), region.holes.end());
    return rings;
}

bool TGGePoly2D::IsRegionInclude(const TGGePoly2D& other) const {
    // The cheap box test comes first. It allows the snap distance, since the arrangement also
    // joins ends that near.
    return GetExtend().Grown(KyvGeLib::_DIST_SNAP).Contains2d(other.GetExtend()) &&
           CombineRegions({other}, {*this}, AcDb::kBoolSubtract).empty();
}

bool TGGePoly2D::IsRegionOverlap(const TGGePoly2D& other) const {
    // Outlines that merely touch share no face, so they do not overlap.
    return GetExtend().Intersects2d(other.GetExtend()) &&
           !CombineRegions({*this}, {other}, AcDb::kBoolIntersect).empty();
}
