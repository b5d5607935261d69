/*
 * Plays the example scripts and checks the drawings they leave, both through the program's own
 * reader and through the Python library ezdxf. The desk's folder links the steps: what one script
 * saves there, a later play or a Python check opens.
 */
#include "support/script.h"

namespace {

TEST(Example, TheFlatsHaveTheirAreasAndPassAnotherReadersAudit) {
    const Desk desk;
    const Drawing d = desk.Play(ReadFile(SourcePath("examples/apartment.scr")));
    EXPECT_THAT(d.Openings(), SizeIs(20));
    // 4020 by 3420 between the wall faces.
    EXPECT_THAT(d.Rooms(), Contains(AllOf(With("name", "厨房"), With("area", 13.7484))).Times(2));
    EXPECT_THAT(d.Rooms(), Not(Contains(With("name", "房间"))));
    EXPECT_THAT(d.OfType("KYV_SHEET"), SizeIs(1));
    // An empty script played on the saved file gives the drawing as read back, which has to hold
    // the same entities.
    EXPECT_EQ(desk.Play("", "apartment.dxf").entities, d.entities);
    // The audit lists what it could repair apart from what it could not, so both counts have to be
    // zero.
    EXPECT_EQ(RunPython("import ezdxf\naudit = ezdxf.readfile('apartment.dxf').audit()\n"
                        "print(len(audit.errors), len(audit.fixes))",
                        desk.Folder()),
              "0 0\n");
}

TEST(Example, TheFlatsAreLaidOutOnTwoSheetsAndPrinted) {
    const Desk desk;
    desk.Play(ReadFile(SourcePath("examples/apartment.scr")));
    desk.Play(ReadFile(SourcePath("examples/sheets.scr")), "apartment.dxf");
    // A viewport's view height divided by its height on paper is the scale: 29700 shown in 297
    // gives 100, for 1:100. Id 1 is the sheet's own view and is left out.
    const std::string read = RunPython(R"(
import ezdxf, os
doc = ezdxf.readfile('sheets.dxf')
print(len(doc.audit().errors), os.path.getsize('sheets-1.pdf') > 0, os.path.getsize('sheets-2.pdf') > 0)
for name in 'Layout1', 'Plans':
    for vp in sorted(doc.layouts.get(name).query('VIEWPORT'), key=lambda v: v.dxf.id):
        if vp.dxf.id > 1:
            print(name, round(vp.dxf.view_height / vp.dxf.height), ','.join(sorted(vp.frozen_layers)) or '-')
)",
                                       desk.Folder());
    EXPECT_EQ(read,
              "0 True True\n"
              "Layout1 100 -\n"
              "Layout1 50 DOTE\n"
              // The wildcards also take the standard's layers that a new drawing starts with.
              "Plans 200 COLUMN,COLUMN_HATCH,DOTE,WALL,WALL_HATCH,WINDOW,WINDOW_FIRE_TEXT,WINDOW_TEXT\n"
              "Plans 100 SPACE,SPACE_ALL,SPACE_AREA,SPACE_BALCONY,SPACE_HATCH,SPACE_HOLE,SPACE_HOUSE,SPACE_LINE,"
              "SPACE_SHARE\n");
}

}  // namespace
