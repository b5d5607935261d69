// Transparency (group 440) read, filtered on, and written back.
#include "support/script.h"

TEST(Transparency, GoesThroughAFileAndCanBeSelectedBy) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
msp.add_line((0, 0), (1000, 0)).transparency = 0.6
msp.add_line((0, 100), (1000, 100))
block = doc.blocks.new('PANE')
block.add_line((0, 0), (0, 100), dxfattribs={'transparency': 0x01000000})
msp.add_blockref('PANE', (2000, 0))
doc.saveas('glass.dxf'))",
              desk.Folder());
    const Drawing d = desk.Play("MOVE|ALL||0,0|0,10|SAVEAS|:file again.dxf|", "glass.dxf");
    // An alpha of 102 is 60 per cent transparent.
    EXPECT_THAT(d.entities,
                ElementsAre(With("transparency", 0x02000000 + 102), With("transparency", 0), With("transparency", 0)));
    EXPECT_EQ(RunPython(R"(
import ezdxf
doc = ezdxf.readfile('again.dxf')
lines = doc.modelspace().query('LINE')
print(len(doc.audit().errors), round(lines[0].transparency, 2), lines[1].transparency,
      doc.blocks.get('PANE').query('LINE')[0].dxf.transparency == 0x01000000)
)",
                        desk.Folder()),
              "0 0.6 0.0 True\n");
}
