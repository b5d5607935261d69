/*
 * Builds entities in memory and checks the boxes, lengths, colours and primitives they yield, with
 * no file and no screen. RecordPrimitives is the usual witness: it turns an entity into the
 * primitives it draws, and a test compares these with geomExtents, explode or numbers worked out
 * by hand. Tests with blocks or layers declare their AcDbDatabase first, so that it outlives the
 * references that point into it. The databases are local, so no test depends on another.
 */
#include <gmock/gmock.h>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/geometry/poly2d.h"

using testing::ElementsAre;

namespace {

// Compares the corners in plan, so a difference in z passes unnoticed; a test that cares about
// height checks z itself.
void ExpectBox(const AcDbExtents& box, const AcDbExtents& expected, double tolerance = 1e-6) {
    EXPECT_NEAR(box.minPoint().Distance2d(expected.minPoint()), 0, tolerance);
    EXPECT_NEAR(box.maxPoint().Distance2d(expected.maxPoint()), 0, tolerance);
}

TGGePoly2D Square(double from, double to) {
    return TGGeRectAngle({from, from}, {to, to}).AsPoly2D();
}

// Each entity has its own transformBy; the sink's transform of the untouched entity is a second way to the same place.
TEST(Entities, TransformingAgreesWithDrawingUnderTheTransform) {
    AcDbDatabase db;
    EntityList all;
    all.push_back(std::make_unique<AcDbArc>(AcGePoint3d(5, 3), 10, 0.3, 2.5));
    auto underside = std::make_unique<AcDbArc>(AcGePoint3d(5, 3), 10, 0.3, 2.5);
    // The same arc seen from below: its angles now run the other way in plan, which a transform
    // that ignores the normal would get wrong.
    underside->normal = {0, 0, -1};
    all.push_back(std::move(underside));
    all.push_back(std::make_unique<AcDbPolyline>(TGGePoly2D::FromNodes({{{0, 0}, 2}, {{9, 1}}, {{4, 7}}})));
    all.push_back(std::make_unique<AcDbText>(AcGePoint3d(1, 2), L"客厅 A", 5, 0.4));
    auto paragraphs = std::make_unique<AcDbMText>();
    paragraphs->contents = L"一二三\\P四";
    all.push_back(std::move(paragraphs));
    auto ellipse = std::make_unique<AcDbEllipse>();
    ellipse->majorAxis = {8, 3};
    ellipse->radiusRatio = 0.4;
    ellipse->endParam = 2;
    all.push_back(std::move(ellipse));
    auto hatch = std::make_unique<AcDbHatch>();
    hatch->appendLoop(Square(1, 4));
    all.push_back(std::move(hatch));
    EntityList contents;
    // A clone, because the block takes ownership of its contents while the first arc must stay in
    // the list.
    contents.push_back(all.front()->clone());
    auto reference =
        std::make_unique<AcDbBlockReference>(AcGePoint3d(7, 7), db.addBlock(L"B", std::move(contents), {1, 1}));
    reference->rotation = 1;
    // Unequal factors turn the arc of the block into a piece of an ellipse, so the reference
    // cannot get by with a radius and two angles.
    reference->scaleFactors = {2, 3, 1};
    reference->columns = 2;
    reference->columnSpacing = 40;
    all.push_back(std::move(reference));

    const AcGeMatrix3d turn = AcGeMatrix3d::rotation(0.7) * AcGeMatrix3d::scaling(2, {3, 4});
    // The second matrix adds a mirroring, which reverses the sense of rotation; arcs, bulges and
    // text need other handling there than under a turn with an even scale.
    for (const AcGeMatrix3d& matrix : {turn, turn * AcGeMatrix3d::mirroring({1, 0}, {2, 5})}) {
        for (const auto& entity : all) {
            SCOPED_TRACE(entity->dxfName().Utf8());
            AcDbExtents drawn;
            for (const Primitive& p : RecordPrimitives(*entity, {ViewKind::Plan, true, matrix}))
                drawn.addExt(p.extents());
            // A copy is transformed, so the entity is still untouched when the mirrored matrix
            // comes round.
            const auto moved = entity->getTransformedCopy(matrix);
            ExpectBox(moved->geomExtents(), drawn, 0.01);
            // A hatch explodes into the strokes of its pattern, whose box need not reach the
            // boundary, so its pieces are not compared.
            if (AcDbHatch::cast(entity.get())) continue;
            AcDbExtents exploded;
            for (const auto& part : moved->explode())
                exploded.addExt(part->geomExtents());
            ExpectBox(exploded, drawn, 0.01);
        }
    }
}

TEST(Entities, CurvesMeasureAndIntersect) {
    const AcDbArc half({0, 0}, 10, 0, kPi);
    ExpectBox(half.geomExtents(), {{-10, 0}, {10, 10}});
    // The point lies off the curve and counts as its nearest point (0, 10), half way along an arc
    // of length 10π.
    EXPECT_NEAR(half.getDistAtPoint({0, 30}), 5 * kPi, 1e-9);
    EXPECT_NEAR(AcDbCircle({3, 3}, 2).getArea(), 4 * kPi, 1e-9);
    // The circle has y = ±8 at x = 6, since 36 + 64 = 100. The stub ends at y = 1 and misses it;
    // extended, it meets the half at (6, 8), and (6, -8) counts once the arc is extended too.
    const AcDbLine stub({6, 0}, {6, 1});
    EXPECT_TRUE(half.intersectWith(stub).empty());
    EXPECT_THAT(half.intersectWith(stub, AcDb::kExtendArg), ElementsAre(AcGePoint3d(6, 8)));
    EXPECT_EQ(half.intersectWith(stub, AcDb::kExtendBoth).size(), 2u);

    AcDbSpline quarter;
    quarter.degree = 2;
    quarter.knots = {0, 0, 0, 1, 1, 1};
    // The middle weight is the cosine of 45°, which makes the curve an exact quarter circle. With
    // a weight of 1 its middle would be (0.75, 0.75), about 1.06 from the centre.
    quarter.weights = {1, std::sqrt(0.5), 1};
    quarter.controlPoints = {{1, 0}, {1, 1}, {0, 1}};
    for (const AcGePoint3d& point : quarter.samplePoints())
        EXPECT_NEAR(point.Distance2d({}), 1, 1e-12);
}

TEST(Entities, BlockMembersInheritAndObeyLayers) {
    AcDbDatabase db;
    const AcDbObjectId red = db.ensureLayer(L"Red", 1);
    EntityList contents;
    // Three equal lines, told apart by colour: the first keeps its defaults and follows the
    // reference's layer (1), the second takes the reference's own colour (5), the third that of
    // its own layer (3).
    for (int i = 0; i < 3; ++i)
        contents.push_back(std::make_unique<AcDbLine>(AcGePoint3d(), AcGePoint3d(1, 1)));
    contents[1]->setColorIndex(AcCmColor::kByBlock);
    contents[2]->setLayer(db.ensureLayer(L"Green", 3));
    AcDbBlockReference reference({}, db.addBlock(L"B", std::move(contents)));
    db.append(reference.clone(), reference.blockTableRecord);  // a block that holds itself must not hang
    reference.setLayer(red);
    reference.setColorIndex(5);
    const auto colors = [&] {
        std::vector<int> indexes;
        for (const Primitive& p : RecordPrimitives(reference))
            indexes.push_back(p.traits.color.colorIndex());
        return indexes;
    };
    EXPECT_THAT(colors(), ElementsAre(1, 5, 3));
    // The temporary pointer closes the layer at the end of the statement, before the colours are
    // recorded again. Off hides the two members that go by the reference's layer, but not the one
    // on Green.
    TAcDbObjectPtr<AcDbLayerTableRecord>(red, AcDb::kForWrite)->isOff = true;
    EXPECT_THAT(colors(), ElementsAre(3));
    // Frozen goes further than off: the whole reference vanishes, with the member on Green.
    TAcDbObjectPtr<AcDbLayerTableRecord>(red, AcDb::kForWrite)->isFrozen = true;
    EXPECT_THAT(colors(), ElementsAre());
}

// A line in a block stretched ten times along x keeps its width along x and is ten times as wide along y.
TEST(Entities, AStretchedBlockWidensALineByItsStretchAcrossIt) {
    AcDbDatabase db;
    const auto drawnIn = [&](const TGGePoly2D& shape, bool closed, const AcGeVector3d& scale) {
        EntityList contents;
        auto line = std::make_unique<AcDbPolyline>(shape, closed);
        line->setConstantWidth(2);
        contents.push_back(std::move(line));
        AcDbBlockReference reference({}, db.addBlock(L"*U", std::move(contents)));
        reference.scaleFactors = scale;
        return RecordPrimitives(reference);
    };
    const auto widths = [](const std::vector<Primitive>& drawn) {
        std::vector<std::pair<Primitive::Kind, double>> widths;
        for (const Primitive& p : drawn)
            widths.emplace_back(p.kind, p.width);
        return widths;
    };
    using enum Primitive::Kind;
    const TGGePoly2D across = TGGePoly2D::FromNodes({{{0, 0}}, {{100, 0}}});
    const TGGePoly2D along = TGGePoly2D::FromNodes({{{0, 0}}, {{0, 100}}});
    // Width is measured across the line: this one runs along x, so its 2 is scaled by the y factor
    // 1; the next runs along y and gets 2 * 10 = 20.
    EXPECT_THAT(widths(drawnIn(across, false, {10, 1, 1})), ElementsAre(std::pair(Path, 2.0)));
    EXPECT_THAT(widths(drawnIn(along, false, {10, 1, 1})), ElementsAre(std::pair(Path, 20.0)));
    // Factors of equal size need no split, even when one mirrors: the outline stays one path of
    // width 2 * 3.
    EXPECT_THAT(widths(drawnIn(Square(0, 100), true, {-3, 3, 1})), ElementsAre(std::pair(Path, 6.0)));
    // Four sides, which can no longer share one width, and a fill at each of the four corners.
    EXPECT_THAT(drawnIn(Square(0, 100), true, {10, 1, 1}), testing::SizeIs(8));

    // The two ends meet square; a fill closes the outer corner as far as the mitre.
    const auto corner = drawnIn(TGGePoly2D::FromNodes({{{0, 0}}, {{100, 0}}, {{100, 100}}}), false, {10, 1, 1});
    ASSERT_THAT(widths(corner), ElementsAre(std::pair(Path, 2.0), std::pair(Fill, 0.0), std::pair(Path, 20.0)));
    // The first side ends at x = 1000 and reaches down to y = -1; the second starts at y = 0 and
    // reaches out to x = 1010. The fill covers the gap between them.
    ExpectBox(corner[1].extents(), {{1000, -1}, {1010, 0}});
}

TEST(Entities, AHatchLeavesOutIslands) {
    AcDbHatch hatch;
    for (const auto& loop : {Square(0, 10), Square(2, 8), Square(4, 6)})
        hatch.appendLoop(loop);
    EXPECT_NEAR(hatch.getArea(), 100 - 36 + 4, 1e-9);

    // Dashes of 0.5 with gaps of 0.5 on rows one unit apart: the rows cover 68 units of length in
    // an area of 68, and half of that is drawn. The comment and the nonsense line must not stop
    // the reading, and the name is found in either case.
    AddHatchPatterns(ParsePatternFile(L"; half of each line\r\n*HALF, test\r\n0, 0,.5, 0,1, .5,-.5\r\nnonsense\r\n"));
    ASSERT_TRUE(hatch.setPattern(L"half"));
    double length = 0;
    for (const auto& stroke : hatch.explode())
        length += AcDbLine::cast(stroke.get())->length();
    EXPECT_NEAR(length, 68.0 / 2, 1e-9);

    // Rows 1e-9 apart would be some 1e10 across this hatch, so the segments must be refused rather
    // than listed.
    hatch.setPattern(L"half", 1e-9);
    std::vector<AcGePoint3d> pairs;
    EXPECT_FALSE(PatternSegments(RecordPrimitives(hatch).front(), pairs));
}

// As a file holds it: the loops in the hatch's plane at 0, the height apart. A hatch moved, or made like a fill drawn
// at a height, must not differ from itself saved and opened.
TEST(Entities, AHatchKeepsItsHeightApartFromItsLoops) {
    AcDbHatch moved;
    moved.appendLoop(Square(0, 10));
    moved.elevation = 1500;
    moved.transformBy(AcGeMatrix3d::translation({5, 0, 0}));
    Primitive fill{.kind = Primitive::Kind::Fill, .path = moved.loops.front()};
    // The loop was copied from the moved hatch, where z is 0; a drawn fill carries its height in
    // its points, and ToEntities has to move it into the elevation.
    for (PathVertex& vertex : fill.path)
        vertex.point.z = 1500;
    const std::vector<std::unique_ptr<AcDbEntity>> made = ToEntities(fill);
    ASSERT_EQ(made.size(), 1);
    // The second pointer is borrowed from the list made above, which must live as long as the
    // loop.
    for (const AcDbHatch* hatch : {&moved, AcDbHatch::cast(made[0].get())}) {
        EXPECT_EQ(hatch->elevation, 1500);
        EXPECT_EQ(hatch->loops.front().front().point, AcGePoint3d(5, 0, 0));
        EXPECT_DOUBLE_EQ(hatch->geomExtents().minPoint().z, 1500);
    }
}

TEST(Entities, TextsHaveExtentsWithoutAScreen) {
    // Each of the two characters counts as wide as the text is high, so the box is 20 by 10,
    // centred on the insertion point.
    AcDbText text({100, 100}, L"客厅", 10);
    text.horizontalMode = AcDb::kTextMid;
    ExpectBox(text.geomExtents(), {{90, 95}, {110, 105}});

    AcDbMText paragraphs;
    paragraphs.contents = L"{\\f宋体|b0;一二三四}\\P%%p\\S1^2;";
    paragraphs.textHeight = 3;
    // Three characters of width 3 fit into 10 and a fourth would need 12, so the first paragraph
    // wraps. Three lines at a spacing of 5 then reach down 3 + 2 * 5 = 13.
    paragraphs.width = 10;
    EXPECT_THAT(paragraphs.lines(), ElementsAre(CString(L"一二三"), CString(L"四"), CString(L"±1/2")));
    ExpectBox(paragraphs.geomExtents(), {{0, -13}, {9, 0}});
}

}  // namespace
