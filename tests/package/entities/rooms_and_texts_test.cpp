/*
 * Builds rooms, notes, tables and other drawing objects in code and checks the pieces that they
 * draw, the areas and extents that they report, and what comes back of them from a DXF file.
 * LivingRoom and AreaTable make the same starting objects for several tests, and AddOneOfEach puts
 * them with others into the current drawing for the trip through the file. Lengths are in
 * millimetres and areas in square metres, except where one test switches the document to metres
 * and then puts its settings back.
 */
#include "host/db/face_model.h"
#include "host/db/fields.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/annotation/leader.h"
#include "package/entities/annotation/sheet.h"
#include "package/entities/roofs/dormer.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/entities/rooms/slab.h"
#include "package/services/config.h"
#include "support/editor_fixture.h"

namespace {

using testing::ElementsAre;
using RoomsAndTexts = Editor;

// Takes a corner and a size, not two corners: Box(7000, 0, 3000, 4000) ends at x = 10000.
TGGePoly2D Box(double x, double y, double width, double height) {
    return TGGeRectAngle(AcGePoint3d(x, y), AcGePoint3d(x + width, y + height)).AsPoly2D();
}

// The texts come in the order in which they are drawn, and a raised 2 is a piece apart from the m
// before it. The callers compare with ElementsAre, so a change of order fails as well.
std::vector<std::string> ShownTexts(const AcDbEntity& entity) {
    std::vector<std::string> texts;
    for (const Primitive& piece : RecordPrimitives(entity))
        if (piece.kind == Primitive::Kind::Text) texts.push_back(piece.text.text.Utf8());
    return texts;
}

// The outline holds 24 m² and the hole takes 1 m² of it, hence the 23 in the tests.
std::unique_ptr<TDbSpace> LivingRoom() {
    auto room = std::make_unique<TDbSpace>();
    room->name = L"起居室";
    room->code = L"1001";
    room->textPosition = {3500, 2200};
    room->SetPathPoly(Box(0, 0, 6000, 4000));
    room->AddHole(Box(500, 500, 1000, 1000));
    return room;
}

// Cells and ranges count from 0 and name the row before the column, so {1, 0, 3, 0} joins rows 1
// to 3 of the first column. The 7 and 20 are the row height and column width on paper, 700 and
// 2000 in the drawing.
std::unique_ptr<TDbSheet> AreaTable() {
    auto sheet = std::make_unique<TDbSheet>();
    sheet->InitSheet(4, 3, 7, 20);
    sheet->SetTitle({L"面积表(m^U2^U)"});
    sheet->Merge({0, 1, 0, 2});
    sheet->Merge({1, 0, 3, 0});
    sheet->SetCellText(0, 1, L"面积分类");
    sheet->SetCellText(1, 0, L"一层");
    sheet->SetCellText(1, 2, L"建筑面积(含阳台)");
    return sheet;
}

TEST_F(RoomsAndTexts, LabelShowsTheAreaLessHolesStuccoAndHalf) {
    const auto room = LivingRoom();
    EXPECT_THAT(ShownTexts(*room), ElementsAre("起居室", "23.00"));
    room->SetStuccoThickness(-50);
    // Stucco of -50 moves each side of the outline in by 50, so 6 by 4 m becomes 5.9 by 3.9 m. The
    // hole still takes its full 1 m².
    EXPECT_NEAR(room->GetArea(), 5.9 * 3.9 - 1, 1e-9);
    room->SetStuccoThickness(0);
    room->Set(kSpaceHalfArea, true);
    room->SetSpaceDispMode(kSpaceShowArea | kSpaceShowUnit | kSpaceCodeOnly);
    // Half of 23 is 11.50, and the code stands in place of the name.
    EXPECT_THAT(ShownTexts(*room), ElementsAre("1001", "11.50m", "2"));

    // The drawing unit, the print scale and the room shrink together by 1000, and the area must
    // still be given in square metres. The checks use EXPECT, which goes on after a failure, so
    // the two settings are restored in any case.
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    room->transformBy(AcGeMatrix3d::scaling(0.001));
    EXPECT_NEAR(room->GetArea(), 23, 1e-9);
    DocSetCurMeterUnitDraw(false);
    DocSetPScale(DocGetPScale() * 1000);
}

TEST_F(RoomsAndTexts, MirroredRoomStaysClockwiseAndReadable) {
    const auto room = LivingRoom();
    room->transformBy(AcGeMatrix3d::mirroring({0, 0}, {0, 1}));
    // A mirror reverses the turn of an outline, so the room has to turn it back: the signed area
    // stays at minus 6000 × 4000, which is the clockwise sense.
    EXPECT_NEAR(room->GetPathPoly().PathArea(), -24e6, 1);
    EXPECT_NEAR(room->GetArea(), 23, 1e-9);
    EXPECT_NEAR(AbsAngleDiff(room->GetLayoutRotation()), 0, 1e-9);
}

TEST_F(RoomsAndTexts, ParagraphsWrapBelowTheirCornerAndKeepSuperscripts) {
    TDbMText note;
    note.SetText(L"一二三四五\r\n六七八m^U2^U");
    note.SetAlignment(kAlignTopLeft);
    note.SetPageWidth(1400, SizeIn::Drawing);
    note.SetLineSpace(1);
    // Four characters of 350 fill the page width of 1400 exactly, and the fifth goes to a line of
    // its own. The typed line break starts the third line.
    EXPECT_THAT(ShownTexts(note), ElementsAre("一二三四", "五", "六七八", "m", "2"));
    EXPECT_EQ(note.geomExtents().minPoint(), AcGePoint3d(0, -7 * 350));
    EXPECT_EQ(note.geomExtents().maxPoint(), AcGePoint3d(1400, 0));
}

TEST_F(RoomsAndTexts, MergedCellsFollowRowChanges) {
    const auto sheet = AreaTable();
    sheet->CalculateRowHeight(0, 3);
    const double twoLines = 350 * 2.4 + 200;
    // The text in column 2 is too long for a width of 2000 and makes row 1 two lines high, 350 ×
    // 2.4 + 200 = 1040. The cell joined over rows 1 to 3 is then 1040 + 700 + 700 high.
    EXPECT_NEAR(sheet->GetCellSize(2, 0).y, twoLines + 1400, 1e-6);
    // Cell (0, 2) is covered by the merge that starts at column 1, so it answers with that cell's
    // corner, x = 2000 and not 4000.
    EXPECT_EQ(sheet->GetCellPoint(0, 2), AcGePoint3d(2000, -1000));

    // Losing row 1 shortens the merge of rows 1 to 3 to rows 1 and 2, and its text survives
    // although its first row is gone. The new row on top then moves both merges down by one.
    sheet->RemoveRow(1);
    sheet->AddRowAt(0);
    EXPECT_THAT(sheet->GetMerges(), ElementsAre(TSheetRange{1, 1, 1, 2}, TSheetRange{2, 0, 3, 0}));
    EXPECT_EQ(sheet->GetCellText(2, 0), L"一层");
    sheet->RemoveRow(1);
    // Three rows are left, 0 to 2, so a range that reaches row 3 is refused and the merges stay as
    // they were. The merge within the removed row went with it.
    EXPECT_FALSE(sheet->Merge({0, 0, 3, 0}));
    EXPECT_THAT(sheet->GetMerges(), ElementsAre(TSheetRange{1, 0, 2, 0}));
}

// In 3D a room is its floor slab, under its floor level and open where its holes are; without the switch, nothing.
TEST_F(RoomsAndTexts, RoomFloorIsAClosedSlabUnderTheFloorLevelWithItsHoles) {
    const auto room = LivingRoom();
    TGGePoly2D raised = room->GetPathPoly();
    raised.SetElevation(3000);
    room->SetPathPoly(raised);
    room->slabThickness = 150;
    EXPECT_TRUE(RecordMesh(*room).IsEmpty());
    room->Set(kSpaceFloor3D, true);
    const Mesh3d mesh = RecordMesh(*room);
    EXPECT_EQ(mesh.Extents().minPoint(), AcGePoint3d(0, 0, 2850));
    EXPECT_EQ(mesh.Extents().maxPoint(), AcGePoint3d(6000, 4000, 3000));
    WeldedMesh welded = mesh.Weld();
    EXPECT_TRUE(welded.IsClosed());
    // The sign of a mesh's volume depends on which way its faces look, so they are turned outward
    // before it is measured.
    welded.OrientOutward();
    EXPECT_NEAR(welded.Volume(), (24e6 - 1e6) * 150, 1);
}

void AddOneOfEach() {
    auto room = LivingRoom();
    room->flags = kSpaceShowHatch | kSpaceFloor3D;
    room->hatchPattern = L"ANSI31";
    room->SetMask(true);
    room->SetShowOutline(true);
    room->SetSpaceDispMode(kSpaceShowArea | kSpaceShowUnit | kSpaceCodeAndName);
    AddToMSpace(std::move(room));
    auto zone = std::make_unique<TDbFireZone>();
    zone->SetPathPoly(Box(7000, 0, 3000, 4000));
    zone->textPosition = {8500, 2000};
    AddToMSpace(std::move(zone));
    auto slab = std::make_unique<TDbSlab>();
    slab->SetOutline(Box(11000, 0, 3000, 4000));
    slab->SetThickness(-200);
    slab->SetVisibilityAt(0, false);
    AddToMSpace(std::move(slab));
    auto balcony = std::make_unique<TDbBalcony>();
    balcony->SetOutline(Box(0, 4000, 4000, 1500), {1, 2, 3});
    AddToMSpace(std::move(balcony));

    // The location is set first because the drawing takes the object over in the next step, after
    // which the pointer is empty.
    const auto place = [](std::unique_ptr<TDbAnnotation> annotation, double x, double y) {
        annotation->SetLocation({x, y});
        AddToMSpace(std::move(annotation));
    };
    place(AreaTable(), 0, -500);
    auto note = std::make_unique<TDbMText>();
    note->SetText(L"说明：\r\n阳台按一半面积计算，合计12.50m^U2^U。");
    note->SetPageWidth(40, SizeIn::Paper);
    place(std::move(note), 7000, -2500);
    auto leader = std::make_unique<TDbSymbMultiLeader>();
    leader->SetText1(L"绿地");
    leader->SetText2(L"35m^U2^U");
    leader->AddLeader({6500, 4200});
    place(std::move(leader), 7500, 5200);
    auto dormer = std::make_unique<TDbDormer>();
    dormer->SetLabel(dormer->GetAutoLabel().text);
    place(std::move(dormer), 12000, 5200);
}

// Each object is looked up in the loaded drawing by its old handle, so the file must keep handles
// as well as values. Counting the exploded pieces compares what the objects draw, besides the data
// written to JSON.
TEST_F(RoomsAndTexts, EveryClassComesBackFromAFile) {
    AddOneOfEach();
    AcDbDatabase loaded;
    ASSERT_FALSE(ReadDxf(loaded, WriteDxf(*acdbCurDwg())));
    EXPECT_EQ(ModelSpaceToJson(loaded), ModelSpaceToJson(*acdbCurDwg()));
    for (const AcDbObjectId id : acdbCurDwg()->entities())
        EXPECT_EQ(TAcDbObjectPtr<AcDbEntity>(loaded.getAcDbObjectId(id.handle()))->explode().size(),
                  TAcDbObjectPtr<AcDbEntity>(id)->explode().size());
}

}  // namespace

TEST_F(RoomsAndTexts, ACompartmentsHatchLeavesItsHolesAndSprinklerRegionsOpen) {
    // A 45° hatch 1.6 m apart over 10 m by 8 m, a square hole and a round sprinkler region of 1 m radius.
    TDbFireZone zone;
    zone.SetPathPoly(Box(0, 0, 10000, 8000));
    zone.flags |= kSpaceShowHatch;
    zone.AddHole(Box(6000, 2000, 2000, 2000));
    TGGePoly2D circle;
    // Two nodes with an arc of half a turn each make the full circle about (3000, 3000).
    circle.AppendNode({4000, 3000}, kPi);
    circle.AppendNode({2000, 3000}, kPi);
    circle.SetClosed();
    ASSERT_TRUE(zone.AddLocalSpray(circle));
    int strokes = 0, inside = 0;
    for (const Primitive& piece : RecordPrimitives(zone, {.obeyLayers = false})) {
        if (piece.kind != Primitive::Kind::Pattern) continue;
        std::vector<AcGePoint3d> pairs;
        ASSERT_TRUE(PatternSegments(piece, pairs));
        // The points come as a flat list of starts and ends, hence the step of two.
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2, ++strokes)
            for (int k = 1; k < 100; ++k) {
                // Takes 99 points along each stroke and leaves out its two ends, which may lie on
                // a border. The margins of 10 below serve the same purpose for strokes that stop
                // at an edge.
                const AcGePoint3d p = pairs[i] + (pairs[i + 1] - pairs[i]) * (k / 100.0);
                const bool inHole = p.x > 6010 && p.x < 7990 && p.y > 2010 && p.y < 3990;
                if (inHole || p.Distance2d({3000, 3000}) < 990) ++inside;
            }
    }
    // Without any strokes the count inside would be 0 too and the test would prove nothing.
    EXPECT_GT(strokes, 0);
    EXPECT_EQ(inside, 0);
}
