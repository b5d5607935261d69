#include "package/entities/openings/glazing.h"

#include <algorithm>
#include <optional>

#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"

namespace {

// In millimetres.
constexpr double kSashWidth = 800;
constexpr double kTransomFromHeight = 1500;
constexpr double kFanlightHeight = 450;
constexpr double kGlassThickness = 6;

constexpr double kMaxSashes = 200;
constexpr double kArcStep = kPi / 24;
constexpr unsigned kNoEdges = ~0u;

int ChordCount(const TGGeCurveSegment& curve) {
    return std::max(1, static_cast<int>(std::ceil(std::abs(curve.GetBulge()) / kArcStep)));
}

// A flat piece of the glass, and the stretch of the unfolded window that it shows. Where two pieces meet at an
// angle, both take the mitre there, so that the frame and the glass run on across the joint without a gap.
struct Facet {
    AcGePoint3d Place(const AcGePoint3d& unfolded, double toLeft) const {
        const double share = (unfolded.x - from) / (to - from);
        return start + (end - start) * share + (startLeft + (endLeft - startLeft) * share) * toLeft +
               AcGeVector3d::kZAxis * unfolded.y;
    }

    AcGePoint3d start;
    AcGePoint3d end;
    double from = 0;
    double to = 0;
    AcGeVector3d startLeft;  // where a point to the left of the start goes, per unit
    AcGeVector3d endLeft;
    bool joinedBefore = false;  // the piece before ends where this one starts
    bool joinedAfter = false;
};

// The direction to the left at a joint, scaled so that an offset line of each piece meets the other's there.
AcGeVector3d Mitre(const AcGeVector3d& before, const AcGeVector3d& after) {
    const AcGeVector3d middle = before + after;
    if (middle.length() < 1e-9) return after;
    const AcGeVector3d bisector = middle.normal();
    return bisector / bisector.dotProduct(after);
}

std::vector<Facet> FacetsOf(const Glazing& glazing) {
    std::vector<Facet> facets;
    double along = 0;
    for (const TGGeCurveSegment& face : glazing.path.Segments()) {
        if (face.GetLength() < KyvGeLib::_DIST_SNAP) continue;
        const int count = ChordCount(face);
        const double step = face.GetLength() / count;
        for (int i = 0; i < count; ++i, along += step) {
            Facet facet{face.PointAt(i * step).WithZ(glazing.bottom),
                        face.PointAt((i + 1) * step).WithZ(glazing.bottom), along, along + step};
            facet.startLeft = facet.endLeft = (facet.end - facet.start).Left().normal();
            facets.push_back(facet);
        }
    }
    for (std::size_t i = 1; i < facets.size(); ++i) {
        Facet& before = facets[i - 1];
        Facet& after = facets[i];
        if (before.end.distanceTo(after.start) > KyvGeLib::_DIST_SNAP) continue;
        before.endLeft = after.startLeft = Mitre((before.end - before.start).Left().normal(), after.endLeft);
        before.joinedAfter = after.joinedBefore = true;
    }
    return facets;
}

// The part of a straight bar that lies on the facet, unfolded; none when it lies on another.
std::optional<TGGePoly2D> BarOnFacet(const Glazing& glazing, const Facet& facet, AcGePoint3d a, AcGePoint3d b) {
    if (a.x > b.x) std::swap(a, b);
    const AcGeVector3d run = b - a;
    if (run.x < KyvGeLib::_DIST_SNAP) {
        if (a.x < facet.from || a.x >= facet.to) return std::nullopt;
    } else {
        if (b.x <= facet.from || a.x >= facet.to) return std::nullopt;
        if (b.x > facet.to) b = a + run * ((facet.to - a.x) / run.x);
        if (a.x < facet.from) a += run * ((facet.from - a.x) / run.x);
    }
    const AcGeVector3d aside = run.Left().normal() * (glazing.barWidth * glazing.millimetre / 2);
    return TGGePoly2D(std::vector<AcGePoint3d>{a - aside, b - aside, b + aside, a + aside});
}

using Heights = std::vector<std::pair<double, double>>;

// The stretches of height that the edges of the regions' rings cover at a place along the unfolded window.
Heights HeightsAt(const std::vector<TGGeRegion2D>& regions, double x) {
    Heights heights;
    const auto add = [&](const TGGePoly2D& ring) {
        const std::vector<AcGePoint3d>& points = ring.Points();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const AcGePoint3d& p = points[i];
            const AcGePoint3d& q = points[(i + 1) % points.size()];
            if (std::abs(p.x - x) <= KyvGeLib::_DIST_SNAP && std::abs(q.x - x) <= KyvGeLib::_DIST_SNAP)
                heights.emplace_back(std::min(p.y, q.y), std::max(p.y, q.y));
        }
    };
    for (const TGGeRegion2D& region : regions) {
        add(region.outline);
        std::ranges::for_each(region.holes, add);
    }
    return heights;
}

// The parts of the stretch from `low` to `high` that none of the heights covers.
Heights Uncovered(double low, double high, Heights covered) {
    std::ranges::sort(covered);
    Heights left;
    for (const auto& [from, to] : covered) {
        if (from > low + KyvGeLib::_DIST_SNAP) left.emplace_back(low, std::min(from, high));
        low = std::max(low, to);
    }
    if (high > low + KyvGeLib::_DIST_SNAP) left.emplace_back(low, high);
    std::erase_if(left, [](const auto& piece) { return piece.second - piece.first <= KyvGeLib::_DIST_SNAP; });
    return left;
}

// What a piece's neighbours cover where they join it: the body runs on there, and needs no wall.
struct Joints {
    const Heights* before = nullptr;
    const Heights* after = nullptr;
};

// A flat region of the unfolded facet, given a depth about the glass line, as a closed body: its front and back and
// a wall along each edge of its rings, but where a neighbouring piece runs on across a joint.
void DrawSlab(DrawSink& sink, const Facet& facet, const TGGeRegion2D& region, double depth, unsigned hiddenEdges,
              const Joints& joints = {}) {
    const double half = depth / 2;
    const auto side = [&](const TGGePoly2D& ring, double toLeft) {
        std::vector<AcGePoint3d> points;
        for (const AcGePoint3d& p : ring.Points())
            points.push_back(facet.Place(p, toLeft));
        return points;
    };
    std::vector<std::vector<AcGePoint3d>> frontHoles, backHoles;
    for (const TGGePoly2D& hole : region.holes) {
        frontHoles.push_back(side(hole, half));
        backHoles.push_back(side(hole, -half));
    }
    if (frontHoles.empty()) {
        sink.Face(side(region.outline, half), hiddenEdges);
        sink.Face(side(region.outline, -half), hiddenEdges);
    } else {
        sink.Face(side(region.outline, half), frontHoles);
        sink.Face(side(region.outline, -half), backHoles);
    }
    const auto wall = [&](const AcGePoint3d& p, const AcGePoint3d& q) {
        sink.Face({facet.Place(p, half), facet.Place(q, half), facet.Place(q, -half), facet.Place(p, -half)},
                  hiddenEdges);
    };
    const auto walls = [&](const TGGePoly2D& ring) {
        const std::vector<AcGePoint3d>& points = ring.Points();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const AcGePoint3d& p = points[i];
            const AcGePoint3d& q = points[(i + 1) % points.size()];
            if (p.Distance2d(q) <= KyvGeLib::_DIST_SNAP) continue;
            const auto at = [&](double x) {
                return std::abs(p.x - x) <= KyvGeLib::_DIST_SNAP && std::abs(q.x - x) <= KyvGeLib::_DIST_SNAP;
            };
            const Heights* across = at(facet.from) ? joints.before : at(facet.to) ? joints.after : nullptr;
            if (!across) {
                wall(p, q);
                continue;
            }
            // On a joint, only where the neighbour does not go on.
            const bool up = q.y > p.y;
            for (const auto& [low, high] : Uncovered(std::min(p.y, q.y), std::max(p.y, q.y), *across))
                wall({p.x, up ? low : high}, {p.x, up ? high : low});
        }
    };
    walls(region.outline);
    for (const TGGePoly2D& hole : region.holes)
        walls(hole);
}

// The head, the sill and a post at each end and corner.
FrameCurves OuterFrame(const Glazing& glazing) {
    const double inset = glazing.barWidth * glazing.millimetre / 2;
    const double length = glazing.path.GetLength();
    const double top = glazing.height - inset;
    FrameCurves bars{{{0, inset}, {length, inset}}, {{0, top}, {length, top}}};
    double along = 0;
    for (const TGGeCurveSegment& face : glazing.path.Segments()) {
        for (const double x : {along + inset, along + face.GetLength() - inset})
            bars.emplace_back(AcGePoint3d(x, 2 * inset), AcGePoint3d(x, top - inset));
        along += face.GetLength();
    }
    return bars;
}

struct StoredCurve : TGGeCurveSegment {
    StoredCurve(const TGGeCurveSegment& curve = {}) : TGGeCurveSegment(curve) {}
    void Fields(FieldVisitor& fields) { VisitCurve(fields, *this); }
};

}  // namespace

void VisitCurve(FieldVisitor& fields, TGGeCurveSegment& curve) {
    AcGePoint3d start = curve.StartPoint();
    AcGePoint3d end = curve.SecondPoint();
    double angle = curve.GetBulge();
    fields("start", start);
    fields("end", end);
    fields("angle", angle);
    if (fields.IsLoading()) curve.SetPoints(start, end, angle);
}

void VisitFrameCurves(FieldVisitor& fields, FrameCurves& curves) {
    std::vector<StoredCurve> stored(curves.begin(), curves.end());
    fields("frame", stored);
    if (fields.IsLoading()) curves.assign(stored.begin(), stored.end());
}

FrameCurves Glazing::Bars() const {
    if (!customBars.empty()) return customBars;
    FrameCurves bars;
    double along = 0;
    for (const TGGeCurveSegment& face : path.Segments()) {
        const double length = face.GetLength();
        const double sashes = std::min(std::round(length / (kSashWidth * millimetre)), kMaxSashes);
        for (int i = 1; i < sashes; ++i) {
            const double x = along + length * i / sashes;
            bars.emplace_back(AcGePoint3d(x, 0), AcGePoint3d(x, height));
        }
        along += length;
    }
    if (height >= kTransomFromHeight * millimetre) {
        const double y = height - kFanlightHeight * millimetre;
        bars.emplace_back(AcGePoint3d(0, y), AcGePoint3d(along, y));
    }
    return bars;
}

namespace {

// The regions of each piece, given a depth, as closed bodies. Where two pieces join, each covers part of the joint; a
// wall closes what only one of them covers.
void DrawBodies(DrawSink& sink, const std::vector<Facet>& facets, const std::vector<std::vector<TGGeRegion2D>>& regions,
                double depth, unsigned hiddenEdges) {
    std::vector<Heights> ends(facets.size()), starts(facets.size());
    for (std::size_t f = 0; f < facets.size(); ++f) {
        starts[f] = HeightsAt(regions[f], facets[f].from);
        ends[f] = HeightsAt(regions[f], facets[f].to);
    }
    for (std::size_t f = 0; f < facets.size(); ++f) {
        const Joints joints{facets[f].joinedBefore ? &ends[f - 1] : nullptr,
                            facets[f].joinedAfter ? &starts[f + 1] : nullptr};
        for (const TGGeRegion2D& region : regions[f])
            DrawSlab(sink, facets[f], region, depth, hiddenEdges, joints);
    }
}

}  // namespace

void Glazing::Draw(DrawSink& sink) const {
    if (height < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    const std::vector<Facet> facets = FacetsOf(*this);

    // The bars of each piece are one body: where they cross or meet, they are joined.
    std::vector<std::vector<TGGeRegion2D>> frames(facets.size());
    for (const FrameCurves& curves : {OuterFrame(*this), Bars()})
        for (const TGGeCurveSegment& bar : curves) {
            const std::vector<AcGePoint3d> points = bar.AsFence(ChordCount(bar));
            for (std::size_t i = 1; i < points.size(); ++i)
                for (std::size_t f = 0; f < facets.size(); ++f)
                    if (auto piece = BarOnFacet(*this, facets[f], points[i - 1].WithZ(0), points[i].WithZ(0)))
                        frames[f].emplace_back(std::move(*piece));
        }
    // The glass fills the openings between the bars, so that no bar runs through it.
    std::vector<std::vector<TGGeRegion2D>> panes;
    for (std::size_t f = 0; f < facets.size(); ++f) {
        frames[f] = CombineRegions(frames[f], {}, AcDb::kBoolUnite);
        const TGGeRectAngle whole(AcDbExtents({facets[f].from, 0}, {facets[f].to, height}));
        panes.push_back(CombineRegions({TGGeRegion2D(whole.AsPoly2D())}, frames[f], AcDb::kBoolSubtract));
    }
    sink.SetLayer(glassLayer);
    DrawBodies(sink, facets, panes, kGlassThickness * millimetre, kNoEdges);
    sink.SetLayer(frameLayer);
    DrawBodies(sink, facets, frames, barDepth * millimetre, 0);
}

UnfoldedFrame Glazing::Unfold() const {
    UnfoldedFrame frame;
    double along = 0;
    for (const TGGeCurveSegment& face : path.Segments()) {
        const TGGeRectAngle edge({along, 0}, {along + face.GetLength(), height});
        frame.outline.push_back(std::make_unique<AcDbPolyline>(edge.AsPoly2D()));
        along += face.GetLength();
    }
    for (const TGGeCurveSegment& bar : Bars())
        frame.bars.push_back(MakeCurveEntity(bar));
    return frame;
}
