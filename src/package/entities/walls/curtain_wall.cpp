#include "package/entities/walls/curtain_wall.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/config.h"

namespace {

constexpr double kFacetAngle = 0.1;
// The upright edges of a facet of glass, as bits of its hidden edges.
constexpr unsigned kFarEdge = 1 << 1;
constexpr unsigned kNearEdge = 1 << 3;

// A stretch of the wall between two distances along it, or two heights.
struct Span {
    double from;
    double to;
};

// What the cuts leave of a span.
std::vector<Span> Remainder(Span whole, std::vector<Span> cuts) {
    std::ranges::sort(cuts, {}, &Span::from);
    cuts.push_back({whole.to, whole.to});
    std::vector<Span> rest;
    for (const Span& cut : cuts) {
        const double to = std::min(cut.from, whole.to);
        if (to - whole.from > KyvGeLib::_DIST_SNAP) rest.push_back({whole.from, to});
        whole.from = std::max(whole.from, cut.to);
    }
    return rest;
}

bool Within(double value, double from, double to) {
    return value > from + KyvGeLib::_DIST_SNAP && value < to - KyvGeLib::_DIST_SNAP;
}

// The heights at which the wall is there, at a distance along it.
std::vector<Span> HeightsAt(double along, const TDbWall& wall, const std::vector<WallCut>& cuts) {
    std::vector<Span> gaps;
    for (const WallCut& cut : cuts)
        if (Within(along, cut.from, cut.to)) gaps.push_back({cut.bottom, cut.top});
    return Remainder({wall.GetElevation(), wall.GetTop()}, gaps);
}

// A frame centred on a station, but kept within the wall at its two edges.
Span FrameAt(double station, double width, Span whole) {
    const double from = std::clamp(station - width / 2, whole.from, std::max(whole.to - width, whole.from));
    return {from, std::min(from + width, whole.to)};
}

bool EndsInMasonry(const TDbWall& wall, int end) {
    if (wall.Joints().column[end]) return true;
    const AcGePoint3d& point = wall.EndPointAt(end);
    const AcDbExtents box = AcDbExtents(point, point).Grown(KyvGeLib::_DIST_SNAP);
    bool masonry = false;
    for (const TDbWall* other : JoinableNeighbours(wall, box)) {
        if (other->GetBaseCurve().Distance2d(point) > other->GetWidth()) continue;
        // Glass that goes on passes in front of the masonry.
        if (other->GetStyle() == kStyleCurtain) return false;
        masonry = true;
    }
    return masonry;
}

// The stretch that has frames and glass: they stop at the face of a masonry wall or a column.
Span GlazedSpan(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    const Span whole{0, base.GetLength()};
    if (base.IsCircle()) return whole;
    Span span = whole;
    for (const TGGeCurveSegment& face : wall.GetSideCurve()) {
        if (EndsInMasonry(wall, kWallStart)) span.from = std::max(span.from, base.PathDistance(face.StartPoint()));
        if (EndsInMasonry(wall, kWallEnd)) span.to = std::min(span.to, base.PathDistance(face.EndPoint()));
    }
    return span.from < span.to ? span : whole;
}

std::vector<double> MullionStations(const TDbCurtainWall& wall, Span glazed) {
    std::vector<double> stations{glazed.from};
    for (const double station : wall.columns.Stations(wall.GetBaseCurve().GetLength()))
        if (Within(station, glazed.from, glazed.to)) stations.push_back(station);
    stations.push_back(glazed.to);
    return stations;
}

// The plan of a stretch of the wall, of a depth about a line to the left of the base line.
Path Band(const TDbWall& wall, Span span, double centre, double depth) {
    const TGGeCurveSegment base = wall.GetBaseCurve().SubCurve(span.from, span.to);
    const TGGeCurveSegment left = base.Parallel(centre + depth / 2).value_or(base);
    const TGGeCurveSegment right = base.Parallel(centre - depth / 2).value_or(base);
    if (base.IsCircle()) return ToPath(left);
    return {{left.StartPoint(), left.GetBulge()},
            {left.EndPoint()},
            {right.EndPoint(), -right.GetBulge()},
            {right.StartPoint()}};
}

void Scale(CurtainGrid& grid, double factor) {
    for (double& size : grid.sizes)
        size *= factor;
    for (double* length : {&grid.u, &grid.v, &grid.offset})
        *length *= factor;
}

// ---- The body in 3D

void DrawMullionBodies(DrawSink& sink, const TDbCurtainWall& wall, Span glazed, const std::vector<double>& stations,
                       const std::vector<WallCut>& cuts) {
    for (const double station : stations)
        for (const Span& height : HeightsAt(station, wall, cuts))
            sink.Prism({Band(wall, FrameAt(station, wall.columns.u, glazed), wall.Eccentricity(), wall.GetWidth())},
                       height.from, height.to);
}

// Each transom runs between the mullions, and stops at the openings at its height.
void DrawTransomBodies(DrawSink& sink, const TDbCurtainWall& wall, Span glazed, const std::vector<double>& stations,
                       const std::vector<WallCut>& cuts, double transomLine) {
    const std::vector<double> levels = wall.rows.Stations(wall.GetHeight());
    for (size_t i = wall.bottomFrame ? 0 : 1; i < levels.size() - (wall.topFrame ? 0 : 1); ++i) {
        const Span frame = FrameAt(levels[i], wall.rows.u, {0, wall.GetHeight()});
        std::vector<Span> gaps;
        for (const WallCut& cut : cuts)
            if (Within(wall.GetElevation() + (frame.from + frame.to) / 2, cut.bottom, cut.top))
                gaps.push_back({cut.from, cut.to});
        for (const double station : stations)
            gaps.push_back(FrameAt(station, wall.columns.u, glazed));
        for (const Span& span : Remainder(glazed, gaps))
            sink.Prism({Band(wall, span, transomLine, wall.rows.v)}, wall.GetElevation() + frame.from,
                       wall.GetElevation() + frame.to);
    }
}

// Flat panes between the mullions and the jambs, and facets along an arc; the seams inside a pane stay hidden.
void DrawPanes(DrawSink& sink, const TDbCurtainWall& wall, Span glazed, std::vector<double> stops,
               const std::vector<WallCut>& cuts, const TGGeCurveSegment& glass) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    for (const WallCut& cut : cuts)
        for (const double jamb : {cut.from, cut.to})
            stops.push_back(std::clamp(jamb, glazed.from, glazed.to));
    const std::vector<double> paneEdges = stops;
    const auto isEdge = [&](double stop) { return std::ranges::count(paneEdges, stop) > 0; };
    const int facets = static_cast<int>(std::abs(base.GetBulge()) / kFacetAngle);
    for (int i = 1; i < facets; ++i)
        stops.push_back(std::lerp(glazed.from, glazed.to, 1.0 * i / facets));
    std::ranges::sort(stops);
    for (size_t i = 1; i < stops.size(); ++i) {
        const AcGePoint3d from = glass.ProjectToMe(base.PointAt(stops[i - 1]));
        const AcGePoint3d to = glass.ProjectToMe(base.PointAt(stops[i]));
        if (from == to) continue;
        const unsigned seams = (isEdge(stops[i]) ? 0 : kFarEdge) | (isEdge(stops[i - 1]) ? 0 : kNearEdge);
        for (const Span& height : HeightsAt((stops[i - 1] + stops[i]) / 2, wall, cuts))
            sink.Face({from.WithZ(height.from), to.WithZ(height.from), to.WithZ(height.to), from.WithZ(height.to)},
                      seams);
    }
}

}  // namespace

std::vector<double> CurtainGrid::Stations(double total) const {
    std::vector<double> stations{0};
    if (average || sizes.empty()) {
        const int divisions = std::clamp(count, 1, kMostDivisions);
        for (int i = 1; i < divisions; ++i)
            stations.push_back(total * i / divisions);
    } else {
        for (const double size : sizes)
            if (Within(stations.back() + size, stations.back(), total)) stations.push_back(stations.back() + size);
    }
    stations.push_back(total);
    return stations;
}

void CurtainGrid::Fields(FieldVisitor& fields) {
    fields("average", average);
    fields("count", count);
    fields("sizes", sizes);
    fields("hidden", hidden);
    fields("u", u);
    fields("v", v);
    fields("offset", offset);
    fields("frameLayer", frameLayer);
}

TDbCurtainWall::TDbCurtainWall() {
    SetStyle(kStyleCurtain);
    SetZ73WallMat(L"玻璃幕");
    Scale(columns, DocGetUnitFactor());
    Scale(rows, DocGetUnitFactor());
    SetColV(columns.v);
}

void TDbCurtainWall::Fields(FieldVisitor& fields) {
    TDbWall::Fields(fields);
    fields("columns", columns);
    fields("rows", rows);
    fields("topFrame", topFrame);
    fields("bottomFrame", bottomFrame);
    fields("glassLayer", glassLayer);
    fields("alignment", alignment_, int{kBaseAtInsideFace}, int{kBaseAtOutsideFace});
}

void TDbCurtainWall::transformBy(const AcGeMatrix3d& matrix) {
    TDbWall::transformBy(matrix);
    Scale(columns, matrix.scale());
    Scale(rows, matrix.scale());
}

double TDbCurtainWall::OutwardSign() const {
    return IsExternal(kLeftSide) ? 1 : -1;
}

// How much of a mullion's depth lies outside the base line.
double TDbCurtainWall::OutsideShare() const {
    return alignment_ == kBaseAtInsideFace ? 1 : alignment_ == kBaseAtOutsideFace ? 0 : 0.5;
}

// Measured within the section, so that the glass stays in a wall whose widths were set by other means.
double TDbCurtainWall::OffsetLine(double offset) const {
    return Eccentricity() + OutwardSign() * ((0.5 - OutsideShare()) * GetWidth() + offset);
}

double TDbCurtainWall::GlassLine() const {
    return OffsetLine(columns.hidden ? OutsideShare() * GetWidth() : columns.offset);
}

double TDbCurtainWall::TransomLine() const {
    return rows.hidden ? GlassLine() - OutwardSign() * rows.v / 2 : OffsetLine(rows.offset);
}

void TDbCurtainWall::SetColV(double depth) {
    columns.v = depth;
    const int outside = OutwardSign() > 0 ? kLeftSide : kRightSide;
    SetWidth(outside, depth * OutsideShare());
    SetWidth(1 - outside, depth * (1 - OutsideShare()));
}

void TDbCurtainWall::SetColAlignment(int alignment) {
    alignment_ = alignment;
    SetColV(columns.v);
}

// The mullions of a broken wall stay where they were.
void TDbCurtainWall::KeepStretch(double from, double to, double oldLength) {
    std::vector<double> sizes;
    double last = from;
    for (const double station : columns.Stations(oldLength))
        if (Within(station, from, to)) sizes.push_back(station - std::exchange(last, station));
    sizes.push_back(to - last);
    columns.average = false;
    columns.count = static_cast<int>(sizes.size());
    columns.sizes = sizes;
}

void TDbCurtainWall::DrawPlan(DrawSink& sink) const {
    const Span glazed = GlazedSpan(*this);
    std::vector<Span> gaps;
    for (const WallCut& cut : Cuts())
        if (cut.cutsPlan) gaps.push_back({cut.from, cut.to});

    DrawThinLines(sink, {}, Plan().lines, GetElevation());
    const double glass = GlassLine();
    for (const Span& span : Remainder(glazed, gaps)) {
        const TGGeCurveSegment base = GetBaseCurve().SubCurve(span.from, span.to);
        sink.Curve(base.Parallel(glass).value_or(base));
    }
    for (const double station : MullionStations(*this, glazed)) {
        if (std::ranges::any_of(gaps, [&](const Span& gap) { return Within(station, gap.from, gap.to); })) continue;
        const Path mullion = Band(*this, FrameAt(station, columns.u, glazed), Eccentricity(), GetWidth());
        sink.Fill({mullion});
        sink.Polyline(mullion, true);
    }
}

void TDbCurtainWall::DrawBody(DrawSink& sink) const {
    const Span glazed = GlazedSpan(*this);
    const std::vector<WallCut> cuts = Cuts();
    const std::vector<double> stations = MullionStations(*this, glazed);
    sink.SetLayer(columns.frameLayer);
    DrawMullionBodies(sink, *this, glazed, stations, cuts);
    sink.SetLayer(rows.frameLayer);
    DrawTransomBodies(sink, *this, glazed, stations, cuts, TransomLine());
    sink.SetLayer(glassLayer);
    DrawPanes(sink, *this, glazed, stations, cuts, ParallelAt(GlassLine()));
}
