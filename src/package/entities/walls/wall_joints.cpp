/*
 * Finds where a wall's faces and body end, from the walls and columns at its two nodes. JoinEnd
 * turns the wall and its neighbours into arms leading away from a node, and FindCorner crosses
 * each own face with the facing one of the next arm round. JoinWall then cuts the faces to those
 * corners, builds the closed body and trims the faces at columns. Faces are cut against all
 * joining walls, but the body joins its own material first. Corners come from base curves and
 * widths, not from the neighbours' finished joints, so the order in which walls are joined does
 * not matter here.
 */
#include "package/entities/walls/wall_joints.h"

#include <algorithm>

#include "host/geometry/relation.h"
#include "package/entities/columns/column.h"

namespace {

// A corner that would reach further than this many wall thicknesses is bevelled.
constexpr double kLongestMitre = 2;
// Ends this near, in units of the distance tolerance, are one node: a millimetre.
constexpr double kNodeReach = 1000;
// In radians, about 0.006 degrees: arms closer than this to the same or the opposite direction
// count as tangent or straight on.
constexpr double kStraightOn = 1e-4;

// Insulation runs through the same corner code as masonry, with its thickness added to the widths.
enum class Layer { Masonry, Insulation };

// A wall as it leaves a node. Left and right are seen from the node, and all curves lead away from it.
struct Arm {
    const TDbWall* wall = nullptr;
    TGGeCurveSegment base;
    double width[2] = {};
    double angle = 0;

    TGGeCurveSegment Face(int side) const {
        return base.Parallel(side == kLeftSide ? width[side] : -width[side]).value_or(base);
    }
    // Absolute values, because one width may be negative: 300 and -60 reach 360, though the wall
    // is only 240 thick.
    double Reach() const { return std::abs(width[kLeftSide]) + std::abs(width[kRightSide]); }
};

// With `from` greater than `to` the arm runs against the wall's direction, as it does from the
// wall's end.
Arm MakeArm(const TDbWall& wall, double from, double to, Layer layer) {
    Arm arm{&wall, wall.GetBaseCurve().SubCurve(from, to)};
    // Corners are sought in plan, so arms of walls at different elevations must lie at one height.
    arm.base.SetElevation(0);
    for (const int side : {kLeftSide, kRightSide}) {
        // On an arm that runs backwards, the wall's left side is the arm's right.
        const int wallSide = to > from ? side : 1 - side;
        arm.width[side] = wall.GetWidth(wallSide) + (layer == Layer::Insulation ? wall.InsulationOn(wallSide) : 0);
    }
    arm.angle = arm.base.Direction();
    return arm;
}

Arm OwnArm(const TDbWall& wall, int end, Layer layer) {
    const double length = wall.GetBaseCurve().GetLength();
    return end == kWallStart ? MakeArm(wall, 0, length, layer) : MakeArm(wall, length, 0, layer);
}

bool CanJoin(const TDbWall& wall, const TDbWall& other) {
    return &other != &wall && other.IsValid() && other.GetUsageFlag() != kUsageVirtual &&
           wall.SharesHeightWith(other.GetElevation(), other.GetTop());
}

// The other walls that leave the node. One that runs past it, with the node in its thickness, leaves it both ways.
std::vector<Arm> OtherArms(const TDbWall& wall, const AcGePoint3d& node, Layer layer) {
    const double reach = kNodeReach * KyvGeLib::_DIST_SNAP;
    std::vector<Arm> arms;
    for (const TDbWall* other : EntitiesOf<TDbWall>(NeighbourIds(wall, AcDbExtents(node, node).Grown(reach)))) {
        if (!CanJoin(wall, *other)) continue;
        const TGGeCurveSegment& base = other->GetBaseCurve();
        const double length = base.GetLength();
        const double along = base.PathDistance(node);
        const double across = base.SignedDistance(node);
        // A negative width counts as 0 here, so that a node on the base line is still accepted
        // when that line lies outside the wall.
        const bool inThickness = across <= std::max(other->GetWidth(kLeftSide), 0.0) + reach &&
                                 -across <= std::max(other->GetWidth(kRightSide), 0.0) + reach;
        if (!inThickness || along < -reach || along > length + reach) continue;

        // A node 2000 along a wall of 5000 gives arms of 3000 and 2000; a node at its start gives
        // only the one forwards. A circle has no ends, so it gives two halves.
        const double rest = base.IsCircle() ? length / 2 : length - along;
        const double before = base.IsCircle() ? length / 2 : along;
        if (rest > reach) arms.push_back(MakeArm(*other, along, along + rest, layer));
        if (before > reach) arms.push_back(MakeArm(*other, along, along - before, layer));
    }
    return arms;
}

// The turn from an arm, towards one of its sides, to another arm. Tangent arms are told apart by how they bend.
double TurnTo(const Arm& own, const Arm& other, int side) {
    // For an arm at 90 degrees from the own one, the turn is 90 degrees to the left and 270 to the
    // right.
    const double sign = side == kLeftSide ? 1 : -1;
    const double turn = WrapAngle(sign * (other.angle - own.angle));
    if (turn > kStraightOn && turn < kTwoPi - kStraightOn) return turn;
    // A tangent arm that bends towards this side is the nearest one there, at 0, and the farthest
    // on the other side, at a full turn.
    return sign * (other.base.Curvature() - own.base.Curvature()) > 0 ? 0 : kTwoPi;
}

struct Corner {
    AcGePoint3d point;                 // where the face ends
    std::optional<AcGePoint3d> bevel;  // the middle of the gap to the next face, where the two do not meet
    bool mitred = false;
};

Corner FindCorner(const Arm& own, const std::vector<Arm>& others, int side) {
    const TGGeCurveSegment face = own.Face(side);
    if (others.empty()) return {face.StartPoint()};
    // Only the first arm met when turning towards this side can bound the face.
    const Arm& next = *std::ranges::min_element(others, {}, [&](const Arm& arm) { return TurnTo(own, arm, side); });
    const double turn = TurnTo(own, next, side);
    // An arm met when turning left shows its right face, and the other way round.
    const TGGeCurveSegment nextFace = next.Face(1 - side);
    const AcGePoint3d& node = own.base.StartPoint();
    // Faces of a wall that goes straight on are parallel or nearly so and would cross far away or
    // nowhere, so the end stays square.
    if (std::abs(turn - kPi) < kStraightOn) return {face.StartPoint()};

    // The outer corner lies beyond both faces, so they are extended. Arcs may cross twice, and the
    // crossing nearest the node is the corner.
    const std::vector<AcGePoint3d> points = face.Unbounded().Intersection(nextFace.Unbounded());
    const auto nearest = std::ranges::min_element(points, {}, [&](const AcGePoint3d& p) { return p.Distance2d(node); });
    if (nearest != points.end()) {
        const double limit = kLongestMitre * std::max(own.Reach(), next.Reach());
        // Two centred walls of 240 have a limit of 480. At a right angle the corners lie at 120
        // and -120 along the face; below about 28 degrees the outer one passes -480 and is
        // bevelled. The upper bounds refuse a corner beyond the far end of either wall.
        const double along = face.PathDistance(*nearest);
        const double alongNext = nextFace.PathDistance(*nearest);
        if (std::min(along, alongNext) >= -limit && along < face.GetLength() && alongNext < nextFace.GetLength())
            return {*nearest, std::nullopt, true};
    }
    if (turn < kPi) return {face.StartPoint()};
    // The neighbour finds the same midpoint from its own side, so the two bevelled bodies meet
    // there.
    return {face.StartPoint(), face.StartPoint().MidPoint(nextFace.StartPoint())};
}

struct WallEnd {
    AcGePoint3d faceEnd[2];        // by the arm's sides, against all walls
    std::vector<AcGePoint3d> cap;  // the body's end, from the arm's right face to its left
    bool free = true;
    // Filled only when the wall has no like wall at the node and walls of another kind carry on
    // there. A wall that runs past the node has two arms and is entered twice.
    AcDbObjectIdArray endsAgainst;
    bool butts = false;
};

std::vector<AcGePoint3d> Cap(const Arm& own, const std::vector<Arm>& others) {
    const Corner right = FindCorner(own, others, kRightSide);
    const Corner left = FindCorner(own, others, kLeftSide);
    std::vector<AcGePoint3d> cap{right.point};
    if (right.bevel) cap.push_back(*right.bevel);
    // One mitred corner needs just the line between its two points. Elsewhere the node is added,
    // so that the bodies meet in it: a centred 240 wall running into the side of another gets
    // (120, -120), (0, 0), (120, 120), seen along its arm.
    const bool plainCorner = others.size() == 1 && left.mitred && right.mitred;
    // With a negative width the node lies outside the wall and would pull the outline out to it.
    const bool nodeInside = own.width[kLeftSide] >= 0 && own.width[kRightSide] >= 0;
    if (!others.empty() && !plainCorner && nodeInside) cap.push_back(own.base.StartPoint());
    if (left.bevel) cap.push_back(*left.bevel);
    cap.push_back(left.point);
    return cap;
}

// Glass is not mitred with masonry: at a corner of the two the masonry runs through, and the glass butts against it.
std::optional<std::vector<AcGePoint3d>> ButtCap(const Arm& own, const Arm& other) {
    const bool glass = own.wall->GetStyle() == kStyleCurtain;
    // Two glass walls, or two without glass, keep their ordinary cap.
    if (glass == (other.wall->GetStyle() == kStyleCurtain)) return std::nullopt;

    const AcGePoint3d& node = own.base.StartPoint();
    const double limit =
        std::min({kLongestMitre * std::max(own.Reach(), other.Reach()), own.base.GetLength(), other.base.GetLength()});
    AcGePoint3d meeting[2][2];  // by the own face, then the other's
    for (const int side : {kLeftSide, kRightSide})
        for (const int otherSide : {kLeftSide, kRightSide}) {
            // All four crossings must exist near the node. Nearly parallel walls fail this and
            // fall back on the ordinary cap.
            const auto points = own.Face(side).Unbounded().Intersection(other.Face(otherSide).Unbounded());
            const auto near = std::ranges::find_if(points, [&](const auto& p) { return p.Distance2d(node) < limit; });
            if (near == points.end()) return std::nullopt;
            meeting[side][otherSide] = *near;
        }
    // If the other wall leaves to the left, its left face is on the outside of the corner. With
    // 120 on each side, the masonry runs on to -120 along its own line and the glass stops at 120.
    const int otherOutside = TurnTo(own, other, kLeftSide) < kPi ? kLeftSide : kRightSide;
    const int stop = glass ? 1 - otherOutside : otherOutside;
    return std::vector{meeting[kRightSide][stop], meeting[kLeftSide][stop]};
}

// A wall joins the walls of its own material if the node has any, and passes the others by.
WallEnd JoinEnd(const TDbWall& wall, int end, Layer layer) {
    const Arm own = OwnArm(wall, end, layer);
    // A virtual wall takes no arms, so its ends stay square and free.
    const bool joins = wall.GetUsageFlag() != kUsageVirtual;
    const std::vector<Arm> all = joins ? OtherArms(wall, own.base.StartPoint(), layer) : std::vector<Arm>();
    std::vector<Arm> like;
    std::ranges::copy_if(all, std::back_inserter(like), [&](const Arm& arm) { return AreLikeWalls(wall, *arm.wall); });

    WallEnd result{{FindCorner(own, all, kLeftSide).point, FindCorner(own, all, kRightSide).point},
                   Cap(own, like.empty() ? all : like),
                   all.empty()};
    // Only a corner of exactly two arms can butt. This replaces the cap alone; faceEnd keeps the
    // corners found by FindCorner until AsBuilt changes them.
    if (const auto cap = all.size() == 1 ? ButtCap(own, all.front()) : std::nullopt) {
        result.cap = *cap;
        result.butts = true;
    }
    for (const Arm& arm : all) {
        const auto isPartner = [&](const Arm& other) { return AreLikeWalls(*arm.wall, *other.wall); };
        // The count includes the arm itself, so more than 1 means that its kind continues through
        // the node.
        if (like.empty() && std::ranges::count_if(all, isPartner) > 1)
            result.endsAgainst.push_back(arm.wall->objectId());
    }
    return result;
}

// The distance along a face to a point near one of its ends, also where an arc's ends nearly meet.
double DistanceNearEnd(const TGGeCurveSegment& face, const AcGePoint3d& point, int end) {
    const double along = face.PathDistance(point);
    if (face.IsLine()) return along;
    const double round = kTwoPi * face.GetRadius();
    const double gap = round - face.GetLength();
    // An arc shorter than half a circle leaves a gap longer than itself, so its ends cannot be
    // confused.
    if (gap > face.GetLength()) return along;
    const double reference = end == kWallStart ? 0 : face.GetLength();
    // On an arc of 9900 out of a round of 10000, a corner 50 before the start may be measured as
    // 9950; taken from reference 0 it becomes -50.
    return reference + std::remainder(along - reference, round);
}

// Where two joints overlap on a short wall, its face shrinks to a point.
TGGeCurveSegment Between(const TGGeCurveSegment& face, const AcGePoint3d& start, const AcGePoint3d& end) {
    // Either distance may lie beyond the face, such as -120 at an outer corner, and then the face
    // is lengthened.
    const double from = DistanceNearEnd(face, start, kWallStart);
    const double to = DistanceNearEnd(face, end, kWallEnd);
    if (to > from) return face.SubCurve(from, to);
    const AcGePoint3d middle = face.PointAt((from + to) / 2);
    return {middle, middle};
}

TGGePoly2D Body(const TDbWall& wall, const WallEnd& start, const WallEnd& end) {
    // Caps run from the arm's right to its left, and the arm at the wall's end looks back. The
    // wall's left face therefore goes from the back of the start cap to the front of the end cap.
    const TGGeCurveSegment left = Between(wall.UntrimmedFace(kLeftSide), start.cap.back(), end.cap.front());
    const TGGeCurveSegment right = Between(wall.UntrimmedFace(kRightSide), start.cap.front(), end.cap.back());
    TGGePoly2D body;
    const auto appendInner = [&](const std::vector<AcGePoint3d>& cap) {
        // The first and last points of a cap are skipped, since the faces already bring them.
        for (size_t i = 1; i + 1 < cap.size(); ++i)
            body.AppendNode(cap[i]);
    };
    body.AppendNode(left.StartPoint(), left.GetBulge());
    body.AppendNode(left.EndPoint());
    appendInner(end.cap);
    // The right face is walked backwards, which turns its bulge round.
    body.AppendNode(right.EndPoint(), -right.GetBulge());
    body.AppendNode(right.StartPoint());
    appendInner(start.cap);
    body.SetClosed();
    body.SetElevation(0);
    body.Compress();
    return body;
}

// A ring as one outline: round the left face, across, and back round the right one.
TGGePoly2D RingBody(const WallSides& faces) {
    // One segment cannot start and end in the same point and still be a circle, so each circle is
    // drawn as two halves with half the bulge.
    const double half = faces[kLeftSide].GetBulge() / 2;
    TGGePoly2D body = TGGePoly2D::FromNodes({{faces[kLeftSide].StartPoint(), half},
                                             {faces[kLeftSide].MidPoint(), half},
                                             {faces[kLeftSide].StartPoint()},
                                             {faces[kRightSide].StartPoint(), -half},
                                             {faces[kRightSide].MidPoint(), -half},
                                             {faces[kRightSide].StartPoint()}});
    body.SetElevation(0);
    return body;
}

const TDbColumn* ColumnAt(const TDbWall& wall, const AcGePoint3d& point) {
    const AcDbExtents box = AcDbExtents(point, point).Grown(KyvGeLib::_DIST_SNAP);
    for (const TDbColumn* column : EntitiesOf<TDbColumn>(NeighbourIds(wall, box))) {
        const double bottom = column->GetElevation();
        if (wall.SharesHeightWith(bottom, bottom + column->GetHeight()) &&
            GetPointPolyRelation(point, column->GetOutline()) != kOutside)
            return column;
    }
    return nullptr;
}

// Takes off the stretch at one end of a face that lies in the column.
void TrimAtColumn(TGGeCurveSegment& face, const TGGePoly2D& outline, int end) {
    if (face.GetLength() <= KyvGeLib::_DIST_SNAP) return;
    // Turned so that the walk starts at the end to be trimmed, whichever end that is.
    const TGGeCurveSegment outward = end == kWallStart ? face : face.Reversed();
    const std::vector<AcGePoint3d> crossings = outline.Intersection(outward);
    // Without a crossing the face stays whole, and so it does when the last one is at its far end,
    // where nothing would be left. The last crossing counts: one at 250 on a face of 3000 leaves
    // 250 to 3000.
    if (crossings.empty() || crossings.back().IsEqual2d(outward.EndPoint())) return;
    const TGGeCurveSegment rest = outward.SubCurve(outward.PathDistance(crossings.back()), outward.GetLength());
    face = end == kWallStart ? rest : rest.Reversed();
}

WallSides JoinedFaces(const TDbWall& wall, const WallEnd& start, const WallEnd& end, Layer layer) {
    WallSides faces;
    for (const int side : {kLeftSide, kRightSide}) {
        const double further = layer == Layer::Insulation ? wall.InsulationOn(side) : 0;
        faces[side] = wall.UntrimmedFace(side, further);
        // The arm at the wall's end looks back, so its sides are swapped. A circle has no ends to
        // cut.
        if (!faces[side].IsCircle()) faces[side] = Between(faces[side], start.faceEnd[side], end.faceEnd[1 - side]);
    }
    return faces;
}

// The end with its faces running to its body's own corners.
WallEnd AsBuilt(WallEnd end) {
    // Where glass meets masonry, bodySides must follow the butted body, while `sides` keeps the
    // corners against all walls.
    if (!end.butts) return end;
    end.faceEnd[kRightSide] = end.cap.front();
    end.faceEnd[kLeftSide] = end.cap.back();
    return end;
}

// The insulation round a free end, from one face's line to the other's.
void WrapEnd(const TDbWall& wall, const WallSides& faces, int end, std::vector<TGGeCurveSegment>& lines) {
    const double thickness = std::max(wall.InsulationOn(kLeftSide), wall.InsulationOn(kRightSide));
    // The arm's tangent leads into the wall, so the negative thickness steps outwards from the
    // end.
    const AcGeVector3d step = OwnArm(wall, end, Layer::Masonry).base.Tangent(wall.EndPointAt(end)) * -thickness;
    const auto tip = [&](int side) { return end == kWallStart ? faces[side].StartPoint() : faces[side].EndPoint(); };
    lines.emplace_back(tip(kLeftSide), tip(kLeftSide) + step);
    lines.emplace_back(tip(kLeftSide) + step, tip(kRightSide) + step);
    lines.emplace_back(tip(kRightSide) + step, tip(kRightSide));
}

}  // namespace

WallJoints JoinWall(const TDbWall& wall) {
    WallJoints joints{wall, {wall.UntrimmedFace(kLeftSide), wall.UntrimmedFace(kRightSide)}};
    // An invalid wall is returned with these untrimmed faces and no joints.
    joints.bodySides = joints.sides;
    if (!wall.IsValid()) return joints;
    if (wall.GetBaseCurve().IsCircle()) {
        joints.body = RingBody(joints.sides);
        joints.free[kWallStart] = joints.free[kWallEnd] = false;
        return joints;
    }

    const WallEnd ends[] = {JoinEnd(wall, kWallStart, Layer::Masonry), JoinEnd(wall, kWallEnd, Layer::Masonry)};
    joints.sides = JoinedFaces(wall, ends[kWallStart], ends[kWallEnd], Layer::Masonry);
    joints.bodySides = JoinedFaces(wall, AsBuilt(ends[kWallStart]), AsBuilt(ends[kWallEnd]), Layer::Masonry);
    joints.body = Body(wall, ends[kWallStart], ends[kWallEnd]);
    for (const int end : {kWallStart, kWallEnd}) {
        const TDbColumn* column = ColumnAt(wall, wall.EndPointAt(end));
        // An end in a column is not free, even if no wall joins it.
        joints.free[end] = ends[end].free && !column;
        joints.endsAgainst.insert(joints.endsAgainst.end(), ends[end].endsAgainst.begin(), ends[end].endsAgainst.end());
        if (!column) continue;
        joints.column[end] = column->objectId();
        for (const int side : {kLeftSide, kRightSide}) {
            // Columns come last because they shorten faces already joined. The body is not trimmed
            // and still runs into the column.
            TrimAtColumn(joints.sides[side], column->GetOutline(), end);
            TrimAtColumn(joints.bodySides[side], column->GetOutline(), end);
        }
    }
    return joints;
}

std::vector<TGGeCurveSegment> JoinedInsulation(const TDbWall& wall) {
    // Both faces are worked out even if only one side is insulated, since WrapEnd goes from one to
    // the other.
    const WallSides faces = JoinedFaces(wall, JoinEnd(wall, kWallStart, Layer::Insulation),
                                        JoinEnd(wall, kWallEnd, Layer::Insulation), Layer::Insulation);
    std::vector<TGGeCurveSegment> lines;
    for (const int side : {kLeftSide, kRightSide})
        if (wall.InsulationOn(side) > 0) lines.push_back(faces[side]);
    for (const int end : {kWallStart, kWallEnd})
        if (wall.IsInsulateEnd() && wall.IsTermAt(end)) WrapEnd(wall, faces, end, lines);
    return lines;
}

bool AreLikeWalls(const TDbWall& a, const TDbWall& b) {
    // Of the usages only the low one separates walls: a sanitary partition joins an ordinary wall
    // of the same style.
    return a.GetStyle() == b.GetStyle() && (a.GetUsageFlag() == kUsageLow) == (b.GetUsageFlag() == kUsageLow);
}

std::vector<const TDbWall*> JoinableNeighbours(const TDbWall& wall, const AcDbExtents& box) {
    std::vector<const TDbWall*> walls = EntitiesOf<TDbWall>(NeighbourIds(wall, box));
    // The same test as for the arms of a node, so callers see the walls that JoinWall would
    // consider.
    std::erase_if(walls, [&](const TDbWall* other) { return !CanJoin(wall, *other); });
    return walls;
}
