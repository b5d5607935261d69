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

// The first point past `from` where a face of another wall starts or ends on the curve: there a wall joins the face
// and the face turns along it. The face that goes on from there, and where on the curve it starts.
std::optional<std::pair<int, double>> JoiningFace(const std::vector<Face>& faces, const std::vector<bool>& used,
                                                  const TDbWall* wall, const TGGeCurveSegment& curve, double from) {
    std::optional<std::pair<int, double>> first;
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        if (used[i] || faces[i].wall == wall) continue;
        for (const AcGePoint3d& end : {faces[i].curve.StartPoint(), faces[i].curve.EndPoint()}) {
            if (curve.Distance2d(end) > kJointGap) continue;
            const double at = curve.PathDistance(curve.ClosestPoint(end));
            if (at <= from + kJointGap || at >= curve.GetLength() - kJointGap) continue;
            if (!first || at < first->second) first = {i, at};
        }
    }
    return first;
}

// The face that the walk goes on along from the end of a face, oriented onwards. Faces that meet end to end come
// first; else the end lies on a face of a wall that runs past it, and the walk turns along it away from the wall
// that it leaves.
std::optional<std::pair<TGGeCurveSegment, int>> NextFace(const std::vector<Face>& faces, const std::vector<bool>& used,
                                                         int current, const AcGePoint3d& joint) {
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        if (used[i]) continue;
        if (faces[i].curve.StartPoint().Distance2d(joint) <= kJointGap) return std::pair{faces[i].curve, i};
        if (faces[i].curve.EndPoint().Distance2d(joint) <= kJointGap) return std::pair{faces[i].curve.Reversed(), i};
    }
    // Faces are kept in pairs of one wall: its other face shows on which side the wall lies.
    const TGGeCurveSegment& across = faces[current ^ 1].curve;
    const AcGeVector3d away = joint - across.ClosestPoint(joint);
    for (int i = 0; i < static_cast<int>(faces.size()); ++i) {
        if (used[i] || faces[i].wall == faces[current].wall || faces[i].curve.Distance2d(joint) > kJointGap) continue;
        const TGGeCurveSegment& face = faces[i].curve;
        const double at = face.PathDistance(face.ClosestPoint(joint));
        const bool onwards = face.Tangent(face.ClosestPoint(joint)).dotProduct(away) >= 0;
        TGGeCurveSegment piece = onwards ? face.SubCurve(at, face.GetLength()) : face.SubCurve(0, at).Reversed();
        if (piece.GetLength() > kJointGap) return std::pair{piece, i};
    }
    return std::nullopt;
}

// Walks on from the start face in its direction; nothing when the walk comes to an end short of the second wall.
std::optional<TGGePoly2D> Walk(const std::vector<Face>& faces, int start, TGGeCurveSegment curve, double from,
                               const TDbWall& second, const AcGePoint3d& to) {
    std::vector<TGGeCurveSegment> pieces;
    std::vector<bool> used(faces.size(), false);
    used[start] = true;
    int current = start;
    for (;;) {
        const TDbWall* wall = faces[current].wall;
        if (wall->objectId() == second.objectId()) {
            const double end = Along(curve, to);
            if (end + KyvGeLib::_DIST_SNAP < from) return std::nullopt;
            AddPiece(pieces, curve, from, end);
            return TGGePoly2D::FromSegments(pieces);
        }
        if (const auto joining = JoiningFace(faces, used, wall, curve, from)) {
            AddPiece(pieces, curve, from, joining->second);
            const auto [face, at] = *joining;
            const AcGePoint3d joint = curve.PointAt(at);
            const TGGeCurveSegment& next = faces[face].curve;
            curve = next.StartPoint().Distance2d(joint) <= next.EndPoint().Distance2d(joint) ? next : next.Reversed();
            current = face;
        } else {
            AddPiece(pieces, curve, from, curve.GetLength());
            const auto next = NextFace(faces, used, current, curve.EndPoint());
            if (!next) return std::nullopt;
            curve = next->first;
            current = next->second;
        }
        used[current] = true;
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
