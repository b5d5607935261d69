#include "package/entities/stairs/path_stair.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <variant>

namespace {

using Points = std::vector<AcGePoint3d>;

// Turns sharper than this between two directions count as corners.
constexpr double kStraightCosine = 1 - 1e-9;
// Directions whose cross product is below this are parallel.
constexpr double kParallelCross = 1e-6;
// A length this short of a whole number of treads still holds them.
constexpr double kWholeTreadTolerance = 1e-9;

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
            if (std::abs(cross) > kParallelCross) {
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

bool PathStair::operator==(const PathStair& other) const {
    // Exactly: points within the tolerance of each other may still lay out differently.
    const auto sameNode = [](const PolyNode& a, const PolyNode& b) {
        return a.point.x == b.point.x && a.point.y == b.point.y && a.point.z == b.point.z && a.bulge == b.bulge;
    };
    return path.IsClosed() == other.path.IsClosed() && std::ranges::equal(path.Nodes(), other.path.Nodes(), sameNode) &&
           types == other.types && widths == other.widths && width == other.width && stepWidth == other.stepWidth &&
           stepHeight == other.stepHeight && totalSteps == other.totalSteps && baseSide == other.baseSide &&
           ramp == other.ramp && slant == other.slant && onGround == other.onGround && beams == other.beams &&
           handrails == other.handrails && balusters == other.balusters && railHeight == other.railHeight &&
           railWidth == other.railWidth && railOffset == other.railOffset && railStartExt == other.railStartExt &&
           railEndExt == other.railEndExt && joinRails == other.joinRails && openRailEnds == other.openRailEnds &&
           unit == other.unit;
}

namespace {

// Lays the flights and landings out along the path, segment by segment, in the order walked.
class PathLayouter {
public:
    explicit PathLayouter(const PathStair& stair)
        : stair_(stair), segments_(stair.path.Segments()), towardsFlight_(stair.baseSide == 0 ? -1 : 1) {}

    StairLayout Lay() {
        for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
            TGGeCurveSegment segment = segments_[i];
            segment.SetElevation(0);
            if (stair_.IsFlight(i) && laid_ < stair_.totalSteps) {
                const Flight flight = LayFlight(i, segment);
                if (flight == Flight::Failed) return {};
                if (flight == Flight::Laid) continue;
            }
            WalkLevel(segment);
        }
        // Beyond the last riser lies the floor above, unless the path ran out of room first.
        if (!run_.points.empty() && laid_ < stair_.totalSteps)
            CloseRun(segments_.back().Tangent(segments_.back().EndPoint()), run_.enterWidth);
        layout_.height = laid_ * stair_.stepHeight;
        AddHandrails(
            stair_, walk_, [this](const AcGeVector3d& direction) { return NormalOf(direction); }, layout_);
        return layout_;
    }

private:
    enum class Flight { Laid, NoRoom, Failed };

    // The flight lies to the right of a left side, and to the left of a right one.
    AcGeVector3d NormalOf(const AcGeVector3d& direction) const { return direction.Left() * towardsFlight_; }

    double WidthOf(int segment) const {
        const bool given = segment >= 0 && static_cast<std::size_t>(segment) < stair_.widths.size();
        return given && stair_.widths[segment] > 0 ? stair_.widths[segment] : stair_.width;
    }

    // Where the path turns towards the flights it is their outer side, and the corner, as far as the flights' inner
    // sides meet, is walked level: the flights before and after it keep clear of it by these distances along their
    // own segments.
    std::pair<double, double> CornerSetbacks(int i) const {
        if (i <= 0 || i >= static_cast<int>(segments_.size())) return {0, 0};
        const AcGeVector3d a = segments_[i - 1].Tangent(segments_[i - 1].EndPoint());
        const AcGeVector3d b = segments_[i].Tangent(segments_[i].StartPoint());
        const double cross = a.Cross2d(b);
        if (std::abs(cross) < kParallelCross || cross * towardsFlight_ <= 0) return {0, 0};
        const AcGeVector3d apart = NormalOf(a) * WidthOf(i - 1) - NormalOf(b) * WidthOf(i);
        return {std::max(0.0, apart.Cross2d(b) / cross), std::max(0.0, apart.Cross2d(a) / -cross)};
    }

    // The risers that a length of flight holds, no more than are left to lay.
    int RisersIn(double length) const {
        const int treads = static_cast<int>(std::floor(length / stair_.stepWidth + kWholeTreadTolerance));
        return std::min(stair_.ramp ? treads : treads + 1, stair_.totalSteps - laid_);
    }

    // A flight from the segment's start, clear of the corners; no room unless it holds two risers.
    Flight LayFlight(int i, const TGGeCurveSegment& segment) {
        const double length = segment.GetLength();
        const double startBack = CornerSetbacks(i).second;
        double usable = length - startBack;
        // A flight that leaves steps for later keeps clear of the corner at its end too.
        if (RisersIn(usable) < stair_.totalSteps - laid_) usable -= CornerSetbacks(i + 1).first;
        const int risers = RisersIn(usable);
        if (risers < 2) return Flight::NoRoom;
        const double width = WidthOf(i);
        const double run = stair_.stepWidth * (stair_.ramp ? risers : risers - 1);
        const TGGeCurveSegment side = segment.SubCurve(startBack, startBack + run);
        if (!run_.points.empty()) {
            if (startBack > 0) run_.points.push_back(side.StartPoint());
            CloseRun(side.Tangent(side.StartPoint()), width);
        }
        const std::optional<TGGeCurveSegment> other = side.Parallel(towardsFlight_ * width);
        if (!other) return Flight::Failed;
        StairFlight flight;
        flight.left = stair_.baseSide == 0 ? side : *other;
        flight.right = stair_.baseSide == 0 ? *other : side;
        flight.steps = risers;
        flight.bottom = laid_ * stair_.stepHeight;
        flight.stepHeight = stair_.stepHeight;
        flight.ramp = stair_.ramp;
        flight.slant = stair_.ramp && stair_.slant;
        flight.onGround = stair_.onGround && laid_ == 0;
        flight.leftBeam = stair_.beams[0];
        flight.rightBeam = stair_.beams[1];
        flight.unit = stair_.unit;
        walk_.emplace_back(layout_.flights.size());
        layout_.flights.push_back(flight);
        laid_ += risers;
        // What the flight leaves of its segment is walked level, on into the next landing.
        const AcGePoint3d end = side.EndPoint();
        run_.enter = side.Tangent(end);
        run_.enterWidth = width;
        run_.points = {end};
        if (startBack + run < length - KyvGeLib::_DIST_SNAP) run_.points.push_back(segment.EndPoint());
        return Flight::Laid;
    }

    // The segment walked level, as part of the landing under way.
    void WalkLevel(const TGGeCurveSegment& segment) {
        if (run_.points.empty()) {
            run_.enter = segment.Tangent(segment.StartPoint());
            run_.enterWidth = stair_.width;
            run_.points = {segment.StartPoint()};
        }
        const Points chords = ChordsOf(segment);
        for (std::size_t c = 1; c < chords.size(); ++c)
            if (!chords[c].IsEqual2d(run_.points.back())) run_.points.push_back(chords[c]);
    }

    // The level run so far becomes a landing, left in the direction of the next flight.
    void CloseRun(const AcGeVector3d& leave, double leaveWidth) {
        run_.leave = leave;
        run_.leaveWidth = leaveWidth;
        const bool corner = run_.points.size() == 1 && run_.enter.Dot2d(leave) < kStraightCosine;
        // A bare corner needs a landing only where the flights' ends leave a gap, away from the turn.
        const bool gap = corner && run_.enter.Cross2d(leave) * towardsFlight_ < 0;
        if (run_.points.size() >= 2 || gap) {
            Points outline = run_.points;
            const Points beside = BesideRun(
                run_, [](double width) { return width; },
                [this](const AcGeVector3d& direction) { return NormalOf(direction); });
            outline.insert(outline.end(), beside.rbegin(), beside.rend());
            StairLanding landing;
            landing.outline = TGGePoly2D(outline);
            landing.outline.MakeClockwise();
            landing.top = laid_ * stair_.stepHeight;
            run_.top = landing.top;
            walk_.emplace_back(run_);
            landing.thickness = kLandingThickness * stair_.unit;
            if (landing.outline.Area() > KyvGeLib::_DIST_SNAP) layout_.landings.push_back(landing);
        }
        run_ = {};
    }

    const PathStair& stair_;
    const std::vector<TGGeCurveSegment> segments_;
    const double towardsFlight_;
    StairLayout layout_;
    int laid_ = 0;
    LevelRun run_;
    Walk walk_;
};

}  // namespace

StairLayout PathLayout(const PathStair& pathStair) {
    if (pathStair.path.Length() < 2 || pathStair.stepWidth <= 0 || pathStair.stepHeight <= 0 || pathStair.width <= 0)
        return {};
    return PathLayouter(pathStair).Lay();
}
