#include "package/entities/openings/glazing.h"

#include <algorithm>

#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/db/fields.h"

namespace {

// In millimetres.
constexpr double kSashWidth = 800;
constexpr double kTransomFromHeight = 1500;
constexpr double kFanlightHeight = 450;

constexpr double kMaxSashes = 200;
constexpr double kArcStep = kPi / 24;
constexpr unsigned kNoEdges = ~0u;

int ChordCount(const TGGeCurveSegment& curve) {
    return std::max(1, static_cast<int>(std::ceil(std::abs(curve.GetBulge()) / kArcStep)));
}

// A flat piece of the glass, and the stretch of the unfolded window that it shows.
struct Facet {
    AcGePoint3d Place(const AcGePoint3d& unfolded, double toLeft) const {
        const AcGeVector3d run = end - start;
        return start + run * ((unfolded.x - from) / (to - from)) + run.Left().normal() * toLeft +
               AcGeVector3d::kZAxis * unfolded.y;
    }

    AcGePoint3d start;
    AcGePoint3d end;
    double from = 0;
    double to = 0;
};

std::vector<Facet> FacetsOf(const Glazing& glazing) {
    std::vector<Facet> facets;
    double along = 0;
    for (const TGGeCurveSegment& face : glazing.path.Segments()) {
        if (face.GetLength() < KyvGeLib::_DIST_SNAP) continue;
        const int count = ChordCount(face);
        const double step = face.GetLength() / count;
        for (int i = 0; i < count; ++i, along += step)
            facets.push_back({face.PointAt(i * step).WithZ(glazing.bottom),
                              face.PointAt((i + 1) * step).WithZ(glazing.bottom), along, along + step});
    }
    return facets;
}

// Draws the part of a straight bar that lies on the facet.
void DrawBar(DrawSink& sink, const Glazing& glazing, const Facet& facet, AcGePoint3d a, AcGePoint3d b) {
    if (a.x > b.x) std::swap(a, b);
    const AcGeVector3d run = b - a;
    if (run.x < KyvGeLib::_DIST_SNAP) {
        if (a.x < facet.from || a.x >= facet.to) return;
    } else {
        if (b.x <= facet.from || a.x >= facet.to) return;
        if (b.x > facet.to) b = a + run * ((facet.to - a.x) / run.x);
        if (a.x < facet.from) a += run * ((facet.from - a.x) / run.x);
    }
    const AcGeVector3d aside = run.Left().normal() * (glazing.barWidth * glazing.millimetre / 2);
    const double half = glazing.barDepth * glazing.millimetre / 2;
    const AcGePoint3d corners[] = {a - aside, b - aside, b + aside, a + aside};
    std::vector<AcGePoint3d> front;
    std::vector<AcGePoint3d> back;
    for (const AcGePoint3d& corner : corners) {
        front.push_back(facet.Place(corner, half));
        back.push_back(facet.Place(corner, -half));
    }
    sink.Face(front);
    sink.Face(back);
    sink.Face({front[0], front[1], back[1], back[0]});
    sink.Face({front[2], front[3], back[3], back[2]});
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

void Glazing::Draw(DrawSink& sink) const {
    if (height < KyvGeLib::_DIST_SNAP) return;
    const DrawScope scope(sink);
    const std::vector<Facet> facets = FacetsOf(*this);
    sink.SetLayer(glassLayer);
    for (const Facet& facet : facets)
        sink.Face({facet.start, facet.end, facet.end.WithZ(bottom + height), facet.start.WithZ(bottom + height)},
                  kNoEdges);

    sink.SetLayer(frameLayer);
    for (const FrameCurves& bars : {OuterFrame(*this), Bars()}) {
        for (const TGGeCurveSegment& bar : bars) {
            const std::vector<AcGePoint3d> points = bar.AsFence(ChordCount(bar));
            for (std::size_t i = 1; i < points.size(); ++i)
                for (const Facet& facet : facets)
                    DrawBar(sink, *this, facet, points[i - 1].WithZ(0), points[i].WithZ(0));
        }
    }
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
