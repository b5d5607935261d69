#include <numbers>

#include "package/entities/stairs/flights.h"
#include "support/play_in.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

using Corners = std::vector<std::pair<double, double>>;

testing::Matcher<const Json&> HasPath(const Corners& corners) {
    std::vector<testing::Matcher<const Json&>> points;
    for (const auto& [x, y] : corners)
        points.push_back(IsPoint(x, y));
    return With("path", testing::Property(&Json::Items, ElementsAreArray(points)));
}

testing::Matcher<const Json&> AtHeights(std::vector<double> heights) {
    std::vector<testing::Matcher<const Json&>> items;
    for (const double z : heights)
        items.push_back(testing::Truly([z](const Json& item) { return item == z; }));
    return With("elevations", testing::Property(&Json::Items, ElementsAreArray(items)));
}

Entities Rails(const Drawing& d) {
    return d.OfType("KYV_HANDRAIL");
}

// Ten risers of 150 and treads of 270 up the x axis from the origin, 1200 wide: the edges run at y = 600 (left) and
// y = -600, from x = 0 to x = 2430.
Drawing PlayOnFlight(const std::string& lines) {
    AcDbDatabase plan;
    auto flight = std::make_unique<TDbLineStair>();
    flight->SetStepNum(10);
    flight->SetStepHeight(150);
    flight->SetStairWidth(1200);
    flight->SetStepWidth(270);
    plan.append(std::move(flight));
    return PlayIn(plan, lines);
}

}  // namespace

TEST(HandRails, AlongACurveTheRailTakesItsSizesAndAlignment) {
    // A closed polyline gives an open path back to its first point; DELOBJ 1 erases the polyline.
    const Drawing closed = Play("PLINE|0,0|4000,0|4000,3000|0,3000|C|THandRail|2000,0|50|1000|R");
    EXPECT_THAT(closed.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(Rails(closed), ElementsAre(AllOf(HasPath({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}, {0, 0}}),
                                                 With("width", 50), With("height", 1000), With("alignment", 2))));
    // Its plan closes all round, the last side too, and has no ends.
    const Drawing plan = Play("PLINE|0,0|4000,0|4000,3000|0,3000|C|THandRail|2000,0|50|1000|M|EXPLODE|2000,0||");
    EXPECT_THAT(plan.OfType("LINE"), IsEmpty());
    EXPECT_THAT(
        plan.OfType("LWPOLYLINE"),
        UnorderedElementsAre(AllOf(With("closed", true), With("outline", testing::Property(&Json::Items, SizeIs(4)))),
                             AllOf(With("closed", true), With("outline", testing::Property(&Json::Items, SizeIs(4))))));
    const Drawing kept = Play("DELOBJ|0|LINE|0,0|3000,0||THandRail|1500,0|||L");
    EXPECT_THAT(kept.OfType("LINE"), ElementsAre(Runs(0, 0, 3000, 0)));
    EXPECT_THAT(Rails(kept), ElementsAre(AllOf(With("width", 60), With("height", 900), With("alignment", 1))));
}

TEST(HandRails, LinkingReversesARailDrawnTheOtherWay) {
    const Drawing d = Play(
        "LINE|0,0|3000,0||LINE|3000,2000|3000,0||THandRail|1500,0|||M|THandRail|3000,1000|||M|"
        "TLinkHand|1500,0|3000,1000||");
    EXPECT_THAT(Rails(d), ElementsAre(HasPath({{0, 0}, {3000, 0}, {3000, 0}, {3000, 2000}})));
}

// The joined rail from 0,0 to 3000,0 and on to 3000,2000, with its corner twice.
TEST(HandRails, TheEditorAddsDeletesAndRaisesVerticesAndCancelKeepsThem) {
    const std::string joined =
        "LINE|0,0|3000,0||LINE|3000,0|3000,2000||THandRail|1500,0|||M|THandRail|3000,1000|||M|"
        "TLinkHand|1500,0|3000,1000||";
    const Drawing d = Play(joined + ":edit 1500,0|:check 5066 on|:get 5079|:state 5069|:click 5076|1000,0|" +
                           ":click 5078|3000,2000|1500||:click 5077|3000,0||:click 2");
    EXPECT_THAT(d.transcript, testing::HasSubstr("[5079] 直径：\n[5069] disabled"));
    EXPECT_THAT(Rails(d), ElementsAre(AllOf(HasPath({{0, 0}, {1000, 0}, {3000, 0}, {3000, 2000}}),
                                            AtHeights({0, 0, 0, 1500}), With("style", 2))));
    // OK takes the shape and the sizes.
    EXPECT_THAT(Rails(Play(joined + ":edit 1500,0|:check 5066 on|:set 5068 50|:set 5070 1050|:click 1")),
                ElementsAre(AllOf(With("style", 3), With("width", 50), With("height", 1050))));
}

TEST(HandRails, OnAFlightTheRailRisesWithTheNosingsInsideTheNearerEdge) {
    // Half a tread beyond each end, from the foot of the first riser to the top of the last.
    const Drawing along = PlayOnFlight("THandRail|1000,-590|60|900|0");
    EXPECT_THAT(Rails(along),
                ElementsAre(AllOf(HasPath({{-135, -570}, {2565, -570}}), AtHeights({0, 1500}), With("width", 60))));
    // Picked on a tread line, nearer the left edge.
    const Drawing apart = PlayOnFlight("THandRail|1080,500|60|900|100");
    EXPECT_THAT(Rails(apart), ElementsAre(HasPath({{-135, 470}, {2565, 470}})));
    const Drawing edge = PlayOnFlight("TStairHand|1080,500");
    EXPECT_THAT(Rails(edge),
                ElementsAre(AllOf(HasPath({{-135, 600}, {2565, 600}}), AtHeights({0, 1500}), With("alignment", 2))));
}

// On a path back to its start, the first vertex also stands for the last: the user says which one is meant.
TEST(HandRails, OnAPathBackToItsStartTheEditorAsksWhichEndIsMeant) {
    const std::string closed = "PLINE|0,0|4000,0|4000,3000|0,3000|C|THandRail|2000,0|||M|:edit 2000,0|:click 5078|0,0|";
    const std::pair<std::string, std::vector<double>> answers[] = {{"Y", {500, 0, 0, 0, 0}}, {"N", {0, 0, 0, 0, 500}}};
    for (const auto& [answer, heights] : answers)
        EXPECT_THAT(Rails(Play(closed + answer + "|500||:click 1")), ElementsAre(AtHeights(heights))) << answer;
}

// An arc of a full turn or more joins no two vertices: its angle is asked again, and any other is taken, either way.
TEST(HandRailFields, AVertexAngleOfAFullTurnOrMoreIsAskedAgain) {
    const Drawing d =
        Play("LINE|0,0|3000,0||THandRail|1500,0|||M|:edit 1500,0|:click 5078|0,0|A|1e12|360|-90||:click 1");
    EXPECT_THAT(d.transcript, testing::HasSubstr("输入夹角<0>:1e12\n数值太大！\n输入夹角<0>:360\n数值太大！"));
    ASSERT_THAT(Rails(d), SizeIs(1));
    // The path keeps each vertex's angle in radians beside its point.
    EXPECT_NEAR(Rails(d).at(0)["path"].Items().at(0).Items().at(2).Number(), -std::numbers::pi / 2, 1e-9);
}
