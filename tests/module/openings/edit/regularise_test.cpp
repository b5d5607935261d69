#include "support/metre_drawing.h"
#include "support/opening_places.h"

namespace {

const std::string kWall = "TWALL|0,0|6000,0|||";
const std::string kAxes = "-LAYER|M|DOTE||LINE|1000,-3000|1000,3000||LINE|4600,-3000|4600,3000||";
const std::string kAll = "7000,1500|-1000,-1500|";
const std::string kNoPiers = "TWDRegul|:check 5541 off|:check 5215 off|";

// In the free mode, 1500 high on a sill of 900.
std::string Window(int middle, int width = 1500) {
    return "TOpening|:click 32843|:set 1090 " + std::to_string(width) + "|:set 1065 1500|:set 1110 900|:click 32817|" +
           std::to_string(middle) + ",50||";
}

TEST(Regularise, SnapsPiersBelowTheLimitsAndCentresTheRest) {
    const std::string pass = "TWDRegul|" + kAll + "|";
    Check(kWall, {{Window(830) + pass, {750}},
                  {Window(1000) + pass, {870}},
                  {Window(5000) + pass, {5130}},
                  {Window(1050) + "TWDRegul|:check 5542 off|" + kAll + "|", {1050}},
                  {Window(830) + Window(4000) + pass, {750, 3000}},
                  // The first would run into the second, which ends the pass.
                  {Window(900) + Window(2400) + "TWDRegul|:set 5370 360|" + kAll + "|", {900, 2400}}});
}

TEST(Regularise, MeasuresFromTheFaceOfAJoinedWall) {
    Check("TWALL|:set 5109 100|:set 5110 100|0,3000|0,0|:esc|:esc|TWALL|6000,0|-3000,0|||" + Window(1500, 1000),
          {{"TWDRegul|:set 5543 1100|1600,1500|1400,-1500||", {600}}});
}

TEST(Regularise, CentresWithSpacingOrEdgeDistance) {
    // Drawn against their order along the wall.
    Check(kWall + Window(3500, 900) + Window(1500) + kNoPiers,
          {{kAll + "|", {4150, 2150}},
           {":check 5285 on|" + kAll + "|", {4350, 1950}},
           {":check 5285 on|:set 5371 3700|" + kAll + "|", {3500, 1500}, "中距过大，无法调整门窗位置！"},
           {":check 5285 on|:check 5540 on|:set 5372 500|" + kAll + "|", {5050, 1250}},
           {":check 5540 on|:set 5372 1900|" + kAll + "|", {3500, 1500}, "边距过大，无法调整门窗位置！"},
           // The one that is not picked is in the way.
           {"1600,1500|1400,-1500||", {3500, 1500}}});
}

// A lone opening has no gaps to share out: both ways centre it, unless its edges cannot be kept free.
TEST(Regularise, CentresALoneOpeningEitherWay) {
    Check(kWall + Window(1000) + kNoPiers,
          {{":check 5285 on|" + kAll + "|", {3000}},
           {":check 5540 on|:set 5372 500|" + kAll + "|", {3000}},
           {":check 5540 on|:set 5372 2300|" + kAll + "|", {1000}, "边距过大，无法调整门窗位置！"}});
}

// Searched for and not found, the axes are the ends of the wall's base line, not the face of the wall it meets.
TEST(Regularise, WithoutAxesTheWallEndsServe) {
    Check("TWALL|:set 5109 100|:set 5110 100|0,3000|0,-3000|:esc|:esc|" + kWall + Window(1500, 1000) + kNoPiers,
          {{":click 5544|" + kAll + "|", {3000}}, {kAll + "|", {3050}}});
}

TEST(Regularise, AnOpeningAboveIsNotInTheWay) {
    const std::string high = "TOpening|:set 1065 400|:set 1110 2500|3000,50||";
    Check(kWall + Window(1200) + high + kNoPiers, {{"1300,1500|1100,-1500||", {3000, 3000}}});
}

TEST(Regularise, CentresBetweenAxes) {
    Check(kAxes + kWall + Window(2200) + kNoPiers + ":click 5544|",
          {{kAll + "|", {2800}, "请选择需归整的门窗或[指定参考轴线(S)/回退(U)]<退出>"},
           {"S|4600,2000|1000,2000||", {2800}},
           {"S||" + kAll + "|", {2800}},
           {":click 5545|" + kAll + "|", {3000}}});
}

TEST(Regularise, TakesWhatLiesBetweenArcAxes) {
    // Both bow to the right and cross the wall at 2000 and 5000; their chords cross it at 1000 and 4000.
    const std::string arcs = "-LAYER|M|DOTE||ARC|1000,-3000|2000,0|1000,3000|ARC|4000,-3000|5000,0|4000,3000|";
    Check(arcs + kWall + Window(4200, 1000) + kNoPiers + ":click 5544|", {{"S|1000,3000|4000,3000||", {3500}}});
}

TEST(Regularise, CentresAlongAnArcWall) {
    Check("TWALL|3000,0|A|-3000,0|0,3000|||TOpening|:click 32843|:set 1090 600|:click 32817|1800,2400||",
          {{"TWDRegul|4000,4000|-4000,-1000||", {0}}});
}

TEST(Regularise, StepsBackPassByPass) {
    Check(kWall + Window(830) + Window(4000) + "TWDRegul|900,1500|700,-1500|4100,1500|3900,-1500|",
          {{"|", {750, 3000}}, {"U||", {750, 4000}}, {"U|U||", {830, 4000}}, {":close|U|", {830, 4000}}});
}

// The panel shows its lengths in metres: a pier of 0.08 closes and one of 0.25 becomes 0.12.
TEST(Regularise, AMetreDrawingTakesThePanelInMetres) {
    const auto window = [](const std::string& middle) {
        return "TOpening|:click 32843|:set 1090 1.5|:set 1065 1.5|:set 1110 0.9|:click 32817|" + middle + ",0.05||";
    };
    const Drawing d = PlayInMetres("TWALL|0,0|6,0|||" + window("0.83") + window("5") +
                                   "TWDRegul|:get 5543|:set 5543 1e9|:get 5543|7,1.5|-1,-1.5||");
    std::vector<double> middles;
    for (const Json& opening : d.Openings())
        middles.push_back(opening["position"][0].Number());
    EXPECT_THAT(middles, ElementsAre(testing::DoubleNear(0.75, 1e-9), testing::DoubleNear(5.13, 1e-9)));
    EXPECT_THAT(d.transcript, HasSubstr("数值太大！"));
}

}  // namespace
