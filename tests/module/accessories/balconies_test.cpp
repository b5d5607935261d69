#include <cmath>

#include "package/entities/accessories/balcony.h"
#include "support/metre_drawing.h"
#include "support/play_in.h"
#include "support/script.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

using Corners = std::vector<std::pair<double, double>>;

testing::Matcher<const Json&> HasOutline(const Corners& corners) {
    std::vector<testing::Matcher<const Json&>> points;
    for (const auto& [x, y] : corners)
        points.push_back(IsPoint(x, y));
    return With("outline", testing::Property(&Json::Items, ElementsAreArray(points)));
}

testing::Matcher<const Json&> RailedAt(std::vector<int> edges) {
    std::vector<testing::Matcher<const Json&>> items;
    for (const int edge : edges)
        items.push_back(testing::Truly([edge](const Json& item) { return item == edge; }));
    return With("railed", testing::Property(&Json::Items, testing::UnorderedElementsAreArray(items)));
}

// A closed room of 240 walls: the lower wall's outer face is y = -120.
const std::string kWalls = "TWALL|0,0|6000,0|6000,4000|0,4000|C||";
const std::string kRoom = kWalls + "TBalcony|";

std::string Format2(double x, double y) {
    return std::to_string(x) + "," + std::to_string(y);
}

Entities Balconies(const std::string& lines) {
    return Play(kRoom + lines + "|:esc").OfType("KYV_BALCONY");
}

}  // namespace

// Projection 1500. The balcony lies on the left of the line from the first point to the second until F turns it.
TEST(Balconies, RectanglesTakeTheirParapetsByKindAndSide) {
    const Corners below{{4000, -120}, {4000, -1620}, {1000, -1620}, {1000, -120}};
    const struct {
        std::string lines;
        Corners outline;
        std::vector<int> railed;
    } cases[] = {
        {"4000,-120|1000,-120", below, {0, 1, 2}},
        {"1000,-120|F|4000,-120", {{1000, -120}, {4000, -120}, {4000, -1620}, {1000, -1620}}, {1, 2, 3}},
        {":click 32896|4000,-120|1000,-120", below, {1}},
        {":click 32905|4000,-120|1000,-120", below, {1, 2}},
        // The mode already chosen, chosen again, leaves the drag as it was.
        {"4000,-120|:click 32906|1000,-120", below, {0, 1, 2}},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Balconies(c.lines), ElementsAre(AllOf(HasOutline(c.outline), RailedAt(c.railed),
                                                          With("outlineZ", -100), With("railHeight", 1000),
                                                          With("slabThickness", 100), With("girderThickness", 100))))
            << c.lines;
    // A second point on the first encloses nothing, and Enter drops the balcony being dragged.
    EXPECT_THAT(Balconies("1000,-120|1000,-120|1000,-120||"), IsEmpty());
}

TEST(Balconies, AlongWallsAndFromPathsTheWallSideHasNoParapet) {
    const Corners outside{{1000, -120}, {5000, -120}, {5000, -1620}, {1000, -1620}};
    // Picked along the face in either direction, on any wall: the edge against the wall alone has no parapet.
    const struct {
        std::string picks;
        Corners outline;
        std::vector<int> railed;
    } alongFace[] = {
        {"1000,-100|5000,-100|3000,0", outside, {1, 2, 3}},
        {"5000,-100|1000,-100|3000,0", {{5000, -120}, {5000, -1620}, {1000, -1620}, {1000, -120}}, {0, 1, 2}},
        {"-100,1000|-100,3000|0,2000", {{-120, 1000}, {-1620, 1000}, {-1620, 3000}, {-120, 3000}}, {0, 1, 2}},
    };
    for (const auto& c : alongFace)
        EXPECT_THAT(Balconies(":click 32890|" + c.picks + "|"),
                    ElementsAre(AllOf(HasOutline(c.outline), RailedAt(c.railed))))
            << c.picks;
    // Drawn from the wall face and back, closed against the wall that is selected; stored clockwise.
    EXPECT_THAT(Balconies(":click 32893|1000,-120|@0,-1500|@4000,0|@0,1500||3000,0||"),
                ElementsAre(AllOf(HasOutline(outside), RailedAt({1, 2, 3}))));
    // Nothing selected: the chord closes the path, and has no parapet.
    EXPECT_THAT(Balconies(":click 32893|1000,-120|@0,-1500|@4000,0|@0,1500|||Y|"),
                ElementsAre(AllOf(HasOutline(outside), RailedAt({1, 2, 3}))));
    // A picked polyline is closed against the wall and erased.
    const Drawing picked =
        Play(kWalls + "PLINE|1000,-120|@0,-1500|@4000,0|@0,1500||" + "TBalcony|:click 32892|1000,-800|3000,0|||:esc");
    EXPECT_THAT(picked.OfType("LWPOLYLINE"), IsEmpty());
    EXPECT_THAT(picked.OfType("KYV_BALCONY"), ElementsAre(AllOf(HasOutline(outside), RailedAt({1, 2, 3}))));
}

// An arc wall of radius 3000 from 3000,0 round to -3000,0, 240 thick: its outer face has radius 3120.
TEST(Balconies, AlongAnArcWallTheBalconyFollowsTheCurve) {
    const double c60 = std::cos(M_PI / 3);
    const double s60 = std::sin(M_PI / 3);
    const Drawing d = Play("TWALL|3000,0|A|-3000,0|0,3000|||TBalcony|:click 32890|" + Format2(3100 * c60, 3100 * s60) +
                           "|" + Format2(-3100 * c60, 3100 * s60) + "|0,3000||:esc");
    EXPECT_THAT(d.OfType("KYV_BALCONY"), ElementsAre(AllOf(HasOutline({{3120 * c60, 3120 * s60},
                                                                       {-3120 * c60, 3120 * s60},
                                                                       {-4620 * c60, 4620 * s60},
                                                                       {4620 * c60, 4620 * s60}}),
                                                           RailedAt({1, 2, 3}))));
}

TEST(Balconies, TheEditorRefusesAGirderThinnerThanTheSlabAndTheSwitchTogglesEdges) {
    const std::string one = "4000,-120|1000,-120|:esc|";
    const Drawing edited = Play(kRoom + one + ":edit 2500,-800|:check 5030 on|:set 5029 50|:click 1|:set 5029 300|" +
                                ":set 5026 1100|:click 1");
    EXPECT_THAT(edited.transcript, HasSubstr("[box] 梁高不能小于阳台地板厚！请从新输入。"));
    EXPECT_THAT(edited.OfType("KYV_BALCONY"),
                ElementsAre(AllOf(With("girderThickness", 300), With("railHeight", 1100))));
    // Off again, the girder is as deep as the slab.
    EXPECT_THAT(Play(kRoom + one +
                     ":edit 2500,-800|:check 5030 on|:set 5029 300|:click 1|:edit 2500,-800|"
                     ":check 5030 off|:click 1")
                    .OfType("KYV_BALCONY"),
                ElementsAre(With("girderThickness", 100)));
    // Edge 3 runs along the wall: a pick there adds its parapet, a second one takes it off.
    EXPECT_THAT(Play(kRoom + one + "TRailingSwitch|2500,-800|2500,-120|4000,-800||").OfType("KYV_BALCONY"),
                ElementsAre(RailedAt({1, 2, 3})));
    EXPECT_THAT(Play(kRoom + one + "TRailingSwitch|2500,-800|2500,-120|2500,-120||").OfType("KYV_BALCONY"),
                ElementsAre(RailedAt({0, 1, 2})));
}

TEST(Balconies, InATurnedUcsTheRectangleTurnsWithIt) {
    const double c = std::cos(M_PI / 6);
    const double s = std::sin(M_PI / 6);
    Corners turned;
    for (const auto& [x, y] : Corners{{4000, -120}, {4000, -1620}, {1000, -1620}, {1000, -120}})
        turned.emplace_back(x * c - y * s, x * s + y * c);
    EXPECT_THAT(Play("UCS|Z|30|" + kRoom + "4000,-120|1000,-120|:esc").OfType("KYV_BALCONY"),
                ElementsAre(HasOutline(turned)));
}

// The values live while the module is loaded: a millimetre drawing opened after the metre one shows them again.
TEST(Balconies, InAMetreDrawingTheDialogShowsMetresAndKeepsMillimetres) {
    const Desk desk;
    WriteMetreDrawing(desk);
    const Drawing d = desk.Play(
        "TBalcony|:get 5235|:get 5025|:get 5026|:get 5027|:get 5028|:get 5029|:esc|NEW|"
        "TBalcony|:get 5235|:get 5027|:esc",
        "metres.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[5235] 1.5"));
    EXPECT_THAT(d.transcript, HasSubstr("[5025] 0.1"));
    EXPECT_THAT(d.transcript, HasSubstr("[5026] 1\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5027] -0.1"));
    EXPECT_THAT(d.transcript, HasSubstr("[5235] 1500"));
    EXPECT_THAT(d.transcript, HasSubstr("[5027] -100"));
}

// A balcony that another module made names the command that edits it; with no such command here, a double click
// opens the balcony's own dialog rather than doing nothing.
TEST(Balconies, ADoubleClickOpensTheDialogWhateverCommandTheBalconyNames) {
    for (const char* command : {"ROVIZABY", "ROVIZABK", "OTHER"}) {
        AcDbDatabase plan;
        auto balcony = std::make_unique<TDbBalcony>();
        balcony->SetOutline(TGGePoly2D({{0, 0}, {3000, 0}, {3000, -1500}, {0, -1500}}));
        balcony->GetSpecialtyData().SetAt(L"cmdName", CString::FromUtf8(command));
        plan.append(std::move(balcony));
        const Drawing d = PlayIn(plan, ":edit 1500,-750|:set 5026 1200|:click 1");
        EXPECT_THAT(d.OfType("KYV_BALCONY"), ElementsAre(With("railHeight", 1200))) << command;
    }
}

// An arc edge of radius 3000 round the origin from 30 degrees clockwise to -30: its span crosses the zero direction.
TEST(Balconies, TheSwitchFindsAnArcEdgeOnBothSidesOfTheZeroDirection) {
    const double x = 3000 * std::cos(M_PI / 6);
    for (const double y : {200.0, -200.0}) {
        AcDbDatabase plan;
        TGGePoly2D outline;
        outline.AppendNode({0, 0});
        outline.AppendNode({x, 1500}, -M_PI / 3);
        outline.AppendNode({x, -1500});
        outline.SetClosed();
        auto balcony = std::make_unique<TDbBalcony>();
        balcony->SetOutline(outline);
        plan.append(std::move(balcony));
        EXPECT_THAT(PlayIn(plan, "TRailingSwitch|1500,0|" + Format2(3100, y) + "||").OfType("KYV_BALCONY"),
                    ElementsAre(RailedAt({0, 2})))
            << y;
    }
}

// A file that names parapet edges the outline does not have, or one twice, is named at opening and read without them.
TEST(Balconies, ParapetEdgesThatTheOutlineLacksAreDroppedFromADamagedFile) {
    const Desk desk;
    desk.Play("TBalcony|4000,-120|1000,-120|:esc|SAVEAS|:file plan.dxf|");
    std::string file = ReadFile(desk.File("plan.dxf"));
    const size_t at = file.find("railed:[i0,i1,i2,]");
    ASSERT_NE(at, std::string::npos);
    file.replace(at, std::string("railed:[i0,i1,i2,]").size(), "railed:[i9,i1,i-3,i1,]");
    WriteFile(desk.File("damaged.dxf"), file);
    const Drawing d = desk.Play("", "damaged.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("已改用默认值"));
    EXPECT_THAT(d.OfType("KYV_BALCONY"), ElementsAre(RailedAt({1})));
}
