/*
 * Works out new places for openings along their wall's base line and moves them there.
 * GroupOpeningsByWall opens the walls and openings for write and sorts them; the span of a group
 * may then be reset from axes before one of the centring functions uses it. Centring and pier
 * snapping both end in ApplyOpeningTargets, which checks the planned middles before it changes the
 * drawing. Positions are distances along the base line, so straight and curved walls share the
 * same arithmetic.
 */
#include "module/openings/edit/wall_regularisation.h"

#include <algorithm>
#include <unordered_map>

#include "module/openings/insert/wall_spans.h"
#include "package/entities/openings/placement.h"

using KyvGeLib::_DIST_SNAP;

namespace {

// Distances along the base line.
struct Interval {
    double from;
    double to;
};

// A planned place, not yet applied. The opening is borrowed from its group, which has to keep it
// open until the move is done.
struct Move {
    TDbOpening* opening;
    double middle;  // along the base line
};

Interval FreeSpan(const TDbWall& wall) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // A full circle has no ends to keep clear of, so its whole length is free.
    if (base.IsCircle()) return {0, base.GetLength()};
    return {base.PathDistance(GetWallClearStart(wall)), base.PathDistance(GetWallClearEnd(wall))};
}

double MiddleOf(const TDbWall& wall, const TDbOpening& opening) {
    return wall.GetBaseCurve().PathDistance(opening.position);
}

Interval ExtentOf(const SOpeningRegulStruct& group) {
    // Starts from the first cut, so the group must not be empty.
    const WallCut first = group.openings.front()->GetCut(*group.wall);
    Interval extent{first.from, first.to};
    for (const auto& opening : group.openings) {
        const WallCut cut = opening->GetCut(*group.wall);
        extent = {std::min(extent.from, cut.from), std::max(extent.to, cut.to)};
    }
    return extent;
}

double TotalWidth(const SOpeningRegulStruct& group) {
    double total = 0;
    for (const auto& opening : group.openings)
        total += opening->GetWidth();
    return total;
}

bool Overlap(Interval first, Interval second) {
    // Needs a common length above the tolerance, so openings that merely touch do not collide: 0
    // to 900 and 900 to 1800 share a length of 0.
    return std::min(first.to, second.to) - std::max(first.from, second.from) > _DIST_SNAP;
}

// What the wall's other openings take out of it.
std::vector<WallCut> StayingCuts(const TDbWall& wall, const std::vector<Move>& moves) {
    std::vector<WallCut> cuts;
    for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(wall.GetOpeningIdList())) {
        // The openings about to move are skipped; otherwise one that shifts by less than its width
        // would collide with its own old place.
        if (std::ranges::any_of(moves, [&](const Move& move) { return move.opening == insert; })) continue;
        if (const auto cut = insert->CutIn(wall)) cuts.push_back(*cut);
    }
    return cuts;
}

bool CanPlaceOpening(const Move& move, Interval span, const std::vector<WallCut>& others) {
    const TDbOpening& opening = *move.opening;
    const Interval along{move.middle - opening.GetWidth() / 2, move.middle + opening.GetWidth() / 2};
    // Heights are compared as well, so an opening may stand above another on the same stretch of
    // wall.
    const Interval heights{opening.position.z, opening.position.z + opening.GetHeight()};
    if (along.from < span.from - _DIST_SNAP || along.to > span.to + _DIST_SNAP) return false;
    return std::ranges::none_of(others, [&](const WallCut& other) {
        return Overlap(along, {other.from, other.to}) && Overlap(heights, {other.bottom, other.top});
    });
}

void MoveOpeningInWall(TDbWall& wall, const Move& move) {
    TDbOpening& opening = *move.opening;
    const AcGePoint3d target = wall.GetBaseCurve().PointAt(move.middle).WithZ(opening.position.z);
    // The label takes the same shift as the opening. This has to come before the position is
    // overwritten, after which the difference would be zero.
    if (opening.labelPos) *opening.labelPos += target - opening.position;
    opening.position = target;
    InsertOpening(wall, opening);
}

// All or none.
bool ApplyOpeningTargets(TDbWall& wall, const std::vector<Move>& moves) {
    const Interval span = FreeSpan(wall);
    // Targets are checked against the openings that stay, not against each other, so the distances
    // between the moved ones are up to the caller.
    const std::vector<WallCut> others = StayingCuts(wall, moves);
    if (!std::ranges::all_of(moves, [&](const Move& move) { return CanPlaceOpening(move, span, others); }))
        return false;
    for (const Move& move : moves)
        MoveOpeningInWall(wall, move);
    return true;
}

// Where the opening's middle goes; none when neither of its piers is below the limit.
std::optional<double> SnappedMiddle(const TDbWall& wall, const TDbOpening& opening, double limit, double target) {
    // Piers are measured on the centre line, which on an arc is not as long as the base line.
    const double scale = wall.OffsetGeomCenter().GetLength() / wall.GetBaseCurve().GetLength();
    const WallCut cut = opening.GetCut(wall);
    // The pier is the distance from a wall end to the nearer edge of the cut, converted to the
    // centre line.
    const auto pierAt = [&](double end) { return scale * std::min(std::abs(cut.from - end), std::abs(cut.to - end)); };
    const auto [start, end] = FreeSpan(wall);
    // One small pier is enough to cause a move. The tolerance keeps a pier that already equals the
    // limit from being moved.
    if (std::min(pierAt(start), pierAt(end)) > limit - _DIST_SNAP) return std::nullopt;
    // The target is a centre line length, so it is divided by the scale to get back to the base
    // line. On a straight wall with scale 1, target 240 and width 900 give 690; measured from a
    // start at 0, the near edge then lies at 690 - 450 = 240.
    const double offset = target / scale + opening.GetWidth() / 2;
    // The smaller pier is the one set to the target. When both are equal within the tolerance, the
    // end of the wall is used.
    return pierAt(start) < pierAt(end) - _DIST_SNAP ? start + offset : end - offset;
}

// The crossing nearest to `near`, since an arc may be met twice.
std::optional<double> CrossingOf(const TGGeCurveSegment& base, const TGGeCurveSegment& axis, double near) {
    std::optional<double> best;
    // The base line is extended beyond its ends, so an axis that passes beside the wall still
    // gives a crossing.
    for (const AcGePoint3d& point : base.Unbounded().Intersection(axis)) {
        const double distance = base.PathDistance(point);
        if (!best || std::abs(distance - near) < std::abs(*best - near)) best = distance;
    }
    return best;
}

}  // namespace

std::vector<SOpeningRegulStruct> GroupOpeningsByWall(const TPickEntSet& picked) {
    std::vector<SOpeningRegulStruct> groups;
    std::unordered_map<AcDbObjectId, size_t> places;
    for (const AcDbObjectId id : picked) {
        TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite);
        if (!opening) continue;
        TAcDbObjectPtr<TDbWall> wall(opening->wallId, AcDb::kForWrite);
        if (!wall) continue;
        // The index offered is the one the next group will get. For a wall already seen, the
        // stored index comes back instead and no group is added.
        const auto [place, isNew] = places.try_emplace(opening->wallId, groups.size());
        if (isNew) {
            // Measured before the wall pointer is moved into the group, since it is empty
            // afterwards.
            const Interval span = FreeSpan(*wall);
            groups.push_back({std::move(wall), {}, span.from, span.to});
        }
        groups[place->second].openings.push_back(std::move(opening));
    }
    // CentreWithSpacing lays the openings out in this order, so sorting keeps them from changing
    // places.
    for (SOpeningRegulStruct& group : groups)
        std::ranges::stable_sort(group.openings, {},
                                 [&](const auto& opening) { return MiddleOf(*group.wall, *opening); });
    return groups;
}

void FindAxesAroundOpenings(SOpeningRegulStruct& group) {
    const Interval extent = ExtentOf(group);
    group.spanStart = 0;
    group.spanEnd = group.wall->GetBaseCurve().GetLength();
    // Keeps the last crossing before the openings and the first one after them. For openings from
    // 1000 to 1900 and crossings at 300, 800, 1400 and 3600, the span becomes 800 to 3600; the one
    // at 1400 lies within the openings and is ignored.
    for (const double crossing : AxisCrossings(*group.wall)) {
        if (crossing < extent.from + _DIST_SNAP) group.spanStart = std::max(group.spanStart, crossing);
        if (crossing > extent.to - _DIST_SNAP) group.spanEnd = std::min(group.spanEnd, crossing);
    }
}

bool SetSpanBetweenAxes(SOpeningRegulStruct& group, const TGGeCurveSegment& first, const TGGeCurveSegment& second) {
    // On an arc, the first opening decides which of two crossings is meant.
    const double near = MiddleOf(*group.wall, *group.openings.front());
    const auto one = CrossingOf(group.wall->GetBaseCurve(), first, near);
    const auto other = CrossingOf(group.wall->GetBaseCurve(), second, near);
    if (!one || !other) return false;
    group.spanStart = std::min(*one, *other);
    group.spanEnd = std::max(*one, *other);
    return true;
}

bool RegularisePiers(SOpeningRegulStruct& group, double limit, double target) {
    for (auto opening = group.openings.begin(); opening != group.openings.end();) {
        const auto middle = SnappedMiddle(*group.wall, **opening, limit, target);
        // Each opening is moved by itself, so the rest of the group counts as staying in place.
        // Those moved before a failure keep their new places.
        if (middle && !ApplyOpeningTargets(*group.wall, {{opening->get(), *middle}})) return false;
        // Erasing yields the iterator to the next opening; the old one may not be used after that.
        opening = middle ? group.openings.erase(opening) : opening + 1;
    }
    return true;
}

bool CentreOpenings(SOpeningRegulStruct& group) {
    const Interval extent = ExtentOf(group);
    // The difference between the two middles. A span of 0 to 4000 and openings from 500 to 1900
    // give (4000 - 2400) / 2 = 800. One shift for all keeps the gaps as they were.
    const double shift = (group.spanStart + group.spanEnd - extent.from - extent.to) / 2;
    std::vector<Move> moves;
    for (const auto& opening : group.openings)
        moves.push_back({opening.get(), MiddleOf(*group.wall, *opening) + shift});
    return ApplyOpeningTargets(*group.wall, moves);
}

bool CentreWithSpacing(SOpeningRegulStruct& group, double spacing) {
    // Openings of 900 and 1500 with spacing 300 take 2700. In a span of 0 to 5000 they start at
    // 1150, with middles at 1600 and 3100. An empty group would make size() - 1 wrap around.
    const double length = TotalWidth(group) + spacing * static_cast<double>(group.openings.size() - 1);
    double next = (group.spanStart + group.spanEnd - length) / 2;
    std::vector<Move> moves;
    for (const auto& opening : group.openings) {
        moves.push_back({opening.get(), next + opening->GetWidth() / 2});
        next += opening->GetWidth() + spacing;
    }
    return ApplyOpeningTargets(*group.wall, moves);
}

bool CentreWithEdgeDistance(SOpeningRegulStruct& group, double edge) {
    // What remains for the gaps. With the same two openings and an edge distance of 400, 5000 -
    // 2400 - 800 leaves 1800 for the single gap.
    const double free = group.spanEnd - group.spanStart - TotalWidth(group) - 2 * edge;
    if (free < -_DIST_SNAP) return false;
    const size_t gaps = group.openings.size() - 1;
    // A lone opening has no gap to take up the rest, so it is just centred, and the edge distance
    // acts as a minimum.
    return CentreWithSpacing(group, gaps == 0 ? 0 : free / static_cast<double>(gaps));
}
