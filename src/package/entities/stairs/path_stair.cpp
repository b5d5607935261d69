#include "package/entities/stairs/path_stair.h"

#include <cmath>
#include <variant>

namespace {

using Points = std::vector<AcGePoint3d>;

// Turns sharper than this between two directions count as corners.
constexpr double kStraightCosine = 1 - 1e-9;

// A run of the path that is walked level: a landing, with the directions in which it is entered and left.
struct LevelRun {
    Points points;
    AcGeVector3d enter, leave;
    double enterWidth = 0, leaveWidth = 0;  // of the flights before and after it
    double top = 0;

    // Its pieces that run on in the entering flight's direction are as wide as that flight; those after a turn as the
    // next one.
    double WidthAlong(const AcGeVector3d& direction) const {
        return direction.Dot2d(enter) > kStraightCosine ? enterWidth : leaveWidth;
    }
};

// The points of a chain beside a run, towards the flight side given by `normalOf`, at the distance that `distanceFor`
// gives for the width of each piece: square to the directions at both ends, mitred at each corner.
Points BesideRun(const LevelRun& run, const std::function<double(double)>& distanceFor,
                 const std::function<AcGeVector3d(AcGeVector3d)>& normalOf) {
    Points beside;
    const std::size_t m = run.points.size();
    const auto add = [&](const AcGePoint3d& point) {
        if (beside.empty() || !beside.back().IsEqual2d(point)) beside.push_back(point);
    };
    for (std::size_t j = 0; j < m; ++j) {
        const AcGePoint3d& p = run.points[j];
        const AcGeVector3d a = j == 0 ? run.enter : (p - run.points[j - 1]).normal();
        const AcGeVector3d b = j + 1 == m ? run.leave : (run.points[j + 1] - p).normal();
        const double da = distanceFor(j == 0 ? run.enterWidth : run.WidthAlong(a));
        const double db = distanceFor(j + 1 == m ? run.leaveWidth : run.WidthAlong(b));
        if (j == 0) add(p + normalOf(a) * da);
        if (a.Dot2d(b) < kStraightCosine) {
            // Where the two parallels meet; nearly opposite directions keep the square end.
            const AcGeVector3d na = normalOf(a), nb = normalOf(b);
            const double cross = a.Cross2d(b);
            if (std::abs(cross) > 1e-6) {
                const AcGePoint3d from = p + na * da;
                const double t = (p + nb * db - from).Cross2d(b) / cross;
                // A sharp outer corner is cut square at the distance, so that a landing there is as deep as the
                // flights are wide, no deeper.
                if (t > db) {
                    add(from + a * db);
                    add(p + nb * db - b * da);
                } else {
                    add(from + a * t);
                }
            }
        } else if (j != 0 && j + 1 != m) {
            add(p + normalOf(a) * da);
        }
        if (j + 1 == m) add(p + normalOf(b) * db);
    }
    return beside;
}

Points ChordsOf(const TGGeCurveSegment& curve) {
    if (curve.IsLine()) return {curve.StartPoint(), curve.EndPoint()};
    return curve.AsFence(std::max(2, ChordsForArc(curve.GetRadius(), std::abs(curve.GetBulge()))));
}

// Where the flights and the level runs between them come, in the order walked, for the handrails.
using Walk = std::vector<std::variant<std::size_t, LevelRun>>;
using NormalOf = std::function<AcGeVector3d(AcGeVector3d)>;

// Handrails along either side, rising with the flights and level across the landings: one a flight, or joined into
// one along the whole walk.
void AddHandrails(const PathStair& pathStair, const Walk& walk, const NormalOf& normalOf, StairLayout& layout) {
    const double inset = pathStair.railOffset + pathStair.railWidth / 2;
    for (const int sideIndex : {0, 1}) {
        if (!pathStair.handrails[sideIndex]) continue;
        StairRail rail;
        rail.width = pathStair.railWidth;
        rail.height = pathStair.railHeight;
        rail.unit = pathStair.unit;
        rail.balusters = pathStair.balusters[sideIndex];
        if (!pathStair.joinRails) {
            for (const StairFlight& flight : layout.flights) {
                StairRail piece = FlightHandrail(flight, sideIndex, inset, pathStair.railWidth, pathStair.railHeight,
                                                 pathStair.railStartExt, pathStair.railEndExt);
                if (piece.path.size() < 2) continue;
                piece.unit = pathStair.unit;
                piece.balusters = rail.balusters;
                if (!pathStair.openRailEnds) {
                    const double drop = pathStair.railHeight;
                    piece.path.insert(piece.path.begin(), piece.path.front() - AcGeVector3d(0, 0, drop));
                    piece.path.push_back(piece.path.back() - AcGeVector3d(0, 0, drop));
                }
                (piece.balusters ? layout.rails : layout.handrails).push_back(piece);
            }
            continue;
        }
        const bool pathSide = sideIndex == pathStair.baseSide;
        const auto fromPath = [&](double width) { return pathSide ? inset : width - inset; };
        for (const auto& step : walk) {
            if (const std::size_t* index = std::get_if<std::size_t>(&step)) {
                const StairRail piece =
                    FlightHandrail(layout.flights[*index], sideIndex, inset, pathStair.railWidth, pathStair.railHeight);
                rail.path.insert(rail.path.end(), piece.path.begin(), piece.path.end());
                continue;
            }
            const LevelRun& level = std::get<LevelRun>(step);
            for (const AcGePoint3d& point : BesideRun(level, fromPath, normalOf))
                rail.path.push_back(point.WithZ(level.top + pathStair.railHeight));
        }
        if (rail.path.size() >= 2) {
            const AcGeVector3d first = (rail.path[1] - rail.path[0]).normal();
            const AcGeVector3d last = (rail.path.back() - rail.path[rail.path.size() - 2]).normal();
            if (pathStair.railStartExt > 0)
                rail.path.insert(rail.path.begin(), rail.path.front() - first * pathStair.railStartExt);
            if (pathStair.railEndExt > 0) rail.path.push_back(rail.path.back() + last * pathStair.railEndExt);
            (rail.balusters ? layout.rails : layout.handrails).push_back(rail);
        }
    }
}

}  // namespace

bool PathStair::IsFlight(int segment) const {
    if (segment >= 0 && static_cast<std::size_t>(segment) < types.size()) return types[segment] != kPathLanding;
    return segment % 2 == 0;
}

StairLayout PathLayout(const PathStair& pathStair) {
    StairLayout layout;
    if (pathStair.path.Length() < 2 || pathStair.stepWidth <= 0 || pathStair.stepHeight <= 0 || pathStair.width <= 0)
        return layout;
    const bool ramp = pathStair.ramp;
    const double w = pathStair.width, s = pathStair.stepWidth, h = pathStair.stepHeight;
    const double unit = pathStair.unit;
    const int total = pathStair.totalSteps;
    // The flight lies to the right of a left side, and to the left of a right one.
    const double towardsFlight = pathStair.baseSide == 0 ? -1 : 1;
    const auto normalOf = [&](const AcGeVector3d& direction) { return direction.Left() * towardsFlight; };
    int laid = 0;
    LevelRun run;
    // The flights (by number) and the level runs between them.
    Walk walk;
    const auto widthOf = [&](int segment) {
        const bool given = segment >= 0 && static_cast<std::size_t>(segment) < pathStair.widths.size();
        return given && pathStair.widths[segment] > 0 ? pathStair.widths[segment] : pathStair.width;
    };
    const auto closeRun = [&](const AcGeVector3d& leave, double leaveWidth) {
        run.leave = leave;
        run.leaveWidth = leaveWidth;
        const bool corner = run.points.size() == 1 && run.enter.Dot2d(leave) < kStraightCosine;
        // A bare corner needs a landing only where the flights' ends leave a gap, away from the turn.
        const bool gap = corner && run.enter.Cross2d(leave) * towardsFlight < 0;
        if (run.points.size() >= 2 || gap) {
            Points outline = run.points;
            Points beside = BesideRun(
                run, [](double width) { return width; }, normalOf);
            outline.insert(outline.end(), beside.rbegin(), beside.rend());
            StairLanding landing;
            landing.outline = TGGePoly2D(outline);
            landing.outline.MakeClockwise();
            landing.top = laid * h;
            run.top = landing.top;
            walk.emplace_back(run);
            landing.thickness = kLandingThickness * unit;
            if (landing.outline.Area() > KyvGeLib::_DIST_SNAP) layout.landings.push_back(landing);
        }
        run = {};
    };
    const std::vector<TGGeCurveSegment> segments = pathStair.path.Segments();
    const int count = static_cast<int>(segments.size());
    // Where the path turns towards the flights it is their outer side, and the corner, as far as the flights' inner
    // sides meet, is walked level: the flights before and after it keep clear of it by these distances along their
    // own segments.
    const auto cornerSetbacks = [&](int i) -> std::pair<double, double> {
        if (i <= 0 || i >= count) return {0, 0};
        const AcGeVector3d a = segments[i - 1].Tangent(segments[i - 1].EndPoint());
        const AcGeVector3d b = segments[i].Tangent(segments[i].StartPoint());
        const double cross = a.Cross2d(b);
        if (std::abs(cross) < 1e-6 || cross * towardsFlight <= 0) return {0, 0};
        const AcGeVector3d apart = normalOf(a) * widthOf(i - 1) - normalOf(b) * widthOf(i);
        return {std::max(0.0, apart.Cross2d(b) / cross), std::max(0.0, apart.Cross2d(a) / -cross)};
    };
    const auto risersIn = [&](double length) {
        const int treads = static_cast<int>(std::floor(length / s + 1e-9));
        return std::min(ramp ? treads : treads + 1, total - laid);
    };
    for (int i = 0; i < count; ++i) {
        TGGeCurveSegment segment = segments[i];
        segment.SetElevation(0);
        const double length = segment.GetLength();
        const AcGeVector3d enter = segment.Tangent(segment.StartPoint());
        if (pathStair.IsFlight(i) && laid < total) {
            const double startBack = cornerSetbacks(i).second;
            double usable = length - startBack;
            // A flight that leaves steps for later keeps clear of the corner at its end too.
            if (risersIn(usable) < total - laid) usable -= cornerSetbacks(i + 1).first;
            const int risers = risersIn(usable);
            if (risers >= 2) {
                const double width = widthOf(i);
                const double run3 = s * (ramp ? risers : risers - 1);
                const TGGeCurveSegment side = segment.SubCurve(startBack, startBack + run3);
                if (!run.points.empty()) {
                    if (startBack > 0) run.points.push_back(side.StartPoint());
                    closeRun(side.Tangent(side.StartPoint()), width);
                }
                const std::optional<TGGeCurveSegment> other = side.Parallel(towardsFlight * width);
                if (!other) return {};
                StairFlight flight;
                flight.left = pathStair.baseSide == 0 ? side : *other;
                flight.right = pathStair.baseSide == 0 ? *other : side;
                flight.steps = risers;
                flight.bottom = laid * h;
                flight.stepHeight = h;
                flight.ramp = ramp;
                flight.slant = ramp && pathStair.slant;
                flight.onGround = pathStair.onGround && laid == 0;
                flight.leftBeam = pathStair.beams[0];
                flight.rightBeam = pathStair.beams[1];
                flight.unit = unit;
                walk.emplace_back(layout.flights.size());
                layout.flights.push_back(flight);
                laid += risers;
                // What the flight leaves of its segment is walked level, on into the next landing.
                const AcGePoint3d end = side.EndPoint();
                run.enter = side.Tangent(end);
                run.enterWidth = width;
                run.points = {end};
                if (startBack + run3 < length - KyvGeLib::_DIST_SNAP) run.points.push_back(segment.EndPoint());
                continue;
            }
        }
        if (run.points.empty()) {
            run.enter = enter;
            run.enterWidth = w;
            run.points = {segment.StartPoint()};
        }
        const Points chords = ChordsOf(segment);
        for (std::size_t c = 1; c < chords.size(); ++c)
            if (!chords[c].IsEqual2d(run.points.back())) run.points.push_back(chords[c]);
    }
    // Beyond the last riser lies the floor above, unless the path ran out of room first.
    if (!run.points.empty() && laid < total)
        closeRun(segments.back().Tangent(segments.back().EndPoint()), run.enterWidth);
    layout.height = laid * h;

    AddHandrails(pathStair, walk, normalOf, layout);
    return layout;
}
