#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/map_lines.h"
#include "support/script.h"

namespace {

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
        desk_->Play(ReadFile(SourcePath("examples/building/build.scr")));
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
// layout's paper, which other programs read from the header; and so is the front elevation at 1:100, and each floor's
// fire plan on a layout of its own. The sheet list names the seven by their title bars.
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
    # A construction sheet prints no frame round its viewports.
    print(sorted({(vp.dxf.layer, doc.layers.get(vp.dxf.layer).dxf.plot) for vp in views}))
)",
                  desk.Folder()),
        "ground 0 [50, 100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:50 2026.12 "
        "张华\n[('VIEWPORT', 0)]\n"
        "standard 0 [50, 100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:50 2026.12 "
        "张华\n[('VIEWPORT', 0)]\n"
        "top 0 [50, 100, 200] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100, 1:200, 1:50 "
        "2026.12 张华\n[('VIEWPORT', 0)]\n"
        "elevation 0 [100] ISO_A2_(594.00_x_420.00_MM) (594.0, 420.0) 1 [594, 420] 六层住宅楼 1:100 2026.12 张华\n"
        "[('VIEWPORT', 0)]\n");
    // Each frame is the landscape A2 with its countersign column beside the title bar.
    EXPECT_EQ(RunPython(R"(
import ezdxf
from ezdxf import bbox
for name in 'ground', 'standard', 'top', 'elevation':
    doc = ezdxf.readfile(name + '.dxf')
    for layout in doc.layouts.names_in_taborder()[1:]:
        sheet = doc.layouts.get(layout)
        frame = bbox.extents(sheet.query('LINE LWPOLYLINE POLYLINE'))
        print(name, layout, len(sheet.query('LWPOLYLINE')), [round(v) for v in (*frame.extmin.vec2, *frame.extmax.vec2)],
              sorted(e.dxf.name for e in sheet.query('INSERT')))
)",
                        desk.Folder()),
              "ground Layout1 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "ground 消防 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "standard Layout1 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "standard 消防 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "top Layout1 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "top 消防 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n"
              "elevation Layout1 2 [0, 0, 594, 420] ['$Titleframe$00000001', '$Titleframe$00000005']\n");
    // Printed monochrome, as their layouts keep it, and with texts that a reader finds: the name of each sheet.
    EXPECT_EQ(RunPython(R"(
import ezdxf, subprocess
names = '首层平面图', '二至五层平面图', '六层及屋顶平面图', '正立面图', '首层防火分区图', '二至五层防火分区图', '六层防火分区图'
for name, layout in [(n, 'Layout1') for n in ('ground', 'standard', 'top', 'elevation')] + \
                    [(n, '消防') for n in ('ground', 'standard', 'top')]:
    pdf = name + ('-sheet.pdf' if layout == 'Layout1' else '-fire-sheet.pdf')
    style = ezdxf.readfile(name + '.dxf').layouts.get(layout).dxf_layout.dxf.current_style_sheet
    subprocess.run(['pdftoppm', '-r', '30', '-singlefile', pdf, 'ink'], check=True)
    pixels = open('ink.ppm', 'rb').read().split(None, 4)[4]
    coloured = sum(max(pixels[i:i + 3]) - min(pixels[i:i + 3]) > 24 for i in range(0, len(pixels), 3))
    text = subprocess.run(['pdftotext', pdf, '-'], capture_output=True, text=True).stdout
    print(pdf, style, coloured, [t for t in names if t in text])
)",
                        desk.Folder()),
              "ground-sheet.pdf 单色 0 ['首层平面图']\nstandard-sheet.pdf 单色 0 ['二至五层平面图']\n"
              "top-sheet.pdf 单色 0 ['六层及屋顶平面图']\nelevation-sheet.pdf 单色 0 ['正立面图']\n"
              "ground-fire-sheet.pdf 单色 0 ['首层防火分区图']\nstandard-fire-sheet.pdf 单色 0 ['二至五层防火分区图']\n"
              "top-fire-sheet.pdf 单色 0 ['六层防火分区图']\n");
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
                                  ElementsAre("4", "建施-4", "正立面图", "A2", ""),
                                  ElementsAre("5", "建施-5", "首层防火分区图", "A2", ""),
                                  ElementsAre("6", "建施-6", "二至五层防火分区图", "A2", ""),
                                  ElementsAre("7", "建施-7", "六层防火分区图", "A2", "")));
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
    // Every frame of the walk shows the building: none is nearly of one grey, as one is where the camera stands
    // against a wall or a closed door. A frame, shrunk, is plain when fewer than 2 % of its pixels stand out from its
    // mean.
    EXPECT_EQ(RunPython(R"(
import subprocess
w, h = 64, 36
probe = subprocess.run(['ffprobe', '-v', 'error', '-show_entries', 'stream=codec_name', '-of', 'csv=p=0', 'walk.avi'],
                       capture_output=True, text=True).stdout
raw = subprocess.run(['ffmpeg', '-v', 'error', '-i', 'walk.avi', '-vf', 'scale=%d:%d' % (w, h), '-f', 'rawvideo',
                      '-pix_fmt', 'gray', '-'], capture_output=True, check=True).stdout
frames = [raw[i:i + w * h] for i in range(0, len(raw), w * h)]
plain = [i for i, f in enumerate(frames) if sum(abs(p - sum(f) / len(f)) > 16 for p in f) < 0.02 * len(f)]
print(probe.strip(), len(frames) >= 14, plain)
)",
                        desk.Folder()),
              "mjpeg True []\n");
    // The model keeps the camera of the walk.
    EXPECT_THAT(desk.Play("", "model.dxf").OfType("KYV_CAMERA"), SizeIs(1));
}

// The words of a printed page, each a box of paper millimetres, y upwards, as pdftotext finds them.
constexpr char kPrintedWords[] = R"py(
import re, subprocess
mm = 25.4 / 72
def texts(pdf):
    """The words of the page, each a box of paper millimetres, y upwards."""
    xml = subprocess.run(['pdftotext', '-bbox', pdf, '-'], capture_output=True, text=True, check=True).stdout
    height = float(re.search(r'<page width="[\d.]+" height="([\d.]+)"', xml)[1]) * mm
    words = []
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', xml):
        x0, y0, x1, y1 = (float(v) * mm for v in m.groups()[:4])
        # A word's box is the font's ascent and descent: a fifth of it at each side is white.
        d = (y1 - y0) * 0.2
        words.append((m[5], (x0 + d, height - y1 + d, x1 - d, height - y0 - d)))
    return words
)py";

// The sheets read as construction drawings. On every sheet, as printed, no two texts overlap and no text is cut by a
// viewport's edge; the architectural sheets leave the fire compartments and the evacuation paths to a fire plan of
// each floor, and the top floor's plan leaves the roof to a roof plan; the elevation stands on its ground line.
TEST_F(Building, TheSheetsReadAsConstructionDrawings) {
    const Desk& desk = *desk_;
    EXPECT_EQ(RunPython(std::string(kPrintedWords) + R"py(
import ezdxf, itertools
def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]
def inside(a, b):
    return b[0] <= a[0] and a[2] <= b[2] and b[1] <= a[1] and a[3] <= b[3]
for name in 'ground', 'standard', 'top', 'elevation':
    doc = ezdxf.readfile(name + '.dxf')
    for layout, pdf in ('Layout1', name + '-sheet.pdf'), ('消防', name + '-fire-sheet.pdf'):
        if layout not in doc.layouts.names():
            continue
        words = texts(pdf)
        if len(words) < 15:
            print(pdf, 'only', len(words), 'words')
        for (a, box), (b, other) in itertools.combinations(words, 2):
            if overlap(box, other):
                print(pdf, a, 'over', b)
        for vp in doc.layouts.get(layout).query('VIEWPORT'):
            c, w, h = vp.dxf.center, vp.dxf.width / 2, vp.dxf.height / 2
            edge = (c.x - w, c.y - h, c.x + w, c.y + h)
            for word, box in words:
                if vp.dxf.id > 1 and overlap(box, edge) and not inside(box, edge):
                    print(pdf, word, 'cut by viewport', vp.dxf.id)
        frozen = [sorted(vp.frozen_layers) for vp in doc.layouts.get(layout).query('VIEWPORT') if vp.dxf.id > 1]
        print(name, layout, [[f for f in each if f.startswith(('FIRE', 'EVAC', 'ROOF'))] for each in frozen])
)py",
                        desk.Folder()),
              "ground Layout1 [['EVACUATION', 'FIRE_ZONE', 'FIRE_ZONE_HATCH'], ['EVACUATION', 'FIRE_ZONE', "
              "'FIRE_ZONE_HATCH']]\n"
              "ground 消防 [[]]\n"
              "standard Layout1 [['EVACUATION', 'FIRE_ZONE', 'FIRE_ZONE_HATCH'], ['EVACUATION', 'FIRE_ZONE', "
              "'FIRE_ZONE_HATCH']]\n"
              "standard 消防 [[]]\n"
              "top Layout1 [['EVACUATION', 'FIRE_ZONE', 'FIRE_ZONE_HATCH', 'ROOF'], ['EVACUATION', 'FIRE_ZONE', "
              "'FIRE_ZONE_HATCH'], ['EVACUATION', 'FIRE_ZONE', 'FIRE_ZONE_HATCH']]\n"
              "top 消防 [[]]\n"
              "elevation Layout1 [[]]\n");
    // The treads of the stairs, steps and ramps and the lines of the roofs cross no text that their viewport shows.
    EXPECT_EQ(RunPython(std::string(kPrintedWords) + R"py(
import ezdxf
def crosses(a, b, box):
    """Whether the segment from a to b passes through the box (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    for p, q in ((-(b[0] - a[0]), a[0] - box[0]), (b[0] - a[0], box[2] - a[0]),
                 (-(b[1] - a[1]), a[1] - box[1]), (b[1] - a[1], box[3] - a[1])):
        if p == 0:
            if q < 0: return False
        elif p < 0: t0 = max(t0, q / p)
        else: t1 = min(t1, q / p)
        if t0 > t1: return False
    return True
def segments(entity):
    for e in entity.virtual_entities():
        if e.dxftype() == 'INSERT':
            yield from segments(e)
        elif e.dxftype() == 'LINE':
            yield e.dxf.layer, e.dxf.start, e.dxf.end
        elif e.dxftype() == 'LWPOLYLINE':
            points = [p[:2] for p in e.get_points('xy')]
            if e.closed: points.append(points[0])
            for a, b in zip(points, points[1:]):
                yield e.dxf.layer, a, b
for name in 'ground', 'standard', 'top':
    doc = ezdxf.readfile(name + '.dxf')
    words = texts(name + '-sheet.pdf')
    for vp in doc.layouts.get('Layout1').query('VIEWPORT'):
        if vp.dxf.id == 1: continue
        frozen = set(vp.frozen_layers)
        scale = vp.dxf.height / vp.dxf.view_height
        c, v = vp.dxf.center, vp.dxf.view_center_point
        edge = (c.x - vp.dxf.width / 2, c.y - vp.dxf.height / 2, c.x + vp.dxf.width / 2, c.y + vp.dxf.height / 2)
        shown = [(w, box) for w, box in words
                 if edge[0] <= box[0] and box[2] <= edge[2] and edge[1] <= box[1] and box[3] <= edge[3]]
        paper = lambda p: (c.x + (p[0] - v[0]) * scale, c.y + (p[1] - v[1]) * scale)
        for insert in doc.modelspace().query('INSERT[layer=="STAIR" | layer=="ROOF"]'):
            if insert.dxf.layer in frozen: continue
            for layer, a, b in segments(insert):
                if layer in frozen: continue
                for w, box in shown:
                    if crosses(paper(a), paper(b), box):
                        print(name, vp.dxf.id, insert.dxf.layer, w)
)py",
                        desk.Folder()),
              "");
    // The ground line runs under the whole front, 1 mm wide at 1:100, where the entrance steps reach the ground.
    EXPECT_EQ(RunPython(R"(
import ezdxf
for line in ezdxf.readfile('elevation.dxf').modelspace().query('LWPOLYLINE'):
    points = line.get_points('xyse')
    print([tuple(round(v) for v in p) for p in points])
)",
                        desk.Folder()),
              "[(-1200, -450, 100, 100), (21600, -450, 100, 100)]\n");
    // The stair hall's name lies beyond the flights, whose treads end at the landing of the turn.
    const Drawing standard = desk.Play("", "standard.dxf");
    const Json stair = standard.OfType("KYV_RECTSTAIR").at(0);
    const double landing = stair["position"][1].Number() +
                           (stair["firstSteps"].Number() - 1) * stair["stepWidth"].Number() +
                           stair["landingDepth"].Number();
    for (const Json& room : standard.Rooms())
        if (room["name"].Text() == "楼梯间") {
            EXPECT_GT(room["position"][1].Number(), landing + 350);
        }
}

// Every drawing of the project records it: opened by someone else, each opens the project in the project palette.
TEST_F(Building, EveryDrawingOpensItsProject) {
    for (const std::string drawing : {"ground", "standard", "top", "model", "elevation", "sheets"}) {
        const Desk alone;
        const Drawing d = alone.Play("TProjectBar|:items 5141", desk_->File(drawing + ".dxf"));
        EXPECT_THAT(d.transcript,
                    HasSubstr("[5141] building(平面图(ground.dxf|standard.dxf|top.dxf)|立面图(elevation.dxf)"))
            << drawing;
    }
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

// Seen from the south, the elevator's plan lines on each floor lie deep behind the front wall, at the height where one
// storey's walls end and the next one's begin: the map shows none of them, and still the walls' lines at those heights.
TEST_F(Building, TheSouthMapShowsNoElevatorBehindTheFrontWall) {
    const Drawing map = desk_->Play("VPOINT|0,-1,0|VSCURRENT|H|ZOOM|E|TMap2D|:file map.dxf|N|", "model.dxf");
    std::vector<Line2d> elevator, walls;
    for (const Json& line : map.OfType("LINE")) {
        const Json &from = line["start"], &to = line["end"];
        const Line2d seen{from[0].Number(), from[1].Number(), to[0].Number(), to[1].Number()};
        if (line["layer"].Text() == "ELEVATOR") elevator.push_back(seen);
        if (line["layer"].Text() == "WALL") walls.push_back(seen);
    }
    EXPECT_THAT(elevator, IsEmpty());
    for (const double floor : {3000, 6000, 9000, 12000})
        EXPECT_GT(Covered(walls, {0, floor, 20400, floor}), 10000) << floor;
}

// Seen from straight above, the roof hides the floors under it: their windows, rooms and elevator lines are gone, and
// the steps, the ramp and the flower beds before the entrance show beyond the eaves.
TEST_F(Building, TheMapFromStraightAboveShowsOnlyWhatLiesBeyondTheEaves) {
    const Drawing map = desk_->Play("VPOINT|0,0,1|VSCURRENT|H|ZOOM|E|TMap2D|:file map.dxf|N|", "model.dxf");
    double eaves = 1e300;
    std::map<std::string, std::vector<Line2d>> byLayer;
    for (const Json& line : map.OfType("LINE")) {
        const Json &from = line["start"], &to = line["end"];
        byLayer[line["layer"].Text()].push_back({from[0].Number(), from[1].Number(), to[0].Number(), to[1].Number()});
        if (line["layer"].Text() == "ROOF") eaves = std::min({eaves, from[1].Number(), to[1].Number()});
    }
    EXPECT_NEAR(eaves, -720, 1) << "600 before the front wall";
    for (const std::string layer : {"WINDOW", "SPACE", "ELEVATOR", "HANDRAIL"})
        EXPECT_THAT(byLayer[layer], IsEmpty()) << layer;
    for (const std::string layer : {"STAIR", "GROUND"}) {
        EXPECT_THAT(byLayer[layer], Not(IsEmpty())) << layer;
        for (const Line2d& line : byLayer[layer])
            EXPECT_LE(std::max(line.y0, line.y1), eaves + 1) << layer;
    }
}

}  // namespace
