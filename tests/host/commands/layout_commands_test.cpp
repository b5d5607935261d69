/*
 * Plays scripts of commands through the program and checks the sheets, viewports and views that
 * result. A bar ends a line of a script, so two bars in a row give an empty line, which ends a
 * command or takes its default. Outcomes are read from the transcript, from the entities that Play
 * returns, or from the saved DXF as ezdxf sees it. Plays on one Desk share a folder, so a later
 * play or a Python script can open what an earlier one saved. Viewport 1 of a layout is the sheet
 * itself, and those that MVIEW makes are numbered from 2.
 */
#include "support/script.h"

namespace {

// Two walls of a plan, on their own layer, and a line on layer 0.
const std::string kModel = "-LAYER|M|WALLS||LINE|0,0|10000,0|10000,6000||-LAYER|S|0||LINE|0,0|10000,6000||";

// Two viewports on the current sheet, the second entered; the first at 1:100 and the second at 1:200.
const std::string kTwoViewports = "MVIEW|20,20|200,270|MVIEW|220,20|400,270|MSPACE|ZOOM|0.01XP|";
// The percent sign stands for the viewport number, which Numbered fills in. The script stays
// inside the viewport, since the next one moves on with CVPORT.
const std::string kFirstAtHundredth = "CVPORT|%|ZOOM|0.01XP|";
// PSPACE at the end returns to the sheet, where the VPLAYER or LAYOUT that follows needs to be.
const std::string kSecondAtHalf = "CVPORT|%|ZOOM|0.005XP|PSPACE|";

// Works on its own copy of the text and fills in the first percent sign. The text must contain
// one: without it find gives npos and replace throws.
std::string Numbered(std::string lines, int number) {
    lines.replace(lines.find('%'), 1, std::to_string(number));
    return lines;
}

}  // namespace

// Viewport numbers run on across sheets, so Sheet2 gets 4 and 5. On Layout1 the point 220,100 lies
// on the left edge of viewport 3, so WALLS is frozen there alone; on Sheet2 the answer A freezes
// it in both viewports.
TEST(LayoutCommands, TwoLayoutsWithTheirViewportsAreSavedAsMade) {
    const Desk desk;
    desk.Play(kModel + "TILEMODE|0|" + kTwoViewports + Numbered(kFirstAtHundredth, 2) + Numbered(kSecondAtHalf, 3) +
              "VPLAYER|F|WALLS|S|220,100|||LAYOUT|N|Sheet2|CTAB|Sheet2|" + kTwoViewports +
              Numbered(kFirstAtHundredth, 4) + Numbered(kSecondAtHalf, 5) + "VPLAYER|F|WALLS|A||SAVEAS|:file made.dxf");
    // Read back and saved again by the program, nothing may change.
    desk.Play("QSAVE", "made.dxf");
    // The second save leaves the file of the first as made.bak. Holding both to the same listing
    // shows that reading and writing lose nothing.
    for (const char* file : {"made.dxf", "made.bak"}) {
        const std::string read = RunPython(R"(
import ezdxf
doc = ezdxf.readfile(')" + std::string(file) + R"(')
print('audit', len(doc.audit().errors))
print('tilemode', doc.header.get('$TILEMODE'))
for layout in doc.layouts:
    for vp in sorted(layout.query('VIEWPORT'), key=lambda v: v.dxf.id):
        d = vp.dxf
        print(layout.name, d.id, '%g,%g %gx%g' % (d.center.x, d.center.y, d.width, d.height),
              '%g' % (d.height / d.view_height), ','.join(sorted(vp.frozen_layers)) or '-')
)",
                                           desk.Folder());
        EXPECT_THAT(read, HasSubstr("audit 0\ntilemode 0\n"));
        // The corners 20,20 and 200,270 give the centre 110,145 and the size 180x250. The scale is
        // paper height over view height, so 0.01 means a view 25000 high.
        EXPECT_THAT(read, HasSubstr("Layout1 1 210,148.5 420x297 1 -\n"
                                    "Layout1 2 110,145 180x250 0.01 -\n"
                                    "Layout1 3 310,145 180x250 0.005 WALLS\n"
                                    "Sheet2 1 210,148.5 420x297 1 -\n"
                                    "Sheet2 4 110,145 180x250 0.01 WALLS\n"
                                    "Sheet2 5 310,145 180x250 0.005 WALLS\n"))
            << file;
    }
}

TEST(LayoutCommands, AnotherProgramDrawsTheModelOfADrawingWithLayouts) {
    // The skip leaves the test at once, so a machine without the other program reports no failure.
    if (RunProcess({"sh", "-c", "command -v librecad"}).status != 0) GTEST_SKIP() << "librecad is not installed";
    const Desk desk;
    desk.Play(kModel + "TILEMODE|0|" + kTwoViewports + "PSPACE|LAYOUT|N||SAVEAS|:file sheets.dxf");
    const ProcessResult printed =
        RunProcess({"env", "QT_QPA_PLATFORM=offscreen", "librecad", "dxf2pdf", "-a", "-o", "sheets.pdf", "sheets.dxf"},
                   desk.Folder());
    // An assertion that stops the test, because the picture is made from this PDF and the script
    // below reads that picture.
    ASSERT_EQ(printed.status, 0) << printed.errors;
    ASSERT_EQ(
        RunProcess({"pdftoppm", "-r", "20", "-gray", "-singlefile", "sheets.pdf", "sheets"}, desk.Folder()).status, 0);
    // The model's three lines come out: the picture has dark pixels, in more rows than one.
    const std::string read = RunPython(R"(
data = open('sheets.pgm', 'rb').read()
fields = data.split(None, 4)
width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
rows = [y for y in range(height) if any(pixels[y * width + x] < 128 for x in range(width))]
print('dark rows', len(rows) > 10)
)",
                                       desk.Folder());
    // A pixel below 128 counts as dark. More than ten such rows rule out a picture that shows just
    // the level line.
    EXPECT_THAT(read, HasSubstr("dark rows True"));
}

// The line at 1000,1000 is drawn while a viewport is entered and so joins the model's three. After
// PSPACE the same commands draw, erase and copy on the sheet, and the last ERASE frames a spot
// where the model has a line but the sheet has none.
TEST(LayoutCommands, WhatIsDrawnGoesIntoTheSpaceThatTakesTheInput) {
    const Desk desk;
    const Drawing d =
        desk.Play(kModel + "TILEMODE|0|" + kTwoViewports + "LINE|1000,1000|2000,1000||PSPACE|" +
                  "LINE|5,5|415,5||ERASE|300,5||LINE|5,290|415,290||COPY|L||0,0|0,-100||ERASE|10000,3000|10001,3001||" +
                  "SAVEAS|:file spaces.dxf");
    // The erase in paper space found nothing at the model's coordinates.
    EXPECT_THAT(d.entities, SizeIs(4));
    const std::string read = RunPython(R"(
import ezdxf
doc = ezdxf.readfile('spaces.dxf')
for layout in doc.layouts:
    print(layout.name, [(round(e.dxf.start.y), round(e.dxf.end.x)) for e in layout.query('LINE')])
)",
                                       desk.Folder());
    // Each pair is the y of a start and the x of an end, so the model's first three lines all read
    // (0, 10000) although they differ.
    EXPECT_THAT(read, HasSubstr("Model [(0, 10000), (0, 10000), (0, 10000), (1000, 2000)]"));
    // The sheet's line at y = 5 was erased by its pick; the one at 290 was copied 100 down, to
    // 190.
    EXPECT_THAT(read, HasSubstr("Layout1 [(290, 415), (190, 415)]"));
}

// OFFSET adds the third line, FILLET the arc and -HATCH the hatch inside the last polyline. Each
// of them creates an object of its own, and none may land in the model, whose list has to stay
// empty.
TEST(LayoutCommands, WhatAnEditAddsOnASheetStaysOnTheSheet) {
    const Desk desk;
    desk.Play(
        "TILEMODE|0|LINE|0,0|100,0||LINE|200,50|200,150||OFFSET|10|50,0|50,-5||FILLET|R|20|50,0|200,100|"
        "PLINE|300,0|400,0|400,100|C|-HATCH|S|L|||SAVEAS|:file edits.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('edits.dxf')
for space in (doc.modelspace(), doc.layouts.get('Layout1')):
    print(space.name, sorted(e.dxftype() for e in space if e.dxftype() != 'VIEWPORT'))
)",
                        desk.Folder()),
              "Model []\nLayout1 ['ARC', 'HATCH', 'LINE', 'LINE', 'LINE', 'LWPOLYLINE']\n");
}

// ALL and a window larger than the 420x297 sheet both reach every object on it. The viewport that
// MVIEW made goes, and viewport 1 has to remain, since it stands for the sheet.
TEST(LayoutCommands, TheSheetItselfIsNeverSelected) {
    const Desk desk;
    for (const char* erase : {"ERASE|ALL||", "ERASE|-10,-10|500,400||"}) {
        desk.Play(std::string("TILEMODE|0|MVIEW|10,10|200,200|") + erase + "SAVEAS|:file erased.dxf");
        EXPECT_EQ(RunPython(R"(
import ezdxf
print([vp.dxf.id for vp in ezdxf.readfile('erased.dxf').layouts.get('Layout1').query('VIEWPORT')])
)",
                            desk.Folder()),
                  "[1]\n")
            << erase;
    }
}

TEST(LayoutCommands, RefuseWhatTheyCannotDo) {
    // Each script runs up to the command that is refused and is paired with the text expected in
    // the transcript. The CVPORT case looks for no refusal text: after the answer 7 the next
    // CVPORT still offers 1, which shows that the number was not taken.
    const std::pair<std::string, const char*> cases[] = {
        {"MSPACE", "此命令只能在布局中使用"},
        {"PSPACE", "此命令只能在布局中使用"},
        {"MVIEW|0,0|10,10", "此命令只能在布局中使用"},
        {"ZOOM|2XP", "只有在布局的浮动视口中才能相对图纸缩放"},
        {"TILEMODE|0|MSPACE", "没有打开的浮动视口"},
        {"TILEMODE|0|PSPACE", "已处于图纸空间"},
        {"TILEMODE|0|MVIEW|10,10|10,50", "视口的宽度和高度不能为零"},
        {"TILEMODE|0|ZOOM|2XP", "只有在布局的浮动视口中才能相对图纸缩放"},
        {"TILEMODE|0|CVPORT|7|CVPORT|", "新值 <1>"},
        {"LAYOUT|N|Layout1", "布局名“Layout1”无效或已被占用"},
        {"LAYOUT|N|a*b", "布局名“a*b”无效或已被占用"},
        {"LAYOUT|D|Layout1", "至少要保留一个布局"},
        {"LAYOUT|D|Model", "不能对模型布局这样做"},
        {"LAYOUT|S|Nowhere", "找不到布局“Nowhere”"},
        {"TILEMODE|0|VPLAYER|F|NOSUCH", "找不到图层“NOSUCH”"},
        {"TILEMODE|0|MVIEW|0,0|100,100|MSPACE|MSPACE", "已处于模型空间"},
    };
    // The two bars added here give empty lines to any prompt that a refused command leaves open.
    for (const auto& [lines, message] : cases)
        EXPECT_THAT(Play(lines + "||").transcript, HasSubstr(message)) << lines;
}

TEST(LayoutCommands, LayoutsAreRenamedDeletedAndListed) {
    // An empty name after N takes the next default one, Layout2, which the rename then relies on.
    const Drawing d = Play("LAYOUT|N||LAYOUT|R|Layout2|Plans|LAYOUT|N|Gone|LAYOUT|D|Gone|LAYOUT|?|CTAB|Plans|CTAB||");
    // The list is made before CTAB moves to Plans, so Model is still marked as current, and Gone
    // is already missing from it.
    EXPECT_THAT(d.transcript, HasSubstr("\nModel (当前)\nLayout1\nPlans\n"));
    EXPECT_THAT(d.transcript, HasSubstr("CTAB 的新值 <Plans>"));
    EXPECT_THAT(d.transcript, HasSubstr("布局“Gone”已删除"));
}

// Once Layout1 is gone, Sheet2 has to take its place as the active sheet and keep viewport 2 with
// its frozen layer. The audit must find neither errors nor anything to fix, as a leftover of the
// deleted sheet would show up there.
TEST(LayoutCommands, DeletingTheFirstSheetLeavesAFileWhoseActiveSheetIsWhole) {
    const Desk desk;
    // Layout1 holds the paper space that a file names as the active sheet; Sheet2 has a viewport of its own.
    desk.Play(kModel +
              "LAYOUT|N|Sheet2|TILEMODE|0|CTAB|Sheet2|MVIEW|20,20|200,270|VPLAYER|F|WALLS|A||"
              "LAYOUT|D|Layout1|SAVEAS|:file left.dxf");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('left.dxf')
auditor = doc.audit()
print(len(auditor.errors), len(auditor.fixes), [layout.name for layout in doc.layouts])
sheet = doc.layouts.active_layout()
print(sheet.name, sorted((vp.dxf.id, ','.join(vp.frozen_layers) or '-') for vp in sheet.query('VIEWPORT')))
)",
                        desk.Folder()),
              "0 0 ['Model', 'Sheet2']\nSheet2 [(1, '-'), (2, 'WALLS')]\n");
}

// The first wall is drawn through a viewport at 0.02, which gives 1 / 0.02 = 50. The second is
// drawn on the model tab and gets 100.
TEST(LayoutCommands, ObjectsDrawnThroughAViewportTakeItsPrintScale) {
    const Drawing d = Play(
        "TILEMODE|0|MVIEW|20,20|200,270|MSPACE|ZOOM|0.02XP|TWALL|0,0|6000,0|||TILEMODE|1|"
        "TWALL|0,3000|6000,3000||");
    ASSERT_THAT(d.Walls(), SizeIs(2));
    EXPECT_THAT(d.Walls()[0], With("printScale", 50.0));
    EXPECT_THAT(d.Walls()[1], With("printScale", 100.0));
}

// The view keeps the height that MVIEW gave it. Width decides the fit: 10000 / 180 * 250 is about
// 13889, and a tenth more gives 15278. The file is saved before the viewport is turned off, so the
// later steps affect the transcript alone. With its one viewport off, MSPACE finds none to enter.
TEST(LayoutCommands, ALockedViewportKeepsItsViewAndOneThatIsOffCannotBeEntered) {
    const Desk desk;
    const Drawing d = desk.Play(kModel + "TILEMODE|0|MVIEW|20,20|200,270|MVIEW|L|ON|110,20||MSPACE|ZOOM|0.5XP|PSPACE|" +
                                "SAVEAS|:file locked.dxf|MVIEW|OFF|110,20||MSPACE");
    EXPECT_THAT(d.transcript, HasSubstr("视口已锁定，其视图不变"));
    EXPECT_THAT(d.transcript, HasSubstr("没有打开的浮动视口"));
    // The model, 10,000 by 6,000, fitted into 180 by 250 with a tenth to spare.
    EXPECT_EQ(RunPython(R"(
import ezdxf
vp = [v for v in ezdxf.readfile('locked.dxf').layouts.get('Layout1').query('VIEWPORT') if v.dxf.id == 2][0]
print(bool(vp.dxf.flags & 16384), round(vp.dxf.view_height))
)",
                        desk.Folder()),
              "True 15278\n");
}

TEST(LayoutCommands, LayoutsMadeElsewhereKeepAllThatTheyHoldWhenOneOfThemIsChanged) {
    const Desk desk;
    // Lists every viewport with its view, flags and frozen layers, then the other entities of each
    // layout. It reads theirs.dxf unless sys.argv names another file.
    const std::string listing = R"(
import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1] if len(sys.argv) > 1 else 'theirs.dxf')
for layout in doc.layouts:
    for vp in sorted(layout.query('VIEWPORT'), key=lambda v: v.dxf.id):
        d = vp.dxf
        print(layout.name, d.id, d.center, d.width, d.height, d.view_center_point, d.view_height, d.flags,
              d.view_direction_vector, d.circle_zoom, list(vp.frozen_layers))
    print(layout.name, [e.dxftype() for e in layout if e.dxftype() != 'VIEWPORT'])
)";
    // Circle zooms of 500, 501 and 502 tell the three viewports apart in the listing. Two also
    // freezes a layer and Three carries the flag 16384, so a loss of either would show.
    RunPython(R"(
import ezdxf
doc = ezdxf.new('R2018', units=4)
doc.layers.add('A')
doc.layers.add('B')
doc.modelspace().add_line((0, 0), (1000, 1000), dxfattribs={'layer': 'A'})
for i, name in enumerate(['One', 'Two', 'Three']):
    layout = doc.layouts.new(name)
    vp = layout.add_viewport(center=(100, 100), size=(150, 100), view_center_point=(500, 500), view_height=2000)
    vp.frozen_layers = ['B'] if i == 1 else []
    vp.dxf.circle_zoom = 500 + i
    if i == 2:
        vp.dxf.flags |= 16384
    layout.add_circle((20, 20), 5)
doc.saveas('theirs.dxf')
)",
              desk.Folder());
    // Three and One are shown and Two is not. The zoom is made in One, so the viewports of the
    // others must come through as they were.
    desk.Play("CTAB|Three|CTAB|One|MSPACE|ZOOM|0.1XP|PSPACE|SAVEAS|:file ours.dxf", "theirs.dxf");
    // The script is passed as text without arguments, so sys.argv is set in front of the listing
    // to point it at ours.dxf.
    const std::string after = RunPython("import sys\nsys.argv = ['', 'ours.dxf']\n" + listing, desk.Folder());
    // Only the first one's view changed, to 100 / 0.1; each sheet that was shown got a viewport of its own.
    for (const char* line :
         {"One 1 (210.0, 148.5, 0.0) 420.0 297.0 (210.0, 148.5, 0.0) 297.0 32864 (0.0, 0.0, 1.0) 1000 []\n",
          "One 2 (100.0, 100.0, 0.0) 150.0 100.0 (500.0, 500.0, 0.0) 1000.0 0 (0.0, 0.0, 1.0) 500 []\n",
          "\nTwo 3 (100.0, 100.0, 0.0) 150.0 100.0 (500.0, 500.0, 0.0) 2000.0 0 (0.0, 0.0, 1.0) 501 ['B']\n",
          "Three 4 (100.0, 100.0, 0.0) 150.0 100.0 (500.0, 500.0, 0.0) 2000.0 16384 (0.0, 0.0, 1.0) 502 []\n",
          "Model ['LINE']\n", "One ['CIRCLE']\n", "Two ['CIRCLE']\n", "Three ['CIRCLE']\n"})
        EXPECT_THAT(after, HasSubstr(line));
    // Two was never shown, so it must not have gained a viewport for its sheet.
    EXPECT_THAT(after, Not(HasSubstr("Two 1 ")));
}

// The first MSPACE enters 3, the viewport made last. CVPORT then goes to 2, and after a return to
// the sheet the second MSPACE must come back to 2 and not to 3.
TEST(LayoutCommands, ModelSpaceIsEnteredThroughTheViewportMadeOrEnteredLast) {
    const Drawing d = Play(
        "TILEMODE|0|MVIEW|20,20|200,270|MVIEW|220,20|400,270|MSPACE|CVPORT||CVPORT|2|PSPACE|"
        "MSPACE|CVPORT||");
    EXPECT_THAT(d.transcript, HasSubstr("CVPORT 的新值 <3>"));
    // The longer text ties the value 2 to the CVPORT that directly follows an MSPACE.
    EXPECT_THAT(d.transcript, HasSubstr("MSPACE\n命令: CVPORT\n输入 CVPORT 的新值 <2>"));
}

// A double click inside a viewport enters it, as MSPACE does; one on the sheet beside the viewports starts no window.
TEST(LayoutCommands, ADoubleClickInsideAViewportEntersIt) {
    // The point 300,100 lies within 220 to 400 and so in viewport 3. The point 450,100 lies to the
    // right of both viewports, so CVPORT stays at 1, the sheet.
    const Drawing d = Play(
        "TILEMODE|0|MVIEW|20,20|200,270|MVIEW|220,20|400,270|PSPACE|:edit 300,100|CVPORT||PSPACE|"
        ":edit 450,100|CVPORT||");
    EXPECT_THAT(d.transcript, HasSubstr("输入 CVPORT 的新值 <3>"));
    EXPECT_THAT(d.transcript, HasSubstr("输入 CVPORT 的新值 <1>"));
    // Had the double click counted as a pick, a window would be open and the word CVPORT would be
    // taken as its opposite corner.
    EXPECT_THAT(d.transcript, Not(HasSubstr("指定对角点: CVPORT")));
}

// Inside a viewport the view commands change its own view alone, and it keeps that view when another one is entered.
TEST(LayoutCommands, ViewCommandsInAViewportChangeItsView) {
    // kTwoViewports ends inside viewport 3, so VPOINT turns that one, and CAMERA with the lines
    // after it changes viewport 2. Going back to 3 and then to 2 reads what each has kept:
    // VIEWMODE is 0 in the first and 1 in the second.
    const Drawing d =
        Play(kModel + "TILEMODE|0|" + kTwoViewports + "VPOINT|1,-1,1|CVPORT|2|CAMERA|5000,-9000|5000,3000|" +
             "V|H||CVPORT|3|VIEWDIR||VIEWMODE||VSCURRENT||CVPORT|2|VIEWMODE||VSCURRENT||");
    EXPECT_THAT(d.transcript, HasSubstr("VIEWDIR = 1,-1,1"));
    EXPECT_THAT(d.transcript, HasSubstr("VIEWMODE = 0 "));
    EXPECT_THAT(d.transcript, HasSubstr("<带边框平面着色>"));
    EXPECT_THAT(d.transcript, HasSubstr("VIEWMODE = 1 "));
    EXPECT_THAT(d.transcript, HasSubstr("<消隐>"));
}

// Saved once before it had sheets, a drawing keeps the sheets that it gets afterwards, with their paper.
TEST(LayoutCommands, SheetsMadeAfterTheFirstSaveAreSaved) {
    const Desk desk;
    // The first save comes before TILEMODE first shows a sheet. PAGESETUP then gives Layout1 alone
    // the A2 width of 594, while Sheet2, made later, starts at 420.
    desk.Play(kModel + "SAVEAS|:file later.dxf|TILEMODE|0|PAGESETUP|A2|L||LAYOUT|N|Sheet2|QSAVE");
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('later.dxf')
print(len(doc.audit().errors), sorted((e.dxf.name, e.dxf.paper_width) for e in doc.objects.query('LAYOUT')))
)",
                        desk.Folder()),
              "0 [('Layout1', 594.0), ('Model', 420.0), ('Sheet2', 420.0)]\n");
}

// Switching spaces changes nothing that is saved: a drawing just opened stays unchanged, whether it was saved on the
// model or on a sheet, and whichever tab it goes to, the first sheet of a drawing that had none included. Once saved,
// it opens on the tab that it was saved on.
TEST(LayoutCommands, SwitchingSpacesLeavesADrawingUnchanged) {
    const Desk desk;
    // One file is saved on the model tab before any sheet was shown, the other on the sheet, so
    // the loops cover both starting points with every kind of switch.
    desk.Play("LINE|0,0|100,0||SAVEAS|:file model.dxf|TILEMODE|0|SAVEAS|:file sheet.dxf|");
    for (const char* file : {"model.dxf", "sheet.dxf"})
        for (const char* switched : {"CTAB|Model|", "CTAB|Layout1|", "TILEMODE|1|", "TILEMODE|0|"}) {
            const Drawing d = desk.Play(std::string(switched) + "DBMOD|", file);
            EXPECT_THAT(d.transcript, HasSubstr("DBMOD = 0")) << file << " " << switched;
        }
    // The file was last saved on its sheet. A real change on the model tab and a QSAVE must move
    // the tab it opens on, so TILEMODE offers 1 afterwards.
    desk.Play("CTAB|Model|LINE|0,100|100,100||DBMOD|QSAVE|", "sheet.dxf");
    EXPECT_THAT(desk.Play("TILEMODE||", "sheet.dxf").transcript, HasSubstr("TILEMODE 的新值 <1>"));
}
