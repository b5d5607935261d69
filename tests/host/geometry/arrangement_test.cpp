/*
 * Checks the arrangement, booleans and triangulation, first on small figures whose counts and
 * areas can be worked out by hand, then on random input judged by GEOS. In the random part,
 * Outline draws a shape, GEOS works on it as drawn, and our code works on the copy that Placed
 * returns. Coordinates then differ between the two, so the tests compare areas, within Slack.
 */
#include "host/geometry/arrangement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "host/geometry/boolean.h"
#include "host/geometry/triangulate.h"
#include "support/geos_oracle.h"

namespace {

using P = AcGePoint3d;
using Curves = std::vector<TGGeCurveSegment>;
using KyvExport2::PolyBoolOper;

TGGePoly2D Box(double left, double bottom, double right, double top) {
    return TGGeRectAngle(P(left, bottom), P(right, top)).AsPoly2D();
}

TEST(Arrangement, IslandsBridgesAndLooseEnds) {
    Curves curves = Box(0, 0, 100, 100).Segments();
    curves.push_back(TGGeCircle({30, 50}, 10));
    curves.push_back({{0, 50}, {20, 50}});
    curves.push_back(TGGeCircle({70, 50}, 10));
    // Cut in two where it crosses the top side at (50, 100), which makes two dangling edges; the
    // bridge to the left disc is the third.
    curves.push_back({{50, 90}, {50, 120}});
    // Retraces the bottom side backwards, as curve 8: before it come four sides and four single
    // curves.
    curves.push_back({{100, 0}, {0, 0}});
    const PlanarArrangement plan(curves);

    ASSERT_EQ(plan.Faces().size(), 4u);
    const int hall = plan.FaceAt({5, 5});
    EXPECT_NEAR(plan.Faces()[hall].area, 10000 - 200 * kPi, 1e-6);
    // The bridge ties the left disc to the outer boundary, so only the right one is an island. The
    // region leaves the bridge out, and both discs become holes.
    EXPECT_EQ(plan.Faces()[hall].islands.size(), 1u);
    EXPECT_EQ(plan.FaceRegion(hall).holes.size(), 2u);
    EXPECT_NEAR(plan.FaceRegion(hall).outline.PathArea(), -10000, 1e-6);
    EXPECT_EQ(std::ranges::count_if(plan.Edges(), &PlanarArrangement::Edge::IsDangling), 3);

    const PlanarArrangement::Edge& bottom = plan.Edges()[0];
    EXPECT_EQ(bottom.leftFace, hall);
    EXPECT_EQ(bottom.rightFace, PlanarArrangement::kOuterFace);
    ASSERT_EQ(bottom.sources.size(), 2u);
    EXPECT_EQ(bottom.sources[1].curve, 8);
    EXPECT_TRUE(bottom.sources[1].reversed);
}

TEST(Arrangement, ThreeCurvesThatLeaveAVertexTheSameWay) {
    // The third value is the angle swept. Both quarter circles set out along +x like the line, so
    // only their curvature tells their order around (0, 0). Each face is a square of 100 less a
    // quarter disc: 10000 - 2500π, about 2146.
    const Curves fan = {
        {{0, 0}, {100, 0}}, {{0, 0}, {100, 100}, kHalfPi}, {{0, 0}, {100, -100}, -kHalfPi}, {{100, -100}, {100, 100}}};
    const PlanarArrangement plan(fan);
    ASSERT_EQ(plan.Faces().size(), 3u);
    for (const P& inside : {P(90, 10), P(90, -10)})
        EXPECT_NEAR(plan.Faces()[plan.FaceAt(inside)].area, 10000 - 2500 * kPi, 1e-6);
}

TEST(Booleans, UnionJoinsOnlyOutlinesThatShareAnEdgeOrMore) {
    const auto joined = KyvSubExport::Union(Box(0, 0, 10, 10), Box(10, 0, 20, 10));
    ASSERT_EQ(joined.size(), 1u);
    // The ends of the shared edge now lie within straight sides and are dropped. A negative area
    // means that the outline runs clockwise.
    EXPECT_EQ(joined[0].Length(), 4);
    EXPECT_DOUBLE_EQ(joined[0].PathArea(), -200);
    EXPECT_TRUE(KyvSubExport::Union(Box(0, 0, 10, 10), Box(10, 10, 20, 20)).empty());
    EXPECT_TRUE(KyvSubExport::Union(Box(0, 0, 10, 10), Box(11, 0, 20, 10)).empty());
}

TEST(Booleans, ArcsStayArcsAndHolesComeLast) {
    const TGGePoly2D disc = TGGeCircle({0, 0}, 5).AsPoly2D();
    const auto quarter = PolyBoolOper(disc, Box(0, 0, 9, 9), AcDb::kBoolIntersect);
    ASSERT_EQ(quarter.size(), 1u);
    EXPECT_EQ(quarter[0].Length(), 3);
    EXPECT_NEAR(quarter[0].Area(), 25 * kPi / 4, 1e-9);
    // The box's left side touches the disc at (-5, 0), yet the hole stays a ring of its own,
    // running counterclockwise.
    const auto pierced = PolyBoolOper(Box(-5, -9, 9, 9), disc, AcDb::kBoolSubtract);
    ASSERT_EQ(pierced.size(), 2u);
    EXPECT_NEAR(pierced[1].PathArea(), 25 * kPi, 1e-9);
    EXPECT_TRUE(Box(-5, -5, 5, 5).IsRegionInclude(disc));
    // The corner (4, 4) is 5.66 from the centre, outside the disc. Below, (3, 3) at 4.24 is
    // inside, while (4, 3) at exactly 5 only touches.
    EXPECT_FALSE(disc.IsRegionInclude(Box(0, 0, 4, 4)));
    EXPECT_TRUE(disc.IsRegionOverlap(Box(3, 3, 9, 9)));
    EXPECT_FALSE(disc.IsRegionOverlap(Box(4, 3, 9, 9)));
}

// GEOS judges the input where it was made; we get it turned, moved and, with jitter, a little disturbed.
struct Scene {
    // Coordinates are then multiples of 100 from 0 to 800, so that shared corners and collinear
    // sides come up often.
    bool onGrid;
    bool arcs;
    // Any value but 0 also turns the input by 0.3 radians.
    double away;
    double jitter = 0;
};

// The rounds of a test share one generator with a fixed seed, so a late round that fails comes up
// again only after the rounds before it.
class RandomInput : public testing::TestWithParam<Scene> {
protected:
    static constexpr int kRounds = 60;

    int Pick(int count) { return static_cast<int>(random_() % count); }
    double Coordinate() { return GetParam().onGrid ? 100 * Pick(9) : Pick(8000000) / 1e4; }
    P Point() { return {Coordinate(), Coordinate()}; }
    double Bulge() { return GetParam().arcs ? (Pick(5) - 2) * kHalfPi : 0; }

    TGGePoly2D Outline() {
        for (;;) {
            const TGGePoly2D shapes[] = {
                TGGeRectAngle(Point(), Point()).AsPoly2D(),
                TGGePoly2D({Point(), Point(), Point(), Point(), Point()}),
                TGGePoly2D::FromNodes({{Point(), Bulge()}, {Point(), Bulge()}, {Point()}}),
                TGGeCircle(Point(), 100 + 100 * Pick(4)).AsPoly2D(),
            };
            const TGGePoly2D& shape = shapes[Pick(GetParam().arcs ? 4 : 3)];
            // Points on the grid can coincide or line up, which gives shapes without area.
            // GEOSisValid_r returns 2 on an error, hence the test for 1.
            if (shape.Area() > 1 && !shape.IsSelfIntersecting() &&
                GEOSisValid_r(oracle::Context(), oracle::Polygon(shape).get()) == 1)
                return shape;
        }
    }

    TGGePoly2D Placed(TGGePoly2D path) {
        const double away = GetParam().away;
        path.TransformBy(AcGeMatrix3d::translation({away, -away}) * AcGeMatrix3d::rotation(away == 0 ? 0 : 0.3));
        // Each node moves in a direction of its own, so points that coincided on the grid may end
        // up to 6e-4 apart.
        for (PolyNode& node : path.Nodes())
            node.point = node.point.Polar(Pick(100), GetParam().jitter);
        return path;
    }

    // In square millimetres: chords lose a little of every arc.
    static double Slack() { return GetParam().arcs ? 30 : 2; }

    std::mt19937 random_{2024};
};

TEST_P(RandomInput, BooleansAgreeWithGeos) {
    const std::pair<AcDb::BoolOperType, decltype(&GEOSUnion_r)> operations[] = {
        {AcDb::kBoolUnite, GEOSUnion_r},
        {AcDb::kBoolIntersect, GEOSIntersection_r},
        {AcDb::kBoolSubtract, GEOSDifference_r}};
    for (int round = 0; round < kRounds; ++round) {
        const TGGePoly2D a = Outline();
        const TGGePoly2D b = Outline();
        for (const auto& [operation, judge] : operations) {
            const oracle::Shape expected(judge(oracle::Context(), oracle::Polygon(a).get(), oracle::Polygon(b).get()));
            double area = 0;
            for (const TGGeRegion2D& region : CombineRegions({Placed(a)}, {Placed(b)}, operation))
                area += region.Area();
            ASSERT_NEAR(area, oracle::Area(expected.get()), Slack())
                << "round " << round << ", operation " << operation;
        }
    }
}

TEST_P(RandomInput, FacesAgreeWithGeos) {
    for (int round = 0; round < kRounds; ++round) {
        Curves curves;
        Curves placed;
        for (int i = 0; i < 14; ++i) {
            const TGGePoly2D path = i < 3 ? Outline() : TGGeCurveSegment(Point(), Point(), Bulge()).AsPoly2D();
            std::ranges::copy(path.Segments(), std::back_inserter(curves));
            // Placed runs once for a whole path, so that jitter doesn't pull its segments apart.
            std::ranges::copy(Placed(path).Segments(), std::back_inserter(placed));
        }
        const PlanarArrangement plan(placed);
        std::vector<double> ours;
        for (int face = 1; face < std::ssize(plan.Faces()); ++face) {
            ours.push_back(plan.FaceRegion(face).Area());
            ASSERT_NEAR(ours.back(), plan.Faces()[face].area, 0.01) << "round " << round;
            ASSERT_GT(ours.back(), -0.01) << "round " << round;
        }
        // Chords pass by where arcs on the grid touch, so GEOS would see other faces there.
        if (GetParam().arcs && GetParam().onGrid) continue;

        // Cuts the lines where they cross, which polygonizing needs to find the faces.
        const oracle::Shape noded(GEOSUnaryUnionPrec_r(oracle::Context(), oracle::Lines(curves).get(), 1e-6));
        const oracle::Shape faces = oracle::Polygonize(noded);
        std::vector<double> theirs;
        for (int i = 0; i < GEOSGetNumGeometries_r(oracle::Context(), faces.get()); ++i)
            theirs.push_back(oracle::Area(GEOSGetGeometryN_r(oracle::Context(), faces.get(), i)));
        // Either may have slivers that the other has not.
        const std::size_t count = std::max(ours.size(), theirs.size());
        // The shorter list is filled with zeros, which sort to the front: {900} against {0.5, 900}
        // becomes {0, 900}, and the sliver of 0.5 passes within Slack.
        for (std::vector<double>* areas : {&ours, &theirs}) {
            areas->resize(count);
            std::ranges::sort(*areas);
        }
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_NEAR(ours[i], theirs[i], Slack()) << "round " << round;
    }
}

TEST_P(RandomInput, TrianglesCoverARegionWithHoles) {
    constexpr int kChords = 8;
    for (int round = 0; round < kRounds; ++round) {
        const TGGePoly2D outline = Box(-100, -100, 900, 800);
        TGGeRegion2D region(Placed(outline));
        oracle::Shape expected = oracle::Polygon(outline);
        for (int i = 0; i < 4; ++i) {
            const TGGePoly2D hole = Outline().Disperse(kChords);
            if (hole.IsSelfIntersecting()) continue;
            // Holes may overlap each other and reach past the outline, so each is subtracted from
            // what the last one left.
            expected.reset(GEOSDifferencePrec_r(oracle::Context(), expected.get(), oracle::Polygon(hole).get(), 1e-6));
            region.holes.push_back(Placed(hole));
        }
        double area = 0;
        for (const TGGeTriangle& triangle : Trianglize(region))
            area += triangle.Area();
        ASSERT_NEAR(area, oracle::Area(expected.get()), Slack()) << "round " << round;
    }
}

// At 1e9 neighbouring doubles lie about 1.2e-7 apart, so points that lined up on the grid no
// longer do so exactly.
const Scene kScenes[] = {{false, false, 0}, {true, false, 0},  {true, false, 1e9},     {false, true, 1e9},
                         {true, true, 0},   {true, true, 1e9}, {true, false, 0, 3e-4}, {true, true, 0, 3e-4}};

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInput, testing::ValuesIn(kScenes));

}  // namespace
