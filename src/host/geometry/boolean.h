// Union, intersection and difference of outlines with arcs. Results are compressed, largest first, and lie at the
// elevation of the first operand.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

namespace AcDb {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}

// The general form. Each operand is all that its regions cover, and they may overlap. Pieces that do not meet, or meet
// only at a point, come back as regions of their own.
std::vector<TGGeRegion2D> CombineRegions(const std::vector<TGGeRegion2D>& a, const std::vector<TGGeRegion2D>& b,
                                         AcDb::BoolOperType operation);

namespace KyvExport2 {
// The clockwise outlines of the result, followed by its anticlockwise holes. A union joins outlines that overlap or
// share an edge, and is empty for others.
std::vector<TGGePoly2D> PolyBoolOper(const TGGePoly2D& a, const TGGePoly2D& b, AcDb::BoolOperType operation);
}  // namespace KyvExport2

namespace KyvSubExport {
inline std::vector<TGGePoly2D> Union(const TGGePoly2D& a, const TGGePoly2D& b) {
    return KyvExport2::PolyBoolOper(a, b, AcDb::kBoolUnite);
}
// All that the regions cover; those that meet no other stay.
inline std::vector<TGGeRegion2D> Union(const std::vector<TGGeRegion2D>& regions) {
    return CombineRegions(regions, {}, AcDb::kBoolUnite);
}
}  // namespace KyvSubExport
