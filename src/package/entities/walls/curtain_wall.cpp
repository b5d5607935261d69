#include "package/entities/walls/curtain_wall.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/config.h"

namespace {

constexpr double kFacetAngle = 0.1;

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
Span FrameAt(double station, double width, double total) {
    const double from = std::clamp(station - width / 2, 0.0, std::max(total - width, 0.0));
    return {from, std::min(from + width, total)};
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
    fields("alignment", alignment_);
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
    const double length = GetBaseCurve().GetLength();
    std::vector<Span> gaps;
    for (const WallCut& cut : Cuts())
        if (cut.cutsPlan) gaps.push_back({cut.from, cut.to});

    DrawThinLines(sink, {}, Plan().lines, GetElevation());
    const double glass = GlassLine();
    for (const Span& span : Remainder({0, length}, gaps)) {
        const TGGeCurveSegment base = GetBaseCurve().SubCurve(span.from, span.to);
        sink.Curve(base.Parallel(glass).value_or(base));
    }
    for (const double station : columns.Stations(length)) {
        if (std::ranges::any_of(gaps, [&](const Span& gap) { return Within(station, gap.from, gap.to); })) continue;
        const Path mullion = Band(*this, FrameAt(station, columns.u, length), Eccentricity(), GetWidth());
        sink.Fill({mullion});
        sink.Polyline(mullion, true);
    }
}

void TDbCurtainWall::DrawBody(DrawSink& sink) const {
    const TGGeCurveSegment& base = GetBaseCurve();
    const double length = base.GetLength();
    const std::vector<WallCut> cuts = Cuts();
    const std::vector<double> stations = columns.Stations(length);

    sink.SetLayer(columns.frameLayer);
    for (const double station : stations)
        for (const Span& height : HeightsAt(station, *this, cuts))
            sink.Prism({Band(*this, FrameAt(station, columns.u, length), Eccentricity(), GetWidth())}, height.from,
                       height.to);

    sink.SetLayer(rows.frameLayer);
    const std::vector<double> levels = rows.Stations(GetHeight());
    for (size_t i = bottomFrame ? 0 : 1; i < levels.size() - (topFrame ? 0 : 1); ++i) {
        const Span frame = FrameAt(levels[i], rows.u, GetHeight());
        std::vector<Span> gaps;
        for (const WallCut& cut : cuts)
            if (Within(GetElevation() + (frame.from + frame.to) / 2, cut.bottom, cut.top))
                gaps.push_back({cut.from, cut.to});
        for (const double station : stations)
            gaps.push_back(FrameAt(station, columns.u, length));
        for (const Span& span : Remainder({0, length}, gaps))
            sink.Prism({Band(*this, span, TransomLine(), rows.v)}, GetElevation() + frame.from,
                       GetElevation() + frame.to);
    }

    sink.SetLayer(glassLayer);
    const TGGeCurveSegment glass = ParallelAt(GlassLine());
    std::vector<double> stops = stations;
    for (const WallCut& cut : cuts)
        stops.insert(stops.end(), {std::max(cut.from, 0.0), std::min(cut.to, length)});
    const int facets = static_cast<int>(std::abs(base.GetBulge()) / kFacetAngle);
    for (int i = 1; i < facets; ++i)
        stops.push_back(length * i / facets);
    std::ranges::sort(stops);
    for (size_t i = 1; i < stops.size(); ++i) {
        const AcGePoint3d from = glass.ProjectToMe(base.PointAt(stops[i - 1]));
        const AcGePoint3d to = glass.ProjectToMe(base.PointAt(stops[i]));
        if (from == to) continue;
        for (const Span& height : HeightsAt((stops[i - 1] + stops[i]) / 2, *this, cuts))
            sink.Face({from.WithZ(height.from), to.WithZ(height.from), to.WithZ(height.to), from.WithZ(height.to)});
    }
}
