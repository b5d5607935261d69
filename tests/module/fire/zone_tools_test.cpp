// Local sprinkler areas, the label settings and the compartment schematic.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/db/curves.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/services/config.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"

namespace {

Entities Zones(const Drawing& d) {
    return d.OfType("KYV_FIREZONE");
}

// A 10 m by 8 m compartment from a closed polyline, with a circle of 1 m radius about 3000,3000 beside it.
const std::string kZone =
    "PLINE|0,0|10000,0|10000,8000|0,8000|C|CIRCLE|3000,3000|1000|"
    "TFireZoneCreate|:click 40217|0,4000|8000,6000|:esc|";
constexpr double kCircle = 3.14159;

TEST(LocalSpray, AreasByValueAndByRegionsWithTheirHatches) {
    const Desk desk;
    // A region: the system becomes local with the region's area, and its hatch lies behind on the hatch layer.
    const Drawing marked = desk.Play(kZone + "TLocalSpray|:click 7011|10000,2000|3000,2000||SAVEAS|:file marked.dxf|");
    // An independent reader draws the hatch first.
    EXPECT_EQ(RunPython("import ezdxf\nlayout = ezdxf.readfile('marked.dxf').modelspace()\n"
                        "print(' '.join(e.dxftype() for e in layout.entities_in_redraw_order()))",
                        desk.Folder()),
              "HATCH LWPOLYLINE CIRCLE INSERT\n");
    ASSERT_THAT(Zones(marked), SizeIs(1));
    EXPECT_THAT(Zones(marked)[0], With("extinguishing", 2));
    EXPECT_NEAR(Zones(marked)[0]["sprayArea"].Number(), kCircle, 0.01);
    EXPECT_THAT(Zones(marked)[0]["sprays"].Items(), SizeIs(1));
    ASSERT_THAT(marked.OfType("HATCH"), SizeIs(1));
    EXPECT_THAT(marked.OfType("HATCH")[0], With("layer", "FIRE_ZONE_HATCH"));

    // An area cannot be typed over regions; the region is deleted by a click on its hatch, and the system stays local.
    const Drawing deleted = desk.Play(kZone +
                                      "TLocalSpray|:click 7011|10000,2000|3000,2000||"
                                      "TLocalSpray|:click 7010|:set 7008 120|10000,2000|:esc|"
                                      "TLocalSpray|:click 7015|10000,2000|3000,3000|");
    EXPECT_THAT(deleted.transcript, HasSubstr("请删除该防火分区已有局部喷淋区域后再重新设置！"));
    EXPECT_THAT(Zones(deleted)[0], AllOf(With("extinguishing", 2), With("sprayArea", 0)));
    EXPECT_THAT(Zones(deleted)[0]["sprays"].Items(), IsEmpty());
    EXPECT_THAT(deleted.OfType("HATCH"), IsEmpty());

    const std::vector<std::pair<std::string, std::pair<int, double>>> byValue = {
        {"120", {2, 120}},
        {"0", {0, 0}},
    };
    for (const auto& [area, expected] : byValue) {
        const Drawing d = desk.Play(kZone + "TLocalSpray|:click 7010|:set 7008 " + area + "|10000,2000|");
        EXPECT_THAT(Zones(d)[0], AllOf(With("extinguishing", expected.first), With("sprayArea", expected.second)))
            << area;
    }
    // An empty area, like 0, takes the local system away again; a text that is no number is refused.
    const Drawing emptied = desk.Play(kZone +
                                      "TLocalSpray|:click 7010|:set 7008 120|10000,2000|:dump set.json|"
                                      "TLocalSpray|:set 7008 \"\"|:get 7008|:set 7008 12a|:get 7008|10000,2000|");
    EXPECT_THAT(Zones(desk.Dump("set.json"))[0], With("extinguishing", 2));
    EXPECT_THAT(emptied.transcript,
                HasSubstr("[7008] \n请选择需设置局部喷淋的防火分区对象<退出>:\n[box] 请输入≥0的数值。"
                          "\n请选择需设置局部喷淋的防火分区对象<退出>:\n[7008] \n"));
    EXPECT_THAT(Zones(emptied)[0], With("extinguishing", 0));
    // An area measured on a curve is kept unrounded, whatever the decimals that the field shows.
    const Drawing measured = desk.Play(kZone + "TLocalSpray|:click 7010|:click 7005|3000,2000|10000,2000|");
    EXPECT_NEAR(Zones(measured)[0]["sprayArea"].Number(), std::numbers::pi, 1e-6);
    // A compartment protected as a whole takes no local area, and one without "局部" has none to delete.
    const Drawing whole = desk.Play(
        "PLINE|0,0|10000,0|10000,8000|0,8000|C|"
        "TFireZoneCreate|:click 7039|:click 40217|0,4000||:esc|"
        "TLocalSpray|:click 7010|10000,2000|:esc|TLocalSpray|:click 7015|10000,2000|:esc|");
    EXPECT_THAT(whole.transcript, HasSubstr("请重新选择自动灭火系统设置为“无”或“局部”的防火分区对象！！"));
    EXPECT_THAT(whole.transcript, HasSubstr("请重新选择自动灭火系统设置为“局部”的防火分区对象！！"));
}

// The area is measured on a closed polyline, one that ends where it starts or a circle; an open one asks again.
TEST(LocalSpray, TheMeasuredAreaIsInSquareMetresInEitherUnit) {
    const std::string measure =
        "TLocalSpray|:click 7010|:click 7005|40500,0|20000,2500|:get 7008|:click 7005|4000,3000|:get 7008|:esc";
    const Drawing mm = Play(
        "PLINE|20000,0|30000,0|30000,5000|20000,5000|20000,0||PLINE|40000,0|41000,0|41000,1000||"
        "CIRCLE|3000,3000|1000|" +
        measure);
    EXPECT_THAT(mm.transcript, HasSubstr("请拾取闭合多段线或圆:40500,0\n请拾取闭合多段线或圆:20000,2500\n"));
    EXPECT_THAT(Gotten(mm.transcript), ElementsAre("[7008] 50.00", "[7008] 3.14"));

    AcDbDatabase plan;
    MakeMetreDrawing(plan);
    const Drawing metres =
        PlayIn(plan, "PLINE|20,0|30,0|30,5|20,5|C|TLocalSpray|:click 7010|:click 7005|20,2.5|:get 7008|:esc");
    EXPECT_THAT(Gotten(metres.transcript), ElementsAre("[7008] 50.00"));
}

// The middle of a hatch's first loop, which is the middle of a circle's two half arcs.
std::pair<double, double> MiddleOfHatch(const Drawing& d) {
    const Entities hatches = d.OfType("HATCH");
    const std::vector<Json>& loop = hatches.at(0)["loops"][0].Items();
    double x = 0, y = 0;
    for (const Json& vertex : loop) {
        x += vertex[0].Number() / loop.size();
        y += vertex[1].Number() / loop.size();
    }
    return {x, y};
}

TEST(LocalSpray, ARegionsHatchGoesWithItsCompartment) {
    const Desk desk;
    const std::string marked = kZone + "TLocalSpray|:click 7011|10000,2000|3000,2000||";
    // 10100,2000 lies on the compartment's band, off the polyline that it was made from.
    const std::vector<std::pair<std::string, std::pair<double, double>>> edits = {
        {"MOVE|10100,2000||0,0|20000,0|", {23000, 3000}},
        {"MOVE|-1000,-1000|11000,9000||0,0|20000,0|", {23000, 3000}},  // moved with the compartment, and only once
        {"ROTATE|10100,2000||0,0|90|", {-3000, 3000}},
        {"MOVE|10100,2000||0,0|20000,0|U|", {3000, 3000}},
    };
    for (const auto& [edit, middle] : edits) {
        const Drawing d = desk.Play(marked + edit);
        ASSERT_THAT(d.OfType("HATCH"), SizeIs(1)) << edit;
        const auto [x, y] = MiddleOfHatch(d);
        EXPECT_NEAR(x, middle.first, 1) << edit;
        EXPECT_NEAR(y, middle.second, 1) << edit;
    }
}

// The middles of all hatches, in database order.
std::vector<std::pair<int, int>> HatchMiddles(const Drawing& d) {
    std::vector<std::pair<int, int>> middles;
    for (const Json& hatch : d.OfType("HATCH")) {
        const std::vector<Json>& loop = hatch["loops"][0].Items();
        double x = 0, y = 0;
        for (const Json& vertex : loop) {
            x += vertex[0].Number() / loop.size();
            y += vertex[1].Number() / loop.size();
        }
        middles.emplace_back(std::lround(x), std::lround(y));
    }
    std::ranges::sort(middles);
    return middles;
}

TEST(LocalSpray, TheRegionsHatchesFollowEveryEditOfTheirCompartment) {
    using Middles = std::vector<std::pair<int, int>>;
    const Desk desk;
    // Two regions, about 3000,3000 and 7000,5000; each step, ended by its
    // Enter, is dumped, and the next runs on its result.
    const std::string marked = kZone + "CIRCLE|7000,5000|500|TLocalSpray|:click 7011|10000,2000|3000,2000|7000,4500||";
    const std::vector<std::pair<std::string, Middles>> steps = {
        {"ERASE|10100,2000|", {}},
        {"U", {{3000, 3000}, {7000, 5000}}},
        {"REDO", {}},
        {"U", {{3000, 3000}, {7000, 5000}}},
        {"COPY|10100,2000||0,0|20000,0|", {{3000, 3000}, {7000, 5000}, {23000, 3000}, {27000, 5000}}},
        // The copy is moved on its own: its hatches go with it, the original's stay.
        {"MOVE|30100,2000||0,0|0,20000", {{3000, 3000}, {7000, 5000}, {23000, 23000}, {27000, 25000}}},
        {"SCALE|10100,2000||0,0|2", {{6000, 6000}, {14000, 10000}, {23000, 23000}, {27000, 25000}}},
        {"U", {{3000, 3000}, {7000, 5000}, {23000, 23000}, {27000, 25000}}},
        // The copy is erased; the compartment is exploded, and its region hatches stay beside the pieces that it
        // showed, its own hatch and its outline's band, which lie about its middle.
        {"ERASE|30100,22000|", {{3000, 3000}, {7000, 5000}}},
        {"EXPLODE|10100,2000|", {{3000, 3000}, {5000, 4000}, {5000, 4000}, {7000, 5000}}},
    };
    std::string script = marked;
    for (std::size_t i = 0; i < steps.size(); ++i)
        script += steps[i].first + "|:dump " + std::to_string(i) + ".json|";
    desk.Play(script);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Drawing d = desk.Dump(std::to_string(i) + ".json");
        EXPECT_EQ(HatchMiddles(d), steps[i].second) << steps[i].first;
        // Each compartment links the hatches of its own two regions.
        for (const Json& zone : Zones(d))
            EXPECT_THAT(zone["sprayHatches"].Items(), SizeIs(2)) << steps[i].first;
    }
    EXPECT_THAT(Zones(desk.Dump("4.json")), SizeIs(2));
    // The scaled regions cover four times their area.
    EXPECT_NEAR(Zones(desk.Dump("6.json"))[0]["sprayArea"].Number(), 4 * 1.25 * kCircle, 0.01);
    EXPECT_THAT(Zones(desk.Dump("9.json")), IsEmpty());
}

TEST(LocalSpray, ACompartmentWithHolesAndRegionsIsReadBackAsItWasSaved) {
    const Desk desk;
    const Drawing saved = desk.Play(kZone +
                                    "CIRCLE|7000,5000|500|TLocalSpray|:click 7011|10000,2000|3000,2000||"
                                    "TAddHole|10000,2000|7000,4500||SAVEAS|:file zone.dxf|");
    const Drawing read = desk.Play("OPEN|:file zone.dxf|");
    ASSERT_THAT(Zones(read), SizeIs(1));
    EXPECT_EQ(Zones(read)[0], Zones(saved)[0]);
    EXPECT_NEAR(Zones(read)[0]["area"].Number(), 80 - 0.25 * kCircle, 0.01);
}

TEST(FireZoneSetting, TheLabelSettingsMakeTheTemplateOfNewCompartments) {
    const Drawing d = Play(
        "PLINE|0,0|10000,0|10000,8000|0,8000|C|"
        "TFireZoneCreate|:click 40217|0,4000||:esc|"
        "TFireZoneSetting|:check 7018 off|:check 7021 off|:check 7023 on|:click 1|"
        "TFireZoneCreate|:click 40216|0,20000|10000,20000|10000,28000|0,28000|||:esc|");
    ASSERT_THAT(Zones(d), SizeIs(2));
    EXPECT_THAT(Zones(d)[0], AllOf(With("showNumber", 1), With("showFunction", 1), With("labelFrame", 0)));
    EXPECT_THAT(Zones(d)[1],
                AllOf(With("showNumber", 0), With("showTotalArea", 0), With("showFunction", 0), With("labelFrame", 1)));
}

// Axes on their layer crossing at 0,0 and 10000,0, a line elsewhere that crosses them lower, and two compartments.
AcDbDatabase& Plan(AcDbDatabase& plan) {
    const auto line = [&](double x1, double y1, double x2, double y2, const wchar_t* layer) {
        auto made = std::make_unique<AcDbLine>(AcGePoint3d(x1, y1), AcGePoint3d(x2, y2));
        made->setLayer(plan.ensureLayer(layer));
        plan.append(std::move(made));
    };
    line(-2000, 0, 12000, 0, L"DOTE");
    line(0, -2000, 0, 10000, L"DOTE");
    line(10000, -2000, 10000, 10000, L"DOTE");
    line(-2000, -1000, 12000, -1000, L"0");
    for (const double left : {0., 5000.}) {
        auto zone = std::make_unique<TDbFireZone>();
        zone->SetFireZoneName(L"1");
        zone->SetPathPoly(TGGeRectAngle({left, 0}, AcGePoint3d(left + 5000, 8000)).AsPoly2D());
        zone->textPosition = {left + 2500, 4000};
        zone->setLayer(plan.ensureLayer(L"FIRE_ZONE"));
        plan.append(std::move(zone));
    }
    return plan;
}

TEST(FireZoneShow, ASchematicDraggedFromTheLowestAxisCrossing) {
    AcDbDatabase plan;
    const Drawing d = PlayIn(Plan(plan), "TFireZoneShow|:click 1|-3000,-3000|13000,11000||30000,0|");
    // The copies moved by 30000,0: the axes' crossing at 0,0 went there.
    ASSERT_THAT(Zones(d), SizeIs(4));
    EXPECT_THAT(Zones(d)[2], HasCorners({{30000, 0}, {35000, 0}, {35000, 8000}, {30000, 8000}}));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(7));
}

// A compartment from its outline, on FIRE_ZONE unless another layer is named, and an axis line on the axis layer.
void AddZone(AcDbDatabase& plan, std::vector<AcGePoint3d> corners, const wchar_t* layer = L"FIRE_ZONE") {
    auto zone = std::make_unique<TDbFireZone>();
    zone->SetFireZoneName(L"1");
    zone->textPosition = corners.front();
    zone->SetPathPoly(TGGePoly2D(std::move(corners), true));
    zone->setLayer(plan.ensureLayer(layer));
    plan.append(std::move(zone));
}
void AddAxis(AcDbDatabase& plan, AcGePoint3d start, AcGePoint3d end) {
    auto line = std::make_unique<AcDbLine>(start, end);
    line->setLayer(plan.ensureLayer(L"DOTE"));
    plan.append(std::move(line));
}

TEST(FireZoneShow, ACompartmentOnALockedLayerIsNeitherCopiedNorDeleted) {
    AcDbDatabase plan;
    Plan(plan);
    AddZone(plan, {{0, 8500}, {5000, 8500}, {5000, 9500}, {0, 9500}}, L"LOCKED");
    const Drawing d =
        PlayIn(plan, "-LAYER|LO|LOCKED||TFireZoneShow|:check 40238 on|:click 1|-3000,-3000|13000,11000||30000,0|");
    EXPECT_THAT(d.transcript, HasSubstr("锁定图层请解锁后再操作!"));
    // The two on FIRE_ZONE were copied and deleted; the locked one stays alone where it was.
    ASSERT_THAT(Zones(d), SizeIs(3));
    EXPECT_THAT(Zones(d)[0],
                AllOf(With("layer", "LOCKED"), HasCorners({{0, 8500}, {5000, 8500}, {5000, 9500}, {0, 9500}})));
    EXPECT_THAT(Zones(d)[1], HasCorners({{30000, 0}, {35000, 0}, {35000, 8000}, {30000, 8000}}));
    EXPECT_THAT(Zones(d)[2], With("layer", "FIRE_ZONE"));
}

TEST(FireZoneShow, TheSprinklerRegionsHatchesComeOnlyWithTheHatchOption) {
    const Desk desk;
    const std::string marked = kZone + "TLocalSpray|:click 7011|10000,2000|3000,2000||";
    const std::string show = "|:check 40238 off|:click 1|-3000,-3000|13000,11000||30000,0|";
    const Drawing with = desk.Play(marked + "TFireZoneShow" + show);
    EXPECT_THAT(HatchMiddles(with), ElementsAre(std::pair(3000, 3000), std::pair(33000, 3000)));
    const Drawing without = desk.Play(marked + "TFireZoneShow|:check 5217 off" + show);
    EXPECT_THAT(HatchMiddles(without), ElementsAre(std::pair(3000, 3000)));
    ASSERT_THAT(Zones(without), SizeIs(2));
    EXPECT_THAT(Zones(without)[1]["sprayHatches"].Items(), IsEmpty());
}

TEST(FireZoneShow, WithoutAxisCrossingsTheBaseIsTheLowestLeftmostVertexOfACompartment) {
    // The rectangle's leftmost vertices are 1000,0 and 1000,8000, the triangle's 0,3000: the lower, 1000,0, is the
    // base, not the triangle's lowest vertex 900,-500 nor its leftmost. One axis line crosses nothing.
    AcDbDatabase plan;
    AddZone(plan, {{1000, 0}, {5000, 0}, {5000, 8000}, {1000, 8000}});
    AddZone(plan, {{0, 3000}, {900, -500}, {900, 6000}});
    AddAxis(plan, {-2000, 9000}, {6000, 9000});
    const Drawing d = PlayIn(plan, "TFireZoneShow|:check 40238 on|:click 1|-3000,-3000|13000,11000||31000,0|");
    // The plan's compartments are deleted, as asked; the axis line stays.
    ASSERT_THAT(Zones(d), SizeIs(2));
    EXPECT_THAT(Zones(d)[0], HasCorners({{31000, 0}, {35000, 0}, {35000, 8000}, {31000, 8000}}));
    EXPECT_THAT(d.OfType("LINE"), SizeIs(2));

    // Neither a crossing nor a compartment: the copy is dragged from 1000,1000, which is 1,1 in a metre drawing.
    for (const double unit : {1., 0.001}) {
        SCOPED_TRACE(unit);
        AcDbDatabase axes;
        if (unit != 1) MakeMetreDrawing(axes);
        const auto at = [&](double x, double y) { return std::to_string(x * unit) + "," + std::to_string(y * unit); };
        AddAxis(axes, {-2000 * unit, 9000 * unit}, {6000 * unit, 9000 * unit});
        const Drawing bare = PlayIn(
            axes, "TFireZoneShow|:click 1|" + at(-3000, 8000) + "|" + at(13000, 11000) + "||" + at(2000, 1000) + "|");
        ASSERT_THAT(bare.OfType("LINE"), SizeIs(2));
        EXPECT_THAT(bare.OfType("LINE")[1], AllOf(With("start", IsPoint(-1000 * unit, 9000 * unit)),
                                                  With("end", IsPoint(7000 * unit, 9000 * unit))));
    }
}

TEST(FireZoneShow, WithoutOptionsOnlyTheCompartmentsAndACancelledDragKeepsThePlan) {
    AcDbDatabase plan;
    const std::string bare =
        "TFireZoneShow|:check 40239 off|:check 40240 off|:check 5217 off|:check 40238 on|:click 1|"
        "-3000,-3000|13000,11000||";
    const Drawing moved = PlayIn(Plan(plan), bare + "30000,0|");
    ASSERT_THAT(Zones(moved), SizeIs(2));
    EXPECT_THAT(Zones(moved)[0], AllOf(HasCorners({{30000, 0}, {35000, 0}, {35000, 8000}, {30000, 8000}}),
                                       With("showNumber", 0), With("showExtinguishing", 0), With("flags", 0)));
    EXPECT_THAT(moved.OfType("LINE"), SizeIs(4));

    AcDbDatabase again;
    const Drawing cancelled = PlayIn(Plan(again), bare + ":esc|");
    ASSERT_THAT(Zones(cancelled), SizeIs(2));
    EXPECT_THAT(Zones(cancelled)[0],
                AllOf(HasCorners({{0, 0}, {5000, 0}, {5000, 8000}, {0, 8000}}), With("showNumber", 1)));
}

}  // namespace
