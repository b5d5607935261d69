// Picks inside a reference that an external reference holds.
#include "layer_test_support.h"

TEST(NestedReferenceLayers, AnObjectOfTheInnerReferenceTakesTheInnerReferencesLayer) {
    const Desk desk;
    // plan.dxf has a PIPE of its own at y = 500 and references inner.dxf, whose PIPE line lies at y = 0.
    RunPython(R"(
import ezdxf
inner = ezdxf.new(units=4)
inner.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "PIPE"})
inner.saveas("inner.dxf")
plan = ezdxf.new(units=4)
plan.layers.add("PIPE")
plan.modelspace().add_line((0, 500), (1000, 500), dxfattribs={"layer": "PIPE"})
plan.add_xref_def("inner.dxf", "inner")
plan.modelspace().add_blockref("inner", (0, 0))
plan.saveas("plan.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("XREF|A|plan|0,0|1|1|0|TOffLayer|500,0||" + kListLayers);
    EXPECT_THAT(LayersIn(LastListing(d.transcript), "off"), ElementsAre("inner|PIPE"));
}
