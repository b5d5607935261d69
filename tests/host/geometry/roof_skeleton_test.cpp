#include "host/geometry/roof_skeleton.h"

#include <gmock/gmock.h>

#include <chrono>
#include <random>

namespace {

using Points = std::vector<AcGePoint3d>;
constexpr double kDegree = kPi / 180;

TGGePoly2D Outline(const Points& points, double elevation = 0) {
    TGGePoly2D outline(points);
    outline.SetElevation(elevation);
    return outline;
}

// Every face flat, and the sloped ones together cover the outline's plan once.
void ExpectSoundRoof(const std::vector<RoofFace>& faces, const TGGePoly2D& outline,
                     double deviation = KyvGeLib::g_nCirDeviation) {
    ASSERT_FALSE(faces.empty());
    const RoofEdges edges = RoofOutlineEdges(outline, deviation);
    double twiceArea = 0;
    for (std::size_t i = 0; i < edges.corners.size(); ++i)
        twiceArea += edges.corners[i].asVector().Cross2d(edges.corners[(i + 1) % edges.corners.size()].asVector());
    double planArea = 0;
    for (const RoofFace& face : faces) {
        const auto plane = TGGePlane::OfPolygon(face.points);
        ASSERT_TRUE(plane) << "face of edge " << face.edge;
        for (const auto& point : face.points) {
            EXPECT_NEAR(plane->SignedDistance(point), 0, 1e-6) << "face of edge " << face.edge;
            EXPECT_GE(point.z, outline[0].z - 1e-9);
        }
        if (face.edge >= 0) {
            EXPECT_NEAR(face.points[0].z, outline[0].z, 1e-9);
            EXPECT_NEAR(face.points[1].z, outline[0].z, 1e-9);
        }
        const double plan = AreaVector(face.points).z / 2;
        EXPECT_GE(plan, -1e-6) << "face of edge " << face.edge << " looks down";
        planArea += plan;
    }
    EXPECT_NEAR(planArea, std::abs(twiceArea) / 2, 1e-6 * std::abs(twiceArea));
}

// The corners where a face turns, without repeats or points along a straight side.
Points Turns(const Points& points) {
    Points kept;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const AcGePoint3d& before = points[(i + n - 1) % n];
        const AcGePoint3d& after = points[(i + 1) % n];
        const AcGeVector3d in = points[i] - before, out = after - points[i];
        if (in.length() < 1e-7 || in.crossProduct(out).length() > 1e-9 * in.length() * out.length()) {
            if (kept.empty() || !kept.back().isEqualTo(points[i], 1e-7)) kept.push_back(points[i]);
        }
    }
    return kept;
}

// Each face of ours turns at the same points as the reference's face of the same edge.
void ExpectSameRoof(const std::vector<RoofFace>& ours, const std::vector<RoofFace>& reference, double tolerance) {
    ASSERT_EQ(ours.size(), reference.size());
    for (std::size_t f = 0; f < ours.size(); ++f) {
        EXPECT_EQ(ours[f].edge, reference[f].edge);
        const Points a = Turns(ours[f].points), b = Turns(reference[f].points);
        auto nearest = [](const AcGePoint3d& p, const Points& in) {
            double best = std::numeric_limits<double>::infinity();
            for (const auto& q : in)
                best = std::min(best, p.distanceTo(q));
            return best;
        };
        for (const auto& p : a)
            EXPECT_LE(nearest(p, b), tolerance) << "face " << f << " has an extra corner";
        for (const auto& p : b)
            EXPECT_LE(nearest(p, a), tolerance) << "face " << f << " lacks a corner";
    }
}

struct EqualSlopeCase {
    const char* name;
    Points corners;
    std::vector<double> bulges;  // per segment, none for straight sides
};

class EqualSlopes : public testing::TestWithParam<EqualSlopeCase> {};

// The reference's own figures for one slope on every edge, with their ridges; ours must put them in the same places.
TEST_P(EqualSlopes, MatchTheReferenceSkeleton) {
    TGGePoly2D outline = Outline(GetParam().corners, 3000);
    for (std::size_t i = 0; i < GetParam().bulges.size(); ++i)
        outline.SetBulge(static_cast<int>(i), GetParam().bulges[i]);
    const double angle = 30 * kDegree;
    const auto ours = SlopeRoofFaces(outline, std::vector<double>(outline.TotalSegments(), angle), 50);
    const auto reference = EqualSlopeRoofFaces(outline, angle, 50);
    ExpectSoundRoof(reference, outline, 50);
    ExpectSoundRoof(ours, outline, 50);
    ExpectSameRoof(ours, reference, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, EqualSlopes,
    testing::Values(
        EqualSlopeCase{"L", {{0, 0}, {9000, 0}, {9000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}}, {}},
        // Twelve corners; the arms are as wide as the middle, so four hips and ridges meet in one point.
        EqualSlopeCase{"Cross",
                       {{3000, 0},
                        {6000, 0},
                        {6000, 3000},
                        {9000, 3000},
                        {9000, 6000},
                        {6000, 6000},
                        {6000, 9000},
                        {3000, 9000},
                        {3000, 6000},
                        {0, 6000},
                        {0, 3000},
                        {3000, 3000}},
                       {}},
        EqualSlopeCase{"TwelveUneven",
                       {{0, 0},
                        {5200, 0},
                        {5200, 1800},
                        {7600, 1800},
                        {7600, 0},
                        {12000, 0},
                        {12000, 7300},
                        {8100, 7300},
                        {8100, 5100},
                        {3900, 5100},
                        {3900, 8800},
                        {0, 8800}},
                       {}},
        // Clockwise, as outlines are stored, with the arc bowing out of the far side.
        EqualSlopeCase{"ArcSide", {{0, 0}, {0, 6000}, {10000, 6000}, {10000, 0}}, {0, -kPi / 2, 0, 0}},
        EqualSlopeCase{"ArcInwards", {{0, 0}, {12000, 0}, {12000, 8000}, {0, 8000}}, {0, 0, kPi / 3, 0}},
        // A side cut in two in one line, and a notch whose sides are parallel.
        EqualSlopeCase{"Collinear", {{0, 0}, {4000, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, {}},
        EqualSlopeCase{
            "Notch",
            {{0, 0}, {10000, 0}, {10000, 7000}, {6000, 7000}, {6000, 3000}, {4000, 3000}, {4000, 7000}, {0, 7000}},
            {}},
        EqualSlopeCase{"Square", {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Star-shaped outlines with random radii are simple, and mostly concave.
TEST(EqualSlopes, MatchTheReferenceOnRandomConcaveOutlines) {
    std::mt19937 random(23);
    for (int round = 0; round < 40; ++round) {
        const int n = 6 + round % 15;
        std::uniform_real_distribution<double> radius(3000, 10000), jitter(-0.3, 0.3);
        Points corners;
        for (int i = 0; i < n; ++i) {
            const double a = (i + 0.5 + jitter(random)) * kTwoPi / n;
            const double r = radius(random);
            corners.push_back({r * std::cos(a), r * std::sin(a)});
        }
        const TGGePoly2D outline = Outline(corners);
        const double angle = 40 * kDegree;
        SCOPED_TRACE(testing::Message() << "round " << round);
        const auto ours = SlopeRoofFaces(outline, std::vector<double>(n, angle));
        ExpectSoundRoof(ours, outline);
        ExpectSameRoof(ours, EqualSlopeRoofFaces(outline, angle), 1e-6);
    }
}

// Many events to a round and rings parted again and again, as on the spiky outlines of the benchmarks.
TEST(EqualSlopes, MatchTheReferenceOnAStarOfTwoHundredCorners) {
    std::mt19937 random(200);
    std::uniform_real_distribution<double> radius(6000, 10000), jitter(-0.3, 0.3);
    constexpr int kCorners = 200;
    Points corners;
    for (int i = 0; i < kCorners; ++i) {
        const double a = (i + 0.5 + jitter(random)) * kTwoPi / kCorners;
        const double r = radius(random);
        corners.push_back({r * std::cos(a), r * std::sin(a)});
    }
    const TGGePoly2D outline = Outline(corners);
    const double angle = 30 * kDegree;
    const auto ours = SlopeRoofFaces(outline, std::vector<double>(kCorners, angle));
    ExpectSoundRoof(ours, outline);
    ExpectSameRoof(ours, EqualSlopeRoofFaces(outline, angle), 1e-6);
}

// With a different angle on every edge there is no reference, but the roof must still be flat faces that cover the
// plan once, with a gable here and there. On spiky outlines gables come to enclose parts of the plan by themselves.
TEST(SlopeRoof, RandomAnglesOnRandomConcaveOutlines) {
    struct Spread {
        double nearest, jitter;
        int rounds;
    };
    for (const Spread spread : {Spread{3000, 0.3, 60}, Spread{300, 0.45, 150}}) {
        std::mt19937 random(11);
        for (int round = 0; round < spread.rounds; ++round) {
            const int n = 5 + round % 40;
            std::uniform_real_distribution<double> radius(spread.nearest, 10000), jitter(-spread.jitter, spread.jitter),
                slope(20, 70);
            Points corners;
            std::vector<double> angles;
            for (int i = 0; i < n; ++i) {
                const double a = (i + 0.5 + jitter(random)) * kTwoPi / n;
                const double r = radius(random);
                corners.push_back({r * std::cos(a), r * std::sin(a)});
                angles.push_back(i % 7 == 3 ? kHalfPi : slope(random) * kDegree);
            }
            const TGGePoly2D outline = Outline(corners);
            SCOPED_TRACE(testing::Message() << "round " << round << " of spread " << spread.nearest);
            ExpectSoundRoof(SlopeRoofFaces(outline, angles), outline);
        }
    }
}

// Worked by hand: a 10 by 6 m plan, the front at 30°, the back at 60°, the ends at 45°. The front and back meet
// where y tan 30° = (6000 − y) tan 60°, at y = 4500 and a height of 4500 tan 30°; each end plane rises at 45°,
// so the ridge stops that height in from each end.
TEST(SlopeRoof, TwoAnglesMeetWhereTheirHeightsAgree) {
    const TGGePoly2D outline = Outline({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    const auto faces = SlopeRoofFaces(outline, {30 * kDegree, 45 * kDegree, 60 * kDegree, 45 * kDegree});
    ExpectSoundRoof(faces, outline);
    ASSERT_EQ(faces.size(), 4u);
    const double h = 4500 * std::tan(30 * kDegree);
    ExpectSameRoof(faces,
                   {{0, {{0, 0}, {10000, 0}, {10000 - h, 4500, h}, {h, 4500, h}}},
                    {1, {{10000, 0}, {10000, 6000}, {10000 - h, 4500, h}}},
                    {2, {{10000, 6000}, {0, 6000}, {h, 4500, h}, {10000 - h, 4500, h}}},
                    {3, {{0, 6000}, {0, 0}, {h, 4500, h}}}},
                   1e-6);
}

// Gables at the ends stand upright; the slopes run through to them, each at its own angle.
TEST(SlopeRoof, GableEdgesStandStill) {
    const TGGePoly2D outline = Outline({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}}, 2800);
    const auto faces = SlopeRoofFaces(outline, {30 * kDegree, kHalfPi, 60 * kDegree, kHalfPi});
    ExpectSoundRoof(faces, outline);
    const double z = 2800 + 4500 * std::tan(30 * kDegree);
    ExpectSameRoof(faces,
                   {{0, {{0, 0, 2800}, {10000, 0, 2800}, {10000, 4500, z}, {0, 4500, z}}},
                    {1, {{10000, 0, 2800}, {10000, 6000, 2800}, {10000, 4500, z}}},
                    {2, {{10000, 6000, 2800}, {0, 6000, 2800}, {0, 4500, z}, {10000, 4500, z}}},
                    {3, {{0, 6000, 2800}, {0, 0, 2800}, {0, 4500, z}}}},
                   1e-6);
    // The gable faces look out of the plan.
    EXPECT_NEAR(AreaVector(faces[1].points).normal().x, 1, 1e-9);
    EXPECT_NEAR(AreaVector(faces[3].points).normal().x, -1, 1e-9);
}

// A lean-to: one slope rises to the far side, and the three others are gables, the far one as tall as the slope.
TEST(SlopeRoof, LeanToRisesToItsFarGable) {
    const TGGePoly2D outline = Outline({{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}});
    const auto faces = SlopeRoofFaces(outline, {30 * kDegree, kHalfPi, kHalfPi, kHalfPi});
    ExpectSoundRoof(faces, outline);
    const double z = 6000 * std::tan(30 * kDegree);
    ExpectSameRoof(faces,
                   {{0, {{0, 0}, {10000, 0}, {10000, 6000, z}, {0, 6000, z}}},
                    {1, {{10000, 0}, {10000, 6000}, {10000, 6000, z}}},
                    {2, {{10000, 6000}, {0, 6000}, {0, 6000, z}, {10000, 6000, z}}},
                    {3, {{0, 6000}, {0, 0}, {0, 6000, z}}}},
                   1e-6);
}

// A gable on an L: the slopes beside it end on its line, and the plan is still covered once.
TEST(SlopeRoof, GableOnAnLShapedPlan) {
    const TGGePoly2D outline = Outline({{0, 0}, {9000, 0}, {9000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}});
    std::vector<double> angles(6, 35 * kDegree);
    angles[1] = kHalfPi;
    const auto faces = SlopeRoofFaces(outline, angles);
    ExpectSoundRoof(faces, outline);
    for (const auto& point : faces[1].points)
        EXPECT_NEAR(point.x, 9000, 1e-6);
    // The arm ends in a gable, so its ridge runs to the gable at full height: half the arm's width up the slope.
    const double ridge = 2000 * std::tan(35 * kDegree);
    EXPECT_THAT(faces[1].points, testing::Contains(testing::Truly([&](const AcGePoint3d& p) {
                    return p.isEqualTo({9000, 2000, ridge}, 1e-6);
                })));
}

TEST(SlopeRoof, RefusesWhatIsNoRoof) {
    const Points square{{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}};
    const std::vector<double> thirty(4, 30 * kDegree);
    EXPECT_TRUE(SlopeRoofFaces(TGGePoly2D(square, false), thirty).empty()) << "open";
    EXPECT_TRUE(SlopeRoofFaces(Outline({{0, 0}, {5000, 5000}, {5000, 0}, {0, 5000}}), thirty).empty()) << "crossed";
    EXPECT_TRUE(SlopeRoofFaces(Outline(square), {30 * kDegree, 30 * kDegree}).empty()) << "angles missing";
    EXPECT_TRUE(SlopeRoofFaces(Outline(square), {30 * kDegree, 0, 30 * kDegree, 30 * kDegree}).empty()) << "flat";
    EXPECT_TRUE(SlopeRoofFaces(Outline(square), {30 * kDegree, 100 * kDegree, 30 * kDegree, 30 * kDegree}).empty())
        << "overhanging";
    EXPECT_TRUE(SlopeRoofFaces(Outline(square), std::vector<double>(4, kHalfPi)).empty()) << "all gables";
}

struct DegenerateCase {
    const char* name;
    Points corners;
    std::vector<double> angles;  // empty: 30° on every edge
};

class DegenerateOutlines : public testing::TestWithParam<DegenerateCase> {};

// Outlines and angles at the edge of what the wavefront can tell apart: each gives a sound roof, which with equal
// angles is the reference's, or nothing at all; never a hang.
TEST_P(DegenerateOutlines, GiveASoundRoofOrNone) {
    const TGGePoly2D outline = Outline(GetParam().corners, 1000);
    std::vector<double> angles = GetParam().angles;
    if (angles.empty()) angles.assign(outline.TotalSegments(), 30 * kDegree);
    const auto faces = SlopeRoofFaces(outline, angles);
    if (faces.empty()) return;
    ExpectSoundRoof(faces, outline);
    if (std::ranges::all_of(angles, [&](double a) { return a == angles[0]; }) && angles[0] < kHalfPi)
        ExpectSameRoof(faces, EqualSlopeRoofFaces(outline, angles[0]), 1e-6);
}

Points RegularPolygon(int corners, double radius) {
    Points points;
    for (int i = 0; i < corners; ++i)
        points.push_back({radius * std::cos(i * kTwoPi / corners), radius * std::sin(i * kTwoPi / corners)});
    return points;
}

const Points kSquare{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
const Points kL{{0, 0}, {9000, 0}, {9000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}};
const double kGable = kHalfPi;

INSTANTIATE_TEST_SUITE_P(
    Edges, DegenerateOutlines,
    testing::Values(
        DegenerateCase{"TinyChamfer", {{0, 0}, {6000, 0}, {6000, 5999.999}, {5999.999, 6000}, {0, 6000}}, {}},
        DegenerateCase{"CornersApartByLessThanZero",
                       {{0, 0}, {6000, 0}, {6000, 6000}, {3000, 6000}, {3000 + 1e-7, 6000 + 1e-7}, {0, 6000}},
                       {}},
        DegenerateCase{"AlmostStraightCorner",
                       {{0, 0}, {6000, 0}, {6000, 6000}, {3000, 6000 - 3000 * std::tan(0.01 * kDegree)}, {0, 6000}},
                       {}},
        DegenerateCase{"Needle", {{0, 0}, {10000, 0}, {0, 1}}, {}},
        DegenerateCase{"Clockwise", {kL.rbegin(), kL.rend()}, {}},
        DegenerateCase{"Huge", {{0, 0}, {1e6, 0}, {1e6, 4e5}, {4e5, 4e5}, {4e5, 1e6}, {0, 1e6}}, {}},
        DegenerateCase{"SixtyFourEventsAtOnePoint", RegularPolygon(64, 8000), {}},
        DegenerateCase{"AlmostFlat", kSquare, std::vector<double>(4, 1e-7)},
        DegenerateCase{"AlmostUpright", kSquare, std::vector<double>(4, 89.99 * kDegree)},
        DegenerateCase{"FlatBesideUpright", kSquare, {1e-7, kHalfPi - 1e-7, 1e-7, kHalfPi - 1e-7}},
        DegenerateCase{"GableBesideGable", kSquare, {30 * kDegree, kGable, kGable, 30 * kDegree}},
        DegenerateCase{
            "GablesAtAnInnerCorner", kL, {30 * kDegree, 30 * kDegree, kGable, kGable, 30 * kDegree, 30 * kDegree}}),
    [](const auto& info) { return std::string(info.param.name); });

// Five hundred corners, in and out like a star, in the time that editing a roof allows.
TEST(SlopeRoof, FiveHundredCornersAreQuick) {
    Points corners = RegularPolygon(500, 10000);
    for (std::size_t i = 1; i < corners.size(); i += 2)
        corners[i] = AcGePoint3d::kOrigin + corners[i].asVector() * 0.9;
    const TGGePoly2D outline = Outline(corners);
    const auto start = std::chrono::steady_clock::now();
    const auto faces = SlopeRoofFaces(outline, std::vector<double>(500, 30 * kDegree));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ExpectSoundRoof(faces, outline);
}

}  // namespace
