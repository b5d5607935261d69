// Plans drawn with plain lines and blocks, as other programs write them, for the conversion tests and benchmarks.
#pragma once

#include <string>

// Python that writes `line_apartment.dxf` into the current folder: two rooms of 3600 by 6000 between axes, walls 240
// thick whose faces lie on WALL, broken at every joint, at a window of 1800 in the south wall and at a door of 900 in
// the middle wall; axes on DOTE; the window and the door as blocks on WINDOW that carry the wall's thickness and their
// labels; a column block _FZH of 400 at each outer corner; a room name; and a text on the sheet.
inline const std::string kLineApartment = R"(
import ezdxf
doc = ezdxf.new('R2010', units=4)
msp = doc.modelspace()
doc.appids.new('WTHICK')
unit = doc.blocks.new('WIN')
for a, b in [((-0.5, -0.5), (0.5, -0.5)), ((-0.5, 0.5), (0.5, 0.5)), ((-0.5, 0), (0.5, 0))]:
    unit.add_line(a, b)
unit.add_attdef('LABEL', (0, 0.6), dxfattribs={'height': 300})
door = doc.blocks.new('DOOR')
door.add_line((-0.5, 0), (-0.5, 1))
door.add_arc((-0.5, 0), 1, 0, 90)
door.add_attdef('LABEL', (0, 0.2), dxfattribs={'height': 300})
square = doc.blocks.new('_FZH')
square.add_lwpolyline([(-0.5, -0.5), (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)], close=True)
round_column = doc.blocks.new('_YZH')
round_column.add_circle((0, 0), 0.5)

def wall(*points):
    for a, b in zip(points[::2], points[1::2]):
        msp.add_line(a, b, dxfattribs={'layer': 'WALL'})

# outer faces, from column to column, and the south one at the window
wall((200, -120), (900, -120), (2700, -120), (7000, -120))
wall((200, 6120), (7000, 6120))
wall((-120, 200), (-120, 5800))
wall((7320, 200), (7320, 5800))
# inner faces
wall((200, 120), (900, 120), (2700, 120), (3480, 120), (3720, 120), (7000, 120))
wall((200, 5880), (3480, 5880), (3720, 5880), (7000, 5880))
wall((120, 200), (120, 5800))
wall((7080, 200), (7080, 5800))
# the middle wall, broken at the door
wall((3480, 120), (3480, 3000), (3480, 3900), (3480, 5880))
wall((3720, 120), (3720, 3000), (3720, 3900), (3720, 5880))
# jamb caps
wall((900, -120), (900, 120), (2700, -120), (2700, 120))
wall((3480, 3000), (3720, 3000), (3480, 3900), (3720, 3900))

for x in (0, 3600, 7200):
    msp.add_line((x, -1000), (x, 7000), dxfattribs={'layer': 'DOTE'})
for y in (0, 6000):
    msp.add_line((-1000, y), (8200, y), dxfattribs={'layer': 'DOTE'})

def opening(name, at, xscale, yscale, rotation, label, label_at):
    ref = msp.add_blockref(name, at, dxfattribs={'layer': 'WINDOW', 'xscale': xscale, 'yscale': yscale,
                                                  'rotation': rotation})
    ref.add_attrib('LABEL', label, label_at, dxfattribs={'height': 300, 'rotation': rotation})
    ref.set_xdata('WTHICK', [(1040, 240.0)])
    return ref

opening('WIN', (1800, 0), 1800, 240, 0, 'C1818', (1400, 300))
opening('DOOR', (3600, 3450), 900, 900, 90, 'M0921', (3400, 3100))
for x, y in [(0, 0), (7200, 0), (7200, 6000), (0, 6000)]:
    msp.add_blockref('_FZH', (x, y), dxfattribs={'layer': 'COLUMN', 'xscale': 400, 'yscale': 400})
msp.add_text('卧室', dxfattribs={'layer': 'PUB_TEXT', 'height': 350, 'insert': (1500, 3000)})
doc.layout('Layout1').add_text('图纸说明', dxfattribs={'insert': (20, 20), 'height': 5})
doc.saveas('line_apartment.dxf')
)";
