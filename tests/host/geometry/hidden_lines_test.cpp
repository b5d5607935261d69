#include "host/geometry/hidden_lines.h"

#include <gmock/gmock.h>

namespace {

using Points = std::vector<AcGePoint3d>;

void AddBox(Mesh3d& mesh, const AcGePoint3d& low, const AcGePoint3d& high) {
    const double x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    for (const Points& side : std::vector<Points>{{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},
                                                  {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
                                                  {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
                                                  {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},
                                                  {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},
                                                  {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}})
        mesh.AddFace(side);
}

const AcGeVector3d kFront(0, -1, 0);

TEST(HiddenLines, ViewFrameIsLevelAndUpright) {
    const HiddenLineView front(kFront);
    EXPECT_TRUE(front.Right() == AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(front.Up() == AcGeVector3d(0, 0, 1));
    const HiddenLineView top({0, 0, 1});
    EXPECT_TRUE(top.Right() == AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(top.Up() == AcGeVector3d(0, 1, 0));
}

// Seen from the front, a box hides the lower left of a taller one behind it.
TEST(HiddenLines, ABoxInFrontHidesPartOfOneBehind) {
    Mesh3d mesh;
    AddBox(mesh, {0, 0, 0}, {10, 10, 10});
    AddBox(mesh, {5, 20, 0}, {15, 30, 20});
    const HiddenLineResult outline = HiddenLines(mesh, HiddenLineView(kFront), {.distance = 0.1});
    // The common ground line 15, the front box's other three sides 30, and the one behind: 10 of its left side,
    // its top 10 and its right side 20.
    EXPECT_NEAR(outline.VisibleLength(), 15 + 30 + 10 + 10 + 20, 1e-6);
    EXPECT_NEAR(outline.HiddenLength(), 10, 1e-6);
}

// A sheet 3 mm thick hides a frame that stands 2 mm behind it wholly, from a corner too: the outline is the sheet's
// alone, in millimetres and in metres alike.
TEST(HiddenLines, WhatLiesJustBehindAFaceIsHiddenInAnyUnit) {
    for (const double unit : {1.0, 0.001}) {
        SCOPED_TRACE(unit);
        const auto at = [unit](double x, double y, double z) { return AcGePoint3d(x * unit, y * unit, z * unit); };
        Mesh3d sheet;
        AddBox(sheet, at(0, 0, 0), at(1000, 3, 1000));
        Mesh3d both = sheet;
        AddBox(both, at(200, 5, 200), at(800, 105, 800));
        const HiddenLineView view({-1, -8, 1});
        const CollinearTolerance merge{.distance = 0.1 * unit};
        EXPECT_NEAR(HiddenLines(both, view, merge).VisibleLength(), HiddenLines(sheet, view, merge).VisibleLength(),
                    1e-6 * unit);
    }
}

// From a corner, nine edges of a cube show and three lie behind.
TEST(HiddenLines, CubeFromACorner) {
    Mesh3d mesh;
    AddBox(mesh, {0, 0, 0}, {10, 10, 10});
    const HiddenLineResult outline = HiddenLines(mesh, HiddenLineView({1, 1, 1}), {.distance = 0.1});
    const double edge = 10 * std::sqrt(2.0 / 3);
    EXPECT_NEAR(outline.VisibleLength(), 9 * edge, 1e-6);
    EXPECT_NEAR(outline.HiddenLength(), 3 * edge, 1e-6);
    EXPECT_EQ(outline.visible.size(), 9u);
}

// Seen from above, a long thin plate runs diagonally under a row of square tiles: each hides a piece of both its
// long sides, and a larger tile over one of them hides that one's outline too.
TEST(HiddenLines, ASlantingEdgeIsHiddenUnderEveryFaceItPasses) {
    Mesh3d mesh;
    const double length = 10000, half = 5, side = 50, larger = 60;
    const AcGeVector3d across = AcGeVector3d(-1, 1, 0).normal() * half;
    const AcGePoint3d start(0, 0, 0), end(length, length, 0);
    mesh.AddFace({start + across, start - across, end - across, end + across});
    const auto tile = [&](double centre, double size, double height) {
        mesh.AddFace({{centre - size, centre - size, height},
                      {centre + size, centre - size, height},
                      {centre + size, centre + size, height},
                      {centre - size, centre + size, height}});
    };
    const int tiles = 19;
    for (int i = 1; i <= tiles; ++i)
        tile(500.0 * i, side, 100);
    tile(5000, larger, 200);
    const HiddenLineResult outline = HiddenLines(mesh, HiddenLineView({0, 0, 1}), {.distance = 0.1});
    // Along a side of the plate, a tile of half size h covers (2h - half·√2)·√2.
    const auto covered = [&](double size) { return (2 * size - half * std::sqrt(2.0)) * std::sqrt(2.0); };
    const double plateHidden = 2 * ((tiles - 1) * covered(side) + covered(larger));
    const double plate = 2 * length * std::sqrt(2.0) + 2 * 2 * half;
    EXPECT_NEAR(outline.HiddenLength(), plateHidden + 8 * side, 1e-6);
    EXPECT_NEAR(outline.VisibleLength(), plate - plateHidden + (tiles - 1) * 8 * side + 8 * larger, 1e-6);
}

// A faceted round column: its seams are hidden, except the two where the facets turn from the eye.
TEST(HiddenLines, FacetedBodyShowsItsSilhouette) {
    const double radius = 300, height = 3000;
    const int facets = 8;
    Points bottom, top;
    for (int i = 0; i < facets; ++i) {
        const double angle = kTwoPi * i / facets;
        bottom.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0);
        top.push_back(bottom.back().WithZ(height));
    }
    Mesh3d mesh;
    for (int i = 0; i < facets; ++i) {
        const int j = (i + 1) % facets;
        mesh.AddFace(Points{bottom[i], bottom[j], top[j], top[i]}, 0b1010);
    }
    mesh.AddFace(top);
    mesh.AddFace(Points(bottom.rbegin(), bottom.rend()));
    const HiddenLineResult outline = HiddenLines(mesh, HiddenLineView(kFront));
    EXPECT_NEAR(outline.VisibleLength(), 2 * height + 2 * 2 * radius, 1e-6);
    EXPECT_EQ(outline.visible.size(), 4u);
}

// Lines that belong to no face are hidden by the faces in front of them, and by none behind or under them.
TEST(HiddenLines, FacesHideLooseLinesBehindThemOnly) {
    Mesh3d mesh;
    AddBox(mesh, {0, 0, 0}, {10, 10, 10});
    HiddenLineScene scene(mesh, HiddenLineView(kFront));
    using Parts = std::vector<std::pair<double, double>>;
    const auto hidden = [&](const AcGePoint3d& from, const AcGePoint3d& to) { return scene.HiddenParts(from, to); };
    // Behind the box, from x -10 to 30: its middle quarter is hidden.
    const Parts behind = hidden({-10, 20, 5}, {30, 20, 5});
    ASSERT_EQ(behind.size(), 1u);
    EXPECT_NEAR(behind[0].first, 0.25, 1e-6);
    EXPECT_NEAR(behind[0].second, 0.5, 1e-6);
    // In front of the box, and lying on its front face.
    EXPECT_THAT(hidden({-10, -5, 5}, {30, -5, 5}), testing::IsEmpty());
    EXPECT_THAT(hidden({2, 0, 5}, {8, 0, 5}), testing::IsEmpty());
    // Seen end on: a point, hidden behind the box and seen beside it.
    EXPECT_THAT(hidden({5, 20, 5}, {5, 30, 5}), testing::ElementsAre(std::pair(0.0, 1.0)));
    EXPECT_THAT(hidden({15, 20, 5}, {15, 30, 5}), testing::IsEmpty());
}

// Two walls 3000 high stacked, seen from the front: a loose line behind them at the height where they meet is hidden,
// as far as both reach, and so is its end seen end on; one behind the upper wall's top, and one behind a slit of 10
// between two walls, show.
TEST(HiddenLines, ALineBehindTheSeamOfTwoFacesIsHiddenByBoth) {
    Mesh3d stacked;
    AddBox(stacked, {0, 0, 0}, {6000, 240, 3000});
    AddBox(stacked, {0, 0, 3000}, {6000, 240, 6000});
    HiddenLineScene scene(stacked, HiddenLineView(kFront));
    using Parts = std::vector<std::pair<double, double>>;
    EXPECT_THAT(scene.HiddenParts({1000, 5000, 3000}, {5000, 5000, 3000}), testing::ElementsAre(std::pair(0.0, 1.0)));
    const Parts beyond = scene.HiddenParts({-2000, 5000, 3000}, {4000, 5000, 3000});
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_NEAR(beyond[0].first, 1.0 / 3, 1e-6);
    EXPECT_NEAR(beyond[0].second, 1, 1e-6);
    EXPECT_THAT(scene.HiddenParts({3000, 5000, 3000}, {3000, 8000, 3000}), testing::ElementsAre(std::pair(0.0, 1.0)));
    EXPECT_THAT(scene.HiddenParts({1000, 5000, 6000}, {5000, 5000, 6000}), testing::IsEmpty());
    Mesh3d slit;
    AddBox(slit, {0, 0, 0}, {6000, 240, 3000});
    AddBox(slit, {0, 0, 3010}, {6000, 240, 6000});
    HiddenLineScene apart(slit, HiddenLineView(kFront));
    EXPECT_THAT(apart.HiddenParts({1000, 5000, 3005}, {5000, 5000, 3005}), testing::IsEmpty());
    EXPECT_THAT(apart.HiddenParts({1000, 5000, 3000}, {5000, 5000, 3000}), testing::IsEmpty());
}

TEST(HiddenLines, MergesWhatLiesOnOneLine) {
    const std::vector<Segment2d> pieces{
        {{0, 0}, {100, 0}},        {{100, 3}, {200, 3}},        // 3 apart: one line
        {{205, 0}, {300, 0}},                                   // a gap of 5 is closed
        {{0, 20}, {100, 20}},      {{100, 20}, {200, 24}},      // 2.3° apart: one line
        {{0, 50}, {100, 50}},      {{0, 57}, {100, 57}},        // 7 apart: two
        {{0, 100}, {100, 100}},    {{100, 100}, {200, 105}},    // 2.9° apart: two
        {{0, -10}, {0, 10}},       {{0.5, 10}, {0.5, 30}},      // upright, near π/2
        {{-50, -201}, {50, -199}}, {{50, -201}, {-50, -199}}};  // just either side of the turn from π to 0
    const std::vector<Segment2d> merged = MergeCollinear(pieces);
    EXPECT_EQ(merged.size(), 1u + 1 + 2 + 2 + 1 + 1);
}

}  // namespace
