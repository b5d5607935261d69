// Curves cut by a closed outline into the pieces inside it and those outside.
#pragma once

#include <vector>

#include "host/geometry/poly2d.h"

namespace KyvExport2 {
// A piece that runs along the outline counts as inside.
void PolyClip(const std::vector<TGGeCurveSegment>& curves, const TGGePoly2D& outline,
              std::vector<TGGeCurveSegment>& inside, std::vector<TGGeCurveSegment>& outside);
}  // namespace KyvExport2
