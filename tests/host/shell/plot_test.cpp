// PLOT through the real program; the PDF is turned into a picture by pdftoppm and measured.
#include <algorithm>

#include "support/desktop.h"
#include "support/script.h"

namespace {

// Runs the Python code on the picture of the PDF's first page at that many dots an inch, grey or in colour: it
// finds `width`, `height`, the bytes of the `pixels` row by row, and `px`, which turns millimetres into pixels.
std::string OnPicture(const Desk& desk, const std::string& pdf, int dots, bool grey, const std::string& code) {
    std::vector<std::string> arguments{"pdftoppm", "-r", std::to_string(dots), "-singlefile", pdf, "page"};
    if (grey) arguments.insert(arguments.begin() + 1, "-gray");
    const ProcessResult picture = RunProcess(arguments, desk.Folder());
    EXPECT_EQ(picture.status, 0) << picture.errors;
    return RunPython(
        "dots = " + std::to_string(dots) + "\ndata = open('page." + (grey ? "pgm" : "ppm") + R"(', 'rb').read()
fields = data.split(None, 4)
width, height = int(fields[1]), int(fields[2])
pixels = fields[4]
px = lambda mm: int(round(mm * dots / 25.4))
)" + code,
        desk.Folder());
}

// Prints, for the picture of the PDF's first page at 100 dots an inch, the dark runs down one column and the number
// of dark pixels along one row within ranges of columns, all in millimetres from the top left corner.
std::string Measure(const Desk& desk, const std::string& pdf, double column, double row,
                    const std::string& ranges = "[]") {
    return OnPicture(desk, pdf, 100, true,
                     R"(
dark = lambda x, y: pixels[y * width + x] < 160
print('page %.0fx%.0f' % (width * 25.4 / 100, height * 25.4 / 100))
runs, start = [], None
for y in range(height):
    if dark(px()" + std::to_string(column) +
                         R"(), y):
        start = y if start is None else start
    elif start is not None:
        runs.append((round((start + y) / 2 * 25.4 / 100), y - start)); start = None
print('runs', runs)
for a, b in )" + ranges + R"(:
    print('row', a, b, sum(dark(x, px()" +
                         std::to_string(row) + R"()) for x in range(px(a), px(b))))
)");
}

}  // namespace

TEST(Plot, TheModelGoesToPaperWithItsLineWeightsAndWithoutLayersThatDoNotPlot) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add('HEAVY', lineweight=100)
doc.layers.add('NOPLOT').dxf.plot = 0
space = doc.modelspace()
space.add_line((0, 0), (1000, 0))
space.add_line((0, 100), (1000, 100), dxfattribs={'layer': 'HEAVY'})
space.add_line((0, 200), (1000, 200), dxfattribs={'layer': 'NOPLOT'})
space.add_line((0, 300), (0, 300.001))
doc.saveas('lines.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("PLOT|E|A4|L|F||:file lines.pdf", "lines.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("比例 1:3.36"));
    // Fitted on 297 x 210 mm: 3.367 units a millimetre, the middle of the lines 105 mm up.
    const std::string measured = Measure(desk, "lines.pdf", 148, 0);
    EXPECT_THAT(measured, HasSubstr("page 297x210"));
    // y = 0 lies 150 / 3.367 = 44.5 mm below the middle, 150 mm from the top; y = 100 is 120 mm from the top and
    // 1 mm wide, about 4 pixels; y = 200 does not plot.
    EXPECT_THAT(measured, testing::ContainsRegex(R"(runs \[\(120, [345]\), \(1(49|50), [12]\)\])"));

    // A window round the heavy line alone, at 1:2: its middle, y = 100, lies in the middle of the paper, and the
    // line at y = 0, 25 mm lower, is outside the window.
    desk.Play("PLOT|W|0,50|1000,150|A4|L|2||:file part.pdf", "lines.dxf");
    EXPECT_THAT(Measure(desk, "part.pdf", 148, 0), testing::ContainsRegex(R"(runs \[\(105, [345]\)\])"));
}

TEST(Plot, ALayoutPlotsItsViewportsWithTheirFrozenLayers) {
    const Desk desk;
    const Drawing d = desk.Play(
        "-LAYER|M|WALLS||LINE|0,0|10000,0||-LAYER|S|0||LINE|5000,-3000|5000,3000||TILEMODE|0|"
        "MVIEW|20,20|200,270|MVIEW|220,20|400,270|VPLAYER|F|WALLS|S|220,100|||:shot layout.png|"
        "PLOT|L|A3|L|||:file layout.pdf");
    EXPECT_THAT(d.transcript, HasSubstr("比例 1:1"));
    // The viewports' middles lie 145 mm up the sheet, 152 mm from its top; the wall's line crosses only the first.
    const std::string measured = Measure(desk, "layout.pdf", 110, 152, "[(30, 100), (230, 300)]");
    EXPECT_THAT(measured, HasSubstr("page 420x297"));
    EXPECT_THAT(measured, testing::ContainsRegex("row 30 100 (2[6-9][0-9]|30[0-9])\n"));
    EXPECT_THAT(measured, HasSubstr("row 230 300 0\n"));
}

// A layer frozen in a viewport hides the whole of each entity on it there, as a frozen layer does: a door on the
// frozen layer takes its label, which lies on a layer of its own, with it. The other viewport shows both.
TEST(Plot, AViewportsFrozenLayerHidesItsEntitiesWhole) {
    const Desk desk;
    desk.Play(
        "TWALL|0,0|6000,0||:esc|TOpening|:click 32842|:click 32817|:set 1118 M9|3000,0||TILEMODE|0|"
        "MVIEW|20,20|200,270|MVIEW|220,20|400,270|VPLAYER|F|WINDOW|S|220,100|||PLOT|L|A3|L|||:file door.pdf");
    const ProcessResult text = RunProcess({"pdftotext", "door.pdf", "-"}, desk.Folder());
    EXPECT_EQ(std::ranges::count(text.output, 'M'), 1) << text.output;
}

// A text that the viewport's edge hides is not in the file either, where a search would find it.
TEST(Plot, AViewportLeavesOutTheTextsOutsideIt) {
    const Desk desk;
    desk.Play(
        "TEXT|0,0|500|0|里面||TEXT|30000,0|500|0|外面||TILEMODE|0|MVIEW|20,20|200,270|MSPACE|ZOOM|C|0,0|5000|"
        "PSPACE|PLOT|L|A3|L|||:file clip.pdf");
    const ProcessResult text = RunProcess({"pdftotext", "clip.pdf", "-"}, desk.Folder());
    EXPECT_THAT(text.output, HasSubstr("里面"));
    EXPECT_THAT(text.output, Not(HasSubstr("外面")));
}

TEST(Plot, ALayoutSuggestsThePaperItIsLaidOutOn) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
sheet = doc.layouts.get('Layout1')
sheet.page_setup(size=(594, 841), margins=(0, 0, 0, 0), units='mm')
sheet.add_line((0, 0), (594, 841))
doc.saveas('upright.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("TILEMODE|0|PLOT||||||:file upright.pdf", "upright.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[A4/A3/A2/A1/A0] <A1>"));
    EXPECT_THAT(d.transcript, HasSubstr("<纵向>"));
    // The whole diagonal reaches the paper: it crosses the row halfway down in the middle of the page.
    const std::string measured = Measure(desk, "upright.pdf", 297, 420, "[(280, 314)]");
    EXPECT_THAT(measured, HasSubstr("page 594x841"));
    EXPECT_THAT(measured, testing::ContainsRegex("row 280 314 [1-9]\n"));
}

// PAGESETUP lays the sheet out on its paper: other programs read it from the file, the sheet shows it, PLOT prints on
// it.
TEST(Plot, PageSetupGivesTheLayoutItsPaper) {
    const Desk desk;
    const Drawing d = desk.Play("TILEMODE|0|PAGESETUP|A2|P||PLOT||||||:file upright.pdf|SAVEAS|:file upright.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("<A2>"));
    EXPECT_THAT(Measure(desk, "upright.pdf", 0, 0), HasSubstr("page 420x594"));
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('upright.dxf')
layout = doc.layouts.get('Layout1')
sheet = [vp for vp in layout.query('VIEWPORT') if vp.dxf.id == 1][0]
print(layout.dxf_layout.dxf.paper_size, layout.dxf_layout.dxf.paper_width, layout.dxf_layout.dxf.paper_height,
      sheet.dxf.center, sheet.dxf.width, sheet.dxf.height))",
                        desk.Folder()),
              "ISO_A2_(420.00_x_594.00_MM) 420.0 594.0 (210.0, 297.0, 0.0) 420.0 594.0\n");
    // A paper of no standard size is offered as it is.
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layouts.get('Layout1').page_setup(size=(1000, 700), margins=(0, 0, 0, 0), units='mm')
doc.saveas('wide.dxf'))",
              desk.Folder());
    EXPECT_THAT(desk.Play("TILEMODE|0|PLOT|||||:file wide.pdf", "wide.dxf").transcript, HasSubstr("<1000×700>"));
    EXPECT_THAT(Measure(desk, "wide.pdf", 0, 0), HasSubstr("page 1000x700"));
    EXPECT_THAT(Play("PAGESETUP").transcript, HasSubstr("模型空间没有图纸"));
}

TEST(Plot, RefusesWhatCannotBePlotted) {
    EXPECT_THAT(Play("PLOT|E||").transcript, HasSubstr("图形是空的，没有可输出的对象"));
    EXPECT_THAT(Play("LINE|0,0|10,10||PLOT|W|0,0|0,50||").transcript, HasSubstr("窗口的宽度和高度不能为零"));
}

namespace {

// Lines that run across the window plotted below: on a layer of colour 9 without a weight, on a yellow layer
// without one, and on the same layer with one of 1 mm; above them a blue solid, which is no hatch; a red solid hatch
// and a yellow text beside them.
constexpr char kStyledDrawing[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add('WALL', color=9)
doc.layers.add('LIGHT', color=2)
space = doc.modelspace()
space.add_line((0, 100), (1000, 100), dxfattribs={'layer': 'WALL'})
space.add_line((0, 200), (1000, 200), dxfattribs={'layer': 'LIGHT'})
space.add_line((0, 300), (1000, 300), dxfattribs={'layer': 'LIGHT', 'lineweight': 100})
space.add_solid([(150, 500), (250, 500), (150, 550), (250, 550)], dxfattribs={'color': 5})
fill = space.add_hatch(color=1)
fill.paths.add_polyline_path([(600, 400), (900, 400), (900, 550), (600, 550)])
space.add_text('首层平面图', dxfattribs={'height': 40, 'color': 2}).set_placement((400, 450))
doc.saveas('styled.dxf'))";

// The window of the page at 200 dots an inch: the widths in pixels of the runs that are not white down its column 20 mm
// from the left, each with k when its middle is black, and whether its pixels are black, grey or coloured.
std::string Inks(const Desk& desk, const std::string& pdf) {
    return OnPicture(desk, pdf, 200, false, R"(
# 100 x 60 mm in the middle of the A4 page, lying.
left, top = px(98.5), px(75)
black = grey = coloured = 0
for y in range(top, px(135)):
    for x in range(left, px(198.5)):
        i = (y * width + x) * 3
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        if max(r, g, b) - min(r, g, b) > 24: coloured += 1
        elif r < 64: black += 1
        elif r < 232: grey += 1
runs, start = [], None
for y in range(top, px(135)):
    i = (y * width + left + px(20)) * 3
    if min(pixels[i:i + 3]) < 200:
        start = y if start is None else start
    elif start is not None:
        middle = (((start + y) // 2) * width + left + px(20)) * 3
        runs.append('%d%s' % (y - start, 'k' if max(pixels[middle:middle + 3]) < 64 else '')); start = None
print('runs', ' '.join(runs), 'black', black > 0, 'grey', grey > 1000, 'coloured', coloured)
)");
}

}  // namespace

// A monochrome plot has black lines and texts and grey fills, and no colour; both styles give a line the weight of
// its object, else of its colour in the table of the settings, where colour 9, the walls' and columns', is heavy.
TEST(Plot, PlotStylesGiveColoursAndLineWeights) {
    const Desk desk;
    RunPython(kStyledDrawing, desk.Folder());
    const std::string window = "PLOT|W|0,0|1000,600|A4|L|10|";
    desk.Play(window + "M|:file black.pdf|" + window + "C|:file colour.pdf", "styled.dxf");
    // From the top: the solid, 5 mm, then the lines of 1 mm, the yellow line's 0.25 mm and colour 9's 0.5 mm; 7.9
    // pixels a millimetre. All are black in monochrome, the red hatch grey.
    const std::string black = Inks(desk, "black.pdf");
    EXPECT_THAT(black, testing::ContainsRegex(R"(runs 39k [7-9]k [1-3]k [3-5]k black)"));
    EXPECT_THAT(black, HasSubstr("black True grey True coloured 0\n"));
    const std::string colour = Inks(desk, "colour.pdf");
    EXPECT_THAT(colour, testing::ContainsRegex(R"(runs 39 [7-9] [1-3] [3-5] black)"));
    EXPECT_THAT(colour, testing::ContainsRegex("coloured [1-9][0-9]{3,}\n"));

    // The yellow line made as heavy as the one of its own; a table that does not read so changes nothing.
    desk.Play("TSetting|:cell 1059 21 1 2=1.0 9=0.5|:click 1|" + window + "M|:file heavy.pdf", "styled.dxf");
    EXPECT_THAT(Inks(desk, "heavy.pdf"), testing::ContainsRegex(R"(runs 39k [7-9]k [7-9]k [3-5]k black)"));
    const Drawing d =
        desk.Play("TSetting|:cell 1059 21 1 2=thick|:click 1|" + window + "M|:file same.pdf", "styled.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("2=thick 写得不对"));
    EXPECT_THAT(Inks(desk, "same.pdf"), testing::ContainsRegex(R"(runs 39k [7-9]k [7-9]k [3-5]k black)"));
}

// A layout keeps the style that PAGESETUP gave it, in the saved file too, and PLOT offers it.
TEST(Plot, PageSetupKeepsTheLayoutsPlotStyle) {
    const Desk desk;
    const Drawing d = desk.Play(
        "LINE|0,0|100,100||TILEMODE|0|PAGESETUP|A3|L|M|SAVEAS|:file sheet.dxf|CLOSE|OPEN|:file sheet.dxf|"
        "TILEMODE|0|PLOT|||||");
    EXPECT_THAT(d.transcript, HasSubstr("图纸 A3，420×297 毫米，单色"));
    EXPECT_THAT(d.transcript, HasSubstr("[彩色(C)/单色(M)] <单色>"));
}

// Texts are PDF text in a subset of the font that the file carries: a reader finds and copies them.
TEST(Plot, TextsCanBeSearchedAndTheFileIsSmall) {
    const Desk desk;
    RunPython(kStyledDrawing, desk.Folder());
    desk.Play("PLOT|E|A3|L|F|M|:file text.pdf", "styled.dxf");
    const ProcessResult text = RunProcess({"pdftotext", "text.pdf", "-"}, desk.Folder());
    EXPECT_THAT(text.output, HasSubstr("首层平面图"));
    const ProcessResult fonts = RunProcess({"pdffonts", "text.pdf"}, desk.Folder());
    EXPECT_THAT(fonts.output, testing::ContainsRegex("CID TrueType +Identity-H +yes +(yes|no) +yes"));
    // Five letters of the font, not its 10 MB.
    EXPECT_LT(std::filesystem::file_size(desk.File("text.pdf")), 20000u);
}

// 打印 found in 文件 by its letter, then Ctrl+P: each runs PLOT, whose answers are typed and whose file is chosen.
constexpr char kPrintFromTheFileMenu[] = R"(
    plot() {
        xdotool key Return sleep 0.3 key Return sleep 0.3 key Return sleep 0.3 key Return sleep 0.3 type m
        xdotool key Return
        chooser=$(titled '^输出到 PDF 文件$') || exit $2
        xdotool windowfocus --sync "$chooser" sleep 0.5 key ctrl+a type "$1"
        xdotool key Return
        for _ in $(seq 100); do [ -s "$1" ] && break; sleep 0.1; done
        xdotool windowactivate --sync "$window" sleep 0.5
    }
    xdotool mousemove 30 28 click 1 sleep 0.5 key p sleep 0.5
    plot menu.pdf 11
    xdotool key ctrl+p sleep 0.5
    plot keys.pdf 12
    xdotool key ctrl+q
    wait $program
)";

TEST(Plot, TheFileMenuAndCtrlPPrint) {
    const Desk desk;
    desk.Play("LINE|0,0|1000,500||SAVEAS|:file plan.dxf");
    const ProcessResult result = RunOnScreen(desk, std::string(kUnderAWindowManager) + kPrintFromTheFileMenu);
    ASSERT_EQ(result.status, 0) << result.output << result.errors;
    for (const char* pdf : {"menu.pdf", "keys.pdf"})
        EXPECT_THAT(Measure(desk, pdf, 0, 0), HasSubstr("page 420x297")) << pdf;
}
