#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/map_lines.h"
#include "support/script.h"

namespace {

// Each recorded step of the walk renders the whole model; three keep the test fast.
constexpr int kWalkSteps = 3;

// Someone who drew before with other answers: the dialogs of the script's commands remember them in the home, and the
// script must give every value it relies on.
constexpr char kOtherAnswers[] = R"(TWALL
:set 1065 3300
:set 5027 100
:choose 1022 钢筋砼
:choose 1023 内墙
:set 5109 100
:set 5110 150
0,0
6000,0


TOpening
:click 32842
:click 32817
:set 1118 M9
:set 1110 300
:set 1090 700
:set 1065 2000
3000,0
:click 32843
:set 1118 C9
:set 1110 600
:set 1090 900
:set 1065 1200
1000,0

TElevator
:choose 1002 #3
:choose 1001 #1
:set 1005 1800
:set 1006 1500
:set 1004 900
:esc
TStep
:check 32889 on
:check 32903 on
:set 5027 5
:set 5029 120
:set 5028 280
:set 5234 1200
:esc
TUpdSpace
:check 56446 on
:check 56442 off
:check 56443 on
:esc
TSpaceEvacuatePath
:set 40289 100
:check 40276 off
:check 40275 off
:esc
TWalkwayEvacuatePath
:set 40289 100
:check 40276 off
:check 40275 off
:esc
TTitleFrame
:check 1031 on
:check 5133 on
:check 5122 off
:click 1
0,0
:esc
TFireZoneSetting
:check 7025 off
:choose 7029 0.0
:set 7026 100
:check 7019 off
:check 7020 off
:check 7021 off
:check 7023 on
:click 1
)";

// The example project of a block of flats, drawn from nothing by its script in one empty folder for all the tests,
// in a home that remembers other answers.
class Building : public testing::Test {
protected:
    static void SetUpTestSuite() {
        desk_ = new Desk;
        desk_->Play(kOtherAnswers);
        std::istringstream lines(ReadFile(SourcePath("examples/building/build.scr")));
        std::string script;
        int steps = 0;
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with(":key drawing") || ++steps <= kWalkSteps) script += line + "\n";
        desk_->Play(script);
    }
    static void TearDownTestSuite() {
        delete desk_;
        desk_ = nullptr;
    }

    static Desk* desk_;
};

Desk* Building::desk_ = nullptr;

TEST_F(Building, TheScriptDrawsEachFloorAndTheRoof) {
    const Desk& desk = *desk_;
    const Drawing d = desk.Play("", "ground.dxf");
    // Two mirrored households of six rooms, the hall, the stair hall and the shaft, and the building's outline.
    EXPECT_THAT(d.Rooms(), SizeIs(16));
    EXPECT_THAT(d.Rooms(), Contains(With("name", "卧室")).Times(4));
    EXPECT_THAT(d.Rooms(),
                AllOf(Contains(AllOf(With("name", "门厅"), With("area", 33.1236))), Contains(With("name", "楼梯间")),
                      Contains(With("name", "电梯井")), Not(Contains(With("name", "房间")))));
    EXPECT_THAT(d.OfType("KYV_RECTSTAIR"), ElementsAre(AllOf(With("stairwellWidth", 2460), With("storey", 0))));
    EXPECT_THAT(d.Openings(), Contains(With("subKind", "电梯门")));
    // Brick walls as high as the floor stand on it; doors stand on the floor and windows 900 above it.
    EXPECT_THAT(d.Walls(), Each(AllOf(With("height", 3000), With("elevation", 0), With("material", "砖"))));
    for (const Json& opening : d.Openings())
        if (const std::string label = opening["label"].Text(); !label.empty()) {
            EXPECT_EQ(opening["position"][2].Number(), label[0] == 'C' ? 900 : 0) << label;
        }
    // The car of a passenger elevator of the middle load, 1600 wide and 1400 deep, is drawn with its cross.
    double carWidth = 0;
    double carDepth = 0;
    for (const Json& line : d.OfType("LINE"))
        if (line["layer"].Text() == "ELEVATOR") {
            carWidth = std::max(carWidth, std::abs(line["end"][0].Number() - line["start"][0].Number()));
            carDepth = std::max(carDepth, std::abs(line["end"][1].Number() - line["start"][1].Number()));
        }
    EXPECT_EQ(carWidth, 1600);
    EXPECT_EQ(carDepth, 1400);
    EXPECT_THAT(d.Rooms(), Each(With("showOutline", 0)));
    EXPECT_THAT(d.OfType("KYV_STEP"),
                ElementsAre(AllOf(With("stepNum", 3), With("stepHeight", -150), With("stepWidth", 300))));
    EXPECT_THAT(d.OfType("KYV_ASCENT"), ElementsAre(AllOf(With("height", 450), With("width", 900))));
    EXPECT_TRUE(std::filesystem::file_size(desk.File("ground.png")) > 0);
    // Each building object reaches other programs as a block reference, on a layer of the shipped standard.
    EXPECT_EQ(RunPython("import ezdxf\n"
                        "standard = {line.split()[1] for line in open('" +
                            SourcePath("data/SYS/Varnel.lay") +
                            "', encoding='utf-8').readlines()[1:]}\n"
                            "doc = ezdxf.readfile('ground.dxf')\n"
                            "used = {e.dxf.layer for e in doc.modelspace()} - {'0'}\n"
                            "print(len(doc.audit().errors), len(doc.modelspace().query('INSERT')), "
                            "sorted(used - standard))",
                        desk.Folder()),
              "0 90 []\n");
    // The entrance's steps and ramp keep to the outside: their drawings end on the outer face of the front wall.
    EXPECT_EQ(RunPython("import ezdxf\n"
                        "from ezdxf import bbox\n"
                        "doc = ezdxf.readfile('ground.dxf')\n"
                        "outside = [bbox.extents([e]) for e in doc.modelspace().query('INSERT[layer==\"STAIR\"]')]\n"
                        "print(sorted(round(b.extmax.y) for b in outside if b.extmin.y < 0))",
                        desk.Folder()),
              "[-120, -120]\n");

    // The standard floor: no entrance, balconies before the living rooms, and a stair of both flights.
    const Drawing standard = desk.Play("", "standard.dxf");
    EXPECT_THAT(standard.OfType("KYV_STEP"), IsEmpty());
    EXPECT_THAT(standard.OfType("KYV_ASCENT"), IsEmpty());
    EXPECT_THAT(standard.OfType("KYV_BALCONY"), SizeIs(2));
    EXPECT_THAT(standard.OfType("KYV_RECTSTAIR"), ElementsAre(With("storey", 1)));
    // The stair fits the hall between the inner faces of its walls, 4920 and 11280, with a landing at the floor no
    // narrower than the one at the turn, which is no narrower than a flight.
    const Json stair = standard.OfType("KYV_RECTSTAIR").at(0);
    const double foot = stair["position"][1].Number();
    const double landing = stair["landingDepth"].Number();
    EXPECT_GE(landing, stair["flightWidth"].Number());
    EXPECT_GE(foot - 4920, landing);
    EXPECT_LE(foot + (stair["firstSteps"].Number() - 1) * stair["stepWidth"].Number() + landing, 11280);
    EXPECT_THAT(standard.Openings(),
                AllOf(Contains(AllOf(With("label", "C1515"), With("position", IsPoint(10200, 0, 900)))),
                      Contains(AllOf(With("label", "M1524"), With("position", IsPoint(5700, 0, 0))))));
    EXPECT_THAT(standard.Rooms(), Contains(With("name", "电梯厅")));
    EXPECT_THAT(standard.OfType("LINE"), SizeIs(d.OfType("LINE").size()));  // the axes and the car stay

    // The top floor: the stair goes down only, under a roof of four slopes with two dormers.
    const Drawing top = desk.Play("", "top.dxf");
    EXPECT_THAT(top.OfType("KYV_RECTSTAIR"), ElementsAre(With("storey", 2)));
    EXPECT_THAT(top.OfType("KYV_SLOPEROOF"), ElementsAre(With("elevation", 3000)));
    EXPECT_THAT(top.OfType("KYV_DORMER"), SizeIs(2));

    // On the ground floor: one compartment of the whole floor, its exits, and the paths to them.
    EXPECT_THAT(d.OfType("KYV_FIREZONE"), ElementsAre(AllOf(With("number", "第一防火分区"), With("totalArea", 240.2496),
                                                            With("area", 240.2496))));
    std::vector<std::pair<std::string, double>> exits;
    for (const Json& opening : d.Openings())
        if (opening["evacuationType"].Number() != 0)
            exits.emplace_back(opening["label"].Text(), opening["evacuationType"].Number());
    EXPECT_THAT(exits, UnorderedElementsAre(std::pair("M1524", 2.0), std::pair("M1021", 1.0), std::pair("M1021", 1.0)));
    EXPECT_THAT(d.OfType("KYV_EVACUATION_PATH"),
                Each(AllOf(With("lineWidth", 200), With("pathMark", 1), With("showText", 1))));
    std::vector<double> lengths;
    for (const Json& path : d.OfType("KYV_EVACUATION_PATH"))
        lengths.push_back(path["length"].Number());
    // Through the bedroom door to the household's door, then across the hall to the entrance.
    EXPECT_THAT(lengths, ElementsAre(testing::DoubleNear(7.359, 1e-3), testing::DoubleNear(7.359, 1e-3),
                                     testing::DoubleNear(4.86, 1e-9)));
    // Each compartment is labelled with its number, areas in square metres to two decimals, use and extinguishing
    // system, masked without a frame, inside an outline 300 wide.
    for (const Drawing* floor : {&d, &standard, &top})
        EXPECT_THAT(
            floor->OfType("KYV_FIREZONE"),
            Each(AllOf(With("showNumber", 1), With("showTotalArea", 1), With("showSubNumber", 1),
                       With("showFunction", 1), With("showExtinguishing", 1), With("labelFrame", 0),
                       With("labelMask", 1), With("areaUnit", 1), With("areaDecimals", 2), With("outlineWidth", 300))));
    // The upper floors are compartments of their own.
    EXPECT_THAT(standard.OfType("KYV_FIREZONE"),
                ElementsAre(AllOf(With("number", "第二防火分区"), With("area", 240.2496))));
    EXPECT_THAT(top.OfType("KYV_FIREZONE"), ElementsAre(AllOf(With("number", "第三防火分区"), With("area", 240.2496))));
    // The door and window check passes: on every floor a label stands for one size.
    for (const Drawing* floor : {&d, &standard, &top}) {
        std::map<std::string, std::set<std::pair<double, double>>> sizes;
        for (const Json& opening : floor->Openings())
            sizes[opening["label"].Text()].emplace(opening["width"].Number(), opening["height"].Number());
        for (const auto& [label, each] : sizes)
            EXPECT_THAT(each, SizeIs(1)) << label;
    }
}

// Each floor is laid out on A2 paper at 1:100 with a part at 1:50, its title bar filled in, and printed on the
// layout's paper, which other programs read from the header; and so is the front elevation at 1:100. The sheet list
// names the four by their title bars.
TEST_F(Building, TheSheetsArePrintedAndListed) {
    const Desk& desk = *desk_;
    EXPECT_EQ(
        RunPython(R"(
import ezdxf, re
for name in 'ground', 'standard', 'top', 'elevation':
    doc = ezdxf.readfile(name + '.dxf')
    sheet = doc.layouts.get('Layout1')
    views = [vp for vp in sheet.query('VIEWPORT') if vp.dxf.id > 1]
    scales = sorted(round(vp.dxf.view_height / vp.dxf.height) for vp in views)
    title = {a.dxf.tag: a.dxf.text for e in sheet.query('INSERT') for a in e.attribs}
    pdf = open(name + '-sheet.pdf', 'rb').read()
    size = re.search(rb'/MediaBox \[\s*0 0 ([\d.]+) ([\d.]+)', pdf).groups()
    print(name, len(doc.audit().errors), scales, sheet.dxf_layout.dxf.paper_size, doc.header.get('$PLIMMAX'),
          len(re.findall(rb'/Type\s*/Page\b', pdf)), [round(float(v) * 25.4 / 72) for v in size],
          title['工程名称'], title['比例'], title['日期'], title['设计'])
)",
                  desk.Folder()),
        "ground 0 [50, 100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:50 2026.12 "
        "张华\n"
        "standard 0 [50, 100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:50 2026.12 "
        "张华\n"
        "top 0 [50, 100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:50 2026.12 张华\n"
        "elevation 0 [100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100 2026.12 张华\n");
    // Each frame is the landscape A2 with its countersign column beside the title bar.
    EXPECT_EQ(RunPython(R"(
import ezdxf
from ezdxf import bbox
for name in 'ground', 'standard', 'top', 'elevation':
    sheet = ezdxf.readfile(name + '.dxf').layouts.get('Layout1')
    frame = bbox.extents(sheet.query('LINE LWPOLYLINE POLYLINE'))
    print(name, [round(v) for v in (*frame.extmin.vec2, *frame.extmax.vec2)], sorted(e.dxf.name for e in sheet.query('INSERT')))
)",
                        desk.Folder()),
              "ground [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "standard [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "top [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "elevation [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n");
    // Printed monochrome, as their layouts keep it, and with texts that a reader finds: the name of each sheet.
    EXPECT_EQ(RunPython(R"(
import ezdxf, subprocess
for name in 'ground', 'standard', 'top', 'elevation':
    style = ezdxf.readfile(name + '.dxf').layouts.get('Layout1').dxf_layout.dxf.current_style_sheet
    subprocess.run(['pdftoppm', '-r', '30', '-singlefile', name + '-sheet.pdf', 'ink'], check=True)
    pixels = open('ink.ppm', 'rb').read().split(None, 4)[4]
    coloured = sum(max(pixels[i:i + 3]) - min(pixels[i:i + 3]) > 24 for i in range(0, len(pixels), 3))
    text = subprocess.run(['pdftotext', name + '-sheet.pdf', '-'], capture_output=True, text=True).stdout
    print(name, style, coloured, [t for t in ('首层平面图', '二至五层平面图', '六层及屋顶平面图', '正立面图') if t in text])
)",
                        desk.Folder()),
              "ground 单色 0 ['首层平面图']\nstandard 单色 0 ['二至五层平面图']\ntop 单色 0 ['六层及屋顶平面图']\n"
              "elevation 单色 0 ['正立面图']\n");
    const Drawing list = desk.Play("", "sheets.dxf");
    const std::vector<Json> sheets = list.OfType("KYV_SHEET");
    ASSERT_THAT(sheets, SizeIs(1));
    std::vector<std::vector<std::string>> rows;
    for (const Json& row : sheets[0]["rows"].Items()) {
        std::vector<std::string> texts;
        for (const Json& text : row["texts"].Items())
            texts.push_back(text.Text());
        rows.push_back(texts);
    }
    EXPECT_THAT(rows, ElementsAre(ElementsAre("序号", "图号", "图纸名称", "图幅", "备注"),
                                  ElementsAre("1", "建施-1", "首层平面图", "A2", ""),
                                  ElementsAre("2", "建施-2", "二至五层平面图", "A2", ""),
                                  ElementsAre("3", "建施-3", "六层及屋顶平面图", "A2", ""),
                                  ElementsAre("4", "建施-4", "正立面图", "A2", "")));
}

// The floors stacked into one model of six storeys under the roof, its front drawn flat, and the walk recorded.
TEST_F(Building, TheModelItsElevationAndTheWalk) {
    const Desk& desk = *desk_;
    EXPECT_EQ(RunPython(R"(
import ezdxf
model = ezdxf.readfile('model.dxf')
zs = {m: [v.dxf.location.z for v in m.vertices if v.is_poly_face_mesh_vertex]
      for m in model.modelspace().query('POLYLINE') if m.is_poly_face_mesh}
top = max(max(z) for z in zs.values())
# The dormers' cheeks stand on the roof, above the walls of the storeys.
walls = {round(min(z)) for m, z in zs.items() if m.dxf.layer == 'WALL' and min(z) < 18000}
flat = ezdxf.readfile('elevation.dxf')
kinds = {e.dxftype() for e in flat.modelspace()}
print(len(model.audit().errors), sorted(walls), round(top), len(flat.audit().errors), 'LINE' in kinds,
      any(k.startswith('KYV') for k in kinds))
)",
                        desk.Folder()),
              "0 [0, 3000, 6000, 9000, 12000, 15000] 21707 0 True False\n");
    const ProcessResult probe =
        RunProcess({"ffprobe", "-v", "error", "-count_frames", "-show_entries", "stream=codec_name,nb_read_frames",
                    "-of", "csv=p=0", desk.File("walk.avi")});
    EXPECT_EQ(probe.output, "mjpeg," + std::to_string(kWalkSteps) + "\n");
}

// The model's flat map in a hidden-line view from the south west above, as the whole model fills the window and as
// it fills a half and a quarter of it: the same lines, less the frame round the window.
TEST_F(Building, TheModelsFlatMapIsTheSameAtEveryZoom) {
    std::vector<double> lengths;
    for (const std::string zoom : {"", "ZOOM|0.5X|", "ZOOM|0.25X|"}) {
        const Drawing map =
            desk_->Play("VPOINT|-1,-1,1|VSCURRENT|H|ZOOM|E|" + zoom + "TMap2D|:file map.dxf|N|", "model.dxf");
        lengths.push_back(TotalLength(LinesInsideTheFrame(map)));
    }
    RecordProperty("visible_m", std::to_string(lengths[0] / 1000));
    EXPECT_GT(lengths[0], 1e6);
    EXPECT_NEAR(lengths[1], lengths[0], 0.005 * lengths[0]);
    EXPECT_NEAR(lengths[2], lengths[0], 0.005 * lengths[0]);
}

}  // namespace
