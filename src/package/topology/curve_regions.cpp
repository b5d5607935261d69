/*
 * Cuts loose curves into pieces with a planar arrangement, finds the piece nearest to a point, and
 * returns the regions beside it; InitStart must run first, or both lookups fail.
 */
#include "package/topology/curve_regions.h"

#include "host/base/status.h"
#include "host/geometry/arrangement.h"

TSearchRegionFromCurve::TSearchRegionFromCurve() = default;
TSearchRegionFromCurve::~TSearchRegionFromCurve() = default;

void TSearchRegionFromCurve::InitStart(const std::vector<TGGeCurveSegment>& curves) {
    std::vector<TGGeCurveSegment> level;
    level.reserve(curves.size());
    for (TGGeCurveSegment curve : curves) {
        curve.SetElevation(0);
        level.push_back(curve);
    }
    arrangement_ = std::make_unique<PlanarArrangement>(level);
}

int TSearchRegionFromCurve::HitTest(const AcGePoint3d& point, double tolerance) const {
    if (!arrangement_) return -1;
    const auto& edges = arrangement_->Edges();
    int nearest = -1;
    double gap = tolerance;
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        const double distance = edges[i].curve.Distance2d(point.WithZ(0));
        // The tolerance shrinks to the best distance so far, and on a tie the later piece wins.
        if (distance <= gap) {
            gap = distance;
            nearest = i;
        }
    }
    return nearest;
}

int TSearchRegionFromCurve::SerachTwoRegion(int piece, std::vector<TGGeRegion2D>& regions) const {
    regions.clear();
    if (!arrangement_ || piece < 0 || piece >= static_cast<int>(arrangement_->Edges().size())) return RTERROR;
    const PlanarArrangement::Edge& edge = arrangement_->Edges()[piece];
    if (edge.IsDangling()) return RTERROR;
    // A piece on the outside border yields one region, an inner one two. With the outer face on
    // both sides nothing is added and the result is RTERROR.
    for (const int face : {edge.leftFace, edge.rightFace})
        if (face != PlanarArrangement::kOuterFace) regions.push_back(arrangement_->FaceRegion(face));
    return regions.empty() ? RTERROR : RTNORM;
}
