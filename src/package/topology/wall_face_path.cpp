#include "package/topology/wall_face_path.h"

#include <algorithm>
#include <optional>

#include "host/base/status.h"
#include "package/entities/walls/wall.h"

namespace {

constexpr double kJointGap = 0.5;  // faces that meet at a joint end within this of each other

struct Face {
    const TDbWall* wall;
    TGGeCurveSegment curve;
};

double Along(const TGGeCurveSegment& curve, const AcGePoint3d& point) {
    return std::clamp(curve.PathDistance(curve.ClosestPoint(point)), 0.0, curve.GetLength());
}

void AddPiece(std::vector<TGGeCurveSegment>& pieces, const TGGeCurveSegment& curve, double from, double to) {
    if (to - from > KyvGeLib::_DIST_SNAP) pieces.push_back(curve.SubCurve(from, to));
}

// Walks on from the start face in its direction; nothing when the walk comes to an end short of the second wall.
std::optional<TGGePoly2D> Walk(const std::vector<Face>& faces, int start, TGGeCurveSegment curve, double from,
                               const TDbWall& second, const AcGePoint3d& to) {
    std::vector<TGGeCurveSegment> pieces;
    std::vector<bool> used(faces.size(), false);
    used[start] = true;
    const TDbWall* wall = faces[start].wall;
    for (;;) {
        if (wall->objectId() == second.objectId()) {
            const double end = Along(curve, to);
            if (end + KyvGeLib::_DIST_SNAP < from) return std::nullopt;
            AddPiece(pieces, curve, from, end);
            return TGGePoly2D::FromSegments(pieces);
        }
        AddPiece(pieces, curve, from, curve.GetLength());
        const AcGePoint3d joint = curve.EndPoint();
        std::optional<int> next;
        for (int i = 0; i < static_cast<int>(faces.size()) && !next; ++i) {
            if (used[i]) continue;
            if (faces[i].curve.StartPoint().Distance2d(joint) <= kJointGap) {
                next = i;
                curve = faces[i].curve;
            } else if (faces[i].curve.EndPoint().Distance2d(joint) <= kJointGap) {
                next = i;
                curve = faces[i].curve.Reversed();
            }
        }
        if (!next) return std::nullopt;
        used[*next] = true;
        wall = faces[*next].wall;
        from = 0;
    }
}

}  // namespace

int SearchPathW(const std::vector<const TDbWall*>& walls, const TDbWall& first, int side, const AcGePoint3d& from,
                const TDbWall& second, const AcGePoint3d& to, TGGePoly2D& path) {
    std::vector<Face> faces;
    int start = -1;
    for (const TDbWall* wall : walls) {
        const WallSides sides = wall->GetSideCurve();
        for (const int which : {kLeftSide, kRightSide}) {
            TGGeCurveSegment curve = sides[which];
            curve.SetElevation(0);
            if (wall->objectId() == first.objectId() && which == side) start = static_cast<int>(faces.size());
            faces.push_back({wall, curve});
        }
    }
    if (start < 0) return RTERROR;
    const TGGeCurveSegment& face = faces[start].curve;
    const double at = Along(face, from.WithZ(0));
    std::optional<TGGePoly2D> forward = Walk(faces, start, face, at, second, to.WithZ(0));
    std::optional<TGGePoly2D> backward =
        Walk(faces, start, face.Reversed(), face.GetLength() - at, second, to.WithZ(0));
    if (forward && backward) {
        path = forward->GetLength() <= backward->GetLength() ? *forward : *backward;
    } else if (forward || backward) {
        path = forward ? *forward : *backward;
    } else {
        return RTERROR;
    }
    return path.Length() >= 2 ? RTNORM : RTERROR;
}
