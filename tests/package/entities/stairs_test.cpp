#include "host/db/block_reference.h"
#include "host/db/face_model.h"
#include "host/dxf/dxf_file.h"
#include "package/entities/stairs/corner_stairs.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/entities/stairs/escalator.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/multi_stair.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/entities/stairs/split_stairs.h"
#include "package/entities/stairs/stair_parts.h"
#include "package/services/config.h"
#include "package/services/text_styles.h"
#include "support/editor_fixture.h"
#include "support/play_in.h"

namespace {

using Stairs = Editor;

// Extents of what a stair draws in plan or in 3D.
AcDbExtents Extents(const AcDbEntity& stair, ViewKind view) {
    AcDbExtents box;
    for (const Primitive& piece : RecordPrimitives(stair, {.view = view, .obeyLayers = false}))
        if (piece.kind != Primitive::Kind::Text) box.addExt(piece.extents());
    return box;
}

int CountOf(const AcDbEntity& stair, Primitive::Kind kind, const char* text = nullptr) {
    int count = 0;
    for (const Primitive& piece : RecordPrimitives(stair, {.obeyLayers = false}))
        if (piece.kind == kind && (!text || piece.text.text.Utf8() == text)) ++count;
    return count;
}

// Every body closed, and the volume of them all.
template <class Stair>
double ClosedVolume(const Stair& stair) {
    double volume = 0;
    const std::vector<Mesh3d> bodies = stair.Bodies();
    EXPECT_FALSE(bodies.empty());
    for (const Mesh3d& body : bodies) {
        WeldedMesh welded = body.Weld();
        EXPECT_TRUE(welded.IsClosed());
        EXPECT_TRUE(welded.OrientOutward());
        volume += welded.Volume();
    }
    return volume;
}

// A straight flight of `treads` treads on a waist 100 thick under the inner corners, never below its floor: at each
// riser k the underside is max(0, k × h − d), d = 100 × √(1 + (h / s)²), and straight between them.
double WaistFlightVolume(double width, double s, double h, int treads) {
    const double d = 100 * std::sqrt(1 + (h / s) * (h / s));
    double area = 0;
    for (int k = 0; k < treads; ++k)
        area += s * (k + 1) * h - s / 2 * (std::max(0.0, k * h - d) + std::max(0.0, (k + 1) * h - d));
    return area * width;
}

std::vector<std::string> Words(const AcDbEntity& stair) {
    std::vector<std::string> words;
    for (const Primitive& piece : RecordPrimitives(stair, {.obeyLayers = false}))
        if (piece.kind == Primitive::Kind::Text) words.push_back(piece.text.text.Utf8());
    return words;
}

}  // namespace

TEST_F(Stairs, StraightFlightCountsItsTreadsAndStandsAtTheStepHeight) {
    TDbLineStair flight;  // 20 risers of 150, treads of 270, 1200 wide
    flight.Set2DFlag(kStairNoCut);
    EXPECT_EQ(flight.GetStairHeight(), 3000);
    const AcDbExtents body = Extents(flight, ViewKind::Model3D);
    EXPECT_EQ(body.minPoint(), AcGePoint3d(0, -600, 0));
    // 19 treads; the last riser climbs to the floor above, so the top tread is one riser lower.
    EXPECT_EQ(body.maxPoint(), AcGePoint3d(19 * 270, 600, 19 * 150));
    EXPECT_NEAR(Extents(flight, ViewKind::Plan).maxPoint().x, 19 * 270, 1e-9);
    // 20 riser lines and 2 sides, the arrow with its word at the tail.
    EXPECT_EQ(CountOf(flight, Primitive::Kind::Path), 22 + 2);
    EXPECT_EQ(CountOf(flight, Primitive::Kind::Text, "上"), 1);

    // Standing on the ground, each tread is a column of its own height.
    EXPECT_NEAR(ClosedVolume(flight), 1200.0 * 270 * 150 * (19 * 20 / 2), 1);

    flight.SetStepNum(4);
    flight.SetStepWidth(300);
    flight.SetStairWidth(1000);
    flight.SetOnGround(0);
    flight.SetSideBeam(0, 1);
    // On a waist 100 thick under the inner corners, which never dips below the floor: at the four risers the
    // underside is 0, 150 - d, 300 - d and 450 - d, d = 100 × √(1 + 0.5²), straight between them. The side beam is
    // a body of its own.
    const double d = 100 * std::sqrt(1.25);
    const double profile = 300.0 * (150 + 300 + 450) - 300.0 / 2 * (2 * (150 - d) + 2 * (300 - d) + (450 - d));
    const std::vector<Mesh3d> bodies = flight.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // In plan the beam shows as a line 100 beyond the left side.
    EXPECT_NEAR(Extents(flight, ViewKind::Plan).maxPoint().y, 500 + 100, 1e-9);
    WeldedMesh steps = bodies[0].Weld();
    EXPECT_TRUE(steps.OrientOutward());
    EXPECT_NEAR(steps.Volume(), 1000 * profile, 1);
    EXPECT_NEAR(steps.Volume(), WaistFlightVolume(1000, 300, 150, 3), 1);
    EXPECT_TRUE(bodies[1].Weld().IsClosed());
}

TEST_F(Stairs, CutsShowThePartsOfTheFlightBelowAndAboveThem) {
    // The break line leans across the flight by half its width and reaches 6% of the width beyond each side, so it
    // ends 0.56 × 600 from its place; the second line of a double break lies 2.5 zigzags (12% of the width) beyond,
    // on the side that is not drawn.
    const double length = 19 * 270, reach = 0.56 * 600, second = 2.5 * 0.12 * 1200;
    struct Case {
        int flag;
        double lowest, highest;
        const char* word;
    };
    for (const Case& c :
         {Case{kStairLowerCut, 0, 0.4 * length + reach + second, "上"},
          Case{kStairUpperCut, 0.6 * length - reach - second, length, "下"}, Case{kStairDoubleCut, 0, length, "上"}}) {
        TDbLineStair flight;
        flight.Set2DFlag(c.flag);
        const AcDbExtents plan = Extents(flight, ViewKind::Plan);
        EXPECT_NEAR(plan.minPoint().x, c.lowest, 1) << c.flag;
        EXPECT_NEAR(plan.maxPoint().x, c.highest, 1) << c.flag;
        EXPECT_EQ(CountOf(flight, Primitive::Kind::Text, c.word), 1) << c.flag;
    }
    TDbLineStair flight;
    flight.Set2DFlag(kStairLowerCut);
    const int doubleBreak = CountOf(flight, Primitive::Kind::Path);
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) config->Set(kConfigStairSingleBreak, true);
    const TAcDbObjectPtr<TDbLineStair> inDrawing(acdbCurDwg()->append(flight.clone()));
    EXPECT_EQ(CountOf(*inDrawing, Primitive::Kind::Path), doubleBreak - 1);

    flight.Set2DFlag(kStairNo2D);
    EXPECT_TRUE(Extents(flight, ViewKind::Plan).IsEmpty());
    flight.Set3DFlag(0);
    EXPECT_TRUE(Extents(flight, ViewKind::Model3D).IsEmpty());
}

TEST_F(Stairs, DrawingLaysTheStairOutOnce) {
    struct Counted : TDbRectStair {
        mutable int layouts = 0;
        StairLayout Layout() const override {
            ++layouts;
            return TDbRectStair::Layout();
        }
    };
    for (const ViewKind view : {ViewKind::Plan, ViewKind::Model3D}) {
        Counted stair;
        EXPECT_FALSE(RecordPrimitives(stair, {.view = view, .obeyLayers = false}).empty());
        EXPECT_EQ(stair.layouts, 1);
        // Asked on its own, validity still lays it out.
        EXPECT_TRUE(stair.IsValid());
        EXPECT_EQ(stair.layouts, 2);
    }
}

TEST_F(Stairs, AnArcFlightIsCutByAStraightBreakLineThatItsTreadsStopAt) {
    // Both ways round and each cut: the break line, the first polyline drawn, runs straight but for the two points of
    // its zigzag, and every tread keeps to the side of it that is drawn.
    for (const double sweep : {kPi, -2.0})
        for (const int flag : {kStairLowerCut, kStairUpperCut}) {
            TDbArcStair arc;
            arc.SetSweepAngle(sweep);
            arc.Set2DFlag(flag);
            const std::vector<Primitive> plan = RecordPrimitives(arc, {.obeyLayers = false});
            std::vector<AcGePoint3d> cut;
            for (const Primitive& piece : plan)
                if (piece.kind == Primitive::Kind::Path && piece.path.size() >= 6) {
                    for (const PathVertex& vertex : piece.path)
                        cut.push_back(vertex.point);
                    break;
                }
            ASSERT_FALSE(cut.empty()) << flag;
            const AcGeVector3d along = (cut.back() - cut.front()).normal();
            const auto offLine = [&](const AcGePoint3d& point) { return along.Left().Dot2d(point - cut[0]); };
            std::vector<double> offsets;
            for (const AcGePoint3d& point : cut)
                offsets.push_back(std::abs(offLine(point)));
            std::sort(offsets.begin(), offsets.end());
            EXPECT_NEAR(offsets[offsets.size() - 3], 0, 1e-6) << flag << " " << sweep;
            // The drawn side: where the flight starts for the lower cut, where it ends for the upper one.
            const double t = flag == kStairLowerCut ? 0.0 : 1.0;
            const double drawn = offLine(arc.GetEdgeCurve(0).PointAt(t * arc.GetEdgeCurve(0).GetLength()));
            int pieces = 0;
            for (const Primitive& piece : plan) {
                if (piece.kind != Primitive::Kind::Path || piece.path.size() != 2 || piece.path[0].angle != 0) continue;
                ++pieces;
                for (const PathVertex& end : piece.path)
                    EXPECT_GE(offLine(end.point) * (drawn > 0 ? 1 : -1), -1e-6) << flag << " " << sweep;
            }
            EXPECT_GT(pieces, 5) << flag;
        }
}

TEST_F(Stairs, EdgeCurvesRunUpWithTheLeftFirst) {
    TDbLineStair flight;
    flight.SetLocation({1000, 2000});
    flight.SetRotation(kPi / 2);
    flight.SetElevation(600);
    const TGGeDirectionCurve left = flight.GetEdgeCurve(0);
    EXPECT_EQ(left.StartPoint(), AcGePoint3d(400, 2000, 600));
    EXPECT_EQ(left.EndPoint(), AcGePoint3d(400, 2000 + 5130, 600));
    EXPECT_EQ(flight.GetEdgeCurve(1).StartPoint(), AcGePoint3d(1600, 2000, 600));
    EXPECT_NEAR(flight.GetTreadLength(1), 270, 1e-9);

    // Climbing clockwise, the outer arc is on the left.
    TDbArcStair arc;
    arc.SetCenter({0, 0});
    arc.SetSweepAngle(-kPi / 2);
    EXPECT_NEAR(arc.GetEdgeCurve(0).GetRadius(), 2000, 1e-9);
    EXPECT_EQ(arc.GetEdgeCurve(0).StartPoint(), AcGePoint3d(2000, 0));
    EXPECT_EQ(arc.GetEdgeCurve(1).EndPoint(), AcGePoint3d(0, -800));
}

TEST_F(Stairs, ArcFlightIsASolidOfSectorsAndCurveFlightFollowsItsSides) {
    TDbArcStair arc;  // 800 to 2000 round half a turn, 20 risers of 150
    arc.SetCenter({5000, 0});
    const double sector = kPi / 19 / 2 * (2000.0 * 2000 - 800 * 800);
    EXPECT_NEAR(ClosedVolume(arc), sector * 150 * (19 * 20 / 2), 1e-3 * sector * 150 * 190);
    EXPECT_NEAR(Extents(arc, ViewKind::Model3D).maxPoint().z, 2850, 1e-9);

    TDbCurveStair curve;
    curve.SetSideCurve2d(TGGeLine({0, 1000}, {4000, 1000}), TGGeArc({0, 0}, {2000, -300}, {4000, 0}));
    curve.SetStepNum(11);
    EXPECT_TRUE(curve.IsValid());
    EXPECT_NEAR(curve.GetTreadLength(0), 400, 1e-9);
    ClosedVolume(curve);
    // Sides that cross lay no flight.
    curve.SetSideCurve2d(TGGeLine({0, 1000}, {4000, -1000}), TGGeLine({0, -1000}, {4000, 1000}));
    EXPECT_FALSE(curve.IsValid());
    EXPECT_TRUE(Extents(curve, ViewKind::Plan).IsEmpty());
}

TEST_F(Stairs, FlightsRefuseWhatCannotBeBuilt) {
    const auto valid = [](auto change) {
        TDbLineStair flight;
        change(flight);
        return flight.IsValid();
    };
    EXPECT_TRUE(valid([](TDbLineStair&) {}));
    EXPECT_FALSE(valid([](TDbLineStair& f) { f.SetStepNum(1); }));
    EXPECT_FALSE(valid([](TDbLineStair& f) { f.SetStairWidth(0); }));
    EXPECT_FALSE(valid([](TDbLineStair& f) { f.SetStepWidth(-270); }));
    EXPECT_FALSE(valid([](TDbLineStair& f) { f.SetStepHeight(0); }));
    TDbArcStair arc;
    arc.SetRadiusIn(2500);
    EXPECT_FALSE(arc.IsValid());
}

TEST_F(Stairs, ThreeHundredStepsAndAMetreDrawing) {
    TDbLineStair tall;
    tall.SetStepNum(300);
    tall.Set2DFlag(kStairNoCut);
    EXPECT_EQ(tall.GetStairHeight(), 45000);
    EXPECT_EQ(CountOf(tall, Primitive::Kind::Path), 302 + 2);
    EXPECT_NEAR(ClosedVolume(tall), 1200.0 * 270 * 150 * (299 * 300 / 2), 1e3);

    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    EXPECT_NEAR(GetTextHeightByTs(kTextStyleStair), 0.35, 1e-12);
    TDbLineStair metres;
    metres.SetStairWidth(0.9);
    metres.SetStepWidth(0.27);
    metres.SetStepHeight(0.15);
    metres.SetOnGround(0);
    const TAcDbObjectPtr<TDbLineStair> placed(acdbCurDwg()->append(metres.clone()));
    const TDbLineStair& inDrawing = *placed;
    EXPECT_TRUE(inDrawing.IsValid());
    // The waist is 100 mm, 0.1 of a metre, under the inner corners.
    EXPECT_NEAR(Extents(inDrawing, ViewKind::Model3D).minPoint().z, 0, 1e-12);
    ClosedVolume(inDrawing);
    DocSetCurMeterUnitDraw(false);
    DocSetPScale(DocGetPScale() * 1000);
}

TEST_F(Stairs, TheArrowAndItsWordFollowTheDrawingsUnit) {
    // 3.5 mm on paper at 1:100: 350 in a millimetre drawing, 0.35 in a metre one; the head is 1.2 by 0.8 of it.
    for (const double unit : {1.0, 0.001}) {
        const bool metres = unit < 1;
        DocSetCurMeterUnitDraw(metres);
        if (metres) DocSetPScale(DocGetPScale() / 1000);
        TDbLineStair flight;
        flight.transformBy(AcGeMatrix3d::scaling(unit));
        flight.Set2DFlag(kStairNoCut);
        AcDbExtents head;
        double word = 0;
        for (const Primitive& piece : RecordPrimitives(flight, {.obeyLayers = false})) {
            if (piece.kind == Primitive::Kind::Fill) head.addExt(piece.extents());
            if (piece.kind == Primitive::Kind::Text) word = piece.text.height;
        }
        EXPECT_NEAR(word, 350 * unit, 1e-9 * unit) << unit;
        EXPECT_NEAR(head.maxPoint().x - head.minPoint().x, 420 * unit, 1e-9 * unit) << unit;
        EXPECT_NEAR(head.maxPoint().y - head.minPoint().y, 280 * unit, 1e-9 * unit) << unit;
        // Beside a flight 1200 wide, or 1.2.
        EXPECT_NEAR(flight.GetStairWidth(), 1200 * unit, 1e-9 * unit);
        if (metres) DocSetPScale(DocGetPScale() * 1000);
        DocSetCurMeterUnitDraw(false);
    }
}

TEST_F(Stairs, AnAbsurdlyLongEscalatorDrawsABoundedNumberOfStepLines) {
    // 40 km of incline and of flat steps at 400 a step: without a bound, a hundred thousand lines in each.
    TDbAutoStair escalator;
    const int usual = CountOf(escalator, Primitive::Kind::Path);
    constexpr double kLength = 4e7;
    escalator.SetFloorHeight(kLength / 2);
    escalator.SetSlopeLength(kLength);
    escalator.SetSlabSize(kLength);
    escalator.SetStepDist(kLength);
    const int lines = CountOf(escalator, Primitive::Kind::Path);
    EXPECT_GT(lines, usual);
    EXPECT_LT(lines, 4000);
}

TEST_F(Stairs, AStairInABlockIsDrawnWhereTheReferencePutsIt) {
    EntityList contents;
    contents.push_back(std::make_unique<TDbLineStair>());
    const AcDbObjectId block = acdbCurDwg()->addBlock(L"STAIR", std::move(contents));
    AcDbBlockReference reference({10000, 0}, block);
    reference.rotation = kPi / 2;
    const AcDbExtents box = Extents(reference, ViewKind::Model3D);
    EXPECT_NEAR(box.minPoint().x, 9400, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, 5130, 1e-6);
    const Mesh3d mesh = RecordMesh(reference);
    EXPECT_TRUE(mesh.Weld().IsClosed());
}

TEST_F(Stairs, DoubleFlightClimbsToTheLandingAndOnToTheFloorAbove) {
    TDbRectStair stair;  // stairwell 2560, flights 1230 of 10 and 10 risers of 150, treads 270, landing 1200
    EXPECT_EQ(stair.GetStairHeight(), 3000);
    EXPECT_NEAR(stair.GetWellWidth(), 100, 1e-9);
    const std::vector<Mesh3d> bodies = stair.Bodies();
    ASSERT_GE(bodies.size(), 4u);  // two flights, the landing and the handrail
    AcDbExtents concrete;
    double volume = 0;
    for (int i = 0; i < 3; ++i) {
        concrete.addExt(bodies[i].Extents());
        WeldedMesh welded = bodies[i].Weld();
        welded.OrientOutward();
        volume += welded.Volume();
    }
    EXPECT_EQ(concrete.minPoint(), AcGePoint3d(0, 0, 0));
    // The second flight's top tread is a riser below the floor above; the landing is 1200 deep beyond 9 treads.
    EXPECT_EQ(concrete.maxPoint(), AcGePoint3d(9 * 270 + 1200, 2560, 1500 + 9 * 150));
    const double first = 1230.0 * 270 * 150 * 45, second = WaistFlightVolume(1230, 270, 150, 9);
    EXPECT_NEAR(volume, first + second + 1200.0 * 2560 * 120, 1);
    ClosedVolume(stair);

    // Unequal flights flush with the landing: the longer one fixes where the landing starts.
    stair.SetStepNum1(12);
    stair.SetStepNum2(8);
    stair.SetAlignment(kAlignToLanding);
    const StairLayout layout = stair.Layout();
    EXPECT_NEAR(layout.flights[1].left.StartPoint().x, 11 * 270, 1e-9);
    EXPECT_NEAR(layout.flights[1].left.EndPoint().x, 4 * 270, 1e-9);
    EXPECT_NEAR(layout.landings[0].outline.GetExtend().minPoint().x, 11 * 270, 1e-9);
    EXPECT_NEAR(layout.flights[1].bottom, 12 * 150, 1e-9);
}

TEST_F(Stairs, DoubleFlightPlanFollowsTheStoreyType) {
    struct Case {
        int storey;
        std::vector<std::string> words;
    };
    const AcDbObjectId handrails = acdbCurDwg()->ensureLayer(L"扶手");
    for (const Case& c : {Case{0, {"上"}}, Case{1, {"上", "下"}}, Case{2, {"下"}}}) {
        TDbRectStair stair;
        stair.SetStairFlag(c.storey);
        stair.SetLayerHand3d(handrails);
        AcDbExtents rail;
        for (const Primitive& piece : RecordPrimitives(stair, {.obeyLayers = false}))
            if (piece.traits.layer == handrails) rail.addExt(piece.extents());
        // The handrail's walking surface, 150 above the first nosing and rising 150 a tread, meets the cut at 750
        // four ninths up the first flight; above the ground floor it runs on across the landing and back.
        EXPECT_NEAR(rail.maxPoint().x, c.storey == 0 ? 4.0 / 9 * 2430 : 2430 + 60 + 30, 1) << c.storey;
        EXPECT_EQ(Words(stair), c.words) << c.storey;
        const AcDbExtents plan = Extents(stair, ViewKind::Plan);
        // The ground floor shows the first flight only, up to the cut; the top floor a guard across the opening.
        if (c.storey == 0) {
            EXPECT_GT(plan.minPoint().y, 1230);
            EXPECT_LT(plan.maxPoint().x, 9 * 270);
        }
        if (c.storey == 2) {
            EXPECT_NEAR(plan.minPoint().x, -60, 1e-9);
        }
    }
    // The evacuation radii lie at the floor above and on the landing: none on the ground floor, where neither shows.
    for (const int storey : {0, 1}) {
        TDbRectStair stair;
        stair.SetStairFlag(storey);
        stair.SetSingleEvaRadius(1);
        stair.SetDoubleEvaRadius(1);
        int arcs = 0;
        for (const Primitive& piece : RecordPrimitives(stair, {.obeyLayers = false}))
            if (piece.kind == Primitive::Kind::Path && piece.path.size() == 2 && piece.path[0].angle != 0) ++arcs;
        EXPECT_EQ(arcs, storey == 0 ? 0 : 2) << storey;
    }
    // The first flight on the right mirrors the stair across the stairwell.
    TDbRectStair right;
    right.SetStartSide(1);
    EXPECT_NEAR(right.Layout().flights[0].right.StartPoint().y, 0, 1e-9);
    EXPECT_NEAR(right.Layout().flights[1].right.StartPoint().y, 2560, 1e-9);

    const auto valid = [](auto change) {
        TDbRectStair stair;
        change(stair);
        return stair.IsValid();
    };
    EXPECT_FALSE(valid([](TDbRectStair& s) { s.SetStairWidth(1300); }));
    EXPECT_FALSE(valid([](TDbRectStair& s) { s.SetStepNum2(1); }));
    EXPECT_FALSE(valid([](TDbRectStair& s) { s.SetSpaceWidth(0); }));
    EXPECT_TRUE(valid([](TDbRectStair& s) {
        s.SetStairWidth(1300);
        s.SetStairWidth2(1200);
        s.SetArcPlatform(1);
        s.SetAutoRail(1);
        s.SetOutRail(1);
    }));
}

TEST_F(Stairs, MultiFlightLaysItsStepsAlongThePathAndExplodesIntoFlights) {
    // Flight, landing, flight round a left turn; 20 risers of 150, treads of 270, 1200 wide on the right of the path.
    TDbMultiStair stair;
    stair.m_path = TGGePoly2D({{0, 0}, {2700, 0}, {3900, 0}, {3900, 2400}}, false);
    const StairLayout layout = stair.Layout();
    // 2700 holds 10 treads, so 11 risers; the second flight takes the other 9 on 8 treads.
    ASSERT_EQ(layout.flights.size(), 2u);
    EXPECT_EQ(layout.flights[0].steps, 11);
    EXPECT_EQ(layout.flights[1].steps, 9);
    EXPECT_EQ(layout.flights[1].right.EndPoint(), AcGePoint3d(5100, 8 * 270));
    ASSERT_EQ(layout.landings.size(), 1u);
    EXPECT_EQ(layout.landings[0].top, 11 * 150);
    EXPECT_NEAR(layout.landings[0].outline.Area(), 2400 * 1200, 1e-6);
    ClosedVolume(stair);
    // Typing the last segment alone leaves the earlier ones alternating as before.
    TDbMultiStair typedLast;
    typedLast.m_path = stair.m_path;
    typedLast.SetSegType(2, kMultiFlight);
    EXPECT_EQ(typedLast.Layout().flights.size(), 2u);
    EXPECT_EQ(typedLast.Layout().landings.size(), 1u);

    EntityList pieces;
    ASSERT_TRUE(stair.ExplodeTo(pieces));
    int steps = 0, landings = 0;
    for (const auto& piece : pieces) {
        if (const auto* flight = TDbStair::cast(piece.get())) steps += flight->GetStepNum();
        if (AcDbPolyline::cast(piece.get())) ++landings;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(TDbStair::cast(pieces[1].get())->GetElevation(), 11 * 150);

    // Turning towards the flights the path is their outer side, and the corner is a landing as deep as they are
    // wide that neither flight reaches into: the second flight starts 1200 down its segment, and two flights that
    // meet there each keep clear of the corner.
    stair.m_path = TGGePoly2D({{0, 0}, {2700, 0}, {3900, 0}, {3900, -3630}}, false);
    const StairLayout outer = stair.Layout();
    ASSERT_EQ(outer.flights.size(), 2u);
    EXPECT_EQ(outer.flights[1].left.StartPoint(), AcGePoint3d(3900, -1200));
    EXPECT_EQ(outer.flights[1].steps, 9);
    ASSERT_EQ(outer.landings.size(), 1u);
    EXPECT_NEAR(outer.landings[0].outline.Area(), 1200 * 1200, 1e-6);
    ClosedVolume(stair);
    stair.m_path = TGGePoly2D({{0, 0}, {2700, 0}, {2700, -5000}}, false);
    stair.SetSegType(0, kMultiFlight);
    stair.SetSegType(1, kMultiFlight);
    const StairLayout corner = stair.Layout();
    ASSERT_EQ(corner.flights.size(), 2u);
    EXPECT_EQ(corner.flights[0].steps, 6);
    EXPECT_EQ(corner.flights[1].left.StartPoint(), AcGePoint3d(2700, -1200));
    ASSERT_EQ(corner.landings.size(), 1u);
    EXPECT_NEAR(corner.landings[0].outline.Area(), 1350 * 1200, 1e-6);
    EXPECT_EQ(stair.GetLaidStepNum(), 20);
    // A field other than the path, changed after a layout, is laid out too: a lower stair takes fewer risers.
    stair.m_dStairHeight = 1500;
    EXPECT_EQ(stair.GetLaidStepNum(), 10);
    stair.m_dStairHeight = 3000;

    // Two flights typed to meet at a turn away from them get a corner landing; a path too short for a tread lays
    // nothing and is refused.
    stair.m_path = TGGePoly2D({{0, 0}, {2700, 0}, {2700, 2400}}, false);
    stair.SetSegType(0, kMultiFlight);
    stair.SetSegType(1, kMultiFlight);
    EXPECT_NEAR(stair.Layout().landings.at(0).outline.Area(), 1200 * 1200, 1e-6);
    EXPECT_EQ(stair.GetLaidStepNum(), 20);
    stair.m_path = TGGePoly2D({{0, 0}, {200, 0}}, false);
    EXPECT_FALSE(stair.IsValid());
    EXPECT_FALSE(stair.ExplodeTo(pieces));
}

// The flights, landings and blocks of a stair as its hand count sees them: plan extents and the top walking surface.
AcDbExtents ConcreteExtents(const TDbStairBase& stair) {
    const StairLayout layout = stair.Layout();
    const std::vector<Mesh3d> bodies = stair.Bodies();
    const std::size_t concrete = layout.flights.size() + layout.landings.size() + layout.blocks.size();
    AcDbExtents box;
    for (std::size_t i = 0; i < concrete && i < bodies.size(); ++i)
        box.addExt(bodies[i].Extents());
    return box;
}

TEST_F(Stairs, EveryKindMatchesItsHandCountAndClosesItsBodies) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<TDbStoreyStair>()> make;
        double height;
        AcGePoint3d low, high;  // plan extents of flights and landings, and the top of the highest tread or slab
    };
    const double h = 3000.0 / 18;
    const std::vector<Case> cases{
        // Two flights of 9 risers clockwise round a 3600 stairwell: 8 treads of 270, corner landings 1440 square.
        {"corner", [] { return std::make_unique<TDbRectCornerStair>(); }, 3000, {0, -3600, 0}, {3600, 0, 17 * h}},
        // Three flights of 6 risers of 150; the top tread one riser below 2700.
        {"triangle", [] { return std::make_unique<TDbTriangleStair>(); }, 2700, {}, {}},
        // The middle flight of 10 up to a landing 1200 deep across the 5000 stairwell, the side flights back.
        {"parallel",
         [] { return std::make_unique<TDbParallelStair>(); },
         3000,
         {0, -2500, 0},
         {9 * 270 + 1200, 2500, 2850}},
        // Side flights of 9 treads come in to a landing 1300 by 2500, the middle one goes on back to the floor.
        {"corner split",
         [] { return std::make_unique<TDbCornerStair>(); },
         3000,
         {0, -(1250 + 2430), 0},
         {2430 + 1300, 1250 + 2430, 2850}},
        // Side flights, landings 1200 by 1400 in the corners, second runs of 2430 across to the 2700 middle landing.
        {"three-flight split",
         [] { return std::make_unique<TDbDoubleMulStair>(); },
         4500,
         {0, -5180, 0},
         {2430 + 1200, 5180, 4350}},
        // Two flights of 19 treads in a 2560 stairwell with landings 1200 deep at both ends, down the page.
        {"scissor", [] { return std::make_unique<TDbCrossStair>(); }, 3000, {0, -(5130 + 2400), -120}, {2560, 0, 2850}},
        {"crossing", [] { return std::make_unique<TDbScissorsStair>(); }, 3000, {0, 0, 0}, {2430 + 1200, 2600, 2850}},
        // Landings 2200 at both ends of an inclined part of 300 × trunc(3000 / tan 30° / 300) = 5100, 800 + 548 wide;
        // the truss 1000 deep square to the incline.
        {"escalator",
         [] { return std::make_unique<TDbAutoStair>(); },
         3000,
         {0, -674, -1000 * std::sqrt(1 + (3000.0 / 5100) * (3000.0 / 5100))},
         {9500, 674, 3000}},
        // Changed values. Four flights of 5 risers of 150 anticlockwise: 4 treads, then 240 more to each corner.
        {"corner of four",
         [] {
             auto stair = std::make_unique<TDbRectCornerStair>();
             stair->SetStairNum(4);
             stair->SetStartSide(1);
             stair->SetStepHeight(150);
             for (int i = 1; i <= 4; ++i)
                 stair->SetFlightSteps(i, 5);
             return stair;
         },
         3000,
         {-1440, 0, 0},
         {1080 + 1440, 1080 + 2 * 1440, 2850}},
        // Two flights clockwise, the second 1500 wide on a landing 1500 deep: the stairwell is 2160 + 1500 wide.
        {"corner, wider second flight",
         [] {
             auto stair = std::make_unique<TDbRectCornerStair>();
             stair->SetStairWidth2(1500);
             stair->SetSlabSize1(1500);
             return stair;
         },
         3000,
         {0, -3600, 0},
         {2160 + 1500, 0, 17 * h}},
        // Entered by the side flights the footprint stays; a second escalator runs back beside the first.
        {"parallel from the sides",
         [] {
             auto stair = std::make_unique<TDbParallelStair>();
             stair->SetStartSide(1);
             return stair;
         },
         3000,
         {0, -2500, 0},
         {9 * 270 + 1200, 2500, 2850}},
        {"two escalators crossing",
         [] {
             auto stair = std::make_unique<TDbAutoStair>();
             stair->SetSingleStair(0);
             stair->SetCross(1);
             return stair;
         },
         3000,
         {0, -674, -1000 * std::sqrt(1 + (3000.0 / 5100) * (3000.0 / 5100))},
         {9500, 1348 + 100 + 674, 3000}},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TDbStoreyStair> stair = c.make();
        ASSERT_TRUE(stair->IsValid()) << c.name;
        EXPECT_NEAR(stair->GetStairHeight(), c.height, 1e-6) << c.name;
        ClosedVolume(*stair);
        if (c.high.x == 0) continue;
        const AcDbExtents box = ConcreteExtents(*stair);
        EXPECT_TRUE(box.minPoint().isEqualTo(c.low, 1e-6))
            << c.name << " " << box.minPoint().x << " " << box.minPoint().y << " " << box.minPoint().z;
        EXPECT_TRUE(box.maxPoint().isEqualTo(c.high, 1e-6))
            << c.name << " " << box.maxPoint().x << " " << box.maxPoint().y << " " << box.maxPoint().z;
        // The ground floor goes up only, the top floor down only.
        for (const int storey : {0, 2}) {
            stair->SetStairFlag(storey);
            const std::vector<std::string> words = Words(*stair);
            if (std::string(c.name).find("escalator") != std::string::npos) continue;
            EXPECT_THAT(words, Contains(storey == 0 ? "上" : "下")) << c.name;
            EXPECT_THAT(words, Not(Contains(storey == 0 ? "下" : "上"))) << c.name;
        }
    }
    TDbTriangleStair triangle;
    EXPECT_EQ(triangle.Layout().flights.back().Top(), 2700);
    EXPECT_EQ(triangle.Layout().landings.size(), 2u);
}

TEST_F(Stairs, KindsRefuseWhatCannotBeBuilt) {
    TDbCrossStair scissor;
    scissor.SetStairWidth(1300);  // two flights wider than the stairwell
    EXPECT_FALSE(scissor.IsValid());
    TDbParallelStair parallel;
    parallel.SetStepNum2(1);
    EXPECT_FALSE(parallel.IsValid());
    TDbRectCornerStair corner;
    corner.SetStairNum(3);
    corner.SetStepNum3(1);
    EXPECT_FALSE(corner.IsValid());
    corner.SetStepNum3(9);
    EXPECT_TRUE(corner.IsValid());
    corner.SetSlabSize1(1100);  // shallower than the second flight is wide
    EXPECT_FALSE(corner.IsValid());
    TDbCornerStair split;
    split.SetSlabLength(2300);  // shorter than the middle flight is wide
    EXPECT_FALSE(split.IsValid());
    TDbAutoStair escalator;
    escalator.SetSlopeAngle(0);
    EXPECT_FALSE(escalator.IsValid());
    escalator.SetAscent(1);  // a moving walk is level
    EXPECT_TRUE(escalator.IsValid());
    EXPECT_EQ(escalator.GetStairHeight(), 0);
    EXPECT_EQ(escalator.KindName(), CString(L"自动人行道"));

    // A handrail without width gives no body, and a plan cut at or below the floor leaves the ground floor empty.
    const std::vector<std::function<void(TDbStoreyStair&)>> unbuildable = {
        [](TDbStoreyStair& s) { s.SetRailWidth(0); },
        [](TDbStoreyStair& s) { s.SetRailWidth(-60); },
        [](TDbStoreyStair& s) { s.SetSectStepNum(0); },
        [](TDbStoreyStair& s) {
            s.SetAscent(1);
            s.SetSectElev(-100);
        },
    };
    for (std::size_t i = 0; i < unbuildable.size(); ++i) {
        TDbRectStair stair;
        TDbTriangleStair triangle;
        for (TDbStoreyStair* kind : {static_cast<TDbStoreyStair*>(&stair), static_cast<TDbStoreyStair*>(&triangle)}) {
            unbuildable[i](*kind);
            EXPECT_FALSE(kind->IsValid()) << i << " " << kind->KindName().Utf8();
        }
    }
}

TEST_F(Stairs, AMirroredStairIsTheMirrorImage) {
    // Mirrored about an upright plane through (1000, 500), each body lies where the mirror puts the original's.
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring({1000, 500}, {1300, 900});
    // The middle of a body's corners, which a mirror takes to the middle of the mirrored body's; within a millimetre,
    // as the face model cuts a curved beam's faces into triangles the other way round.
    const auto middle = [](const Mesh3d& body) {
        AcGeVector3d sum;
        int count = 0;
        for (const MeshFace& face : body.Faces())
            for (const AcGePoint3d& corner : face.outline.points) {
                sum += corner.asVector();
                ++count;
            }
        return AcGePoint3d() + sum / count;
    };
    const auto check = [&](TDbStairBase& stair, const char* name) {
        stair.SetLocation({200, 300});
        stair.SetRotation(0.4);
        std::vector<AcGePoint3d> expected;
        for (const Mesh3d& body : stair.Bodies())
            expected.push_back(mirror * middle(body));
        stair.transformBy(mirror);
        const std::vector<Mesh3d> bodies = stair.Bodies();
        ASSERT_EQ(bodies.size(), expected.size()) << name;
        for (std::size_t i = 0; i < bodies.size(); ++i)
            EXPECT_TRUE(middle(bodies[i]).isEqualTo(expected[i], 1))
                << name << " body " << i << ": " << middle(bodies[i]).distanceTo(expected[i]);
    };
    TDbRectStair rect;
    rect.SetStepNum1(12);
    rect.SetStepNum2(8);
    check(rect, "double flight");
    TDbCrossStair scissor;
    check(scissor, "scissor");
    TDbArcStair arc;
    arc.SetSweepAngle(2);
    arc.SetSideBeam(0, 1);
    check(arc, "arc");
    TDbRectCornerStair corner;
    corner.SetStairNum(3);
    check(corner, "corner");
    TDbTriangleStair triangle;
    check(triangle, "triangle");
    TDbLineStair line;
    line.SetSideBeam(1, 1);
    check(line, "straight");
}

TEST_F(Stairs, ScissorStairGivesTheFireWallBetweenItsFlights) {
    TDbCrossStair stair;
    stair.SetLocation({1000, 2000});
    stair.SetSpaceWidth(2600);
    EXPECT_EQ(stair.GetUpLeft2d(), AcGePoint3d(1000, 2000));
    EXPECT_EQ(stair.GetUpRight2d(), AcGePoint3d(3600, 2000));
    // From the middle of the upper side, past the 1200 landing, for 19 treads of 270; 200 thick, a storey high.
    const std::unique_ptr<TDbWall> wall = stair.MakeFireWall();
    EXPECT_EQ(wall->GetBaseCurve().StartPoint(), AcGePoint3d(2300, 800));
    EXPECT_EQ(wall->GetBaseCurve().EndPoint(), AcGePoint3d(2300, 800 - 5130));
    EXPECT_EQ(wall->GetWidth(kLeftSide), 100);
    EXPECT_EQ(wall->GetWidth(kRightSide), 100);
    EXPECT_EQ(wall->GetHeight(), 3000);
    // The flights lie on both sides of it.
    const StairLayout layout = stair.Layout();
    for (const StairFlight& flight : layout.flights) {
        const double x = (stair.Placement() * flight.At(0.5, 0.5)).x;
        EXPECT_NEAR(std::abs(x - 2300), 100 + 600, 1e-6);
    }
    // Flights that fill the stairwell leave no room for a wall.
    stair.SetStairWidth(1300);
    EXPECT_EQ(stair.MakeFireWall(), nullptr);
}

TEST_F(Stairs, TheFireWallOfAMetreDrawingKeepsItsMillimetres) {
    DocSetCurMeterUnitDraw(true);
    DocSetPScale(DocGetPScale() / 1000);
    TDbCrossStair stair;
    for (auto [space, flight] : {std::pair{2.6, 1.2}, std::pair{2.5605, 1.2}}) {
        stair.SetSpaceWidth(space);
        stair.SetStairWidth(flight);
        stair.SetSlabSize(1.2);
        stair.SetStepWidth(0.2705);
        stair.SetStepHeight(0.15);
        const std::unique_ptr<TDbWall> wall = stair.MakeFireWall();
        ASSERT_NE(wall, nullptr);
        // Half of 200 or 160 whole millimetres; 19 treads of 270.5 give 5139.5, cut to 5.139.
        EXPECT_NEAR(wall->GetWidth(kLeftSide), space > 2.59 ? 0.1 : 0.08, 1e-9);
        EXPECT_NEAR(wall->GetBaseCurve().GetLength(), 5.139, 1e-9);
    }
    DocSetCurMeterUnitDraw(false);
    DocSetPScale(DocGetPScale() * 1000);
}

TEST_F(Stairs, OnTheTopFloorARailGuardsTheFloorEdgeWhereTheFlightsStarted) {
    // Kinds that give no guard of their own: two lines of the handrail width across each flight that starts from the
    // floor, from its first riser into it, on the handrail layer; none below the top floor.
    const AcDbObjectId handrails = acdbCurDwg()->ensureLayer(L"扶手");
    std::vector<std::unique_ptr<TDbStoreyStair>> kinds;
    kinds.push_back(std::make_unique<TDbRectCornerStair>());
    kinds.push_back(std::make_unique<TDbTriangleStair>());
    kinds.push_back(std::make_unique<TDbCornerStair>());
    kinds.push_back(std::make_unique<TDbDoubleMulStair>());
    kinds.push_back(std::make_unique<TDbCrossStair>());
    for (auto& stair : kinds) {
        stair->SetLayerHand3d(handrails);
        stair->SetRailWidth(80);
        for (const int storey : {1, 2}) {
            stair->SetStairFlag(storey);
            int starts = 0, guards = 0;
            const AcGeMatrix3d placement = stair->Placement();
            for (const StairFlight& flight : stair->Layout().flights) {
                if (flight.bottom > 1e-6) continue;
                ++starts;
                const AcGePoint3d left = placement * flight.Left(0), right = placement * flight.Right(0);
                const TGGeCurveSegment riser(left.WithZ(0), right.WithZ(0));
                const AcGePoint3d inside = (placement * flight.At(0.5, 0.5)).WithZ(0);
                const double towards = riser.SignedDistance(inside) > 0 ? 1 : -1;
                for (const Primitive& piece : RecordPrimitives(*stair, {.obeyLayers = false})) {
                    if (piece.traits.layer != handrails || piece.path.size() != 2) continue;
                    const AcGePoint3d a = piece.path[0].point, b = piece.path[1].point;
                    const double da = towards * riser.SignedDistance(a), db = towards * riser.SignedDistance(b);
                    const AcGePoint3d middle = a + (b - a) * 0.5;
                    const double along = (middle - (left + (right - left) * 0.5)).Dot2d((right - left).normal());
                    if (std::abs(da - db) < 1e-6 && (std::abs(da) < 1e-6 || std::abs(da - 80) < 1e-6) &&
                        std::abs(along) < 1e-6 && std::abs(a.Distance2d(b) - left.Distance2d(right)) < 1e-6)
                        ++guards;
                }
            }
            EXPECT_GT(starts, 0) << stair->KindName().Utf8();
            EXPECT_EQ(guards, storey == 2 ? 2 * starts : 0) << stair->KindName().Utf8() << " " << storey;
        }
    }
}

TEST_F(Stairs, OptionsShowInTheDrawing) {
    // No arrows, no words.
    TDbTriangleStair triangle;
    triangle.SetArrow(0);
    EXPECT_THAT(Words(triangle), IsEmpty());
    // Wall-side beams are bodies of their own: one on the outer side of each side flight.
    TDbParallelStair parallel;
    const std::size_t plain = parallel.Bodies().size();
    parallel.Set(kRectWallBeam, true);
    EXPECT_EQ(parallel.Bodies().size(), plain + 2);
    parallel.Set(kRectWellBeam, true);
    EXPECT_EQ(parallel.Bodies().size(), plain + 2 + 4);
    // An evacuation radius where each flight arrives on the floor: a quarter circle of its width on the well side.
    parallel.SetHasEvaRadius(1);
    const auto arcs = [](const AcDbEntity& stair) {
        int count = 0;
        for (const Primitive& piece : RecordPrimitives(stair, {.obeyLayers = false}))
            if (piece.kind == Primitive::Kind::Path && piece.path.size() == 2 && piece.path[0].angle != 0) ++count;
        return count;
    };
    EXPECT_EQ(arcs(parallel), 2);
    TDbCrossStair scissor;
    scissor.SetHasEvaRadius(1);
    EXPECT_EQ(arcs(scissor), 2);
    triangle.SetHasEvaRadius(1);
    ASSERT_EQ(triangle.Layout().evacuation.size(), 1u);
    const StairLayout::Radius radius = triangle.Layout().evacuation[0];
    EXPECT_NEAR(radius.radius, 1200, 1e-9);
    EXPECT_NEAR(std::remainder(radius.to - radius.from, kTwoPi), kPi / 2, 1e-9);
    // A hole in the top floor's slab over the inclined part: its outline and both diagonals.
    TDbAutoStair escalator;
    escalator.SetStairFlag(2);
    const int lines = CountOf(escalator, Primitive::Kind::Path);
    escalator.SetHasHole(1);
    EXPECT_EQ(CountOf(escalator, Primitive::Kind::Path), lines + 3);
}

TEST_F(Stairs, RailsBeamsLandingsAndDisplayModesFollowTheDialogsFlags) {
    // Handrails on the well sides, on balusters with the inner rail: both sides of the middle flight and one side of
    // each side flight. The outer handrail adds one on each wall side, on balusters only with the outer rail.
    TDbParallelStair parallel;
    ASSERT_EQ(parallel.Layout().rails.size(), 4u);
    EXPECT_THAT(parallel.Layout().handrails, IsEmpty());
    parallel.SetOutRail(1);
    parallel.SetAutoOutRail(0);
    EXPECT_EQ(parallel.Layout().rails.size(), 4u);
    EXPECT_EQ(parallel.Layout().handrails.size(), 2u);
    // Free alignment: 1500 beyond the side flights, 1200 beyond the middle one, both runs 9 treads of 270, so the far
    // side lies at 2430 + 1500; the middle band takes the wells, 5000 / 2 - 1200 each side of the centre line.
    parallel.SetAlignment(kAlignFree);
    parallel.SetSlabSizeSide(1500);
    parallel.SetSlabSizeMid(1200);
    const StairLayout free = parallel.Layout();
    ASSERT_EQ(free.landings.size(), 1u);
    const TGGePoly2D& landing = free.landings[0].outline;
    EXPECT_NEAR(landing.Area(), 2 * 1200 * 1500 + 2600 * 1200, 1e-6);
    EXPECT_NEAR(landing.GetExtend().maxPoint().x, 2430 + 1500, 1e-9);
    EXPECT_NEAR(free.flights[0].Left(1).x, 2430 + 1500 - 1200, 1e-9);
    // Plan alone, 3D alone.
    parallel.SetDispMode(1);
    EXPECT_THAT(RecordPrimitives(parallel, {.view = ViewKind::Model3D, .obeyLayers = false}), IsEmpty());
    EXPECT_THAT(RecordPrimitives(parallel, {.view = ViewKind::Plan, .obeyLayers = false}), Not(IsEmpty()));
    parallel.SetDispMode(2);
    EXPECT_THAT(RecordPrimitives(parallel, {.view = ViewKind::Plan, .obeyLayers = false}), IsEmpty());
    EXPECT_EQ(parallel.GetDispMode(), 2);

    // The three-flight stair's second runs lie along the far end wall: like the other flights they have a rail on
    // the well side only, and a handrail on the wall side only with the outer handrail.
    TDbDoubleMulStair threeRuns;
    EXPECT_EQ(threeRuns.Layout().rails.size(), 6u);
    EXPECT_THAT(threeRuns.Layout().handrails, IsEmpty());
    threeRuns.SetOutRail(1);
    threeRuns.SetAutoOutRail(0);
    EXPECT_EQ(threeRuns.Layout().handrails.size(), 4u);
    threeRuns.SetOutRail(0);
    // The three-flight stair's side flights reach out by their own extension.
    threeRuns.SetRailDistSide(300);
    const StairLayout runs = threeRuns.Layout();
    const StairRail& sideRail = runs.rails.front();  // the first side flight's well side
    EXPECT_NEAR(sideRail.path.front().Distance2d(sideRail.path.back()), 9 * 270 + 2 * 300, 1e-6);

    // A winding stair's beams are bodies of their own, one a flight; handrails not joined across the landings are
    // one a flight, and closed ends turn down to the walking surface.
    TDbTriangleStair triangle;
    const std::size_t bodies = triangle.Bodies().size();
    triangle.Set(TDbWindingStair::kCornerInnerBeam, true);
    EXPECT_EQ(triangle.Bodies().size(), bodies + 3);
    ASSERT_EQ(triangle.Layout().rails.size(), 1u);
    triangle.SetConnectRail(0);
    triangle.SetOpenRail(1);
    const StairLayout open = triangle.Layout();
    ASSERT_EQ(open.rails.size(), 3u);
    triangle.SetOpenRail(0);
    const StairLayout closed = triangle.Layout();
    ASSERT_EQ(closed.rails.size(), 3u);
    EXPECT_EQ(closed.rails[0].path.size(), open.rails[0].path.size() + 2);
    EXPECT_NEAR(closed.rails[0].path.front().z, open.rails[0].path.front().z - 900, 1e-9);
    TDbRectCornerStair corner;
    const std::size_t cornerBodies = corner.Bodies().size();
    corner.Set(TDbWindingStair::kCornerOuterBeam, true);
    EXPECT_EQ(corner.Bodies().size(), cornerBodies + 2);
}

TEST_F(Stairs, TheScissorStairsFlightBeyondTheStoreyShowsWhereItGoes) {
    const auto count = [](const std::vector<std::string>& words, const char* word) {
        return std::ranges::count(words, std::string(word));
    };
    TDbCrossStair stair;
    // On the ground floor both flights climb; one that goes down to the basement is also drawn as arriving.
    stair.SetStairFlag(0);
    EXPECT_EQ(count(Words(stair), "下"), 0);
    stair.SetSideFlag(1);
    EXPECT_EQ(count(Words(stair), "下"), 1);
    EXPECT_EQ(count(Words(stair), "上"), 2);
    // On the top floor nothing climbs on, but the flight to the roof, which gets no guard.
    stair.SetStairFlag(2);
    stair.SetSideFlag(0);
    EXPECT_EQ(count(Words(stair), "上"), 0);
    EXPECT_THAT(stair.Layout().guardLines, IsEmpty());
    stair.SetSideFlag(2);
    EXPECT_EQ(count(Words(stair), "上"), 1);
    const StairLayout roof = stair.Layout();
    ASSERT_EQ(roof.guardLines.size(), 1u);
    // The guard crosses the flight on the left, seen along x: the one whose side lies on the far wall.
    EXPECT_NEAR(std::max(roof.guardLines[0][0].y, roof.guardLines[0][1].y), stair.GetSpaceWidth(), 1e-9);
    // Beams towards the fire wall and along the walls.
    const std::size_t bodies = stair.Bodies().size();
    stair.Set(kRectWellBeam, true);
    EXPECT_EQ(stair.Bodies().size(), bodies + 2);
    stair.Set(kRectWallBeam, true);
    EXPECT_EQ(stair.Bodies().size(), bodies + 4);
}

TEST(StairFiles, FlightsSaveReopenExplodeAndDump) {
    AcDbDatabase plan;
    auto flight = std::make_unique<TDbLineStair>();
    flight->SetLocation({0, 0});
    flight->SetStepNum(12);
    flight->SetStepHeight(175);
    flight->SetStairWidth(1100);
    flight->SetSectionPos(0, 0.5);
    flight->Set2DFlag(kStairNoCut);
    plan.append(std::move(flight));
    auto arc = std::make_unique<TDbArcStair>();
    arc->SetCenter({10000, 0});
    arc->SetSweepAngle(-2);
    arc->SetRadiusIn(1000);
    plan.append(std::move(arc));
    auto curve = std::make_unique<TDbCurveStair>();
    curve->SetSideCurve2d(TGGeLine({0, 6000}, {3000, 6000}), TGGeLine({0, 5000}, {3000, 5000}));
    plan.append(std::move(curve));
    auto multi = std::make_unique<TDbMultiStair>();
    multi->m_path = TGGePoly2D({{0, 10000}, {2700, 10000}, {3900, 10000}, {3900, 12400}}, false);
    multi->SetSegType(1, kMultiLanding);
    plan.append(std::move(multi));
    // One of each other kind, with some values changed, in a row further up.
    std::vector<std::unique_ptr<TDbStoreyStair>> others;
    others.push_back(std::make_unique<TDbRectStair>());
    others.push_back(std::make_unique<TDbRectCornerStair>());
    others.push_back(std::make_unique<TDbTriangleStair>());
    others.push_back(std::make_unique<TDbParallelStair>());
    others.push_back(std::make_unique<TDbCornerStair>());
    others.push_back(std::make_unique<TDbDoubleMulStair>());
    others.push_back(std::make_unique<TDbCrossStair>());
    others.push_back(std::make_unique<TDbScissorsStair>());
    others.push_back(std::make_unique<TDbAutoStair>());
    for (std::size_t i = 0; i < others.size(); ++i) {
        others[i]->SetLocation({i * 12000.0, 20000});
        others[i]->SetStairFlag(static_cast<int>(i % 3));
        others[i]->SetRotation(0.3);
        plan.append(std::move(others[i]));
    }

    const Desk desk;
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File("plan.dxf"))));
    const Drawing saved = desk.Play("QSAVE|:dump before.json|OPEN|:file plan.dxf|:dump after.json", "plan.dxf");
    EXPECT_EQ(desk.Dump("before.json").entities, desk.Dump("after.json").entities);
    EXPECT_THAT(saved.OfType("KYV_LINESTAIR"),
                ElementsAre(AllOf(With("kind", "直线梯段"), IsAt(0, 0), With("steps", 12), With("stepHeight", 175),
                                  With("width", 1100), With("stairHeight", 2100))));
    EXPECT_THAT(saved.OfType("KYV_ARCSTAIR"), ElementsAre(AllOf(With("sweep", -2), With("width", 1000))));
    EXPECT_THAT(saved.OfType("KYV_CURVESTAIR"), ElementsAre(With("width", 1000)));
    EXPECT_THAT(saved.OfType("KYV_MULTISTAIR"), ElementsAre(AllOf(IsAt(0, 10000), With("steps", 20))));
    for (const char* type :
         {"KYV_RECTSTAIR", "KYV_RECTCORNERSTAIR", "KYV_TRIANGLESTAIR", "KYV_PARALLELSTAIR", "KYV_CORNERSTAIR",
          "KYV_DOUBLEMULSTAIR", "KYV_CROSSSTAIR", "KYV_SCISSORSSTAIR", "KYV_AUTOSTAIR"})
        EXPECT_THAT(saved.OfType(type), ElementsAre(With("rotation", 0.3))) << type;
    EXPECT_THAT(saved.OfType("KYV_DOUBLEMULSTAIR"), ElementsAre(AllOf(With("steps", 30), With("stairHeight", 4500))));

    // A click on a tread picks the flight; exploded, it leaves its lines: 12 risers and 2 sides.
    const Drawing exploded = desk.Play("ERASE|11910.67,-591.04||EXPLODE|2160,300||", "plan.dxf");
    EXPECT_THAT(exploded.OfType("KYV_ARCSTAIR"), IsEmpty());
    EXPECT_THAT(exploded.OfType("KYV_LINESTAIR"), IsEmpty());
    EXPECT_THAT(exploded.OfType("LINE"), SizeIs(14));
    EXPECT_THAT(exploded.OfType("TEXT"), ElementsAre(With("text", "上")));

    // In a 3D view every stair becomes the faces of its bodies.
    const Drawing faces = desk.Play("VPOINT|-1,-1,1|EXPLODE|ALL||", "plan.dxf");
    EXPECT_THAT(faces.entities, Each(With("type", "3DFACE")));
    EXPECT_THAT(faces.entities.size(), testing::Gt(1000u));
}

// Balusters stand every 900 from 450 on; a rail whose extension was typed as kilometres stands on none, instead of
// drawing a body every 900 of it.
TEST(StairRails, BalustersFollowTheRailUnlessItIsKilometresLong) {
    const auto balusters = [](double length) {
        StairLayout layout;
        layout.rails.push_back({.path = {{0, 0, 900}, {0, length, 900}}, .balusters = true});
        int bodies = 0;
        DrawSink sink({.view = ViewKind::Model3D, .obeyLayers = false}, [](const Primitive&) {});
        ForEachBody(sink, layout, StairStyle(), [&] { ++bodies; });
        return bodies - 1;  // the rail itself
    };
    EXPECT_EQ(balusters(9000), 10);
    EXPECT_EQ(balusters(1e8), 0);
}
