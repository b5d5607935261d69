// Doors, windows and holes in real walls.
#include "host/base/home.h"
#include "host/base/settings.h"
#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "package/entities/columns/column.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/equipment_box.h"
#include "package/entities/openings/placement.h"
#include "package/entities/openings/style_block.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "package/topology/command_reactor.h"
#include "support/editor_fixture.h"
#include "support/places.h"

using testing::ElementsAre;
using testing::Optional;

namespace {

constexpr double kTolerance = 1e-6;

// Compares x and y and leaves z out; a test that cares for the height reads z itself.
MATCHER_P2(At, x, y, "") {
    *result_listener << "at " << arg.x << ", " << arg.y;
    return arg.IsEqual2d(AcGePoint3d(x, y));
}

// Looks at x alone and minds the direction, so it suits walls along the x axis.
MATCHER_P2(FromTo, from, to, "") {
    *result_listener << "from " << arg.StartPoint().x << " to " << arg.EndPoint().x;
    return std::abs(arg.StartPoint().x - from) < kTolerance && std::abs(arg.EndPoint().x - to) < kTolerance;
}

MATCHER_P4(Box, left, bottom, right, top, "") {
    *result_listener << arg.minPoint().x << ", " << arg.minPoint().y << " to " << arg.maxPoint().x << ", "
                     << arg.maxPoint().y;
    return arg.minPoint().IsEqual2d(AcGePoint3d(left, bottom)) && arg.maxPoint().IsEqual2d(AcGePoint3d(right, top));
}

class Openings : public Editor {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetHomeDir(CString::FromUtf8(home.Path())));
        InitLayers();
        OrmakCmdReactor::Install();
        Editor::SetUp();
    }
    // Label rules are settings that would outlast their test, so default ones are written back.
    // The flush comes while the home folder still exists.
    void TearDown() override {
        TOpeningLabelData().Write({});
        FlushSettings();
        Editor::TearDown();
    }

    // 240 thick and 3000 high.
    static TDbWall& Wall(const AcGePoint3d& start, const AcGePoint3d& end, double bulge = 0) {
        // The pointer object is gone when the function returns. The reference stays usable because
        // the drawing took over the wall and keeps it alive.
        return *TAcDbObjectPtr<TDbWall>(AddToMSpace(std::make_unique<TDbWall>(TGGeCurveSegment(start, end, bulge))));
    }

    static std::unique_ptr<TDbOpening> Make(OpeningKind kind, const AcGePoint3d& at, double width, double height) {
        auto opening = std::make_unique<TDbOpening>();
        opening->SetKind(kind);
        opening->position = at;
        opening->SetWidth(width);
        opening->SetHeight(height);
        return opening;
    }

    static TDbOpening& Put(const TDbWall& wall, std::unique_ptr<TDbOpening> opening) {
        return *TAcDbObjectPtr<TDbOpening>(AddOpeningToWall(wall.objectId(), std::move(opening)));
    }

    // For windows across several walls. Update needs the wall ids and points set beforehand, and
    // the walls are told last, because the window's id exists only once it is in model space.
    template <class T>
    static T& PutAcross(std::unique_ptr<T> window) {
        EXPECT_TRUE(window->Update());
        window->InitHardPointerId();
        const TAcDbObjectPtr<T> added(AddToMSpace(std::move(window)));
        for (const AcDbObjectId wall : added->HostWalls())
            TAcDbObjectPtr<TDbWall>(wall, AcDb::kForWrite)->AddOpeningId(added->objectId());
        return *added;
    }

    static AcDbExtents BodyOf(const AcDbEntity& entity) {
        AcDbExtents box;
        for (const Primitive& primitive : RecordPrimitives(entity, {.view = ViewKind::Model3D}))
            box.addExt(primitive.extents());
        return box;
    }

    // Whether the plan of the drawing's walls has a line through the point.
    static bool WallLineAt(const AcGePoint3d& point) {
        for (const TDbWall* wall : EntitiesOf<TDbWall>(acdbCurDwg()->entities()))
            for (const Primitive& primitive : RecordPrimitives(*wall))
                if (ToPoly2D(primitive.path, primitive.closed).HitTestOnCurve(point)) return true;
        return false;
    }

    TempDir home;
};

// The door is 900 wide round x 3000, so its jambs are at 2550 and 3450 and the open leaf reaches
// 900 from the base line. The label keeps to the side away from the swing.
TEST_F(Openings, DoorSwingsFromEachOfItsFourHinges) {
    TDbOpening& door = Put(Wall({0, 0}, {6000, 0}), Make(OpeningKind::Door, {3000, 0}, 900, 2100));
    // Counts on the leaf being recorded last, with its path ending at the tip.
    const auto tipOfLeaf = [&door] { return RecordPrimitives(door).back().path.back().point; };
    EXPECT_THAT(tipOfLeaf(), At(2550, 900));
    EXPECT_LT(door.GetLabelPos().y, -120);
    door.Flip(FlipDirection::LeftRight);
    EXPECT_THAT(tipOfLeaf(), At(3450, 900));
    door.Flip(FlipDirection::InsideOutside);
    EXPECT_THAT(tipOfLeaf(), At(3450, -900));
    EXPECT_GT(door.GetLabelPos().y, 120);
    EXPECT_TRUE(door.IsOnReferenceSide(door.getGripPoints()[3]));
    door.Flip(FlipDirection::LeftRight);
    EXPECT_THAT(tipOfLeaf(), At(2550, -900));
}

// The door spans 1550 to 2450. A grip drag shows a copy of the wall, which refuses as the wall itself does.
TEST_F(Openings, AWallEndStopsShortOfItsDoorAlsoInTheDraggedCopy) {
    const TDbWall& wall = Wall({0, 0}, {6000, 0});
    Put(wall, Make(OpeningKind::Door, {2000, 0}, 900, 2100));
    // The clone is outside the drawing but must still know the door: 2000 falls within its span
    // and is refused, 1500 is 50 short of it and is taken.
    const std::unique_ptr<TDbWall> dragged = wall.clone();
    EXPECT_FALSE(dragged->moveGripPointsAt({kWallStart}, {2000, 0, 0}));
    EXPECT_TRUE(dragged->moveGripPointsAt({kWallStart}, {1500, 0, 0}));
    EXPECT_THAT(dragged->GetBaseCurve(), FromTo(1500, 6000));
}

TEST_F(Openings, StylesAreStretchedFromUnitSize) {
    EntityList unit;
    // A diagonal through the unit cube shows the scale on each axis: the width gives x 2250 to
    // 3750, the wall's thickness y -120 to 120, and the height over the sill z 900 to 2100.
    unit.push_back(std::make_unique<AcDbLine>(AcGePoint3d(-0.5, -0.5, 0), AcGePoint3d(0.5, 0.5, 1)));
    const AcDbObjectId style = acdbCurDwg()->addBlock(L"$WinLib2D$00000007", std::move(unit));
    TDbOpening& opening = Put(Wall({0, 0}, {6000, 0}), Make(OpeningKind::Window, {3000, 0, 900}, 1500, 1200));
    opening.style2d = opening.style3d = style;

    EXPECT_EQ(opening.GetStyle2dName(), L"WinLib2D(00000007)");
    EXPECT_THAT(opening.geomExtents(), Box(2250, -120, 3750, 120));
    EXPECT_NEAR(BodyOf(opening).minPoint().z, 900, kTolerance);
    EXPECT_NEAR(BodyOf(opening).maxPoint().z, 2100, kTolerance);
    // A door's plan symbol is scaled by its width on both axes, so the wall's thickness no longer
    // matters.
    opening.SetKind(OpeningKind::Door);
    EXPECT_THAT(opening.geomExtents(), Box(2250, -750, 3750, 750));
}

TEST_F(Openings, EveryBayShapeReachesItsProjection) {
    TDbOpening& bay = Put(Wall({0, 0}, {6000, 0}), Make(OpeningKind::BayWindow, {3000, 0, 600}, 2400, 1500));
    for (const BayShape shape : {BayShape::Trapezoid, BayShape::Triangle, BayShape::Arc, BayShape::Rectangle}) {
        // Just the shape is given, and the other bay values keep their defaults. The outermost
        // point is the face at 120 plus a projection of 600.
        bay.bay = XBayWindow{.style = shape};
        EXPECT_NEAR(bay.geomExtents().maxPoint().y, 120 + 600, 2) << static_cast<int>(shape);
        EXPECT_NEAR(bay.geomExtents().minPoint().y, -120, kTolerance);
    }
}

TEST_F(Openings, OnlyWhatThePlanCutsBreaksTheWall) {
    const TDbWall& wall = Wall({0, 0}, {9000, 0});
    Put(wall, Make(OpeningKind::Door, {1000, 0}, 900, 2100));
    auto high = Make(OpeningKind::Window, {3000, 0, 2000}, 900, 600);
    high->SetHigh(true);
    Put(wall, std::move(high));
    // A blind hole is a niche in one face. The wall runs towards greater x, so its right face is
    // at y -120 and that line alone is broken.
    auto niche = Make(OpeningKind::Hole, {5000, 0, 900}, 900, 600);
    niche->Set(OpeningFlag::Blind);
    niche->side = OpeningSide::RightAhead;
    Put(wall, std::move(niche));

    EXPECT_FALSE(WallLineAt({1000, 120}));
    EXPECT_TRUE(WallLineAt({3000, 120}));
    EXPECT_TRUE(WallLineAt({5000, 120}));
    EXPECT_FALSE(WallLineAt({5000, -120}));
}

TEST_F(Openings, RoundHoleCutsItsOutline) {
    const TDbWall& wall = Wall({0, 0}, {0, 6000});
    auto hole = Make(OpeningKind::Hole, {0, 2000, 900}, 600, 600);
    hole->style3d = MakeOutlineBlock(*acdbCurDwg(), TGGeCircle({50, 70}, 300).AsPoly2D());
    const TGGePoly2D outline = Put(wall, std::move(hole)).CutIn(wall)->elevationOutline;
    EXPECT_NEAR(outline.Area(), kPi * 300 * 300, 1000);
    // Elevation is measured along the wall and upwards, so x is 1700 to 2300 although the wall
    // runs along y.
    EXPECT_THAT(outline.GetExtend(), Box(1700, 900, 2300, 1500));
}

TEST_F(Openings, WallRefusesOverrunsAndOverlaps) {
    const TDbWall& wall = Wall({0, 0}, {6000, 0});
    const TDbOpening& door = Put(wall, Make(OpeningKind::Door, {3000, 0}, 1000, 2100));
    // The door is in the wall already and is not counted as its own obstacle.
    EXPECT_TRUE(CanInsertOpening(wall, door));
    // The window is 1000 by 900 in a wall 6000 long and 3000 high, and touching is allowed. A
    // centre at 500 starts it at 0, and a sill at 2100 tops out at 3000. The door takes 2500 to
    // 3500, so a centre at 4000 just clears it and 3999 does not.
    const struct {
        double x, z;
        bool fits;
    } cases[] = {{500, 0, true},    {499, 0, false},    {5501, 0, false},   {500, 2101, false}, {500, -1, false},
                 {4000, 900, true}, {3999, 900, false}, {3000, 2100, true}, {3000, 2099, false}};
    for (const auto& [x, z, fits] : cases)
        EXPECT_EQ(CanInsertOpening(wall, *Make(OpeningKind::Window, {x, 0, z}, 1000, 900)), fits) << x << " " << z;
}

// The places are bounded by the side wall's face at 120, the door from 2500 to 3500, the column
// from 6800 and axes at 0, 1000 and, inside a block, 6000.
TEST_F(Openings, PlacesAreMeasuredFromJointsColumnsOpeningsAndAxes) {
    const TDbWall& wall = Wall({0, 0}, {9000, 0});
    Wall({0, 0}, {0, 3000});
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGeRectAngle({7000, 0}, 400, 400).AsPoly2D());
    AddToMSpace(std::move(column));
    const TDbOpening& door = Put(wall, Make(OpeningKind::Door, {3000, 0}, 1000, 2100));
    InitLayer(LAY_AXIS);
    Line(1000, -500, 1000, 500, LAY_AXIS);
    const AcDbObjectId axis = Line(0, -500, 0, 500, LAY_AXIS);
    EntityList grid;
    grid.push_back(TAcDbObjectPtr<AcDbLine>(axis)->clone());
    AddToMSpace(
        std::make_unique<AcDbBlockReference>(AcGePoint3d(6000, 0), acdbCurDwg()->addBlock(L"G", std::move(grid))));

    // A pick too near the corner is moved until the door clears the face: 120 + 450 is 570. At the
    // column it is 6800 - 450.
    EXPECT_THAT(GetOpeningLocation(wall, {0, 50}, OpeningKind::Door, 900), Optional(At(570, 0)));
    EXPECT_THAT(GetOpeningLocation(wall, {6900, 0}, OpeningKind::Door, 900), Optional(At(6350, 0)));
    EXPECT_EQ(GetOpeningLocation(wall, {5000, 0, 700}, OpeningKind::Door, 900)->z, 700);
    EXPECT_FALSE(GetOpeningLocation(wall, {}, OpeningKind::Door, 9001));
    EXPECT_FALSE(GetOpeningLocation(wall, {}, OpeningKind::ArcWindow, 900));

    EXPECT_THAT(GetSubSegmentByPierAt(wall, {1000, 0}), Optional(FromTo(120, 2500)));
    EXPECT_THAT(GetSubSegmentByPierAt(wall, {4000, 0}), Optional(FromTo(3500, 6800)));
    EXPECT_FALSE(GetSubSegmentByPierAt(wall, {3000, 0}));
    // Along one face the door does not count, and the right face starts at the outer corner, at
    // -120.
    EXPECT_THAT(GetSubSegmentOnSideAt(wall, {3000, -100}), Optional(FromTo(-120, 6800)));
    EXPECT_THAT(GetKey3Seg(wall, {1000, 0}, 900),
                Optional(ElementsAre(FromTo(120, 550), FromTo(550, 1450), FromTo(1450, 2500))));
    EXPECT_THAT(door.GetNeighbourPoint(false), Optional(At(6800, 0)));

    TGGeCurveSegment between;
    int divisions = 1;
    double length = 0;
    // Answers the prompt for the number of divisions, so it is queued before the call. The axes
    // round the pick are 5000 apart, and half of that is 2500.
    Type(L"2");
    EXPECT_EQ(GetIsoParameters(wall, 1500, {4000, 0}, between, divisions, length), RTNORM);
    EXPECT_THAT(between, FromTo(1000, 6000));
    EXPECT_NEAR(length, 2500, kTolerance);
}

TEST_F(Openings, DoorFollowsItsWall) {
    const TDbWall& wall = Wall({0, 0}, {6000, 0});
    const TDbOpening& door = Put(wall, Make(OpeningKind::Door, {1000, 0}, 900, 2100));
    // The write pointer ends with its statement, so the wall is closed before ResetAll brings the
    // door after it.
    const auto change = [&wall](auto edit) {
        edit(*TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite));
        OrmakCmdReactor::ResetAll();
    };
    OrmakCmdReactor::ResetAll();
    // Mirrored in the y axis, the door goes to -1000 and its hinge jamb from 550 to -550. Turning
    // the base curve afterwards must not change the swing.
    change([](TDbWall& w) { w.transformBy(AcGeMatrix3d::mirroring({0, 0}, {0, 1})); });
    EXPECT_THAT(RecordPrimitives(door).back().path.back().point, At(-550, 900));
    change([](TDbWall& w) { w.SetBaseCurve(w.GetBaseCurve().Reversed()); });
    EXPECT_THAT(RecordPrimitives(door).back().path.back().point, At(-550, 900));
    // The wall now runs towards greater x, so its left face is the upper one and moves to 320.
    change([](TDbWall& w) { w.SetWidth(kLeftSide, 320); });
    EXPECT_THAT(door.GetOutlinePoly().GetExtend(), Box(-1450, -120, -550, 320));
}

TEST_F(Openings, ADoorCopiedWithItsWallOntoTheSamePlaceCutsTheCopy) {
    const TDbWall& wall = Wall({0, 0}, {6000, 0});
    const TDbOpening& door = Put(wall, Make(OpeningKind::Door, {1000, 0}, 900, 2100));
    OrmakCmdReactor::ResetAll();
    // Run as a command so that the installed reactor sees it. Copy and original coincide, so place
    // alone can't tell which door belongs to which wall.
    ASSERT_TRUE(RunAsCommand(L"COPY", [&] {
        DeepCopy({wall.objectId(), door.objectId()}, acdbCurDwg()->modelSpaceId());
    }));
    for (const TDbWall* each : EntitiesOf<TDbWall>(acdbCurDwg()->entities()))
        EXPECT_THAT(each->GetOpeningIdList(), testing::SizeIs(1));
    // Both walls have a face here, so one uncut wall would already give a line.
    EXPECT_FALSE(WallLineAt({1000, 120}));
}

TEST_F(Openings, LabelsFollowTheRules) {
    // Sizes are written in hundreds: 1500 by 2100 gives 1521. A width of 950 is cut to 09 or
    // rounded to 10; six digits keep the tens, 095 and 210. Labels by sequence stop before the
    // number.
    const struct {
        bool bySequence, hyphen, rounding, sixDigits;
        const wchar_t* subKind;
        double width;
        const wchar_t* label;
    } cases[] = {{false, false, false, false, L"普通门", 1500, L"M1521"},
                 {false, false, false, false, L"乙级防火门", 950, L"FM乙0921"},
                 {false, true, true, false, L"别的门", 950, L"M-1021"},
                 {false, false, false, true, L"普通门", 950, L"M095210"},
                 {true, true, false, false, L"普通门", 900, L"M-"},
                 {true, false, false, false, L"电梯门", 900, L""}};
    for (const auto& c : cases) {
        TLabelSetDataTable rules;
        rules.bySequence = c.bySequence;
        rules.hyphen = c.hyphen;
        rules.rounding = c.rounding;
        rules.sixDigits = c.sixDigits;
        TOpeningLabelData().Write(rules);
        const auto door = Make(OpeningKind::Door, {}, c.width, 2100);
        door->SetSubKind(c.subKind);
        EXPECT_EQ(door->GetAutoLabel().text.Utf8(), CString(c.label).Utf8());
    }

    TLabelSetDataTable rules;
    rules.bySequence = true;
    rules.CoverLabelData(L"Window", {{L"天窗", L"TC"}});
    TOpeningLabelData().Write(rules);
    const auto window = Make(OpeningKind::Window, {}, 900, 900);
    window->label = L"TC12";
    EXPECT_TRUE(window->IsAutoLabelRule());
    window->label = L"TC12a";
    EXPECT_FALSE(window->IsAutoLabelRule());
}

TEST_F(Openings, UnfoldedFrameMapsBack) {
    TDbOpening& window = Put(Wall({0, 0}, {6000, 0}), Make(OpeningKind::Window, {3000, 0, 900}, 2400, 1800));
    const std::size_t faces = RecordPrimitives(window, {.view = ViewKind::Model3D}).size();
    const std::optional<UnfoldedFrame> frame = window.ExpandFrame();
    ASSERT_TRUE(frame);
    EXPECT_THAT(frame->outline.at(0)->geomExtents(), Box(0, 0, 2400, 1800));
    FrameCurves bars;
    for (const auto& bar : frame->bars)
        bars.push_back(bar->segments().at(0));
    // Handing back the same bars must rebuild the same body; with one bar left there are fewer
    // primitives.
    window.SetFrameCurves(bars);
    EXPECT_EQ(RecordPrimitives(window, {.view = ViewKind::Model3D}).size(), faces);
    window.SetFrameCurves({bars.at(0)});
    EXPECT_LT(RecordPrimitives(window, {.view = ViewKind::Model3D}).size(), faces);
    EXPECT_FALSE(Make(OpeningKind::Door, {}, 900, 2100)->ExpandFrame());
}

TEST_F(Openings, CornerWindowTakesTheCornerAway) {
    auto made = std::make_unique<TDbCornerWin>();
    made->wallIds = {Wall({0, 0}, {6000, 0}).objectId(), Wall({0, 4000}, {0, 0}).objectId()};
    made->SetCornerLength(0, 1200);
    made->SetCornerLength(1, 900);
    made->SetSillHeight(900);
    TDbCornerWin& window = PutAcross(std::move(made));

    // The lengths are counted from the inner faces at 120: 1200 gives 1320 and 900 gives 1020. The
    // outer faces at -120 close the box.
    EXPECT_THAT(window.GetOutlinePoly().GetExtend(), Box(-120, -120, 1320, 1020));
    EXPECT_FALSE(WallLineAt({-100, -120}));
    EXPECT_FALSE(WallLineAt({-120, 1000}));
    EXPECT_TRUE(WallLineAt({1400, -120}));

    // SetHeight renews a label that is still the automatic one, so it is set first. The lengths
    // 1200 + 900 give 21, the height 18.
    window.label = window.GetAutoLabel().text;
    window.SetHeight(1800);
    EXPECT_EQ(window.label, L"ZJC2118");
    TLabelSetDataTable rules;
    rules.widthRule = WidthRule::OuterFace;
    TOpeningLabelData().Write(rules);
    // Along the outer faces each leg gains the wall's 240: 1440 + 1140.
    EXPECT_NEAR(window.GetMeasuredWidth(), 2580, kTolerance);

    // Without a label text the box is the window's own. As a bay it projects 600 beyond the outer
    // faces and 100 past each end.
    window.label.Empty();
    window.isBay = true;
    EXPECT_THAT(window.geomExtents(), Box(-720, -720, 1420, 1120));
}

TEST_F(Openings, BandWindowFindsItsWayThroughWallsOfAnyDirection) {
    auto made = std::make_unique<TDbBandWin>();
    // The two walls are parallel and do not meet, so Update fails until the wall between them is
    // named.
    made->wallIds = {Wall({3000, 0}, {0, 0}).objectId(), Wall({3000, 2000}, {0, 2000}).objectId()};
    made->startPoint = {1000, 100};
    made->endPoint = {2500, 2000};
    EXPECT_FALSE(made->Update());
    // The last argument is a swept angle: -pi makes a half circle of radius 1000 that bulges
    // towards greater x.
    made->SetMidWallIds({Wall({3000, 2000}, {3000, 0}, -kPi).objectId()});
    const TDbBandWin& window = PutAcross(std::move(made));

    // From x 1000 to 3000, round the half circle, and back from 3000 to 2500.
    EXPECT_NEAR(window.GetGeomCenterWidth(), 2000 + 1000 * kPi + 500, kTolerance);
    EXPECT_FALSE(WallLineAt({4120, 1000}));
    EXPECT_TRUE(WallLineAt({2400, 2120}));
}

TEST_F(Openings, EquipmentBoxIsLetIntoOneFace) {
    TDbWall& wall = Wall({0, 0}, {6000, 0});
    auto box = std::make_unique<TDbEquipmentBox>();
    box->wallId = wall.objectId();
    box->SetBreakWall(true);
    box->PlaceAtWall(wall, {2000, 0}, kRightSide, 150);
    // The right face is at -120. Let in by 150, the box reaches 30, and the other 50 of its depth
    // stand out to -170.
    EXPECT_THAT(box->geomExtents(), Box(1650, -170, 2350, 30));
    EXPECT_NEAR(box->GetEmbedDepth(wall), 150, kTolerance);
    TAcDbObjectPtr<TDbWall>(wall.objectId(), AcDb::kForWrite)->AddOpeningId(AddToMSpace(std::move(box)));
    EXPECT_FALSE(WallLineAt({2000, -120}));
    EXPECT_TRUE(WallLineAt({2000, 120}));
}

TEST_F(Openings, ComeBackFromAFileAsTheirOwnClasses) {
    const TDbWall& wall = Wall({0, 0}, {9000, 0});
    auto group = std::make_unique<TDbGroupOpening>();
    group->AddMember(*Make(OpeningKind::Door, {}, 900, 2400), 0, 0);
    // The window starts at 900, where the door ends, so the two do not overlap and their areas add
    // up.
    group->AddMember(*Make(OpeningKind::Window, {}, 1500, 1500), 900, 900);
    group->position = {2000, 0};
    EXPECT_NEAR(Put(wall, std::move(group)).CutIn(wall)->elevationOutline.Area(), 900 * 2400 + 1500 * 1500, 1);
    auto bay = Make(OpeningKind::BayWindow, {5000, 0, 600}, 1800, 1500);
    bay->bay = XBayWindow{.style = BayShape::Arc};
    bay->label = L"TC1";
    bay->labelPos = AcGePoint3d(5000, 2000);
    bay->SetFrameCurves({TGGeCircle({500, 500}, 200)});
    Put(wall, std::move(bay));
    auto band = std::make_unique<TDbBandWin>();
    band->wallIds = {wall.objectId(), Wall({9000, 0}, {9000, 3000}).objectId()};
    band->startPoint = {8000, 0};
    band->endPoint = {9000, 1000};
    PutAcross(std::move(band));

    AcDbDatabase reopened;
    ASSERT_FALSE(ReadDxf(reopened, WriteDxf(*acdbCurDwg())));
    EXPECT_EQ(ModelSpaceToJson(reopened), ModelSpaceToJson(*acdbCurDwg()));
    // Asks for the entities by class; at(0) fails if none came back as that class.
    EXPECT_EQ(EntitiesOf<TDbGroupOpening>(reopened.entities()).at(0)->dxfName(), L"KYV_OPENING");
    EXPECT_EQ(EntitiesOf<TDbBandWin>(reopened.entities()).at(0)->dxfName(), L"KYV_CORNER_WINDOW");
}

}  // namespace
