// TSF3D: flat objects swept along the UCS Z axis into meshes and faces.
#include "support/script.h"

namespace {

Drawing Thicken(const std::string& objects, const std::string& before = "",
                const std::string& dialog = ":set 5641 500") {
    const Desk desk;
    RunPython("import ezdxf\ndoc = ezdxf.new(units=4)\nm = doc.modelspace()\n" + objects + "doc.saveas('t.dxf')\n",
              desk.Folder());
    return desk.Play(before + "TSF3D|-5000,-5000|5000,5000||" + dialog + "|:click 1", "t.dxf");
}

std::vector<std::string> Shapes(const Drawing& d) {
    std::vector<std::string> shapes;
    for (const Json& e : d.entities) {
        if (e["type"] == "POLYLINE")
            shapes.push_back("mesh " + std::to_string(int(e["rows"].Number())) +
                             (e["closedInM"].Number() ? " closed" : ""));
        else
            shapes.push_back(e["type"].Text());
    }
    return shapes;
}

}  // namespace

TEST(Thicken, OutlinesGetSidesAndClosedOnesATop) {
    const Drawing d = Thicken(
        "m.add_lwpolyline([(0, 0), (100, 0), (100, 50), (0, 50)], close=True)\n"
        "m.add_lwpolyline([(200, 0), (300, 0), (300, 50)], format='xyb')\n"
        "m.add_lwpolyline([(400, 0), (500, 0), (550, 50), (450, 100), (400, 50)], close=True)\n"
        "m.add_circle((1000, 0), 100)\n"
        "m.add_arc((2000, 0), 100, 350, 10)\n");
    EXPECT_THAT(Shapes(d), ElementsAre("mesh 4 closed", "mesh 2", "mesh 3", "mesh 5 closed", "mesh 3", "mesh 20 closed",
                                       "mesh 10", "mesh 21"));
    // The top of the rectangle pairs its corners from both ends, at the thickness.
    EXPECT_THAT(d.entities[1]["vertices"][0], IsPoint(0, 0, 500));
    EXPECT_THAT(d.entities[1]["vertices"][1], IsPoint(0, 50, 500));
    // The arc runs across 0 degrees: from 350 to 10.
    EXPECT_NEAR(d.entities.back()["vertices"][40][1].Number(), 100 * std::sin(10 * 3.14159265358979 / 180), 1e-6);
}

TEST(Thicken, LinesMakeChainsOrFaces) {
    const Drawing d = Thicken(
        "m.add_line((0, 0), (100, 0)); m.add_line((50, 80), (100, 0)); m.add_line((0, 0), (50, 80))\n"
        "m.add_line((1000, 0), (1100, 0)); m.add_line((1100, 0), (1000, 0))\n"
        "m.add_line((2000, 0), (2100, 0))\n");
    EXPECT_THAT(Shapes(d), ElementsAre("mesh 4", "3DFACE", "3DFACE"));
    // The triangle's chain grows at its front round the loop until it has moved more segments there than the five
    // lines left after the duplicate: it then starts with the first line, and its first and last pair meet.
    EXPECT_THAT(d.entities[0]["vertices"][0], IsPoint(0, 0, 0));
    EXPECT_THAT(d.entities[0]["vertices"][2], IsPoint(100, 0, 0));
    EXPECT_THAT(d.entities[0]["vertices"][4], IsPoint(50, 80, 0));
    EXPECT_THAT(d.entities[0]["vertices"][6], IsPoint(0, 0, 0));
}

// In a UCS stood up on the world X axis a line rises along the UCS Z axis, which is the world's -Y; sources can stay.
TEST(Thicken, SurfacesRiseAlongTheUcsAxisAndSourcesMayStay) {
    const Drawing d =
        Thicken("m.add_line((0, 0), (100, 0))\n", "UCS|3P|0,0,0|100,0,0|0,0,100|", ":set 5641 500|:check 5643 off");
    EXPECT_THAT(Shapes(d), ElementsAre("LINE", "3DFACE"));
    EXPECT_THAT(d.entities[1]["corners"][2], IsPoint(100, -500, 0));
}

// The arc is sampled on itself, not by its angles read in a turned UCS.
TEST(Thicken, AnArcInATurnedUcsKeepsItsPlace) {
    const Drawing d = Thicken("m.add_arc((0, 0), 100, 0, 90)\n", "UCS|Z|90|");
    ASSERT_THAT(Shapes(d), ElementsAre("mesh 21"));
    EXPECT_THAT(d.entities[0]["vertices"][0], IsPoint(100, 0, 0));
    EXPECT_THAT(d.entities[0]["vertices"][40], IsPoint(0, 100, 0));
}

// What the thickness field refuses goes back to the last thickness taken, with the hint or the shared bound's message
// telling why; the two points give a whole number, and Enter at their prompts is no answer.
TEST(Thicken, TheDialogRefusesThicknessesThatMakeNothing) {
    const Desk desk;
    const Drawing d = desk.Play(
        "LINE|0,0|100,0||TSF3D|50,0||"
        ":set 5641 12a|:get 5641|:get 5645|"
        ":set 5641 0.00|:get 5641|:get 5645|"
        ":set 5641 1000000000|:get 5641|:get 5645|"
        ":set 5641 250|:get 5645|"
        ":click 5644|10,0||110.5,0|:get 5641|:click 1");
    EXPECT_THAT(d.transcript, HasSubstr("[5641] 3000\n[5645] 无效的拉伸厚度输入！\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[box] 数值太大！\n[5641] 3000\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5645] \n"));
    EXPECT_THAT(d.transcript, HasSubstr("[5641] 101\n"));
    ASSERT_THAT(d.OfType("3DFACE"), SizeIs(1));
    EXPECT_THAT(d.OfType("3DFACE")[0]["corners"][2], IsPoint(100, 0, 101));
}

// Open runs of lines, drawn in any direction and order, become one mesh each, grown at the front of the first line
// and then at the end; where two lines leave one end, the later one in the list carries the run on and the other
// stands alone. Worked out by hand.
TEST(Thicken, OpenRunsOfLinesGrowAtBothEnds) {
    const Drawing d = Thicken(
        "m.add_line((100, 0), (200, 0)); m.add_line((0, 0), (100, 0)); m.add_line((300, 0), (200, 0))\n"
        "m.add_line((300, 0), (300, 100)); m.add_line((300, 0), (400, 0))\n");
    ASSERT_THAT(Shapes(d), ElementsAre("mesh 5", "3DFACE"));
    for (int k = 0; k < 5; ++k)
        EXPECT_THAT(d.entities[0]["vertices"][2 * k], IsPoint(100 * k, 0, 0));
    EXPECT_THAT(d.entities[1]["corners"][0], IsPoint(300, 0, 0));
    EXPECT_THAT(d.entities[1]["corners"][1], IsPoint(300, 100, 0));
}
