/*
 * Checks plan geometry from the bottom up: matrices and angles, then single curves and their
 * intersections, then cutting an arc, placing points against curves and outlines, and a box index.
 * A curved segment is given by its ends and a signed sweep in radians, positive for
 * counterclockwise. The longer tests run tables of cases against expected results.
 */
#include <gmock/gmock.h>

#include "host/geometry/box_tree.h"
#include "host/geometry/relation.h"

namespace {

using P = AcGePoint3d;
using Curve = TGGeCurveSegment;
using testing::UnorderedElementsAre;

// Radius 5 about the origin, from (5, 0) over (0, 5) to (-5, 0).
const Curve kUpperHalf({5, 0}, {-5, 0}, kPi);

TEST(Matrix, PlacesABlockAndUndoesIt) {
    // The base point is taken off first, then come scale, turn and shift: (2, 2) becomes (1, 1),
    // (2, -3), (3, 2) and at last (103, 202, 5).
    const AcGeMatrix3d place = KyvExport::ConstructMatrix({1, 1}, {100, 200, 5}, 2, -3, 1, kHalfPi);
    EXPECT_EQ(place * P(2, 2), P(103, 202, 5));
    EXPECT_EQ(place.inverse() * P(103, 202, 5), P(2, 2));
    EXPECT_TRUE(place.MirrorsPlan());
    // Scales of 2 and -3 differ in size, so a circle would turn into an ellipse; the mirroring
    // alone would not do that.
    EXPECT_FALSE(place.KeepsPlanCircles());
    EXPECT_EQ(AcGeMatrix3d::planeToWorld({0, 0, -1}) * P(1, 2, 3), P(-1, 2, -3));
}

TEST(Angles, AreBroughtIntoOneTurn) {
    EXPECT_EQ(NormalizeAngle(kTwoPi), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-kHalfPi), 3 * kHalfPi);
    // A single turn is taken off, so 4π comes out as 2π and not as 0.
    EXPECT_DOUBLE_EQ(NormalizeAngle(2 * kTwoPi), kTwoPi);
    // Adding a turn to so small a negative angle rounds to exactly 2π, which must still come back
    // as 0.
    EXPECT_EQ(WrapAngle(-1e-20), 0);
    // Across zero, 0.1 lies 0.38 from 6, but it is 2.9 from 3.
    EXPECT_EQ((TGGeSector{3, 6}.NearAngle(0.1)), 6);
}

TEST(Curve, ClockwiseMajorArcThroughThreePoints) {
    // The second point is passed on the way and the third is the end, so the arc runs 270°
    // clockwise from -90° through 180° and 90° to 0°.
    const TGGeArc arc(P(0, -5), P(0, 5), P(5, 0));
    EXPECT_NEAR(arc.GetBulge(), -3 * kHalfPi, 1e-12);
    EXPECT_EQ(arc.GetCenterPt(), P(0, 0));
    // The point is taken radially onto the arc at (0, 5), half a turn from the start.
    EXPECT_NEAR(arc.PathDistance({0, 9}), 5 * kPi, 1e-9);
    // Both this point and the next lie in the missing quarter; the nearer end decides between
    // before and beyond.
    EXPECT_EQ(arc.HitTest2d({3, -4}), CurveHit::BeforeStart);
    EXPECT_EQ(arc.HitTest2d({4, -3}), CurveHit::BeyondEnd);
    EXPECT_EQ(arc.OnWhichSide({1, 1}), kRightSide);
    EXPECT_NEAR(arc.OrthoDirection({0, 5}), 3 * kHalfPi, 1e-9);
    EXPECT_EQ(arc.GetExtend().minPoint(), P(-5, -5));
    // A positive offset goes to the left, which is outward on a clockwise arc; -5 would shrink the
    // radius to 0, so there is no parallel.
    EXPECT_NEAR(arc.Parallel(2)->GetRadius(), 7, 1e-9);
    EXPECT_FALSE(arc.Parallel(-5));
    EXPECT_TRUE(TGGeArc(P(0, 0), P(9, 0), P(5, 0)).IsLine());
}

TEST(Curve, ALineTooShortToHaveADirectionHoldsOnlyItsEnds) {
    const TGGeCurveSegment speck(P(495, 636), P(495 + 1e-13, 636));
    // With next to no direction, a distance measured from the line would be close to zero for far
    // points too, so the ends have to decide.
    EXPECT_FALSE(speck.Contains(P(0, 0)));
    EXPECT_TRUE(speck.Contains(P(495, 636.0001)));
}

TEST(Curve, MirrorKeepsArcsAndCirclesInShape) {
    for (Curve curve : {kUpperHalf, Curve(TGGeCircle({0, 0}, 5))}) {
        curve.TransformBy(AcGeMatrix3d::mirroring({0, 10}, {1, 10}));
        // A quarter of the way round from (5, 20) is (0, 15) only if mirroring also reversed the
        // direction; otherwise it would be (0, 25).
        EXPECT_EQ(curve.PointAt(5 * kHalfPi), P(0, 15));
    }
}

TEST(Curve, Intersections) {
    const TGGeLine base(P(0, 0), P(10, 0));
    const struct {
        const char* name;
        Curve a, b;
        // In order along a, whichever way b runs: the chord goes from left to right, yet (4, 3)
        // comes first. An overlap gives the two ends of the shared stretch.
        std::vector<P> expected;
    } cases[] = {
        {"crossing", base, {{4, -1}, {4, 1}}, {{4, 0}}},
        {"short of it", base, {{4, 1}, {4, 2}}, {}},
        {"extended", base, Curve({4, 1}, {4, 2}).Unbounded(), {{4, 0}}},
        {"shared end", base, {{10, 0}, {20, 0}}, {{10, 0}}},
        {"overlap", base, {{20, 0}, {6, 0}}, {{6, 0}, {10, 0}}},
        {"one endless line", base.Unbounded(), {{20, 0}, {6, 0}}, {}},
        {"flat landing", base, {{0, 0.01}, {9, -0.0005}}, {{9, -0.0005}}},
        {"chord", kUpperHalf, {{-9, 3}, {9, 3}}, {{4, 3}, {-4, 3}}},
        {"tangent", kUpperHalf, {{-9, 5}, {9, 5}}, {{0, 5}}},
        {"missing half", kUpperHalf, {{-9, -3}, {9, -3}}, {}},
        {"an end and a crossing", kUpperHalf, {{5, 0}, {-5, 10}}, {{5, 0}, {0, 5}}},
        {"circles", kUpperHalf, TGGeCircle({8, 0}, 5), {{4, 3}}},
        {"touch from inside", TGGeCircle({0, 3}, 2), kUpperHalf, {{0, 5}}},
        {"one circle", kUpperHalf, {{0, 5}, {0, -5}, kPi}, {{0, 5}, {-5, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.Intersection(c.b), c.expected) << c.name;
}

TEST(SortedVertexList, CutsAnArcInOrder) {
    TSortedVertexList cuts(kUpperHalf);
    EXPECT_TRUE(cuts.Insert({-3, 4}));
    // (0, 9) is moved onto the arc at (0, 5) and sorted ahead of the cut made before it.
    EXPECT_TRUE(cuts.Insert({0, 9}));
    // In turn a cut already there, an end of the arc, and a point facing the missing half.
    for (const P& refused : {P(0, 5), P(5, 0), P(0, -5)})
        EXPECT_FALSE(cuts.Insert(refused));
    EXPECT_EQ(cuts.AsPoly2D().Points(), TADSGePointList({{5, 0}, {0, 5}, {-3, 4}, {-5, 0}}));
    // The pieces remain arcs, so together they keep the full length rather than that of their
    // chords.
    EXPECT_NEAR(cuts.AsPoly2D().GetLength(), 5 * kPi, 1e-9);
}

TEST(Relation, PointAgainstCurve) {
    const TGGeLine line(P(0, 0), P(10, 0));
    // Its start angle is larger than its end angle, so (5, 0) at angle 0 is between the ends only
    // if the sweep is followed through zero.
    const TGGeArc acrossZero({0, 0}, 5, ToRadians(350), ToRadians(10));
    const TGGeCircle circle({0, 0}, 5);
    const std::tuple<Curve, P, PointRelation> cases[] = {
        {line, {0, 0}, kAtStart},           {line, {10, 0}, kAtEnd},
        {line, {3, 0.0005}, kBetweenEnds},  {line, {11, 0}, kOnExtension},
        {line, {3, 0.002}, kOffCurve},      {acrossZero, {5, 0}, kBetweenEnds},
        {acrossZero, {5, 0, 1}, kOffCurve}, {acrossZero, {0, 5}, kOffCurve},
        {circle, {3, 4}, kOnCircle},        {kUpperHalf.Reversed(), {5, 0}, kAtStart},
        {circle, {1, 1}, kInside},          {circle, {9, 1}, kOutside},
    };
    for (const auto& [curve, point, expected] : cases)
        EXPECT_EQ(GetPointCurveRelation(point, curve), expected) << point.x << "," << point.y;
}

TEST(Relation, PointAgainstOutline) {
    const TGGePoly2D disc = TGGeCircle({0, 0}, 5).AsPoly2D();
    // The clockwise half circle cuts into the square as far as (5, 5), so (6, 5) is outside and
    // (4, 5) inside. (-1, 0) is level with the bottom edge, where a ray cast sideways would run
    // along that edge.
    const TGGePoly2D bitten = TGGePoly2D::FromNodes({{{0, 0}}, {{10, 0}, -kPi}, {{10, 10}}, {{0, 10}}});
    const std::tuple<TGGePoly2D, P, PointRelation> cases[] = {
        {disc, {0, 0}, kInside},   {disc, {0, -4}, kInside},      {disc, {3, 4}, kOnBoundary},
        {disc, {-6, 0}, kOutside}, {bitten, {10, 5}, kOutside},   {bitten, {6, 5}, kOutside},
        {bitten, {4, 5}, kInside}, {bitten, {0, 0}, kOnBoundary}, {bitten, {-1, 0}, kOutside},
    };
    for (const auto& [outline, point, expected] : cases)
        EXPECT_EQ(GetPointPolyRelation(point, outline), expected) << point.x << "," << point.y;
}

TEST(BoxTree, FindsWhatIsLeftAfterEdits) {
    const auto cell = [](double x) { return AcDbExtents({x, 0}, {x + 1, 1}); };
    // An item with empty extents is not counted in the size checked at the end.
    std::vector<BoxTree::Item> items{{AcDbExtents(), 999}};
    for (BoxTree::Key key = 0; key < 100; ++key)
        items.push_back({cell(key), key});
    BoxTree tree(items);
    tree.Insert(cell(50), 500);
    EXPECT_TRUE(tree.Remove(cell(50), 50));
    EXPECT_FALSE(tree.Remove(cell(50), 50));
    // Boxes that merely touch are found too, hence 49 and 51 on either side.
    EXPECT_THAT(tree.Query(cell(50)), UnorderedElementsAre(49, 500, 51));
    EXPECT_EQ(tree.Size(), 100u);
}

}  // namespace
