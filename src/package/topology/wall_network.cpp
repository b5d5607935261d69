/*
 * Turns wall runs into a planar arrangement of their base lines and draws outlines from its loops.
 * Build arranges the runs once to find loose ends, adds link runs that close the gaps there, and
 * arranges again. CarryLinesIntoColumns moves the base lines themselves, so it has to come before
 * Build to show in the arrangement. Face and middle outlines drop spurs from a loop, shift each
 * step to its left by widths from RunAlong, join the corners and untangle the ring. Edges name
 * their runs by index, so the runs must keep their order once arranged.
 */
#include "package/topology/wall_network.h"

#include <algorithm>
#include <deque>

#include "host/geometry/relation.h"

using KyvGeLib::_DIST_SNAP;

namespace {

using Curve = TGGeCurveSegment;
using Loop = PlanarArrangement::Loop;
using Step = PlanarArrangement::Step;
using PointTest = std::function<bool(const AcGePoint3d&)>;

// A corner that would reach further than this many wall thicknesses is bevelled, as the walls themselves are.
constexpr double kLongestMitre = 2;

// ---- Closing gaps

bool BodyHolds(const WallRun& run, const AcGePoint3d& point, double margin) {
    // Left of the base line counts as positive. A negative width is taken as 0, so the base line
    // itself still belongs to the body. With widths 200 left and 0 right and a margin of 5, a
    // point 203 to the left is held and one 6 to the right is not.
    const double along = run.base.PathDistance(point);
    const double across = run.base.SignedDistance(point);
    return along >= -margin && along <= run.base.GetLength() + margin &&
           across <= std::max(run.width[kLeftSide], 0.0) + margin &&
           -across <= std::max(run.width[kRightSide], 0.0) + margin;
}

// An upper bound for the reach from the base line, not the thickness: widths of 300 and -100 give
// 400, though the body is 200 thick.
double Breadth(const WallRun& run) {
    return std::abs(run.width[kLeftSide]) + std::abs(run.width[kRightSide]);
}

// Carries a run on from its nearer end to a point of its extension, if the point lies there.
void AddExtension(const WallRun& run, const AcGePoint3d& point, std::vector<WallRun>& links) {
    const double along = run.base.PathDistance(point);
    const double length = run.base.GetLength();
    if (along >= -_DIST_SNAP && along <= length + _DIST_SNAP) return;
    // The link is a copy of the run, so it keeps the widths and the faces go on along the
    // extension.
    WallRun& link = links.emplace_back(run);
    link.base = along < 0 ? run.base.SubCurve(along, 0) : run.base.SubCurve(length, along);
    link.isLink = true;
}

// Joins a loose end to another run: where the two would meet, if that is `covered`, else by the shortest way.
void AddLinks(const WallRun& run, const AcGePoint3d& end, const WallRun& other, const PointTest& covered,
              std::vector<WallRun>& links) {
    for (const AcGePoint3d& meeting : run.base.Unbounded().Intersection(other.base.Unbounded())) {
        if (!covered(meeting)) continue;
        AddExtension(run, meeting, links);
        AddExtension(other, meeting, links);
        return;
    }
    // Reached for parallel courses too, which have no crossing. A run that ends at (1000, 0)
    // beside one that starts at (1100, 50), both along x, is carried on to (1100, 0), and a cross
    // link goes from there to (1100, 50).
    const AcGePoint3d target = other.base.ClosestPoint(end);
    const AcGePoint3d turn = run.base.ProjectToMe(target);
    AddExtension(run, turn, links);
    if (!turn.IsEqual2d(target)) links.push_back({.base = {turn, target}, .isLink = true});
}

// Where a line that ends in a column meets the others that reach into it: the crossing of their courses nearest to the
// end, or, with none, across from the column's middle on a course that they share.
std::optional<AcGePoint3d> MeetingInColumn(const Curve& line, const AcGePoint3d& end,
                                           const std::vector<WallRun*>& others, const AcGePoint3d& middle,
                                           const PointTest& inColumn) {
    std::optional<AcGePoint3d> meeting;
    bool sharesCourse = false;
    for (const WallRun* other : others) {
        if (line.SharesCarrier(other->base)) {
            sharesCourse = true;
            continue;
        }
        for (const AcGePoint3d& point : line.Unbounded().Intersection(other->base.Unbounded()))
            if (inColumn(point) && (!meeting || point.Distance2d(end) < meeting->Distance2d(end))) meeting = point;
    }
    // Lines on one course have no single crossing. Each is projected from the same middle, so
    // their ends land on the same point.
    if (meeting || !sharesCourse) return meeting;
    return line.ProjectToMe(middle);
}

// The curve with one end moved along its course to the point; none when that would leave nothing of it.
std::optional<Curve> WithEndAt(const Curve& curve, bool atStart, const AcGePoint3d& point) {
    // The distance may lie beyond the curve, which then grows: moving the start of a line of 1000
    // to -50 gives 1050. Moving it to 1000 leaves nothing.
    const double along = curve.PathDistance(point);
    if ((atStart ? curve.GetLength() - along : along) <= _DIST_SNAP) return std::nullopt;
    return atStart ? curve.SubCurve(along, curve.GetLength()) : curve.SubCurve(0, along);
}

// ---- Outlines

// The loop without those walks out and back along an edge that `dropped` names, from the tips inwards.
Loop WithoutSpurs(const Loop& loop, const std::function<bool(Step)>& dropped) {
    // Works as a stack: a step back along the last kept edge removes both, which brings the edge
    // before it to the top. Out along a and b and back along b and a thus vanishes whole. A return
    // that is not dropped stays, and so does the stretch that leads to it.
    std::deque<Step> kept;
    for (const Step step : loop) {
        if (!kept.empty() && kept.back().edge == step.edge && dropped(step))
            kept.pop_back();
        else
            kept.push_back(step);
    }
    // The loop is a ring that may start in the middle of a spur, so its two ends are matched as
    // well.
    while (kept.size() >= 2 && kept.front().edge == kept.back().edge && dropped(kept.front())) {
        kept.pop_front();
        kept.pop_back();
    }
    return {kept.begin(), kept.end()};
}

Loop WithoutSpurs(const Loop& loop) {
    return WithoutSpurs(loop, [](Step) { return true; });
}

// A step of a loop, moved to its left.
struct Side {
    // An arc may have no parallel at this distance; its base then serves as the face. The length
    // is read from the face, so that member has to be declared before it.
    Side(const WallRun& run, double toLeft)
        : base(run.base), face(base.Parallel(toLeft).value_or(base)), breadth(Breadth(run)), to(face.GetLength()) {}

    Curve base;
    Curve face;
    double breadth;
    // Negative, or beyond the length for the other end, where an outer corner carries the face
    // past its own ends.
    double from = 0;  // the stretch of the face between its corners
    double to;
    bool mitredAtEnd = false;
};

bool TurnsLeft(const Side& in, const Side& out) {
    return in.base.Tangent(in.base.EndPoint()).Cross2d(out.base.Tangent(out.base.StartPoint())) > KyvGeLib::_angSnap;
}

// The distance along a face to a point near one of its ends; on an arc, by the shorter way round from that end.
double DistanceNear(const Curve& face, const AcGePoint3d& point, double end) {
    const double along = face.PathDistance(point);
    // On a circle of circumference 1000, a point just before the start measures 990; seen from end
    // 0 it becomes -10, a short extension instead of almost a full turn.
    return face.IsLine() ? along : end + std::remainder(along - end, kTwoPi * face.GetRadius());
}

void Mitre(Side& in, Side& out) {
    const AcGePoint3d& node = out.base.StartPoint();
    // Courses that run straight on have no usable crossing, nor do the two sides at the tip of a
    // spur. Ring then joins the face ends directly, which closes a spur with a square end.
    if (std::abs(in.base.Tangent(node).Cross2d(out.base.Tangent(node))) <= KyvGeLib::_angSnap) return;
    const std::vector<AcGePoint3d> points = in.face.Unbounded().Intersection(out.face.Unbounded());
    if (points.empty()) return;
    const AcGePoint3d corner = std::ranges::min(points, {}, [&](const AcGePoint3d& p) { return p.Distance2d(node); });
    const double to = DistanceNear(in.face, corner, in.face.GetLength());
    const double from = DistanceNear(out.face, corner, 0);
    // Only the overshoot past the face ends is limited. With breadths of 100 and 200 a corner may
    // reach 400 further; inner corners, which shorten the faces, pass at any size.
    if (std::max(to - in.face.GetLength(), -from) > kLongestMitre * std::max(in.breadth, out.breadth)) return;
    in.to = to;
    out.from = from;
    in.mitredAtEnd = true;
}

void Unmitre(Side& in, Side& out) {
    in.to = in.face.GetLength();
    out.from = 0;
    in.mitredAtEnd = false;
}

// Inner corners that would swallow a whole face are left open, for Untangled to settle.
void JoinSides(std::vector<Side>& sides) {
    const std::size_t count = sides.size();
    for (std::size_t i = 0; i < count; ++i)
        Mitre(sides[i], sides[(i + 1) % count]);
    // Needs a second pass, since the two ends of a face are set by different corners. A face of
    // 100 cut to run from 70 to 40 would go backwards, so both its corners are opened and it runs
    // from 0 to 100 again. A corner that lengthens the face is kept.
    for (std::size_t i = 0; i < count; ++i) {
        Side& side = sides[i];
        if (side.to > side.from - _DIST_SNAP) continue;
        if (side.from > 0) Unmitre(sides[(i + count - 1) % count], side);
        if (side.to < side.face.GetLength()) Unmitre(side, sides[(i + 1) % count]);
    }
}

TGGePoly2D Ring(const std::vector<Side>& sides) {
    TGGePoly2D ring({}, true);
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Side& side = sides[i];
        // Length times curvature is the angle that the stretch turns through: 0 on a line, about
        // 1.57 for a quarter circle.
        ring.AppendNode(side.face.PointAt(side.from), (side.to - side.from) * side.face.Curvature());
        // The next side starts at the shared corner, so no node is needed here. An open corner
        // gets the face end, and a straight edge leads on from it.
        if (side.mitredAtEnd) continue;
        ring.AppendNode(side.face.EndPoint());
        // Going by the node makes the ring wind the wrong way round all that the two walls cover.
        if (TurnsLeft(side, sides[(i + 1) % sides.size()])) ring.AppendNode(side.base.EndPoint());
    }
    ring.Compress(false);
    return ring;
}

// The largest piece that the ring goes round in its proper direction, clockwise.
TGGePoly2D Untangled(TGGePoly2D ring, bool outside) {
    // The faces lie to the left of the steps, so a proper ring has positive area for a room and
    // negative for an outside. The opposite sign means that the walls have used up the floor.
    const int direction = outside ? -1 : 1;
    if (ring.IsSelfIntersecting()) {
        const PlanarArrangement plan(ring.Segments());
        const std::vector<int> winding = plan.WindingNumbers([](int) { return true; });
        // Neighbouring faces that wind the proper way are merged, so overlaps that the ring covers
        // twice do not split a piece.
        const auto pieces = plan.MergedRegions([&](int face) { return winding[face] * direction > 0; });
        if (pieces.empty()) return {};
        ring = pieces.front().outline;
    } else if (ring.PathArea() * direction <= 0) {
        return {};
    }
    ring.Compress();
    ring.MakeClockwise();
    return ring;
}

TGGePoly2D OutlineAlong(std::vector<Side> sides, bool outside) {
    JoinSides(sides);
    return Untangled(Ring(sides), outside);
}

}  // namespace

void WallNetwork::CarryLinesIntoColumns(double tolerance) {
    for (const WallProjection& column : projections) {
        if (column.kind != WallProjection::kColumn) continue;
        const PointTest inColumn = [&](const AcGePoint3d& point) {
            return column.outline.Encloses(point) || column.outline.HitTestOnCurve(point, tolerance);
        };
        const AcGePoint3d middle = column.outline.GetExtend().Center();
        std::vector<WallRun*> reaching;
        for (WallRun& run : runs) {
            const Curve& base = run.base;
            // Walls keep their base lines here, since LinkEnd closes their gaps with links. A
            // circle has no end to move.
            if (run.wall || run.isLink || base.IsCircle()) continue;
            // Lines that pass through the column are taken too: their own ends stay, but others
            // can meet them.
            if (inColumn(base.ClosestPoint(middle)) || inColumn(base.StartPoint()) || inColumn(base.EndPoint()))
                reaching.push_back(&run);
        }
        // Moving an end leaves the course of a line as it was, so lines handled later still find
        // the same crossings.
        for (WallRun* run : reaching) {
            std::vector<WallRun*> others = reaching;
            std::erase(others, run);
            for (const bool atStart : {true, false}) {
                const AcGePoint3d end = atStart ? run->base.StartPoint() : run->base.EndPoint();
                if (!inColumn(end)) continue;
                const std::optional<AcGePoint3d> meeting = MeetingInColumn(run->base, end, others, middle, inColumn);
                if (!meeting) continue;
                if (const std::optional<Curve> moved = WithEndAt(run->base, atStart, *meeting)) run->base = *moved;
            }
        }
    }
}

void WallNetwork::Build(double reach) {
    reach_ = reach;
    std::vector<BoxTree::Item> boxes;
    for (const WallProjection& projection : projections)
        boxes.push_back({projection.outline.GetExtend().Grown(reach), boxes.size()});
    projectionBoxes_ = BoxTree(boxes);

    // Links of an earlier Build are removed, so that it can be repeated without piling them up.
    std::erase_if(runs, [](const WallRun& run) { return run.isLink; });
    Arrange();
    // Links are gathered apart and added afterwards, because LinkEnd works with references into
    // runs that an insertion could break.
    const std::vector<WallRun> links = reach > 0 ? LinksOfLooseEnds() : std::vector<WallRun>();
    if (links.empty()) return;
    runs.insert(runs.end(), links.begin(), links.end());
    Arrange();
}

void WallNetwork::Arrange() {
    std::vector<Curve> curves;
    curves.reserve(runs.size());
    for (const WallRun& run : runs)
        curves.push_back(run.base);
    plan_.emplace(curves);
}

std::vector<WallRun> WallNetwork::LinksOfLooseEnds() const {
    std::vector<int> degree(Plan().Vertices().size());
    for (const PlanarArrangement::Edge& edge : Plan().Edges()) {
        // An end that only one edge touches counts 1 and is loose. An edge that closes on itself
        // adds 2 to its vertex, so a circle has no loose end.
        ++degree[edge.from];
        ++degree[edge.to];
    }
    if (std::ranges::count(degree, 1) == 0) return {};

    std::vector<BoxTree::Item> boxes;
    for (const WallRun& run : runs)
        boxes.push_back({run.base.GetExtend().Grown(Breadth(run) + reach_), boxes.size()});
    const BoxTree runBoxes(boxes);

    std::vector<WallRun> links;
    // Two loose ends in one column may yield the same link twice. That adds no thickness, as
    // RunAlong takes the largest width and not the sum.
    for (const PlanarArrangement::Edge& edge : Plan().Edges())
        for (const int vertex : {edge.from, edge.to})
            if (degree[vertex] == 1)
                LinkEnd(runs[edge.sources.front().curve], Plan().Vertices()[vertex], runBoxes, links);
    return links;
}

void WallNetwork::LinkEnd(const WallRun& run, const AcGePoint3d& end, const BoxTree& runBoxes,
                          std::vector<WallRun>& links) const {
    // Columns come first, and the first that holds the end settles it: the end is linked to each
    // run that reaches into that column, and the test against wall bodies is left out.
    for (const WallProjection* column : ProjectionsNear({end, end})) {
        const PointTest inColumn = [&](const AcGePoint3d& point) {
            return column->outline.Encloses(point) || column->outline.HitTestOnCurve(point, reach_);
        };
        if (column->kind != WallProjection::kColumn || !inColumn(end)) continue;
        const AcDbExtents box = column->outline.GetExtend();
        for (const BoxTree::Key key : runBoxes.Query(box)) {
            const WallRun& other = runs[key];
            const bool touches = inColumn(other.base.ClosestPoint(box.Center())) || inColumn(other.base.NearPoint(end));
            if (&other != &run && touches) AddLinks(run, end, other, inColumn, links);
        }
        return;
    }
    for (const BoxTree::Key key : runBoxes.Query({end, end})) {
        const WallRun& other = runs[key];
        if (&other == &run) continue;
        const auto isNear = [&](const AcGePoint3d& point) {
            // Keeps walls that meet at a flat angle from being extended far along each other. With
            // a breadth of 200 and a reach of 10, a crossing more than 420 away is refused and
            // AddLinks takes the shortest way.
            return point.Distance2d(end) <= kLongestMitre * Breadth(other) + 2 * reach_;
        };
        if (BodyHolds(other, end, reach_)) AddLinks(run, end, other, isNear, links);
    }
}

std::vector<const WallProjection*> WallNetwork::ProjectionsNear(const AcDbExtents& box) const {
    std::vector<const WallProjection*> near;
    for (const BoxTree::Key key : projectionBoxes_.Query(box))
        near.push_back(&projections[key]);
    return near;
}

bool WallNetwork::IsWithinJoint(const Loop& loop) const {
    const auto isLink = [this](Step step) { return runs[Plan().Edges()[step.edge].sources.front().curve].isLink; };
    // A loop without links is never a joint, even when its walls leave no floor. With some links
    // the face outline decides, and it is only worked out then.
    return std::ranges::all_of(loop, isLink) ||
           (std::ranges::any_of(loop, isLink) && FaceOutline(loop, false).IsEmpty());
}

WallRun WallNetwork::RunAlong(Step step) const {
    // Starting from 0 would lose negative widths: a body that lies wholly to one side, at 300 and
    // -100, would come out as 300 and 0.
    constexpr double kNone = -std::numeric_limits<double>::infinity();
    WallRun along{Plan().Curve(step), {kNone, kNone}};
    for (const PlanarArrangement::Source& source : Plan().Edges()[step.edge].sources) {
        for (const int side : {kLeftSide, kRightSide}) {
            // A run that goes against the step swaps its sides: 200 left and 0 right become 0 left
            // and 200 right.
            const int ownSide = source.reversed == step.reversed ? side : 1 - side;
            along.width[side] = std::max(along.width[side], runs[source.curve].width[ownSide]);
        }
    }
    return along;
}

TGGePoly2D WallNetwork::BaseOutline(const Loop& loop) const {
    TGGePoly2D outline({}, true);
    for (const Step step : WithoutSpurs(loop))
        outline.AppendNode(Plan().Curve(step).StartPoint(), Plan().Curve(step).GetBulge());
    outline.Compress();
    outline.MakeClockwise();
    return outline;
}

TGGePoly2D WallNetwork::MiddleOutline(const Loop& loop, bool outside) const {
    std::vector<Side> sides;
    for (const Step step : WithoutSpurs(loop)) {
        const WallRun run = RunAlong(step);
        // Signed widths put this in the middle of the body even when the base line lies outside
        // it: 300 and -100 give 200, halfway between 100 and 300.
        sides.emplace_back(run, (run.width[kLeftSide] - run.width[kRightSide]) / 2);
    }
    return OutlineAlong(std::move(sides), outside);
}

TGGePoly2D WallNetwork::FaceOutline(const Loop& loop, bool outside) const {
    // Other spurs stay in the loop, once out and once back, which takes the outline round walls
    // that stick out. Stubs no longer than the reach are mere overshoots within the gap tolerance,
    // and spurs without thickness have no faces to go round.
    const auto isNegligible = [this](Step step) {
        const WallRun run = RunAlong(step);
        return run.Thickness() <= _DIST_SNAP || run.base.GetLength() <= reach_;
    };
    std::vector<Side> sides;
    for (const Step step : WithoutSpurs(loop, isNegligible)) {
        const WallRun run = RunAlong(step);
        sides.emplace_back(run, run.width[kLeftSide]);
    }
    return OutlineAlong(std::move(sides), outside);
}
