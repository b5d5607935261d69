/*
 * Draws a stair as nested contours, one for each riser: lines in plan, the faces of one body in
 * 3D. The contours are not stored; PlatformOutline and RiserOutline derive them from the outline,
 * the signed tread and the count, through Distances and OffsetEdges. Levels are numbered from 0 at
 * the platform to count_ - 1 at the outer contour. Drawing relies on an edge keeping its number at
 * each level, since noSteps_ and the chord counts are looked up by that number.
 */
#include "package/entities/accessories/step.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/accessories/edge_offset.h"
#include "package/services/layers.h"

void TDbStep::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    if (sink.Is3D()) return DrawBody(sink);
    const double base = GetElevation();
    const TGGePoly2D platform = PlatformOutline();
    sink.PickArea({ToPath(RiserOutline(count_ - 1), base)});
    sink.Outline(platform, base);
    // The platform line already stands for riser 0. An edge without steps is drawn on the outer
    // contour alone, and only while sealed_ is set.
    for (int riser = 1; riser < count_; ++riser) {
        const TGGePoly2D nosing = RiserOutline(riser);
        for (int edge = 0; edge < nosing.TotalSegments(); ++edge)
            if (HasStepAt(edge) || (sealed_ && riser == count_ - 1)) sink.Curve(nosing.Nth(edge));
    }
}

namespace {

// Compared with an edge's bulge, not with radians: a straight edge has bulge 0 and gets one chord,
// a half circle has bulge 1 and gets 10.
constexpr double kChordAngle = 0.1;

// Each edge as points from its start, arcs cut into chords: as many for an edge at every level, so that the levels
// match point for point.
std::vector<std::vector<AcGePoint3d>> EdgePoints(const TGGePoly2D& outline, const std::vector<int>& chords, double z) {
    std::vector<std::vector<AcGePoint3d>> edges;
    for (int edge = 0; edge < outline.TotalSegments(); ++edge) {
        const TGGeCurveSegment curve = outline.Nth(edge);
        std::vector<AcGePoint3d> points;
        // Both ends are included, so the last point of an edge is also the first point of the
        // next.
        for (int i = 0; i <= chords[edge]; ++i)
            points.push_back(curve.PointAt(curve.GetLength() * i / chords[edge]).WithZ(z));
        edges.push_back(std::move(points));
    }
    return edges;
}

}  // namespace

// One closed body: the bottom, each level's tread, the risers of the stepped edges, and along each edge without steps
// an upright face that climbs the flights at its ends.
void TDbStep::DrawBody(DrawSink& sink) const {
    const double rise = std::abs(height_);
    const double base = GetElevation();
    const double bottom = IsSunken() ? base - count_ * rise : base;
    // With a base of 0, a rise of 150 and 3 risers, levels 0, 1 and 2 lie at 450, 300 and 150
    // above a bottom of 0. Sunken, they lie at 0, -150 and -300 above a bottom of -450.
    const auto top = [&](int level) { return IsSunken() ? base - level * rise : base + (count_ - level) * rise; };
    const int edges = GetEdgeNum();
    std::vector<int> chords(edges, 1);
    for (int edge = 0; edge < edges; ++edge)
        chords[edge] = std::max(1, static_cast<int>(std::ceil(std::abs(outline_.GetBulge(edge)) / kChordAngle)));
    std::vector<std::vector<std::vector<AcGePoint3d>>> levels;
    for (int level = 0; level < count_; ++level)
        levels.push_back(EdgePoints(RiserOutline(level), chords, 0));
    const auto at = [](AcGePoint3d point, double z) { return point.WithZ(z); };
    const int outer = count_ - 1;

    std::vector<AcGePoint3d> floor;
    // Stops before the last point of each edge, because the next edge begins with it and the face
    // would hold it twice.
    for (int edge = 0; edge < edges; ++edge)
        for (int i = 0; i < chords[edge]; ++i)
            floor.push_back(at(levels[outer][edge][i], bottom));
    // The bottom runs the opposite way round to the platform, so that the two faces look away from
    // each other.
    std::reverse(floor.begin(), floor.end());
    sink.Face(floor);
    std::vector<AcGePoint3d> platform;
    for (int edge = 0; edge < edges; ++edge)
        for (int i = 0; i < chords[edge]; ++i)
            platform.push_back(at(levels[0][edge][i], top(0)));
    sink.Face(platform);

    for (int edge = 0; edge < edges; ++edge) {
        if (!HasStepAt(edge)) continue;
        for (int level = 0; level < count_; ++level) {
            // A riser stands on the tread of the next level out; the outermost one stands on the
            // bottom.
            const double low = level == outer ? bottom : top(level + 1);
            const std::vector<AcGePoint3d>& line = levels[level][edge];
            for (int i = 0; i < chords[edge]; ++i) {
                sink.Face(
                    {at(line[i], low), at(line[i + 1], low), at(line[i + 1], top(level)), at(line[i], top(level))});
                // Level 0 has no tread of its own, as the platform face covers it.
                if (level == 0) continue;
                const std::vector<AcGePoint3d>& inner = levels[level - 1][edge];
                sink.Face({at(inner[i], top(level)), at(inner[i + 1], top(level)), at(line[i + 1], top(level)),
                           at(line[i], top(level))});
            }
        }
    }

    // Along an edge without steps: up the flight at its start, across, and down the flight at its end.
    for (int edge = 0; edge < edges; ++edge) {
        if (HasStepAt(edge)) continue;
        const auto corner = [&](int level, bool end) {
            const std::vector<AcGePoint3d>& line = levels[level][edge];
            return end ? line.back() : line.front();
        };
        std::vector<AcGePoint3d> side;
        const auto add = [&](const AcGePoint3d& point) {
            // Points repeat where the neighbouring edge has no steps either: its offset is 0, the
            // corner stays put from level to level, and the climb becomes one vertical line.
            if (side.empty() || side.back().distanceTo(point) > KyvGeLib::_DIST_SNAP) side.push_back(point);
        };
        add(at(corner(outer, false), bottom));
        for (int level = outer; level >= 0; --level) {
            add(at(corner(level, false), level == outer ? bottom : top(level + 1)));
            add(at(corner(level, false), top(level)));
        }
        // Only an arc has points between its corners; with one chord, this loop and the one along
        // the bottom add nothing.
        for (int i = 1; i < chords[edge]; ++i)
            add(at(levels[0][edge][i], top(0)));
        for (int level = 0; level <= outer; ++level) {
            add(at(corner(level, true), top(level)));
            add(at(corner(level, true), level == outer ? bottom : top(level + 1)));
        }
        for (int i = chords[edge] - 1; i > 0; --i)
            add(at(levels[outer][edge][i], bottom));
        sink.Face(side);
    }
}

void TDbStep::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("stepWidth", width_);
    fields("stepHeight", height_);
    fields("stepNum", count_, 1, kMostSteps);
    fields("noSteps", noSteps_);
    fields("sealed", sealed_);
}

void TDbStep::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    // A length is never negative, so width_ and height_ keep their signs, and with them the kind
    // of stair, even when the matrix mirrors.
    const double scale = matrix.XAxis().length();
    width_ *= scale;
    height_ *= scale;
}

bool TDbStep::IsValid() const {
    // Two vertices are enough because two arcs can enclose an area. A zero width or height has no
    // sign to tell the kind of stair.
    return outline_.Length() >= 2 && outline_.Area() > 0 && width_ != 0 && height_ != 0 && count_ >= 1;
}

CString TDbStep::GetDefaultLayer() const {
    return LAY_STAIR;
}

void TDbStep::SetPolyOutline(const TGGePoly2D& outline) {
    const double z = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(z);
    // The numbers refer to edges of the previous outline and would mark the wrong ones on the new
    // one.
    noSteps_.clear();
}

bool TDbStep::HasStepAt(int edge) const {
    // The list holds the exceptions, so a number outside the outline also counts as stepped.
    return std::ranges::count(noSteps_, edge) == 0;
}

void TDbStep::SetStepAt(int edge, bool step) {
    // Erasing first keeps an edge from being listed twice when it is switched off again.
    std::erase(noSteps_, edge);
    if (!step && edge >= 0 && edge < GetEdgeNum()) noSteps_.push_back(edge);
}

// One signed offset for each edge, positive distances going outwards whichever way the outline
// runs. Edges without steps stay at 0, so the flights beside them end on their line.
std::vector<double> TDbStep::Distances(double distance) const {
    // Offsets move to the left, which is outwards for a clockwise outline.
    const double outwards = outline_.PathArea() > 0 ? -distance : distance;
    std::vector<double> distances(GetEdgeNum(), 0.0);
    for (int edge = 0; edge < GetEdgeNum(); ++edge)
        if (HasStepAt(edge)) distances[edge] = outwards;
    return distances;
}

TGGePoly2D TDbStep::PlatformOutline() const {
    if (width_ > 0) return outline_;
    // The negative width makes the distance point inwards: 3 risers of -300 put the platform 600
    // inside the outline.
    return OffsetEdges(outline_, Distances((count_ - 1) * width_));
}

TGGePoly2D TDbStep::RiserOutline(int riser) const {
    const double tread = std::abs(width_);
    if (width_ > 0) return riser == 0 ? outline_ : OffsetEdges(outline_, Distances(riser * tread));
    // The outline is the last riser here, so the others are counted back from it: with 3 risers
    // and a tread of 300, riser 0 lies at -600, riser 1 at -300 and riser 2 on the outline.
    return riser == count_ - 1 ? outline_ : OffsetEdges(outline_, Distances((riser - (count_ - 1)) * tread));
}
