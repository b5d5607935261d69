// The body is worked out in the wall's unrolled elevation (x along the base line, y the world height), where cutting
// an opening is a plane subtraction, and then laid onto the two faces.
#include "package/entities/walls/wall_body.h"

#include <algorithm>
#include <optional>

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
        CloseJoints(solid);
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
        if (shape.IsEmpty() || base_.IsCircle()) return plain;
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
            if (const std::optional<Points> chain = ChainOfEnd(from, to)) {
                // Where three or more walls meet, the end follows the joint's outline, so that the body stays closed.
                Points run{far(from)};
                run.insert(run.end(), chain->begin(), chain->end());
                run.push_back(near(from));
                for (size_t k = 0; k + 1 < run.size(); ++k)
                    sink_.Face(
                        {run[k].WithZ(from.y), run[k + 1].WithZ(from.y), run[k + 1].WithZ(to.y), run[k].WithZ(to.y)},
                        kNoEdges);
                continue;
            }
            sink_.Face({far(from), near(from), near(to), far(to)},
                       isCorner && !IsAtJoint(from) ? kFirstEdgeOnly : kNoEdges);
        }
    }

    // The corners of the joint's outline between the right face's end and the left one's, at the end that the piece
    // of the outline runs across.
    std::optional<Points> ChainOfEnd(const AcGePoint3d& from, const AcGePoint3d& to) const {
        for (const int end : {kWallStart, kWallEnd}) {
            const double x = end == kWallStart ? 0 : length_;
            if (std::abs(from.x - x) > KyvGeLib::_DIST_SNAP || std::abs(to.x - x) > KyvGeLib::_DIST_SNAP) continue;
            return EndChain(end);
        }
        return std::nullopt;
    }

    // None for a plain end, straight across from face to face.
    std::optional<Points> EndChain(int end) const {
        if (!wall_.GetPolyShape().IsEmpty() || base_.IsCircle() || wall_.IsTermAt(end)) return std::nullopt;
        if (wall_.Joints().column[end]) return std::nullopt;
        const Points ring = wall_.Joints().body.MapToPolygon(kChordsPerArc);
        const auto endOf = [&](int side) {
            return (end == kWallStart ? sides_[side].StartPoint() : sides_[side].EndPoint()).WithZ(0);
        };
        // Where a point lies on the ring: the segment, and the distance along it.
        const auto place = [&](const AcGePoint3d& p) -> std::optional<std::pair<size_t, double>> {
            for (size_t i = 0; i < ring.size(); ++i) {
                const TGGeLine segment(ring[i].WithZ(0), ring[(i + 1) % ring.size()].WithZ(0));
                if (segment.Distance2d(p) <= KyvGeLib::_DIST_SNAP) return std::pair(i, ring[i].Distance2d(p));
            }
            return std::nullopt;
        };
        const auto right = place(endOf(kRightSide));
        const auto left = place(endOf(kLeftSide));
        if (!right || !left) return std::nullopt;
        // The corners met going forward from one place to the other.
        const auto walk = [&](std::pair<size_t, double> a, std::pair<size_t, double> b) {
            Points corners;
            if (a.first == b.first && a.second <= b.second) return corners;
            for (size_t i = (a.first + 1) % ring.size();; i = (i + 1) % ring.size()) {
                corners.push_back(ring[i].WithZ(0));
                if (i == b.first || corners.size() > ring.size()) break;
            }
            return corners;
        };
        const auto length = [&](const AcGePoint3d& a, const Points& corners, const AcGePoint3d& b) {
            double sum = 0;
            AcGePoint3d at = a;
            for (const AcGePoint3d& corner : corners) {
                sum += at.Distance2d(corner);
                at = corner;
            }
            return sum + at.Distance2d(b);
        };
        Points forward = walk(*right, *left);
        Points backward = walk(*left, *right);
        std::ranges::reverse(backward);
        Points chain = length(endOf(kRightSide), forward, endOf(kLeftSide)) <=
                               length(endOf(kRightSide), backward, endOf(kLeftSide))
                           ? forward
                           : backward;
        std::erase_if(chain, [&](const AcGePoint3d& p) {
            return p.IsEqual2d(endOf(kLeftSide)) || p.IsEqual2d(endOf(kRightSide));
        });
        if (chain.empty()) return std::nullopt;
        return chain;
    }

    void DrawRecess(const WallCut& cut) {
        const TGGeCurveSegment back = wall_.UntrimmedFace(cut.side, -cut.depth);
        const Mapping onBack = [&](const AcGePoint3d& p) { return back.ProjectToMe(base_.PointAt(p.x)).WithZ(p.y); };
        DrawRim(CutOutline(cut), Across(cut.side), onBack);
        DrawFlat(CutOutline(cut), onBack, 0);
    }

    // Where three or more walls meet, each covers the pieces of its top and bottom between its faces' ends and the
    // joint's outline.
    void CloseJoints(const Regions& solid) {
        for (const int end : {kWallStart, kWallEnd}) {
            const std::optional<Points> chain = EndChain(end);
            if (!chain) continue;
            for (const double z : {wall_.GetTop(), wall_.GetElevation()}) {
                const AcGePoint3d corner(end == kWallStart ? 0 : length_, z);
                const auto reaches = [&](const TGGeRegion2D& region) { return region.outline.HitTestOnCurve(corner); };
                if (std::ranges::none_of(solid, reaches)) continue;
                Points cover{Across(kRightSide)(corner)};
                for (const AcGePoint3d& p : *chain)
                    cover.push_back(p.WithZ(z));
                cover.push_back(Across(kLeftSide)(corner));
                sink_.Face(cover, kNoEdges);
            }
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
