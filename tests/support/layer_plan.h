// A plan for tests of layer tools, written by ezdxf: lines on A, B and C at y = 0, 1000 and 2000 from x = 0 to 1000
// (C is current), and on the right at 3000,0 a reference on BOUT to OUTER, which holds a line on 0 at y = 600 and, on
// BIN, a reference to INNER: a line on 0 at y = 0 and one on IN at y = 200. Run with RunPython; it writes plan.dxf.
#pragma once

inline constexpr char kLayerPlanScript[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
for name in ("A", "B", "C", "IN", "BIN", "BOUT"):
    doc.layers.add(name)
inner = doc.blocks.new("INNER")
inner.add_line((0, 0), (1000, 0), dxfattribs={"layer": "0"})
inner.add_line((0, 200), (1000, 200), dxfattribs={"layer": "IN"})
outer = doc.blocks.new("OUTER")
outer.add_blockref("INNER", (0, 0), dxfattribs={"layer": "BIN"})
outer.add_line((0, 600), (1000, 600), dxfattribs={"layer": "0"})
msp = doc.modelspace()
msp.add_blockref("OUTER", (3000, 0), dxfattribs={"layer": "BOUT"})
for y, layer in ((0, "A"), (1000, "B"), (2000, "C")):
    msp.add_line((0, y), (1000, y), dxfattribs={"layer": layer})
doc.header["$CLAYER"] = "C"
doc.saveas("plan.dxf")
)";
