/*
 * Cuts each curve where the outline meets it and sorts the pieces by their midpoints, appending to
 * both lists without clearing them.
 */
#include "host/geometry/poly_clip.h"

#include "host/geometry/relation.h"

void KyvExport2::PolyClip(const std::vector<TGGeCurveSegment>& curves, const TGGePoly2D& outline,
                          std::vector<TGGeCurveSegment>& inside, std::vector<TGGeCurveSegment>& outside) {
    for (const TGGeCurveSegment& curve : curves) {
        TPointList cuts(curve);
        GetPolyLineIntersections(curve, outline, cuts);
        for (const TGGeCurveSegment& piece : cuts.Pieces()) {
            if (piece.GetLength() < KyvGeLib::_DIST_SNAP) continue;
            // Cut at the outline's crossings, a piece stays on one side.
            const bool in = GetPointPolyRelation(piece.MidPoint(), outline) != kOutside;
            (in ? inside : outside).push_back(piece);
        }
    }
}
