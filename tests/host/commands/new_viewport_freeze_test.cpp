/*
 * Passes a drawing with one flagged and one plain layer through MVIEW and reads the saved sheet
 * back.
 */
#include "support/script.h"

TEST(NewViewportFreeze, ANewViewportStartsWithTheLayersThatAskForIt) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add('NOTES').dxf.flags = 2
doc.layers.add('WALLS')
doc.modelspace().add_line((0, 0), (1000, 0), dxfattribs={'layer': 'NOTES'})
doc.saveas('notes.dxf')
)",
              desk.Folder());
    desk.Play("TILEMODE|0|MVIEW|20,20|200,270|SAVEAS|:file sheet.dxf", "notes.dxf");
    // The condition id > 1 leaves out the sheet's own viewport. Flag 2 on NOTES must survive the
    // save too.
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('sheet.dxf')
print([sorted(vp.frozen_layers) for vp in doc.layout('Layout1').query('VIEWPORT') if vp.dxf.id > 1],
      doc.layers.get('NOTES').dxf.flags & 2, doc.layers.get('WALLS').dxf.flags & 2)
)",
                        desk.Folder()),
              "[['NOTES']] 2 0\n");
}
