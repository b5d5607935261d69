#include "host/geometry/mesh3d.h"

#include <gmock/gmock.h>

#include "host/geometry/hidden_lines.h"

namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using Points = std::vector<AcGePoint3d>;

// A box as six faces, each turned any way: the model has to find the outside itself.
Mesh3d Box(const AcGePoint3d& low, const AcGePoint3d& high, bool scrambled = false, int body = 0) {
    const double x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    std::vector<Points> sides{{{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}},
                              {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}},
                              {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
                              {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}},
                              {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},
                              {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}};
    Mesh3d mesh;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        if (scrambled && i % 2) std::ranges::reverse(sides[i]);
        mesh.AddFace(sides[i], 0, 0, body);
    }
    return mesh;
}

TEST(Planes, ThroughPointsAndAgainstLinesAndPlanes) {
    EXPECT_FALSE(TGGePlane::Through({0, 0}, {1, 1}, {2, 2}));
    EXPECT_FALSE(TGGePlane::Through({0, 0}, {0, 0}, {2, 2}));
    const TGGePlane slope = *TGGePlane::Through({0, 0, 0}, {10, 0, 0}, {0, 10, 10});
    EXPECT_NEAR(slope.Normal().y, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(slope.SignedDistance({0, 0, 10}), std::sqrt(50), 1e-9);

    const auto hit = slope.IntersectLine({3, 4, -100}, {3, 4, 100});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->z, 4, 1e-9);
    EXPECT_FALSE(slope.IntersectLine({0, 0, 1}, {10, 0, 1}));
    EXPECT_FALSE(slope.IntersectSegment({3, 4, 10}, {3, 4, 100}));

    const TGGePlane wall({5, 0, 0}, {1, 0, 0});
    const auto line = slope.Intersect(wall);
    ASSERT_TRUE(line);
    EXPECT_NEAR(std::abs(line->direction.y), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(line->point.x, 5, 1e-9);
    EXPECT_NEAR(line->point.y, line->point.z, 1e-9);
    EXPECT_FALSE(wall.Intersect(TGGePlane({9, 9, 9}, {-1, 0, 0})));
    EXPECT_TRUE(wall.IsCoplanar(TGGePlane({5, 7, 3}, {-1, 0, 0})));

    // The plane's frame takes a point into it and back.
    const AcGePoint3d p(7, -3, 11);
    const AcGePoint3d there = slope.ToPlane() * p;
    EXPECT_NEAR(there.z, slope.SignedDistance(p), 1e-9);
    EXPECT_TRUE((slope.ToWorld() * there).isEqualTo(p, 1e-9));
}

TEST(Planes, FaceNormalAndDegeneracy) {
    const TGGe3DFace square({0, 0}, {10, 0}, {10, 10}, {0, 10});
    EXPECT_TRUE(square.Normal() == AcGeVector3d(0, 0, 1));
    EXPECT_DOUBLE_EQ(square.Area(), 100);
    const TGGe3DFace triangle({0, 0, 0}, {0, 10, 0}, {0, 0, 10});
    EXPECT_TRUE(triangle.IsTriangle());
    EXPECT_TRUE(triangle.Normal() == AcGeVector3d(1, 0, 0));
    EXPECT_TRUE(TGGe3DFace({0, 0}, {5, 0}, {10, 0}).IsDegenerate());
    EXPECT_TRUE(TGGe3DFace({0, 0}, {0, 0}, {1, 1}, {1, 1}).IsDegenerate());
    EXPECT_TRUE(TGGe3DFace({0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 1}).IsDegenerate());
    EXPECT_FALSE(square.IsDegenerate());
}

TEST(Mesh3d, WeldsOrientsAndMeasuresABox) {
    const WeldedMesh box = Box({0, 0, 0}, {2000, 3000, 4000}, true).Weld();
    EXPECT_EQ(box.vertices.size(), 8u);
    EXPECT_TRUE(box.IsClosed());
    EXPECT_FALSE(box.IsConsistentlyOriented());
    WeldedMesh oriented = box;
    EXPECT_TRUE(oriented.OrientOutward());
    EXPECT_TRUE(oriented.IsConsistentlyOriented());
    EXPECT_NEAR(oriented.Volume(), 2000.0 * 3000 * 4000, 1e-3);

    Mesh3d open = Box({0, 0, 0}, {1, 1, 1});
    open.Faces().pop_back();
    EXPECT_FALSE(open.Weld().IsClosed());
}

// Two boxes stacked with a smaller one beside: the top face of the lower abuts two faces above, whose corners lie on
// its edges. Welding puts them into those edges, so the union of faces is closed edge to edge.
TEST(Mesh3d, CornersOnAnotherFacesEdgeJoinIt) {
    Mesh3d mesh;
    mesh.AddFace(Points{{0, 0, 0}, {10, 0, 0}, {10, 0, 5}, {0, 0, 5}});
    mesh.AddFace(Points{{0, 0, 5}, {4, 0, 5}, {4, 0, 9}, {0, 0, 9}});
    const WeldedMesh welded = mesh.Weld();
    EXPECT_EQ(welded.faces[0].outline.corners.size(), 5u);
    EXPECT_EQ(welded.vertices.size(), 7u);
}

// The hidden flags follow their edges through turning and welding.
TEST(Mesh3d, CoplanarNeighboursHideTheirCommonEdge) {
    Mesh3d mesh;
    mesh.AddFace(Points{{0, 0}, {5, 0}, {5, 5}, {0, 5}});
    mesh.AddFace(Points{{5, 0}, {10, 0}, {10, 5}, {5, 5}});
    mesh.AddFace(Points{{10, 0}, {10, 0, 5}, {10, 5, 5}, {10, 5}});  // upright: its edge with the second stays
    WeldedMesh welded = mesh.Weld();
    welded.HideCoplanarEdges();
    int hidden = 0;
    for (const auto& face : welded.faces)
        for (const bool flag : face.outline.hidden)
            hidden += flag;
    EXPECT_EQ(hidden, 2);

    const Mesh3d merged = mesh.MergeCoplanar();
    ASSERT_EQ(merged.Faces().size(), 2u);
    EXPECT_DOUBLE_EQ(merged.Faces()[0].Area(), 50);
    EXPECT_EQ(merged.Faces()[0].outline.Size(), 4u);
}

// A face whose corners leave its plane, as a curved pane drawn in one piece, is kept as flat triangles.
TEST(Mesh3d, BentFaceBecomesFlatTriangles) {
    Mesh3d mesh;
    mesh.AddFace(Points{{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 50}, {0, 1000, 0}}, 0b0100);
    ASSERT_EQ(mesh.Faces().size(), 2u);
    int shown = 0;
    for (const MeshFace& face : mesh.Faces()) {
        EXPECT_TRUE(TGGe3DFace(face.outline.points[0], face.outline.points[1], face.outline.points[2]).Normal().z > 0);
        for (const bool hidden : face.outline.hidden)
            shown += !hidden;
    }
    EXPECT_EQ(shown, 3);  // the cut and the edge that was hidden do not show
}

TEST(Mesh3d, TriangulationKeepsEveryCornerAndCoversHoles) {
    // A square with a square hole, and an extra corner on its bottom edge where a neighbour ends.
    const Points points{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}, {3, 3}, {3, 7}, {7, 7}, {7, 3}};
    const auto triangles = TriangulateRings(points, {{0, 1, 2, 3, 4}, {5, 6, 7, 8}}, {0, 0, 1});
    double area = 0;
    bool usesExtra = false;
    for (const auto& t : triangles) {
        const double twice = (points[t[1]] - points[t[0]]).Cross2d(points[t[2]] - points[t[0]]);
        EXPECT_GT(twice, 0);
        area += twice / 2;
        usesExtra = usesExtra || std::ranges::find(t, 1) != t.end();
    }
    EXPECT_NEAR(area, 100 - 16, 1e-9);
    EXPECT_TRUE(usesExtra);
    EXPECT_EQ(triangles.size(), 9u);  // n + 2 h - 2 for n corners and h holes
}

TEST(Mesh3d, PolyfaceRecordsHideTheCutsInsideAFace) {
    Mesh3d mesh;
    MeshFace frame;
    frame.outline = MeshLoop({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    frame.holes.emplace_back(Points{{3, 3}, {7, 3}, {7, 7}, {3, 7}});
    mesh.AddFace(frame);
    const auto records = mesh.Weld().Records();
    EXPECT_EQ(records.size(), 4u);  // the triangles pair into quadrilaterals
    int shown = 0;
    for (const auto& record : records)
        for (const int corner : record)
            shown += corner > 0;
    EXPECT_EQ(shown, 8);  // the four sides of the frame and of the hole
}

TEST(Mesh3d, CutByPlaneKeepsAreaOnBothSides) {
    const Mesh3d box = Box({0, 0, 0}, {10, 10, 10});
    const Mesh3d::Split split = box.CutByPlane(TGGePlane({0, 0, 4}, {0, 0, 1}));
    double above = 0, below = 0;
    for (const MeshFace& face : split.front.Faces())
        above += face.Area();
    for (const MeshFace& face : split.back.Faces())
        below += face.Area();
    EXPECT_NEAR(above, 100 + 4 * 60, 1e-6);
    EXPECT_NEAR(below, 100 + 4 * 40, 1e-6);
    EXPECT_EQ(split.front.Faces().size(), 5u);
    // A face wholly on one side stays whole, and edges along the cut show.
    for (const MeshFace& face : split.back.Faces())
        EXPECT_THAT(face.outline.hidden, testing::Each(false));
}

TEST(Mesh3d, CutByBoundaryCutsLevelAndUprightFaces) {
    const Mesh3d box = Box({0, 0, 0}, {10, 10, 10});
    const TGGePoly2D boundary(Points{{-5, -5}, {4, -5}, {4, 15}, {-5, 15}});
    const Mesh3d::Split split = box.CutByBoundary(boundary);
    double inside = 0;
    for (const MeshFace& face : split.front.Faces())
        inside += face.Area();
    // Top and bottom 4 by 10, the face at x = 0, and two sides 4 wide.
    EXPECT_NEAR(inside, 2 * 40 + 100 + 2 * 40, 1e-6);
    double outside = 0;
    for (const MeshFace& face : split.back.Faces())
        outside += face.Area();
    EXPECT_NEAR(inside + outside, 600, 1e-6);
}

// Upright faces that stand on the boundary belong to the inside, whichever way the boundary runs.
TEST(Mesh3d, CutByBoundaryKeepsFacesOnItInside) {
    const Mesh3d box = Box({0, 0, 0}, {10, 10, 10});
    Points outline{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int turn = 0; turn < 2; ++turn, std::ranges::reverse(outline)) {
        const Mesh3d::Split split = box.CutByBoundary(TGGePoly2D(outline));
        EXPECT_EQ(split.front.Faces().size(), 6u) << "turn " << turn;
        EXPECT_TRUE(split.back.IsEmpty()) << "turn " << turn;
    }
}

// A placement that mirrors keeps each face's outside where it was, as a transformation does.
TEST(Mesh3d, AppendedThroughAMirrorStillFacesOut) {
    const AcGeMatrix3d mirror = AcGeMatrix3d::scaling(-1, 1, 1);
    Mesh3d mesh;
    mesh.Append(Box({0, 0, 0}, {10, 10, 10}), &mirror);
    const WeldedMesh welded = mesh.Weld();
    EXPECT_TRUE(welded.IsConsistentlyOriented());
    EXPECT_NEAR(welded.Volume(), 1000, 1e-9);
    EXPECT_NEAR(mesh.Extents().minPoint().x, -10, 1e-9);
}

TEST(Mesh3d, HeightsUnderAPlanPoint) {
    Mesh3d mesh = Box({0, 0, 100}, {10, 10, 300});
    mesh.AddFace(Points{{0, 0, 0}, {20, 0, 0}, {20, 10, 10}, {0, 10, 10}});  // a ramp rising along y
    EXPECT_THAT(mesh.VerticalHits({5, 5}), ElementsAre(DoubleNear(5, 1e-9), DoubleNear(100, 1e-9), 300));
    EXPECT_NEAR(*mesh.HeightAt({15, 2.5}), 2.5, 1e-9);
    EXPECT_FALSE(mesh.HeightAt({30, 5}));
}

// Where faces meet along an edge or at a corner, the line passes there once.
TEST(Mesh3d, VerticalLineThroughASharedEdgeMeetsItOnce) {
    Mesh3d roof;
    roof.AddFace(Points{{0, 0, 0}, {10, 0, 0}, {5, 5, 5}});
    roof.AddFace(Points{{10, 0, 0}, {10, 10, 0}, {5, 5, 5}});
    roof.AddFace(Points{{10, 10, 0}, {0, 10, 0}, {5, 5, 5}});
    roof.AddFace(Points{{0, 10, 0}, {0, 0, 0}, {5, 5, 5}});
    EXPECT_THAT(roof.VerticalHits({5, 5}), ElementsAre(DoubleNear(5, 1e-9)));
    EXPECT_THAT(roof.VerticalHits({2, 2}), ElementsAre(DoubleNear(2, 1e-9)));
    EXPECT_THAT(roof.VerticalHits({5, 2}), ElementsAre(DoubleNear(2, 1e-9)));
    EXPECT_THAT(roof.VerticalHits({5, 0}), ElementsAre(DoubleNear(0, 1e-9)));
    EXPECT_THAT(roof.VerticalHits({0, 0}), ElementsAre(DoubleNear(0, 1e-9)));
    EXPECT_THAT(roof.VerticalHits({10, 5}), ElementsAre(DoubleNear(0, 1e-9)));
}

TEST(Mesh3d, SelfIntersection) {
    EXPECT_FALSE(Box({0, 0, 0}, {10, 10, 10}).HasSelfIntersection());
    Mesh3d crossed = Box({0, 0, 0}, {10, 10, 10});
    crossed.Append(Box({5, 5, 5}, {15, 15, 15}, false, 1));
    EXPECT_TRUE(crossed.HasSelfIntersection());
    // Faces that lie on one another meet all over, whichever way they face; side by side in one plane they do not.
    Mesh3d stacked = Box({0, 0, 0}, {10, 10, 10});
    stacked.Append(Box({2, 2, 10}, {8, 8, 20}, false, 1));
    EXPECT_TRUE(stacked.HasSelfIntersection());
    Mesh3d tiles;
    tiles.AddFace(Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    tiles.AddFace(Points{{10, 0}, {20, 0}, {20, 10}, {10, 10}});
    EXPECT_FALSE(tiles.HasSelfIntersection());
    tiles.AddFace(Points{{15, 5}, {25, 5}, {25, 15}, {15, 15}});
    EXPECT_TRUE(tiles.HasSelfIntersection());
}

// A round rail along a level path: straight, an arc, then two corners. Mitred corners keep the volume of a prism
// along the centre line, and the facets follow the deviation setting.
TEST(Sweep, RoundRailIsClosedAndHasItsVolume) {
    const double radius = 25;
    const double deviation = 0.5;
    const Points section = CircleSection(radius, deviation);
    const std::vector<PolyNode> path{{{0, 0, 900}, 0},
                                     {{2000, 0, 900}, kHalfPi},
                                     {{3000, 1000, 900}, 0},
                                     {{3000, 2500, 900}, 0},
                                     {{1500, 2500, 900}, 0}};
    Mesh3d rail;
    Sweep(rail, section, path, {.deviation = deviation, .smooth = true});
    WeldedMesh welded = rail.Weld();
    EXPECT_TRUE(welded.IsClosed());
    EXPECT_TRUE(welded.IsConsistentlyOriented());
    EXPECT_FALSE(rail.HasSelfIntersection());

    const double sectionArea = TGGePoly2D(section).Area();
    const Points spine = SweepPathPoints(path, false, deviation);
    double length = 0;
    for (std::size_t i = 0; i + 1 < spine.size(); ++i)
        length += spine[i].distanceTo(spine[i + 1]);
    EXPECT_NEAR(welded.Volume(), sectionArea * length, 1e-6 * sectionArea * length);
    // Against the true circle along the true arc, the facets lose less than the deviation allows.
    const double exact = kPi * radius * radius * (2000 + kHalfPi * 1000 + 1500 + 1500);
    EXPECT_NEAR(welded.Volume(), exact, 2 * deviation / radius * exact);
    for (const AcGePoint3d& corner : section)
        EXPECT_NEAR(corner.asVector().Length2d(), radius, 1e-9);
    const int chords = ChordsForArc(1000, kHalfPi, deviation);
    EXPECT_LE(1000 * (1 - std::cos(kHalfPi / chords / 2)), deviation);
    EXPECT_GT(1000 * (1 - std::cos(kHalfPi / (chords - 1) / 2)), deviation);
}

TEST(Sweep, OpenSectionAlongAClosedPathIsABand) {
    Mesh3d apron;
    Sweep(apron, {{0, 0}, {300, -100}}, {{{0, 0}}, {{4000, 0}}, {{4000, 3000}}, {{0, 3000}}},
          {.closedSection = false, .closedPath = true});
    EXPECT_EQ(apron.Faces().size(), 4u);
    const WeldedMesh welded = apron.Weld();
    EXPECT_FALSE(welded.IsClosed());
    EXPECT_TRUE(welded.IsConsistentlyOriented());
    EXPECT_FALSE(apron.HasSelfIntersection());
    // The outer edge runs 300 out all round.
    const AcDbExtents box = apron.Extents();
    EXPECT_NEAR(box.minPoint().x, -300, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 3300, 1e-9);
    EXPECT_NEAR(box.minPoint().z, -100, 1e-9);
}

// A closed path needs three corners that stand apart; corners closer than the weld tolerance are one, and a sweep
// along a path that is no path adds nothing.
TEST(Sweep, DegeneratePathsAddNothingOrAClosedBody) {
    const Points section{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    struct Case {
        const char* name;
        std::vector<PolyNode> path;
        bool closedPath;
        double volume;  // 0: nothing is swept
    };
    const Case cases[] = {
        {"one point", {{{0, 0}}}, false, 0},
        {"all at one point", {{{0, 0}}, {{0, 0, 0.0005}}}, false, 0},
        {"closed through two points", {{{0, 0}}, {{1000, 0}}}, true, 0},
        {"closed through two points and a repeat", {{{0, 0}}, {{1000, 0}}, {{0, 0.0005}}}, true, 0},
        {"a corner repeated", {{{0, 0}}, {{1000, 0}}, {{1000, 0.0005}}, {{1000, 1000}}}, false, 400 * 2000},
        {"an arc of no length", {{{0, 0}}, {{1000, 0}, 1.0}, {{1000, 0}}, {{1000, 1000}}}, false, 400 * 2000},
    };
    for (const Case& c : cases) {
        Mesh3d mesh;
        Sweep(mesh, section, c.path, {.closedPath = c.closedPath});
        if (c.volume == 0) {
            EXPECT_TRUE(mesh.IsEmpty()) << c.name;
            continue;
        }
        WeldedMesh welded = mesh.Weld();
        EXPECT_TRUE(welded.IsClosed()) << c.name;
        EXPECT_TRUE(welded.OrientOutward()) << c.name;
        EXPECT_NEAR(welded.Volume(), c.volume, 1e-6 * c.volume) << c.name;
    }
}

// Where a mitre would fold, as between two turns closer than the section is wide or where the path turns right
// back, the runs are swept apart with square ends that reach on past the corner by the section's reach, and their
// overlap is reported. A jog whose mitres do not fold stays one closed mitred body.
TEST(Sweep, FoldingCornersGiveClosedPiecesThatReportTheirOverlap) {
    const Points section{{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    const double reach = 10 * std::sqrt(2.0);
    struct Case {
        const char* name;
        std::vector<PolyNode> path;
        double length;  // of the runs
        int folded;     // corners
    };
    const Case cases[] = {
        {"a turn back 10 apart", {{{0, 0}}, {{1000, 0}}, {{1000, 10}}, {{0, 10}}}, 2010, 2},
        {"right back", {{{0, 0}}, {{1000, 0}}, {{0, 0}}}, 2000, 1},
        {"back half way", {{{0, 0}}, {{1000, 0}}, {{500, 0}}}, 1500, 1},
        {"a jog of 5", {{{0, 0}}, {{1000, 0}}, {{1000, 5}}, {{2000, 5}}}, 2005, 0},
    };
    for (const Case& c : cases) {
        Mesh3d mesh;
        Sweep(mesh, section, c.path);
        WeldedMesh welded = mesh.Weld();
        EXPECT_EQ(mesh.HasSelfIntersection(), c.folded > 0) << c.name;
        if (c.folded == 0) {
            EXPECT_TRUE(welded.IsClosed()) << c.name;
            EXPECT_TRUE(welded.OrientOutward()) << c.name;
        }
        const double volume = 400 * (c.length + 2 * reach * c.folded);
        EXPECT_NEAR(welded.Volume(), volume, 1e-6 * volume) << c.name;
    }
}

}  // namespace
