// The body is worked out in the wall's unrolled elevation (x along the base line, y the world height), where cutting
// an opening is a plane subtraction, and then laid onto the two faces.
#include "package/entities/walls/wall_body.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/geometry/boolean.h"
#include "package/entities/walls/wall_joints.h"

namespace {

using Regions = std::vector<TGGeRegion2D>;
using Points = std::vector<AcGePoint3d>;

constexpr double kFacetAngle = 0.1;
constexpr int kChordsPerArc = 16;
constexpr unsigned kNoEdges = ~0u;
constexpr unsigned kFirstEdgeOnly = ~1u;

TGGePoly2D Rectangle(double left, double bottom, double right, double top) {
    return TGGeRectAngle(AcGePoint3d(left, bottom), AcGePoint3d(right, top)).AsPoly2D();
}

TGGePoly2D CutOutline(const WallCut& cut) {
    return cut.elevationOutline.IsEmpty() ? Rectangle(cut.from, cut.bottom, cut.to, cut.top) : cut.elevationOutline;
}

class WallBody {
public:
    WallBody(const TDbWall& wall, DrawSink& sink)
        : wall_(wall),
          sink_(sink),
          base_(wall.GetBaseCurve()),
          length_(base_.GetLength()),
          sides_(wall.Joints().bodySides) {
        facets_ = std::max(1, static_cast<int>(std::ceil(std::abs(base_.GetBulge()) / kFacetAngle)));
    }

    void Draw() {
        Regions holes;
        Regions recesses[2];
        for (const WallCut& cut : wall_.Cuts()) {
            (cut.depth > 0 ? recesses[cut.side] : holes).emplace_back(CutOutline(cut));
            if (cut.depth > 0) DrawRecess(cut);
        }
        const Regions solid = CombineRegions({Profile()}, holes, AcDb::kBoolSubtract);
        for (const int side : {kLeftSide, kRightSide})
            DrawFace(side, recesses[side].empty() ? solid : CombineRegions(solid, recesses[side], AcDb::kBoolSubtract));
        for (const TGGeRegion2D& region : solid) {
            DrawRim(region.outline, Across(kLeftSide), Across(kRightSide));
            for (const TGGePoly2D& hole : region.holes)
                DrawRim(hole, Across(kLeftSide), Across(kRightSide));
        }
        if (wall_.GetPolyShape().IsEmpty() && !base_.IsCircle()) CloseJoints(solid);
    }

private:
    // From the elevation to the world.
    using Mapping = std::function<AcGePoint3d(const AcGePoint3d&)>;

    // An open path is the wall's top: it is closed straight down to the base from both its ends.
    static void StandOnBase(TGGePoly2D& path) {
        const int last = path.Length() - 1;
        path.SetBulge(last, 0);
        path.AppendNode({path[last].x, 0});
        path.AppendNode({path[0].x, 0});
        path.SetClosed();
        path.Compress();
    }

    TGGeRegion2D Profile() const {
        const TGGePoly2D plain = Rectangle(0, wall_.GetElevation(), length_, wall_.GetTop());
        TGGePoly2D shape = wall_.GetPolyShape();
        if (shape.IsEmpty() || !base_.IsLine()) return plain;
        shape.SetElevation(0);
        if (!shape.IsClosed()) StandOnBase(shape);
        if (shape.Area() <= 0) return plain;
        shape.TransformBy(AcGeMatrix3d::translation({0, wall_.GetElevation()}));
        const AcDbExtents box = shape.GetExtend();
        const Regions within =
            CombineRegions({shape}, {Rectangle(0, box.minPoint().y, length_, box.maxPoint().y)}, AcDb::kBoolIntersect);
        return within.empty() ? plain : within.front();
    }

    // The ends of the elevation go to the ends of the joined face, and nothing goes beyond those.
    Mapping Across(int side) const {
        return [this, side](const AcGePoint3d& p) {
            const TGGeCurveSegment& face = sides_[side];
            if (p.x <= KyvGeLib::_DIST_SNAP) return face.StartPoint().WithZ(p.y);
            if (p.x >= length_ - KyvGeLib::_DIST_SNAP) return face.EndPoint().WithZ(p.y);
            return face.ClosestPoint(base_.PointAt(p.x)).WithZ(p.y);
        };
    }

    // The outline's vertices, with one more wherever it passes from one facet of a curved wall to the next.
    Points Faceted(const TGGePoly2D& outline) const {
        Points points;
        const double step = length_ / facets_;
        for (const TGGeCurveSegment& edge : outline.Disperse(kChordsPerArc).Segments()) {
            TSortedVertexList stops(edge);
            const AcGeVector3d run = edge.EndPoint() - edge.StartPoint();
            for (int i = 1; i < facets_ && std::abs(run.x) > KyvGeLib::_DIST_SNAP; ++i)
                stops.Insert(edge.StartPoint() + run * ((i * step - edge.StartPoint().x) / run.x));
            for (int i = 0; i + 1 < stops.Length(); ++i)
                points.push_back(stops[i]);
        }
        return points;
    }

    Points Mapped(const TGGePoly2D& outline, const Mapping& mapping) const {
        Points points = Faceted(outline);
        std::ranges::transform(points, points.begin(), mapping);
        return points;
    }

    void DrawFlat(const TGGeRegion2D& region, const Mapping& mapping, unsigned hiddenEdges) {
        std::vector<Points> holes;
        for (const TGGePoly2D& hole : region.holes)
            holes.push_back(Mapped(hole, mapping));
        if (holes.empty()) return sink_.Face(Mapped(region.outline, mapping), hiddenEdges);
        sink_.Face(Mapped(region.outline, mapping), holes);
    }

    // Of a facet's edges, those between it and the next facet are not drawn.
    unsigned Seams(const TGGePoly2D& facet, double left, double right) const {
        const Points points = Faceted(facet);
        unsigned seams = 0;
        for (size_t i = 0; i < std::min<size_t>(points.size(), std::numeric_limits<unsigned>::digits); ++i)
            for (const double x : {left, right}) {
                const auto isThere = [&](size_t at) { return std::abs(points[at].x - x) <= KyvGeLib::_DIST_SNAP; };
                const bool inner = x > KyvGeLib::_DIST_SNAP && x < length_ - KyvGeLib::_DIST_SNAP;
                if ((inner || base_.IsCircle()) && isThere(i) && isThere((i + 1) % points.size())) seams |= 1u << i;
            }
        return seams;
    }

    void DrawFace(int side, const Regions& regions) {
        if (base_.IsLine()) {
            for (const TGGeRegion2D& region : regions)
                DrawFlat(region, Across(side), 0);
            return;
        }
        const double step = length_ / facets_;
        for (int i = 0; i < facets_; ++i) {
            const TGGePoly2D strip = Rectangle(i * step, wall_.GetElevation(), (i + 1) * step, wall_.GetTop());
            for (const TGGeRegion2D& facet : CombineRegions(regions, {strip}, AcDb::kBoolIntersect))
                DrawFlat(facet, Across(side), Seams(facet.outline, i * step, (i + 1) * step));
        }
    }

    bool IsAtJoint(const AcGePoint3d& p) const {
        return (p.x <= KyvGeLib::_DIST_SNAP && !wall_.IsTermAt(kWallStart)) ||
               (p.x >= length_ - KyvGeLib::_DIST_SNAP && !wall_.IsTermAt(kWallEnd));
    }

    // The top, the bottom, the ends and the reveals: a band across the wall along the outline.
    void DrawRim(const TGGePoly2D& outline, const Mapping& near, const Mapping& far) {
        const Points points = Faceted(outline);
        for (size_t i = 0; i < points.size(); ++i) {
            const AcGePoint3d& from = points[i];
            const AcGePoint3d& to = points[(i + 1) % points.size()];
            const AcGePoint3d& before = points[(i + points.size() - 1) % points.size()];
            const bool isCorner = (from - before).angleTo(to - from) > kPi / kChordsPerArc + KyvGeLib::_angSnap;
            sink_.Face({far(from), near(from), near(to), far(to)},
                       isCorner && !IsAtJoint(from) ? kFirstEdgeOnly : kNoEdges);
        }
    }

    void DrawRecess(const WallCut& cut) {
        const TGGeCurveSegment back = wall_.UntrimmedFace(cut.side, -cut.depth);
        const Mapping onBack = [&](const AcGePoint3d& p) { return back.ProjectToMe(base_.PointAt(p.x)).WithZ(p.y); };
        DrawRim(CutOutline(cut), Across(cut.side), onBack);
        DrawFlat(CutOutline(cut), onBack, 0);
    }

    // Where three or more walls meet, each covers the piece of the top between its faces' ends and the node.
    void CloseJoints(const Regions& solid) {
        for (const int end : {kWallStart, kWallEnd}) {
            const AcGePoint3d corner(end == kWallStart ? 0 : length_, wall_.GetTop());
            const auto reaches = [&](const TGGeRegion2D& region) { return region.outline.HitTestOnCurve(corner); };
            const AcGePoint3d node = wall_.EndPointAt(end).WithZ(wall_.GetTop());
            if (wall_.IsTermAt(end) || std::ranges::none_of(solid, reaches)) continue;
            if (wall_.Joints().column[end] || !wall_.Joints().body.HitTestOnCurve(node)) continue;
            sink_.Face({Across(kLeftSide)(corner), node, Across(kRightSide)(corner)}, kNoEdges);
        }
    }

    const TDbWall& wall_;
    DrawSink& sink_;
    TGGeCurveSegment base_;
    double length_;
    WallSides sides_;
    int facets_;
};

}  // namespace

void DrawWallBody(const TDbWall& wall, DrawSink& sink) {
    if (wall.Has3D()) WallBody(wall, sink).Draw();
}
