// TWallAlignRoof and TSlabAlignRoof: walls, columns and slabs fitted under the roofs above them.
#include <algorithm>
#include <cmath>

#include "host/editor/progress_meter.h"
#include "module/roofs/commands.h"
#include "module/roofs/fit_to_roofs.h"
#include "package/entities/columns/column.h"
#include "package/entities/rooms/slab.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"

namespace {

// A sloped top is raised this far above its highest point, in millimetres.
constexpr double kSlopedTopAllowance = 400;
constexpr double kSameX = 1e-6;
constexpr int kChordsPerArc = 30;

const wchar_t kRoofTypes[] = L"KYV_MOUNTROOF,KYV_SLOPEROOF,KYV_CUSPROOF,KYV_DUALROOF,POLYLINE,3DFACE";

// The point of the endless line through two points where x has this value.
AcGePoint3d AtX(const AcGePoint3d& from, const AcGePoint3d& to, double x) {
    if (std::abs(to.x - from.x) < 1e-12) return AcGePoint3d(x, from.y, from.z);
    return from + (to - from) * ((x - from.x) / (to.x - from.x));
}

const AcGePoint3d& Lower(const AcGePoint3d& a, const AcGePoint3d& b) {
    return b.z > a.z ? a : b;
}

// Collects the roofs' faces and walks the elements with the progress meter shown.
template <class Fit>
void FitElements(const CString& prompt, const CString& types, Fit fit) {
    TPickEntSet roofs;
    if (SelectEntities(L"\n请选择屋顶:", roofs, TRBList::Type(kRoofTypes)) != RTNORM) return;
    TPickEntSet elements;
    if (SelectEntities(prompt, elements, TRBList::Type(types)) != RTNORM) return;
    RoofFaceList faces;
    for (const AcDbObjectId id : roofs)
        CollectRoofFaces(id, faces);
    if (faces.empty()) return;
    acedSetStatusBarProgressMeter(L"正在处理中，请稍候...", 1, static_cast<int>(elements.size()));
    int position = 0;
    for (const AcDbObjectId id : elements) {
        acedSetStatusBarProgressMeterPos(++position);
        TAcDbObjectPtr<AcDbEntity> element(id, AcDb::kForWrite);
        if (element) fit(*element, faces);
    }
    acedRestoreStatusBar();
}

}  // namespace

std::vector<AcGePoint3d> MergeLowerProfile(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b) {
    std::vector<AcGePoint3d> merged{Lower(a.front(), b.front())};
    const std::size_t lastA = a.size() - 1, lastB = b.size() - 1;
    if (b.size() >= 3) {
        std::size_t i = 1, j = 1;
        while (j < lastB) {
            if (i > lastA) {
                // A has ended: the rest of B goes on alone.
                merged.push_back(b[j++]);
            } else if (std::abs(a[i].x - b[j].x) < kSameX) {
                merged.push_back(Lower(a[i], b[j]));
                ++i;
                ++j;
            } else if (a[i].x < b[j].x) {
                if (i == lastA) {
                    ++j;
                    continue;
                }
                const AcGePoint3d p = AtX(b[j - 1], b[j], a[i].x);
                if (p.x >= b.front().x && p.x <= b.back().x) merged.push_back(Lower(a[i], p));
                ++i;
            } else {
                const AcGePoint3d p = AtX(a[i - 1], a[i], b[j].x);
                if (p.x >= a.front().x && p.x <= a.back().x) merged.push_back(Lower(b[j], p));
                ++j;
            }
        }
    }
    merged.push_back(Lower(a.back(), b.back()));
    return merged;
}

namespace {

// The roof over a curved wall's face, chord by chord, as the distance along the wall's base and the height; none when
// some part of the face lies outside the roof.
std::optional<std::vector<AcGePoint3d>> ProfileAlongArc(const TGGeCurveSegment& base, const TGGeCurveSegment& side,
                                                        const RoofFaceList& faces) {
    const std::vector<AcGePoint3d> fence = side.AsFence(kChordsPerArc);
    std::vector<AcGePoint3d> profile;
    for (std::size_t k = 0; k + 1 < fence.size(); ++k) {
        const auto chord = GetRoofProfileAlongLine(faces, TGGeLine(fence[k], fence[k + 1]));
        if (!chord) return std::nullopt;
        for (const AcGePoint3d& p : *chord) {
            const AcGePoint3d along(base.PathDistance(p), 0, p.z);
            if (!profile.empty() && std::abs(profile.back().x - along.x) < kSameX) {
                profile.back().z = std::min(profile.back().z, along.z);
                continue;
            }
            profile.push_back(along);
        }
    }
    return profile;
}

// The lower roof over the two faces of a curved wall, as its top in the wall's elevation: x along the base from its
// start, y up from its elevation.
std::optional<std::vector<AcGePoint3d>> TopOfCurvedWall(const TDbWall& wall, const RoofFaceList& faces) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const WallSides sides = wall.GetSideCurve();
    const auto a = ProfileAlongArc(base, sides[0], faces);
    const auto b = ProfileAlongArc(base, sides[1], faces);
    if (!a || !b) return std::nullopt;
    std::vector<AcGePoint3d> merged = MergeLowerProfile(*a, *b);
    for (AcGePoint3d& p : merged)
        p = AcGePoint3d(p.x, p.z - wall.GetElevation(), p.z);
    return merged;
}

// The lower roof over the two faces of a straight wall, in the wall's elevation, with the height kept as z.
std::optional<std::vector<AcGePoint3d>> TopOfStraightWall(const TDbWall& wall, const RoofFaceList& faces) {
    const WallSides sides = wall.GetSideCurve();
    const TGGeLine first(sides[0].StartPoint(), sides[0].EndPoint());
    const TGGeLine second(sides[1].StartPoint(), sides[1].EndPoint());
    const auto a = GetRoofProfileAlongLine(faces, first);
    const auto b = GetRoofProfileAlongLine(faces, second);
    if (!a || !b) return std::nullopt;
    // Along the second face, x measures the place along the wall.
    const AcGePoint3d origin = second.StartPoint().WithZ(0);
    const double angle = (second.EndPoint().WithZ(0) - origin).Angle();
    const AcGeMatrix3d along = AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis, origin);
    auto turned = [&](std::vector<AcGePoint3d> points) {
        for (AcGePoint3d& p : points)
            p = along * p;
        return points;
    };
    std::vector<AcGePoint3d> merged = MergeLowerProfile(turned(*a), turned(*b));
    const AcGeMatrix3d toWall = wall.GetPlanarMatrix() * along.inverse();
    for (AcGePoint3d& p : merged)
        p = (toWall * p).WithZ(p.z);
    return merged;
}

}  // namespace

bool FitWallToRoof(TDbWall& wall, const RoofFaceList& faces) {
    // A whole ring has no ends for its top to start and stop at.
    if (wall.GetBaseCurve().IsCircle()) return false;
    const auto merged = wall.GetBaseCurve().IsLine() ? TopOfStraightWall(wall, faces) : TopOfCurvedWall(wall, faces);
    if (!merged) return false;
    double highest = -std::numeric_limits<double>::max();
    bool flat = true;
    TGGePoly2D top;
    for (const AcGePoint3d& p : *merged) {
        highest = std::max(highest, p.z);
        flat = flat && std::abs(p.z - merged->front().z) < 1e-6;
        top.AppendNode(p.WithZ(0));
    }
    top.SetClosed(false);
    wall.SetPolyShape(top);
    if (highest > wall.GetTop())
        wall.SetHeight(highest - wall.GetElevation() + (flat ? 0 : kSlopedTopAllowance * DocGetUnitFactor()));
    return true;
}

std::optional<double> LowestRoofHeightOver(const TGGePoly2D& outline, const RoofFaceList& faces) {
    const TGGePoly2D straight = outline.HasArcSegment() ? outline.Disperse(kChordsPerArc) : outline;
    const int n = straight.Length();
    if (n < 2) return std::nullopt;
    std::vector<TGGeLine> edges{TGGeLine(straight[0], straight[n - 1])};
    for (int k = 0; k + 1 < n; ++k)
        edges.emplace_back(straight[k], straight[k + 1]);
    std::optional<double> lowest;
    auto take = [&](double z) { lowest = lowest ? std::min(*lowest, z) : z; };
    for (const TGGeLine& edge : edges) {
        if (const auto ends = GetRoofHeightsAtEnds(faces, edge, false)) {
            take(ends->start.z);
            take(ends->end.z);
        }
        std::vector<AcGePoint3d> crossings;
        CollectFaceEdgeCrossings(faces, edge, crossings);
        for (const AcGePoint3d& p : crossings)
            take(p.z);
    }
    return lowest;
}

bool FitColumnToRoof(TDbColumn& column, const RoofFaceList& faces) {
    const std::optional<double> z = LowestRoofHeightOver(column.GetOutline(), faces);
    if (!z || *z <= column.GetElevation()) return false;
    column.SetHeight(*z - column.GetElevation());
    return true;
}

std::optional<double> LowestRoofHeightOverOutline(const TGGePoly2D& outline, double elevation,
                                                  const RoofFaceList& faces) {
    const std::optional<double> lowest = LowestRoofHeightOver(outline, faces);
    if (!lowest) return std::nullopt;
    const double z = *lowest - KyvGeLib::_DIST_SNAP;
    if (elevation > z) return std::nullopt;
    return z;
}

void AlignWallsToRoofs() {
    FitElements(L"\n请选择墙或柱子:", L"KYV_WALL,KYV_COLUMN", [](AcDbEntity& element, const RoofFaceList& faces) {
        if (auto* wall = TDbWall::cast(&element))
            FitWallToRoof(*wall, faces);
        else if (auto* column = TDbColumn::cast(&element))
            FitColumnToRoof(*column, faces);
    });
}

void AlignSlabsToRoofs() {
    FitElements(L"\n请选择平板:", L"KYV_SLAB", [](AcDbEntity& element, const RoofFaceList& faces) {
        auto* slab = TDbSlab::cast(&element);
        if (!slab) return;
        const TGGePoly2D outline = slab->GetPathPoly();
        if (outline.IsEmpty()) return;
        const double elevation = outline[0].z;
        if (const auto z = LowestRoofHeightOverOutline(outline, elevation, faces)) slab->SetThickness(*z - elevation);
    });
}
