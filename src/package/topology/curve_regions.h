// The regions that loose curves enclose, such as wall faces and column outlines with a drawn path across them: the
// two on either side of one curve.
#pragma once

#include <memory>
#include <vector>

#include "host/geometry/poly2d.h"

class PlanarArrangement;

class TSearchRegionFromCurve {
public:
    TSearchRegionFromCurve();
    ~TSearchRegionFromCurve();

    // Cuts the curves where they meet; all of them are taken at z 0.
    void InitStart(const std::vector<TGGeCurveSegment>& curves);
    // The piece of curve under the point, within the tolerance; -1 for none.
    int HitTest(const AcGePoint3d& point, double tolerance = KyvGeLib::_DIST_SNAP) const;
    // The enclosed regions on the piece's two sides; the endless one outside everything is not among them. RTNORM
    // when there is at least one.
    int SerachTwoRegion(int piece, std::vector<TGGeRegion2D>& regions) const;

private:
    std::unique_ptr<PlanarArrangement> arrangement_;
};
