#include "package/entities/stairs/stair_parts.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "host/db/face_model.h"
#include "host/geometry/mesh3d.h"

namespace {

using Points = std::vector<AcGePoint3d>;

// The break line leans across the flight by this share of its width, with a zigzag of this share in the middle.
constexpr double kBreakLean = 0.5;
constexpr double kZigzagShare = 0.12;
constexpr double kZigzagHalfSpan = 0.04;  // of the width, each side of the middle
constexpr double kBreakOverhang = 0.06;   // beyond each side
constexpr double kArrowHeadLength = 1.2;  // in text heights
constexpr double kArrowHeadWidth = 0.4;

double Clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// The fractions at which a flight's bodies are cut: each riser, and between them chords that follow curved sides.
std::vector<double> Stations(const StairFlight& flight, double from, double to) {
    const int treads = std::max(flight.Treads(), 1);
    auto chordsPer = [&](const TGGeCurveSegment& side) {
        if (side.IsLine()) return 1;
        return std::max(1, ChordsForArc(side.GetRadius(), std::abs(side.GetBulge()) / treads));
    };
    const int chords = std::max(chordsPer(flight.left), chordsPer(flight.right));
    std::vector<double> stations;
    for (int k = 0; k < treads; ++k)
        for (int c = 0; c < chords; ++c) {
            const double f = (k + double(c) / chords) / treads;
            if (f >= from - 1e-12 && f <= to + 1e-12) stations.push_back(f);
        }
    stations.push_back(to);
    if (stations.front() > from + 1e-12) stations.insert(stations.begin(), from);
    stations.erase(std::unique(stations.begin(), stations.end(), [](double a, double b) { return b - a < 1e-9; }),
                   stations.end());
    return stations;
}

AcGeVector3d Level(const AcGeVector3d& v) {
    return {v.x, v.y};
}

// A break line: straight across the flight through the middle of the line across it at a fraction, leaning up the
// flight by half the width over the width. It is the same straight line on a curved flight, and the treads and sides
// stop where they meet it.
struct BreakLine {
    AcGePoint3d centre;
    AcGeVector3d direction;  // from the left side to the right
    AcGeVector3d up;         // square to it, up the flight
    AcGeVector3d along;      // the flight's own direction there
    double acrossShare = 1;  // of a length along the line that runs across the flight
    double fraction = 0;
    double leftReach = 0, rightReach = 0;  // along the direction from the centre to the sides, left negative

    AcGePoint3d At(double s) const { return centre + direction * s; }
    // Positive above the line, up the flight.
    double Side(const AcGePoint3d& point) const { return Level(point.WithZ(0) - centre).Dot2d(up); }

    // The fraction of a curve at which the line meets it; `fallback` when it misses the curve.
    double Meets(const TGGeCurveSegment& curve, double fallback) const {
        const double length = curve.GetLength();
        if (length <= 0) return fallback;
        TGGeCurveSegment line(At(-1), At(1));
        line.SetLineFlag(false);
        double best = fallback, nearest = -1;
        for (const AcGePoint3d& point : curve.Unbounded().Intersection(line)) {
            const double distance = point.Distance2d(centre);
            if (nearest >= 0 && distance >= nearest) continue;
            nearest = distance;
            best = curve.PathDistance(point) / length;
        }
        return best;
    }

    // The part [t0, t1] of the straight line from a to b that lies on the kept side: above when `keepAbove`.
    std::pair<double, double> Keep(const AcGePoint3d& a, const AcGePoint3d& b, bool keepAbove) const {
        const double sa = keepAbove ? Side(a) : -Side(a), sb = keepAbove ? Side(b) : -Side(b);
        if (sa >= 0 && sb >= 0) return {0, 1};
        if (sa < 0 && sb < 0) return {1, 0};
        const double t = sa / (sa - sb);
        return sa < 0 ? std::pair{t, 1.0} : std::pair{0.0, t};
    }
};

AcGePoint3d Flat(const AcGePoint3d& point) {
    return point.WithZ(0);
}

BreakLine BreakOf(const StairFlight& flight, double fraction) {
    BreakLine line;
    line.fraction = fraction;
    line.centre = Flat(flight.At(fraction, 0.5));
    const double length = 0.5 * (flight.left.GetLength() + flight.right.GetLength());
    const double step = length > 0 ? 1e-3 : 0;
    AcGeVector3d along = Level(flight.At(fraction + step, 0.5) - flight.At(fraction - step, 0.5));
    const AcGeVector3d across = Level(flight.Right(fraction) - flight.Left(fraction));
    if (along.isZeroLength()) along = -across.Left();
    along = along.normal();
    line.along = along;
    line.direction = (across.normal() + along * kBreakLean).normal();
    line.up = line.direction.Left();
    line.acrossShare = std::max(line.direction.Dot2d(across.normal()), 0.1);
    const double width = std::max(across.length(), flight.Width());
    line.leftReach = -width / 2;
    line.rightReach = width / 2;
    // Where it meets the sides, measured along it.
    for (const int side : {0, 1}) {
        const TGGeCurveSegment& curve = side == 0 ? flight.left : flight.right;
        const double f = line.Meets(curve, fraction);
        const double reach = Level(Flat(curve.PointAt(f * curve.GetLength())) - line.centre).Dot2d(line.direction);
        (side == 0 ? line.leftReach : line.rightReach) = reach;
    }
    return line;
}

AcGePoint3d Lift(const AcGePoint3d& point, double z) {
    return point.WithZ(z);
}

// A closed upright body between the stations of a flight, under a top and over a bottom that both follow the
// flight's fraction, between two sides given as functions of it.
}  // namespace

void DrawBand(DrawSink& sink, const BandBody& band, const std::vector<double>& stations) {
    const std::size_t n = stations.size();
    if (n < 2) return;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const double a = stations[j];
        const double b = stations[j + 1];
        const AcGePoint3d la = band.left(a), lb = band.left(b), ra = band.right(a), rb = band.right(b);
        sink.Face({Lift(ra, band.top(a)), Lift(rb, band.top(b)), Lift(lb, band.top(b)), Lift(la, band.top(a))});
        sink.Face(
            {Lift(la, band.bottom(a)), Lift(lb, band.bottom(b)), Lift(rb, band.bottom(b)), Lift(ra, band.bottom(a))});
        sink.Face({Lift(lb, band.bottom(b)), Lift(la, band.bottom(a)), Lift(la, band.top(a)), Lift(lb, band.top(b))});
        sink.Face({Lift(ra, band.bottom(a)), Lift(rb, band.bottom(b)), Lift(rb, band.top(b)), Lift(ra, band.top(a))});
    }
    const double s = stations.front(), e = stations.back();
    sink.Face({Lift(band.left(s), band.bottom(s)), Lift(band.right(s), band.bottom(s)),
               Lift(band.right(s), band.top(s)), Lift(band.left(s), band.top(s))});
    sink.Face({Lift(band.right(e), band.bottom(e)), Lift(band.left(e), band.bottom(e)), Lift(band.left(e), band.top(e)),
               Lift(band.right(e), band.top(e))});
}

namespace {

// The underside of a flight: a waist slab of even thickness under the steps' inner corners, not below the floor it
// starts on, or the floor itself for a flight that stands on the ground.
std::function<double(double)> Underside(const StairFlight& flight) {
    const double rise = flight.steps * flight.stepHeight;
    const double length = 0.5 * (flight.left.GetLength() + flight.right.GetLength());
    const double run = flight.Treads() > 0 ? length / flight.Treads() : length;
    const double slope = run > 0 ? flight.stepHeight / run : 0;
    const double drop = flight.waist * flight.unit * std::sqrt(1 + slope * slope);
    if (flight.onGround) return [=](double) { return flight.bottom; };
    // A ramp climbs the whole rise along its length; a stair's top tread is a riser below it.
    const double climb = flight.ramp ? rise : flight.Treads() * flight.stepHeight;
    if (flight.sunk) return [=](double f) { return flight.bottom + f * climb - drop; };
    return [=](double f) { return std::max(flight.bottom, flight.bottom + f * climb - drop); };
}

Points OffsetPolyline(const Points& path, double toLeft) {
    Points result;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGeVector3d before = i > 0 ? Level(path[i] - path[i - 1]) : AcGeVector3d();
        const AcGeVector3d after = i + 1 < n ? Level(path[i + 1] - path[i]) : AcGeVector3d();
        const AcGeVector3d a = before.normal().Left(), b = after.normal().Left();
        AcGeVector3d normal = (i == 0 ? b : i + 1 == n ? a : a + b);
        if (normal.isZeroLength()) normal = a.isZeroLength() ? b : a;
        normal = normal.normal();
        const AcGeVector3d reference = i == 0 ? b : a;
        const double cosine = std::max(normal.Dot2d(reference), 0.2);
        result.push_back(path[i] + normal * (toLeft / cosine));
    }
    return result;
}

Points Flatten(Points points) {
    for (AcGePoint3d& point : points)
        point.z = 0;
    return points;
}

void WithLayer(DrawSink& sink, AcDbObjectId layer, const std::function<void()>& draw) {
    const DrawScope scope(sink);
    if (layer) sink.SetLayer(layer);
    draw();
}

// Cuts a rail's plan path where the walking surface under it rises above a height.
Points RailBelow(const StairRail& rail, double height) {
    Points visible;
    for (std::size_t i = 0; i < rail.path.size(); ++i) {
        const double z = rail.path[i].z - rail.height;
        if (z <= height) {
            visible.push_back(rail.path[i]);
            continue;
        }
        if (i > 0 && rail.path[i - 1].z - rail.height < height) {
            const double before = rail.path[i - 1].z - rail.height;
            const double t = (height - before) / (z - before);
            visible.push_back(rail.path[i - 1] + (rail.path[i] - rail.path[i - 1]) * t);
        }
        break;
    }
    return visible;
}

// A rail that rises where it stands has one plan point there.
Points PlanDistinct(const Points& path) {
    Points distinct;
    for (const AcGePoint3d& point : path)
        if (distinct.empty() || !distinct.back().IsEqual2d(point)) distinct.push_back(point);
    return distinct;
}

void DrawRailLines(DrawSink& sink, const Points& original, double width) {
    const Points path = PlanDistinct(original);
    if (path.size() < 2) return;
    sink.Polyline(Flatten(OffsetPolyline(path, width / 2)));
    sink.Polyline(Flatten(OffsetPolyline(path, -width / 2)));
}

// The guard is as wide as the stair's handrails.
double GuardWidth(const StairLayout& layout) {
    if (!layout.handrails.empty()) return layout.handrails.front().width;
    if (!layout.rails.empty()) return layout.rails.front().width;
    return 60 * (layout.flights.empty() ? 1 : layout.flights.front().unit);
}

void DrawGuardLine(DrawSink& sink, const Points& line, double width) {
    DrawRailLines(sink, line, width);
}

void DrawBlockPlan(DrawSink& sink, const StairBlock& block) {
    if (block.inPlan) sink.Outline(block.outline);
}

}  // namespace

AcGePoint3d StairFlight::At(double fraction, double u) const {
    const AcGePoint3d l = Left(fraction), r = Right(fraction);
    return l + (r - l) * u;
}

double StairFlight::FractionAtHeight(double z) const {
    if (stepHeight <= 0 || Treads() <= 0) return 0;
    // The riser that reaches above the height stands where the plan cut crosses.
    const double risers = (z - bottom) / stepHeight;
    return ramp ? risers / steps : (risers - 1) / Treads();
}

bool StairFlight::IsValid() const {
    if (steps < 2 || stepHeight <= 0) return false;
    const double least = KyvGeLib::_DIST_SNAP;
    if (left.GetLength() < least || right.GetLength() < least || Width() < least) return false;
    if (!left.Intersection(right).empty()) return false;
    return Left(1).Distance2d(Right(1)) >= least;
}

std::vector<AcGePoint3d> FlightAxis(const StairFlight& flight, double from, double to) {
    Points axis;
    for (const double f : Stations(flight, from, to))
        axis.push_back(Flatten({flight.At(f, 0.5)}).front());
    return axis;
}

StairRail FlightHandrail(const StairFlight& flight, int side, double inset, double width, double height,
                         double extendStart, double extendEnd) {
    StairRail rail;
    rail.width = width;
    rail.height = height;
    const double w = flight.Width();
    const double u = w > 0 ? (side == 0 ? inset / w : 1 - inset / w) : 0.5;
    const int treads = std::max(flight.Treads(), 1);
    // The handrail follows the nosings: half a tread in from the first riser to half a tread short of the last.
    const auto heightAt = [&](double f) {
        if (flight.ramp) return flight.bottom + f * flight.steps * flight.stepHeight + height;
        return flight.bottom + flight.stepHeight + f * (treads - 0) * flight.stepHeight + height;
    };
    const std::vector<double> stations = Stations(flight, 0, 1);
    for (const double f : stations)
        rail.path.push_back(flight.At(f, u).WithZ(heightAt(f)));
    if (rail.path.size() >= 2) {
        const AcGeVector3d first = Level(rail.path[1] - rail.path[0]).normal();
        const AcGeVector3d last = Level(rail.path.back() - rail.path[rail.path.size() - 2]).normal();
        if (extendStart > 0) rail.path.insert(rail.path.begin(), rail.path.front() - first * extendStart);
        if (extendEnd > 0) rail.path.push_back(rail.path.back() + last * extendEnd);
    }
    return rail;
}

StairLayout::Radius EvacuationRadius(const StairFlight& flight, int side) {
    const AcGePoint3d corner = side == 0 ? flight.Left(1) : flight.Right(1);
    const AcGePoint3d other = side == 0 ? flight.Right(1) : flight.Left(1);
    const TGGeCurveSegment& edge = side == 0 ? flight.left : flight.right;
    const double across = (other - corner).Angle(), beyond = edge.Direction(edge.EndPoint());
    // The quarter between the end riser and the floor beyond it, whichever way round that is.
    const bool anticlockwise = std::remainder(beyond - across, kTwoPi) > 0;
    return {corner.WithZ(0), corner.Distance2d(other), anticlockwise ? across : beyond,
            anticlockwise ? beyond : across};
}

StairFlight StraightFlight(const AcGePoint3d& start, double direction, double width, double treadDepth, int steps,
                           double bottom, double stepHeight) {
    StairFlight flight;
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction);
    const AcGeVector3d toLeft = along.Left() * (width / 2);
    flight.steps = steps;
    flight.bottom = bottom;
    flight.stepHeight = stepHeight;
    const double length = treadDepth * std::max(flight.Treads(), 1);
    const AcGePoint3d s = start.WithZ(0);
    flight.left = TGGeCurveSegment(s + toLeft, s + toLeft + along * length);
    flight.right = TGGeCurveSegment(s - toLeft, s - toLeft + along * length);
    return flight;
}

TGGePoly2D PlanRectangle(const AcGePoint3d& corner, double direction, double length, double width) {
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction) * length;
    const AcGeVector3d across = AcGeVector3d::FromAngle(direction).Left() * width;
    const AcGePoint3d c = corner.WithZ(0);
    TGGePoly2D outline({c, c + across, c + across + along, c + along});
    outline.MakeClockwise();
    return outline;
}

void DrawFlightStretch(DrawSink& sink, const StairFlight& flight, double from, double to, bool breakAtFrom,
                       bool breakAtTo) {
    from = Clamp01(from);
    to = Clamp01(to);
    if (to <= from) return;
    const BreakLine low = BreakOf(flight, from), high = BreakOf(flight, to);
    const double lowLeft = breakAtFrom ? low.Meets(flight.left, from) : from;
    const double lowRight = breakAtFrom ? low.Meets(flight.right, from) : from;
    const double highLeft = breakAtTo ? high.Meets(flight.left, to) : to;
    const double highRight = breakAtTo ? high.Meets(flight.right, to) : to;
    // The part of the line across the flight at a fraction, from u0 to u1 of it, that lies between the two ends;
    // a break line decides only near where it crosses, so that a flight that turns back on itself keeps its treads.
    const auto span = [&](double f, double u0, double u1) -> std::optional<std::pair<double, double>> {
        const AcGePoint3d a = flight.At(f, u0), b = flight.At(f, u1);
        double t0 = 0, t1 = 1;
        const auto clip = [&](const BreakLine& line, double first, double second, bool keepAbove) {
            const double least = std::min(first, second), most = std::max(first, second);
            if (keepAbove ? f > most + 1e-9 : f < least - 1e-9) return;
            if (keepAbove ? f < least - 1e-9 : f > most + 1e-9) {
                t1 = -1;
                return;
            }
            const auto [k0, k1] = line.Keep(a, b, keepAbove);
            t0 = std::max(t0, k0);
            t1 = std::min(t1, k1);
        };
        if (breakAtFrom)
            clip(low, lowLeft, lowRight, true);
        else if (f < from - 1e-9)
            return std::nullopt;
        if (breakAtTo)
            clip(high, highLeft, highRight, false);
        else if (f > to + 1e-9)
            return std::nullopt;
        if (t1 - t0 < 1e-6) return std::nullopt;
        return std::pair{u0 + (u1 - u0) * t0, u0 + (u1 - u0) * t1};
    };
    const int treads = flight.Treads();
    if (flight.ramp) {
        if (flight.slant && treads > 0)
            for (int k = 1; k < treads; ++k) {
                const double f = double(k) / treads;
                if (const auto part = span(f, 0.1, 0.9))
                    sink.Line(flight.At(f, part->first), flight.At(f, part->second));
            }
    } else {
        for (int k = 0; k <= treads; ++k) {
            const double f = double(k) / treads;
            if (const auto part = span(f, 0, 1)) sink.Line(flight.At(f, part->first), flight.At(f, part->second));
        }
    }
    // The sides reach the break line where it meets them.
    const auto side = [&](const TGGeCurveSegment& curve, double a, double b) {
        a = Clamp01(a);
        b = Clamp01(b);
        if (b - a > 1e-9) sink.Curve(curve.SubCurve(a * curve.GetLength(), b * curve.GetLength()));
    };
    side(flight.left, lowLeft, highLeft);
    side(flight.right, lowRight, highRight);
    // A side beam shows as its outer side beyond the flight's.
    const double beam = kBeamWidth * flight.unit;
    const auto outerSide = [&](const TGGeCurveSegment& outer) {
        side(outer, breakAtFrom ? low.Meets(outer, from) : from, breakAtTo ? high.Meets(outer, to) : to);
    };
    if (flight.leftBeam)
        if (const auto outer = flight.left.Parallel(beam)) outerSide(*outer);
    if (flight.rightBeam)
        if (const auto outer = flight.right.Parallel(-beam)) outerSide(*outer);
    // A ramp's ends are drawn; a stair's are its first and last risers.
    if (flight.ramp) {
        if (!breakAtFrom && from <= 0) sink.Line(flight.Left(0), flight.Right(0));
        if (!breakAtTo && to >= 1) sink.Line(flight.Left(1), flight.Right(1));
    }
}

void DrawBreakLine(DrawSink& sink, const StairFlight& flight, double fraction, const StairStyle& style, double beyond) {
    const double width = flight.Width();
    if (width <= 0 || flight.left.GetLength() <= 0 || flight.right.GetLength() <= 0) return;
    const BreakLine line = BreakOf(flight, fraction);
    const double overhang = kBreakOverhang * width / line.acrossShare, half = kZigzagHalfSpan * width,
                 zig = kZigzagShare * width;
    const double middle = 0.5 * (line.leftReach + line.rightReach);
    const auto lineAt = [&](const AcGeVector3d& offset) {
        Points points;
        const auto add = [&](double s, double shift) { points.push_back(line.At(s) + line.up * shift + offset); };
        // Beyond the sides the line goes on straight.
        add(line.leftReach - overhang, 0);
        add(middle - half, 0);
        add(middle - half / 3, zig);
        add(middle + half / 3, -zig);
        add(middle + half, 0);
        add(line.rightReach + overhang, 0);
        sink.Polyline(points);
    };
    lineAt({});
    // The second line lies on the side that is not drawn.
    if (!style.singleBreak) lineAt(line.along * (2.5 * zig * (beyond < 0 ? -1 : 1)));
}

void DrawArrow(DrawSink& sink, const std::vector<AcGePoint3d>& path, const CString& word, const StairStyle& style) {
    if (path.size() < 2) return;
    const double head = style.textHeight * kArrowHeadLength;
    const Points flat = Flatten(path);
    WithLayer(sink, style.arrowLayer, [&] {
        sink.Polyline(flat);
        const AcGePoint3d tip = flat.back();
        const AcGeVector3d back = (flat[flat.size() - 2] - tip).normal();
        const AcGePoint3d base = tip + back * head;
        const AcGeVector3d side = back.Left() * (style.textHeight * kArrowHeadWidth);
        sink.Fill({ToPath(Points{tip, base + side, base - side})});
        sink.Polyline(Points{tip, base + side, base - side}, true);
    });
    if (word.IsEmpty()) return;
    WithLayer(sink, style.textLayer, [&] {
        const AcGeVector3d along = (flat[1] - flat[0]).normal();
        const double rotation = style.textRotation;
        const TextRun run{.text = word,
                          .origin = flat[0] - along * (style.textHeight * 0.9),
                          .height = style.textHeight,
                          .rotation = rotation,
                          .style = style.textStyle};
        sink.Text(run, TextAlignX::Center, TextAlignY::Middle);
    });
}

void DrawFlight3D(DrawSink& sink, const StairFlight& flight) {
    const std::vector<double> stations = Stations(flight, 0, 1);
    const auto under = Underside(flight);
    const auto left = [&](double f) { return flight.Left(f); };
    const auto right = [&](double f) { return flight.Right(f); };
    if (flight.ramp) {
        const double rise = flight.steps * flight.stepHeight;
        DrawBand(sink, {left, right, [&](double f) { return flight.bottom + f * rise; }, under}, stations);
    } else {
        // Each tread is a band of its own height; a riser closes the step between two bands.
        const int treads = flight.Treads();
        const auto treadTop = [&](int k) { return flight.bottom + (k + 1) * flight.stepHeight; };
        const auto treadOf = [&](double f) { return std::clamp(int(std::floor(f * treads + 1e-9)), 0, treads - 1); };
        for (std::size_t j = 0; j + 1 < stations.size(); ++j) {
            const double a = stations[j], b = stations[j + 1];
            const double top = treadTop(treadOf(0.5 * (a + b)));
            const AcGePoint3d la = left(a), lb = left(b), ra = right(a), rb = right(b);
            sink.Face({Lift(ra, top), Lift(rb, top), Lift(lb, top), Lift(la, top)});
            sink.Face({Lift(la, under(a)), Lift(lb, under(b)), Lift(rb, under(b)), Lift(ra, under(a))});
            sink.Face({Lift(lb, under(b)), Lift(la, under(a)), Lift(la, top), Lift(lb, top)});
            sink.Face({Lift(ra, under(a)), Lift(rb, under(b)), Lift(rb, top), Lift(ra, top)});
        }
        for (int k = 0; k < treads; ++k) {
            const double f = double(k) / treads;
            const double low = k == 0 ? under(0) : treadTop(k - 1);
            sink.Face(
                {Lift(left(f), low), Lift(right(f), low), Lift(right(f), treadTop(k)), Lift(left(f), treadTop(k))});
        }
        const double top = treadTop(treads - 1);
        sink.Face({Lift(right(1), under(1)), Lift(left(1), under(1)), Lift(left(1), top), Lift(right(1), top)});
    }
}

namespace {

void DrawRail3D(DrawSink& sink, const StairRail& rail) {
    const Points points = PlanDistinct(rail.path);
    if (points.size() < 2) return;
    Mesh3d mesh;
    std::vector<PolyNode> path;
    for (const AcGePoint3d& point : points)
        path.push_back({point, 0});
    const double w = rail.width / 2;
    Sweep(mesh, {{-w, -rail.width}, {w, -rail.width}, {w, 0}, {-w, 0}}, path);
    for (const MeshFace& face : mesh.Faces())
        sink.Face(face.outline.points);
}

// A rail that would need more balusters than this (kilometres of it, from a typed extension) stands on none: each is
// a body of its own, and millions of them would stall every 3D view.
constexpr double kMostBalusters = 10000;

double PlanLength(const std::vector<AcGePoint3d>& path) {
    double length = 0;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        length += path[i].Distance2d(path[i + 1]);
    return length;
}

// Balusters stand at even spacing along the rail, from the walking surface to under the rail.
std::vector<TGGePoly2D> Balusters(const StairRail& rail, std::vector<std::pair<double, double>>& heights) {
    std::vector<TGGePoly2D> squares;
    if (!rail.balusters) return squares;
    const double spacing = kBalusterSpacing * rail.unit, size = kBalusterSize * rail.unit;
    if (!(spacing > 0) || !(PlanLength(rail.path) / spacing <= kMostBalusters)) return squares;
    double walked = 0;
    for (std::size_t i = 0; i + 1 < rail.path.size(); ++i) {
        const double piece = rail.path[i].Distance2d(rail.path[i + 1]);
        if (piece <= 0) continue;
        for (double at = spacing / 2 - walked; at < piece; at += spacing) {
            if (at < 0) continue;
            const AcGePoint3d p = rail.path[i] + (rail.path[i + 1] - rail.path[i]) * (at / piece);
            squares.push_back(TGGeRectAngle(p.WithZ(0), size, size).AsPoly2D());
            heights.emplace_back(p.z - rail.height, p.z - rail.width);
        }
        walked = std::fmod(walked + piece, spacing);
    }
    return squares;
}

}  // namespace

void ForEachBody(DrawSink& sink, const StairLayout& layout, const StairStyle& style,
                 const std::function<void()>& between) {
    const auto next = [&] {
        if (between) between();
    };
    for (const StairFlight& flight : layout.flights) {
        DrawFlight3D(sink, flight);
        next();
        for (const int side : {0, 1})
            if (side == 0 ? flight.leftBeam : flight.rightBeam) {
                DrawSideBeam(sink, flight, side);
                next();
            }
    }
    for (const StairLanding& landing : layout.landings) {
        sink.Prism({ToPath(landing.outline)}, landing.top - landing.thickness, landing.top);
        next();
    }
    for (const StairBlock& block : layout.blocks) {
        sink.Prism({ToPath(block.outline)}, block.bottom, block.top);
        next();
    }
    const auto rails = [&](const std::vector<StairRail>& list, AcDbObjectId layer) {
        WithLayer(sink, layer, [&] {
            for (const StairRail& rail : list) {
                DrawRail3D(sink, rail);
                next();
                std::vector<std::pair<double, double>> heights;
                const std::vector<TGGePoly2D> squares = Balusters(rail, heights);
                for (std::size_t i = 0; i < squares.size(); ++i) {
                    sink.Prism({ToPath(squares[i])}, heights[i].first, heights[i].second);
                    next();
                }
            }
        });
    };
    rails(layout.handrails, style.handrailLayer);
    rails(layout.rails, style.railLayer);
}

// A side beam runs under the side, from below the waist to above the nosings.
void DrawSideBeam(DrawSink& sink, const StairFlight& flight, int side) {
    {
        const std::vector<double> stations = Stations(flight, 0, 1);
        const auto under = Underside(flight);
        const double w = flight.Width();
        // It reaches a little into the flight, so that the two bodies share no edge and each stays closed.
        const double inner = w > 0 ? std::min(kBeamWidth * flight.unit / w, 0.5) : 0;
        const double into = w > 0 ? std::min(kBeamOverlap * flight.unit / w, 0.1) : 0;
        const double u0 = side == 0 ? -inner : 1 - into, u1 = side == 0 ? into : 1 + inner;
        const double rise = flight.steps * flight.stepHeight;
        DrawBand(sink,
                 {[&](double f) { return flight.At(f, u0); }, [&](double f) { return flight.At(f, u1); },
                  [&](double f) { return flight.bottom + f * rise + flight.stepHeight; },
                  [&](double f) { return under(f) - kBeamDepth * flight.unit / 2; }},
                 stations);
    }
}

void DrawStair3D(DrawSink& sink, const StairLayout& layout, const StairStyle& style) {
    ForEachBody(sink, layout, style, [&] { sink.BeginBody(); });
}

std::vector<Mesh3d> LayoutBodies(const StairLayout& layout, const StairStyle& style, const AcGeMatrix3d& placement) {
    std::vector<Mesh3d> bodies(1);
    const DrawOptions options{.view = ViewKind::Model3D, .obeyLayers = false};
    DrawSink sink(options, [&](const Primitive& piece) { FaceRecorder(bodies.back()).Add(piece); });
    sink.Transform(placement);
    ForEachBody(sink, layout, style, [&] { bodies.emplace_back(); });
    if (bodies.back().IsEmpty()) bodies.pop_back();
    return bodies;
}

void DrawStairLayout(DrawSink& sink, const StairLayout& layout, const StairCut& cut, const StairStyle& style) {
    if (sink.Is3D()) return DrawStair3D(sink, layout, style);
    const double total = layout.height;
    for (const StairFlight& flight : layout.flights) {
        const double at = flight.FractionAtHeight(cut.height);
        const bool crossed = at > 0 && at < 1;
        switch (cut.storey) {
            case StoreyType::Ground:
                // Only what stands below the cut, ended by the break line.
                if (flight.bottom >= cut.height) break;
                DrawFlightStretch(sink, flight, 0, crossed ? at : 1, false, crossed);
                if (crossed) DrawBreakLine(sink, flight, at, style);
                if (style.arrows && flight.bottom <= 1e-6)
                    DrawArrow(sink, FlightAxis(flight, 0, crossed ? std::max(at - 0.08, 0.02) : 1), L"上", style);
                break;
            case StoreyType::Middle:
                // The flight up to the cut, and beyond it those of the storey below, which lie under it.
                DrawFlightStretch(sink, flight, 0, 1, false, false);
                if (crossed) DrawBreakLine(sink, flight, at, style);
                if (style.arrows && flight.bottom <= 1e-6)
                    DrawArrow(sink, FlightAxis(flight, 0, crossed ? std::max(at - 0.08, 0.02) : 1), L"上", style);
                if (style.arrows && std::abs(flight.Top() - total) < 1e-6 && flight.bottom > 1e-6) {
                    Points down = FlightAxis(flight, 0.02, 1);
                    std::reverse(down.begin(), down.end());
                    DrawArrow(sink, down, L"下", style);
                }
                break;
            case StoreyType::Top:
                DrawFlightStretch(sink, flight, 0, 1, false, false);
                if (style.arrows && std::abs(flight.Top() - total) < 1e-6) {
                    Points down = FlightAxis(flight, 0.02, 1);
                    std::reverse(down.begin(), down.end());
                    DrawArrow(sink, down, L"下", style);
                }
                break;
        }
    }
    const bool ground = cut.storey == StoreyType::Ground;
    for (const StairLanding& landing : layout.landings)
        if (!ground || landing.top <= cut.height) sink.Outline(landing.outline);
    for (const StairBlock& block : layout.blocks)
        if (!ground || block.bottom < cut.height) DrawBlockPlan(sink, block);
    if (!ground)
        for (const StairLayout::Radius& arc : layout.evacuation)
            sink.Arc(arc.centre, arc.radius, arc.from, arc.to);
    const auto rails = [&](const std::vector<StairRail>& list, AcDbObjectId layer) {
        WithLayer(sink, layer, [&] {
            for (const StairRail& rail : list)
                DrawRailLines(sink, ground ? RailBelow(rail, cut.height) : rail.path, rail.width);
        });
    };
    rails(layout.handrails, style.handrailLayer);
    rails(layout.rails, style.railLayer);
    if (cut.storey == StoreyType::Top)
        WithLayer(sink, style.handrailLayer, [&] {
            const double width = GuardWidth(layout);
            for (const Points& line : layout.guardLines)
                DrawGuardLine(sink, line, width);
            // Where a kind gives no guard of its own, one stands at the floor edge across each flight that starts
            // from the floor: on the top floor nothing climbs on from there.
            if (layout.guardLines.empty())
                for (const StairFlight& flight : layout.flights)
                    if (flight.bottom <= 1e-6) {
                        const AcGeVector3d in = Level(flight.At(1e-3, 0.5) - flight.At(0, 0.5)).normal() * (width / 2);
                        DrawGuardLine(sink, {Flat(flight.Left(0)) + in, Flat(flight.Right(0)) + in}, width);
                    }
        });
}
