#include "package/entities/walls/curtain_wall.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/geometry/boolean.h"
#include "package/entities/section_style.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/config.h"
#include "package/services/globals.h"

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

// ---- The body in 3D, worked out in the wall's unfolded elevation: along the base line, to its left, and up.

constexpr double kGlassThickness = 6;  // millimetres

// A box of the elevation: a stretch along the base line, a depth to its left and heights.
struct Box {
    Span along;
    Span depth;
    Span height;
};

bool Covers(Span outer, Span inner) {
    return inner.from >= outer.from - KyvGeLib::_DIST_SNAP && inner.to <= outer.to + KyvGeLib::_DIST_SNAP;
}

bool Same(double a, double b) {
    return std::abs(a - b) <= KyvGeLib::_DIST_SNAP;
}

// Draws boxes of the elevation as faces in space; along an arc they are faceted at stations shared by all of them.
class Elevation {
public:
    Elevation(DrawSink& sink, const TDbWall& wall, Span glazed)
        : sink_(sink),
          base_(wall.GetBaseCurve()),
          glazed_(glazed),
          facets_(std::max(1, static_cast<int>(std::abs(base_.GetBulge()) / kFacetAngle))) {}

    AcGePoint3d At(double along, double depth, double z) const {
        const AcGePoint3d point = base_.PointAt(along);
        return (point + base_.Tangent(point).Left() * depth).WithZ(z);
    }

    // The four faces along a box, the seams between its facets hidden.
    void Sides(const Box& box) const {
        const std::vector<double> stations = Stations(box.along);
        for (size_t i = 1; i < stations.size(); ++i) {
            const double a = stations[i - 1];
            const double b = stations[i];
            const unsigned seams = (i > 1 ? kNearEdge : 0) | (i + 1 < stations.size() ? kFarEdge : 0);
            for (const double depth : {box.depth.from, box.depth.to})
                sink_.Face({At(a, depth, box.height.from), At(b, depth, box.height.from), At(b, depth, box.height.to),
                            At(a, depth, box.height.to)},
                           seams);
            for (const double z : {box.height.from, box.height.to})
                sink_.Face({At(a, box.depth.from, z), At(b, box.depth.from, z), At(b, box.depth.to, z),
                            At(a, box.depth.to, z)},
                           seams);
        }
    }

    // The end of a box at one of its stations, less where other boxes of the same body run on from it.
    void End(const Box& box, double along, const std::vector<TGGeRegion2D>& joined = {}) const {
        const auto rectangle = [](Span depth, Span height) {
            return TGGeRegion2D{TGGePoly2D({{depth.from, height.from, 0},
                                            {depth.to, height.from, 0},
                                            {depth.to, height.to, 0},
                                            {depth.from, height.to, 0}})};
        };
        std::vector<TGGeRegion2D> end{rectangle(box.depth, box.height)};
        if (!joined.empty()) end = CombineRegions(end, joined, AcDb::kBoolSubtract);
        const auto place = [&](const TGGePoly2D& ring) {
            std::vector<AcGePoint3d> points;
            for (const AcGePoint3d& p : ring.Points())
                points.push_back(At(along, p.x, p.y));
            return points;
        };
        for (const TGGeRegion2D& region : end) {
            std::vector<std::vector<AcGePoint3d>> holes;
            for (const TGGePoly2D& hole : region.holes)
                holes.push_back(place(hole));
            if (holes.empty())
                sink_.Face(place(region.outline));
            else
                sink_.Face(place(region.outline), holes);
        }
    }

    static TGGeRegion2D Section(const Box& box) {
        return TGGeRegion2D{TGGePoly2D({{box.depth.from, box.height.from, 0},
                                        {box.depth.to, box.height.from, 0},
                                        {box.depth.to, box.height.to, 0},
                                        {box.depth.from, box.height.to, 0}})};
    }

private:
    // The ends of a stretch and the facet stations inside it.
    std::vector<double> Stations(Span along) const {
        std::vector<double> stations{along.from};
        for (int i = 1; i < facets_; ++i) {
            const double station = std::lerp(glazed_.from, glazed_.to, 1.0 * i / facets_);
            if (Within(station, along.from, along.to)) stations.push_back(station);
        }
        stations.push_back(along.to);
        return stations;
    }

    DrawSink& sink_;
    const TGGeCurveSegment& base_;
    Span glazed_;
    int facets_;
};

std::vector<Box> MullionBoxes(const TDbCurtainWall& wall, Span glazed, const std::vector<double>& stations,
                              const std::vector<WallCut>& cuts) {
    const double centre = wall.Eccentricity();
    std::vector<Box> boxes;
    for (const double station : stations)
        for (const Span& height : HeightsAt(station, wall, cuts))
            boxes.push_back({FrameAt(station, wall.columns.u, glazed),
                             {centre - wall.GetWidth() / 2, centre + wall.GetWidth() / 2},
                             height});
    return boxes;
}

// Each transom runs between the mullions, and stops at the openings at its height.
std::vector<Box> TransomBoxes(const TDbCurtainWall& wall, Span glazed, const std::vector<double>& stations,
                              const std::vector<WallCut>& cuts, double transomLine) {
    const std::vector<double> levels = wall.rows.Stations(wall.GetHeight());
    std::vector<Box> boxes;
    for (size_t i = wall.bottomFrame ? 0 : 1; i < levels.size() - (wall.topFrame ? 0 : 1); ++i) {
        const Span frame = FrameAt(levels[i], wall.rows.u, {0, wall.GetHeight()});
        std::vector<Span> gaps;
        for (const WallCut& cut : cuts)
            if (Within(wall.GetElevation() + (frame.from + frame.to) / 2, cut.bottom, cut.top))
                gaps.push_back({cut.from, cut.to});
        for (const double station : stations)
            gaps.push_back(FrameAt(station, wall.columns.u, glazed));
        for (const Span& span : Remainder(glazed, gaps))
            boxes.push_back({span,
                             {transomLine - wall.rows.v / 2, transomLine + wall.rows.v / 2},
                             {wall.GetElevation() + frame.from, wall.GetElevation() + frame.to}});
    }
    return boxes;
}

// The mullion that a transom runs into at one of its ends: its section lies wholly in the mullion's end.
const Box* MullionAt(const std::vector<Box>& mullions, const Box& transom, double along) {
    for (const Box& mullion : mullions)
        if ((Same(mullion.along.from, along) || Same(mullion.along.to, along)) &&
            Covers(mullion.depth, transom.depth) && Covers(mullion.height, transom.height))
            return &mullion;
    return nullptr;
}

// Mullions and transoms are one closed body: a transom runs into a mullion's end, which is open where it does.
void DrawFrameBody(DrawSink& sink, const Elevation& elevation, const std::vector<Box>& mullions,
                   const std::vector<Box>& transoms) {
    sink.BeginBody();
    std::vector<std::vector<TGGeRegion2D>> starts(mullions.size()), ends(mullions.size());
    for (const Box& transom : transoms) {
        elevation.Sides(transom);
        for (const double along : {transom.along.from, transom.along.to}) {
            const Box* mullion = MullionAt(mullions, transom, along);
            if (!mullion) {
                elevation.End(transom, along);
                continue;
            }
            const size_t index = mullion - mullions.data();
            (Same(mullion->along.from, along) ? starts : ends)[index].push_back(Elevation::Section(transom));
        }
    }
    for (size_t i = 0; i < mullions.size(); ++i) {
        elevation.Sides(mullions[i]);
        elevation.End(mullions[i], mullions[i].along.from, starts[i]);
        elevation.End(mullions[i], mullions[i].along.to, ends[i]);
    }
}

// Panes of glass of some thickness between the mullions and the jambs, each a closed body; along an arc its facets
// meet at hidden seams.
void DrawPanes(DrawSink& sink, const TDbCurtainWall& wall, const Elevation& elevation, Span glazed,
               std::vector<double> stops, const std::vector<WallCut>& cuts, double glass) {
    for (const WallCut& cut : cuts)
        for (const double jamb : {cut.from, cut.to})
            stops.push_back(std::clamp(jamb, glazed.from, glazed.to));
    std::ranges::sort(stops);
    const double half = kGlassThickness * DwgConfig(wall.database()).UnitFactor() / 2;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (stops[i] - stops[i - 1] <= KyvGeLib::_DIST_SNAP) continue;
        for (const Span& height : HeightsAt((stops[i - 1] + stops[i]) / 2, wall, cuts)) {
            const Box pane{{stops[i - 1], stops[i]}, {glass - half, glass + half}, height};
            sink.BeginBody();
            elevation.Sides(pane);
            elevation.End(pane, pane.along.from);
            elevation.End(pane, pane.along.to);
        }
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
    fields("count", count, 1, kMostDivisions);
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
    // The simplified style leaves out the mullions.
    if (IsSimplifiedPlanAt(GetPScale() / DwgConfig(database()).UnitFactor())) return;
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
    const Elevation elevation(sink, *this, glazed);
    const std::vector<Box> mullions = MullionBoxes(*this, glazed, stations, cuts);
    const std::vector<Box> transoms = TransomBoxes(*this, glazed, stations, cuts, TransomLine());
    // One body of frames, unless the rows' frames lie on a layer of their own.
    if (columns.frameLayer == rows.frameLayer) {
        sink.SetLayer(columns.frameLayer);
        DrawFrameBody(sink, elevation, mullions, transoms);
    } else {
        sink.SetLayer(columns.frameLayer);
        DrawFrameBody(sink, elevation, mullions, {});
        sink.SetLayer(rows.frameLayer);
        DrawFrameBody(sink, elevation, {}, transoms);
    }
    sink.SetLayer(glassLayer);
    DrawPanes(sink, *this, elevation, glazed, stations, cuts, GlassLine());
}
