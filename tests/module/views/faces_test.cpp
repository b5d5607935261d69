// TLine2Face, TMergeFace, TCurve2Face, THideEdge and TUnHideEdge.
#include "host/db/curves.h"
#include "host/db/surfaces.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

// A level face of side 1000 whose corners run anticlockwise from the lower left. The order matters
// to the tests: the third edge runs from (x + 1000, 1000) back to (x, 1000), along the top.
std::unique_ptr<AcDbFace> Square(double x) {
    auto face = std::make_unique<AcDbFace>();
    face->corners = {AcGePoint3d(x, 0), AcGePoint3d(x + 1000, 0), AcGePoint3d(x + 1000, 1000), AcGePoint3d(x, 1000)};
    return face;
}

// Json numbers are doubles; as an int a vertex number can serve as an index and be compared
// exactly.
int Number(const Json& value) {
    return int(value.Number());
}

}  // namespace

TEST(Faces, LinesAndPolylinesBecomeOneMeshOfTheirAreasAndArcsGiveNothing) {
    // The first square is closed by C; the second has only three lines and borrows the side at x =
    // 1000 from the first, so its area is found only if lines drawn separately are joined.
    const Drawing d = Play(
        "LINE|0,0|1000,0|1000,1000|0,1000|C|LINE|1000,0|2000,0|2000,1000|1000,1000||"
        "PLINE|3000,0|5000,0|5000,1000|4000,1000|4000,2000|3000,2000|C|"
        "PLINE|0,5000|1000,5000|A|1000,6000|L|0,5000||"
        "TLine2Face|C|-100,-100|5100,6100||Y|");
    ASSERT_THAT(d.OfType("POLYLINE"), SizeIs(1));
    const Json mesh = d.OfType("POLYLINE")[0];
    // 2000 by 1000 of squares and 3000 of the L; the arc's outline is left out.
    double area = 0;
    // A record holds vertex numbers counted from 1. A negative number marks a hidden edge and 0 an
    // unused place, hence the abs, the minus 1 and the skipped zeros.
    for (const Json& record : mesh["faces"].Items()) {
        std::vector<std::pair<double, double>> corners;
        for (const Json& number : record.Items())
            if (Number(number) != 0) {
                const Json& vertex = mesh["vertices"].Items()[std::abs(Number(number)) - 1];
                corners.emplace_back(vertex.Items()[0].Number(), vertex.Items()[1].Number());
            }
        // The shoelace sum, taken absolute for each record, so neither the direction of a record
        // nor the way an area is split into records affects the total.
        double twice = 0;
        for (size_t i = 0; i < corners.size(); ++i) {
            const auto& [x1, y1] = corners[i];
            const auto& [x2, y2] = corners[(i + 1) % corners.size()];
            twice += x1 * y2 - x2 * y1;
        }
        area += std::abs(twice) / 2;
    }
    EXPECT_NEAR(area, 5e6, 1);
    // Yes erased the edges that were picked.
    EXPECT_THAT(d.OfType("LINE"), IsEmpty());
    // The polyline with the arc is gone as well, although it added no area.
    EXPECT_THAT(d.OfType("LWPOLYLINE"), IsEmpty());
}

TEST_F(Editor, AThickLineBecomesAnUprightFaceAndAThinOneCannotBePicked) {
    AcDbDatabase plan;
    for (const double thickness : {3000.0, 10.0}) {
        // Each line lies at y equal to its thickness, so the picks at y = 3000 and y = 10 tell the
        // two apart.
        auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, thickness), AcGePoint3d(1000, thickness));
        line->thickness = thickness;
        line->setColorIndex(3);
        plan.append(std::move(line));
    }
    const Drawing d = PlayIn(plan, "TCurve2Face|500,3000|500,10||");
    ASSERT_THAT(d.OfType("3DFACE"), SizeIs(1));
    EXPECT_THAT(d.OfType("3DFACE")[0], With("color", 3));
    // The third corner is the line's end raised by the thickness: y = 3000 is where the line lies,
    // z = 3000 its height.
    EXPECT_THAT(d.OfType("3DFACE")[0]["corners"].Items()[2], IsPoint(1000, 3000, 3000));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(1));
}

TEST_F(Editor, EdgesOfFacesAndOfATriangleRecordAreHiddenAndShownAgain) {
    AcDbDatabase plan;
    plan.append(Square(0));
    // One triangle record: its closing edge runs from the third corner back to the first.
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    mesh->vertices = {AcGePoint3d(3000, 0), AcGePoint3d(4000, 0), AcGePoint3d(4000, 1000)};
    mesh->faces = {{1, 2, 3, 0}};
    plan.append(std::move(mesh));
    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("faces.dxf"))));
    // The middle of the face's third edge, its corner, which changes nothing, and the triangle's closing edge.
    const Drawing shown =
        desk.Play("THideEdge|500,1000|0,0|3500,500||:dump hidden.json|TUnHideEdge|500,1000||", "faces.dxf");
    // Play returns only the final state, so the state between the two commands is read from the
    // dump.
    const Drawing hidden = desk.Dump("hidden.json");
    // One bit for each edge, from the lowest: the third edge is 1 << 2 = 4.
    EXPECT_EQ(Number(hidden.OfType("3DFACE")[0]["hiddenEdges"]), 4);
    // The sign sits on the vertex where the hidden edge starts, here the third.
    EXPECT_EQ(Number(hidden.OfType("POLYLINE")[0]["faces"].Items()[0].Items()[2]), -3);
    // The same point picks the edge again, though it is hidden by then.
    EXPECT_EQ(Number(shown.OfType("3DFACE")[0]["hiddenEdges"]), 0);
}

TEST_F(Editor, MergedFacesBecomeOneMeshOfWeldedVertices) {
    AcDbDatabase plan;
    plan.append(Square(0));
    plan.append(Square(1000));
    const Drawing d = PlayIn(plan, "TMergeFace|500,0|1500,0||");
    EXPECT_THAT(d.OfType("3DFACE"), IsEmpty());
    ASSERT_THAT(d.OfType("POLYLINE"), SizeIs(1));
    // Two faces bring 8 corners; (1000, 0) and (1000, 1000) occur in both and are kept once, which
    // leaves 6.
    EXPECT_THAT(d.OfType("POLYLINE")[0]["vertices"].Items(), SizeIs(6));
}

TEST_F(Editor, AnEdgeIsPickedWhereA3dViewShowsIt) {
    AcDbDatabase plan;
    // Upright, in the plane y = 0; its third edge runs along the top, at z = 1000.
    auto face = std::make_unique<AcDbFace>();
    face->corners = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 0, 1000),
                     AcGePoint3d(0, 0, 1000)};
    plan.append(std::move(face));
    // Seen from (1, -1, 1), the top's middle (500, 0, 1000) lies over (-500, 1000) of the ground.
    const Drawing d = PlayIn(plan, "VPOINT|1,-1,1|THideEdge|-500,1000||");
    // Going back 1000 times (1, -1, 1) from (500, 0, 1000) gives (-500, 1000, 0), so the pick and
    // the edge share a line of sight.
    EXPECT_EQ(Number(d.OfType("3DFACE")[0]["hiddenEdges"]), 4);
}

TEST_F(Editor, AThickCircleBecomesAMeshOfItsHeightOnItsOwnLayer) {
    AcDbDatabase plan;
    auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(0, 0), 500);
    circle->thickness = 3000;
    circle->setLayer(plan.ensureLayer(L"C"));
    plan.append(std::move(circle));
    const Drawing d = PlayIn(plan, "TCurve2Face|500,0||");
    EXPECT_THAT(d.OfType("CIRCLE"), IsEmpty());
    ASSERT_THAT(d.OfType("POLYLINE"), SizeIs(1));
    const Json mesh = d.OfType("POLYLINE")[0];
    EXPECT_THAT(mesh, With("layer", "C"));
    double low = 1e9, high = -1e9;
    for (const Json& vertex : mesh["vertices"].Items()) {
        low = std::min(low, vertex.Items()[2].Number());
        high = std::max(high, vertex.Items()[2].Number());
    }
    EXPECT_DOUBLE_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, 3000);
    // In a metre drawing the same circle is 3 thick, far more than the least thickness there.
    const Drawing metres = PlayIn(plan, "TUnionScale|B||TCurve2Face|0.5,0||");
    // A thickness of 10 is refused in millimetres, so a limit that ignored the drawing's unit
    // would refuse 3 here and leave the circle.
    EXPECT_THAT(metres.OfType("CIRCLE"), IsEmpty());
    EXPECT_THAT(metres.OfType("POLYLINE"), SizeIs(1));
}
