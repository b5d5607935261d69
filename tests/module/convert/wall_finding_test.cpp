// The wall finding of the line-drawing conversion, on small drawings of a few face lines: which faces pair, where the
// centre line runs, what its widths are and where its ends are joined.
#include <cmath>
#include <string>

#include "support/script.h"

namespace {

// One entity a line, in drawing order: "x1 y1 x2 y2 layer" for a line, "ARC cx cy r from to layer", "CIRCLE cx cy r
// layer", and "WIN x y width rotation thickness" for a window block on WINDOW that carries its wall's thickness.
Drawing ConvertLines(const Desk& desk, const std::string& lines, int maxThickness) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
doc.appids.new('WTHICK')
doc.blocks.new('WIN').add_line((-0.5, 0), (0.5, 0))
for row in ''')" + lines +
                  R"('''.strip().splitlines():
    kind, *rest = row.split()
    if kind == 'ARC':
        *v, layer = rest
        msp.add_arc((float(v[0]), float(v[1])), float(v[2]), float(v[3]), float(v[4]), dxfattribs={'layer': layer})
    elif kind == 'CIRCLE':
        *v, layer = rest
        msp.add_circle((float(v[0]), float(v[1])), float(v[2]), dxfattribs={'layer': layer})
    elif kind == 'WIN':
        x, y, width, rotation, thickness = map(float, rest)
        ref = msp.add_blockref('WIN', (x, y), dxfattribs={'layer': 'WINDOW', 'xscale': width, 'yscale': thickness,
                                                           'rotation': rotation})
        ref.set_xdata('WTHICK', [(1040, thickness)])
    else:
        x1, y1, x2, y2, layer = [kind] + rest
        msp.add_line((float(x1), float(y1)), (float(x2), float(y2)), dxfattribs={'layer': layer})
doc.saveas('lines.dxf')
)",
              desk.Folder());
    return desk.Play("TConvKyv|:set 5068 " + std::to_string(maxThickness) + "|:click 1|", "lines.dxf");
}

// The face lines, arcs and circles left as they were.
Entities WallLines(const Drawing& drawing) {
    Entities found;
    for (const Json& entity : drawing.entities)
        if (entity["layer"].Text() == "WALL" && entity["type"].Text() != "KYV_WALL") found.push_back(entity);
    return found;
}

struct Case {
    const char* name;
    std::string lines;
    int maxThickness;
    testing::Matcher<const Entities&> walls;
    size_t wallLinesLeft;
};

class WallFinding : public testing::TestWithParam<Case> {};

TEST_P(WallFinding, FindsTheWallsOfTheDrawing) {
    const Desk desk;
    const Drawing d = ConvertLines(desk, GetParam().lines, GetParam().maxThickness);
    EXPECT_THAT(d.Walls(), GetParam().walls);
    EXPECT_THAT(WallLines(d), SizeIs(GetParam().wallLinesLeft));
}

const auto kWall = [](double x1, double y1, double x2, double y2, double left, double right) {
    return AllOf(Runs(x1, y1, x2, y2), With("left", left), With("right", right));
};
// A curved wall, by its ends.
const auto kArcWall = [](double x1, double y1, double x2, double y2, double left, double right) {
    return AllOf(HasEndAt(x1, y1), HasEndAt(x2, y2), With("left", left), With("right", right));
};
// Two faces 240 apart and 3000 long.
const std::string kFaces = "0 0 3000 0 WALL\n0 240 3000 240 WALL\n";
// Faces 240 apart broken from 1000 to 1900 with a jamb cap at each side, for a window across the opening.
const std::string kOpening =
    "0 0 1000 0 WALL\n1900 0 3000 0 WALL\n0 240 1000 240 WALL\n1900 240 3000 240 WALL\n"
    "1000 0 1000 240 WALL\n1900 0 1900 240 WALL\n";
const double kEndOnTheLowerWall = std::sqrt(5120.0 * 5120 - 180 * 180);

INSTANTIATE_TEST_SUITE_P(
    Lines, WallFinding,
    testing::Values(
        // Faces 240 apart within a greatest thickness of 240 make one wall midway; under 200 they stay as they are.
        Case{"Pair", kFaces, 240, ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 0},
        Case{"TooThick", kFaces, 200, IsEmpty(), 2},
        // Only the overlap of the faces becomes the wall.
        Case{"Overlap", "0 0 3000 0 WALL\n500 240 2500 240 WALL", 240,
             ElementsAre(kWall(500, 120, 2500, 120, 120, 120)), 0},
        // An axis between the faces carries the centre line; each width measures its own side.
        Case{"OnTheAxis", kFaces + "-500 40 3500 40 DOTE", 250, ElementsAre(kWall(0, 40, 3000, 40, 200, 40)), 0},
        // A face drawn as three touching pieces is one face; a piece beyond a gap starts a wall of its own.
        Case{"Pieces", "0 0 1000 0 WALL\n1000 0 2000 0 WALL\n2000 0 3000 0 WALL\n0 240 3000 240 WALL", 240,
             ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 0},
        Case{"Gap", "0 0 1000 0 WALL\n1005 0 3000 0 WALL\n0 240 3000 240 WALL", 240,
             UnorderedElementsAre(kWall(0, 120, 1000, 120, 120, 120), kWall(1005, 120, 3000, 120, 120, 120)), 0},
        // A piece lying on the face short of its end does not pull the end back.
        Case{"PieceWithinTheFace", "0 0 3000 0 WALL\n2000 0 2995 0 WALL\n0 240 3000 240 WALL", 240,
             ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 0},
        // Faces 5 apart are used up but make no wall.
        Case{"TooClose", "0 0 3000 0 WALL\n0 5 3000 5 WALL", 240, IsEmpty(), 0},
        // The line that closes the wall's end goes with its faces.
        Case{"ClosedEnd", kFaces + "0 0 0 240 WALL", 240, ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 0},
        // Of a line with a face within reach on either side, the side with nothing behind its candidate wins over the
        // nearer one; with nothing behind either, the nearer one wins. The probe lines are too short to start a wall.
        Case{"LoneSideWins",
             "0 0 3000 0 WALL\n1475 240 1525 240 WALL\n1475 -180 1525 -180 WALL\n1475 -600 1525 -600 WALL", 250,
             ElementsAre(kWall(1475, 120, 1525, 120, 120, 120)), 2},
        Case{"NearerSideWins", "0 0 3000 0 WALL\n1475 240 1525 240 WALL\n1475 -180 1525 -180 WALL", 250,
             ElementsAre(kWall(1475, -90, 1525, -90, 90, 90)), 1},
        // A centre line's end snaps onto a wall line just beyond it at right angles, not onto one at 60 degrees.
        Case{"SnapsToACrossWall", kFaces + "3000.5 -1000 3000.5 1000 WALL", 240,
             ElementsAre(kWall(0, 120, 3000.5, 120, 120, 120)), 1},
        Case{"NoSnapAtSixty", kFaces + "2423.85 -880 3577.15 1120 WALL", 240,
             ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 1},
        // A centre line's end is carried onto an axis beyond it, but stops at a centre line that it crosses on the way.
        Case{"OntoAnAxisBeyond", kFaces + "3200 -1000 3200 1000 DOTE", 240,
             ElementsAre(kWall(0, 120, 3200, 120, 120, 120)), 0},
        Case{"StopsAtACrossedCentreLine",
             kFaces + "3040 -1000 3040 1000 WALL\n3160 -1000 3160 1000 WALL\n"
                      "3200 -1000 3200 1000 DOTE",
             240, UnorderedElementsAre(kWall(0, 120, 3100, 120, 120, 120), kWall(3100, -1000, 3100, 1000, 60, 60)), 0},
        // At an L corner each centre line is carried onto the other.
        Case{"Corner", "0 0 3000 0 WALL\n240 240 3000 240 WALL\n0 0 0 3000 WALL\n240 240 240 3000 WALL", 240,
             UnorderedElementsAre(kWall(120, 120, 3000, 120, 120, 120), kWall(120, 120, 120, 3000, 120, 120)), 0},
        // A face broken by a window 900 wide between jamb caps runs on across it as one wall; a window turned
        // against the wall is not crossed.
        Case{"AcrossAWindow", kOpening + "WIN 1450 120 900 0 240", 240, ElementsAre(kWall(0, 120, 3000, 120, 120, 120)),
             0},
        Case{"TurnedWindow", kOpening + "WIN 1450 120 900 10 240", 240,
             UnorderedElementsAre(kWall(0, 120, 1000, 120, 120, 120), kWall(1900, 120, 3000, 120, 120, 120)), 0},
        // Two windows side by side between one pair of jamb caps are crossed as one opening.
        Case{"TwoWindowsInARow",
             "0 0 1000 0 WALL\n2800 0 3700 0 WALL\n0 240 1000 240 WALL\n2800 240 3700 240 WALL\n"
             "1000 0 1000 240 WALL\n2800 0 2800 240 WALL\nWIN 1450 120 900 0 240\nWIN 2350 120 900 0 240",
             240, ElementsAre(kWall(0, 120, 3700, 120, 120, 120)), 0},
        // Short lines drawn across the window make no wall of their own, though they face each other within reach.
        Case{"LinesAcrossAWindow", kOpening + "WIN 1450 120 900 0 240\n1450 20 1450 220 WALL\n1550 20 1550 220 WALL",
             240, ElementsAre(kWall(0, 120, 3000, 120, 120, 120)), 2},
        // A long cross line at the jamb, crossed near the face by the axis of a window along the wall, serves as the
        // jamb cap: the face runs on across the window, and the partner is looked for at the window's thickness along
        // that line.
        Case{"AcrossAWindowAtACrossWall",
             "0 0 1000 0 WALL\n1900 0 3000 0 WALL\n1000 -240 3000 -240 WALL\n1000 0 1000 -3000 WALL\n"
             "WIN 1450 -120 900 0 240",
             240, ElementsAre(kWall(1000, -120, 3000, -120, 120, 120)), 1},
        // The closing lines of two wall ends drawn as a U face each other within reach, but make no wall of their own.
        Case{"UEnds",
             "1000 0 1000 240 WALL\n1200 0 1200 240 WALL\n200 0 1000 0 WALL\n200 240 1000 240 WALL\n"
             "1200 0 2000 0 WALL\n1200 240 2000 240 WALL",
             1000, UnorderedElementsAre(kWall(200, 120, 1000, 120, 120, 120), kWall(1200, 120, 2000, 120, 120, 120)),
             0},
        // An axis arc between curved faces carries the centre arc.
        Case{"OnTheAxisArc", "ARC 0 0 5000 0 90 WALL\nARC 0 0 5240 0 90 WALL\nARC 0 0 5040 0 90 DOTE", 250,
             ElementsAre(kArcWall(5040, 0, 0, 5040, 40, 200)), 0},
        // A circle inside an arc takes the arc's range and stays as it is.
        Case{"CircleInsideAnArc", "CIRCLE 0 0 5000 WALL\nARC 0 0 5240 0 180 WALL", 250,
             ElementsAre(kArcWall(5120, 0, -5120, 0, 120, 120)), 1},
        // A centre arc's end that falls short of a straight wall's centre line is carried onto it.
        Case{"ArcEndOntoAStraightWall",
             "ARC 0 0 5000 0 90 WALL\nARC 0 0 5240 0 90 WALL\n4800 -300 8000 -300 WALL\n4800 -60 8000 -60 WALL", 250,
             UnorderedElementsAre(kArcWall(kEndOnTheLowerWall, -180, 0, 5120, 120, 120),
                                  kWall(4800, -180, 8000, -180, 120, 120)),
             0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
