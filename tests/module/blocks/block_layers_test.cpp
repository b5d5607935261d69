// TBlkLay: the objects inside a block moved to another layer, for the picked reference on a copy or for all.
#include <QImage>

#include "support/script.h"

namespace {

// B (base point 50,0): a line on L1 in a true colour, a circle on L2 and a green dashed line on the locked LOCK;
// placed twice, the picked reference on L2 (locked when asked).
Json PlayOnBlock(const std::string& script, Drawing* played = nullptr, bool once = false, bool lockPicked = false) {
    const Desk desk;
    RunPython(std::string(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.linetypes.add("DASHED", pattern=[15, 10, -5])
doc.layers.add("L1"); doc.layers.add("L2"); doc.layers.add("LOCK").lock()
b = doc.blocks.new("B", base_point=(50, 0))
b.add_line((0, 0), (500, 0), dxfattribs={"layer": "L1", "true_color": ezdxf.colors.rgb2int((10, 200, 30))})
b.add_circle((250, 0), 100, dxfattribs={"layer": "L2"})
b.add_line((0, 100), (500, 100), dxfattribs={"layer": "LOCK", "color": 3, "linetype": "DASHED"})
msp = doc.modelspace()
msp.add_blockref("B", (0, 0), dxfattribs={"layer": "L2", "rotation": 10})
)") + (once ? "" : "msp.add_blockref(\"B\", (0, 2000))\n") +
                  (lockPicked ? "doc.layers.get(\"L2\").lock()\n" : "") + "doc.saveas(\"b.dxf\")\n",
              desk.Folder());
    const Drawing d = desk.Play(script + "|SAVEAS|:file out.dxf|", "b.dxf");
    if (played) *played = d;
    return Json::Parse(RunPython(R"(
import ezdxf, json
doc = ezdxf.readfile("out.dxf")
print(json.dumps({
    "inserts": [[e.dxf.name, e.dxf.layer, e.dxf.rotation] for e in doc.modelspace().query("INSERT")],
    "blocks": {b.name: {"base": list(b.block.dxf.base_point),
                        "objects": [[e.dxf.layer, e.dxf.get("true_color", 0), e.dxf.get("color", 256),
                                     e.dxf.get("linetype", "BYLAYER").upper()] for e in b]}
               for b in doc.blocks if b.name in ("B", "B_0")}}))
)",
                                 desk.Folder()));
}

std::vector<std::string> Layers(const Json& block) {
    std::vector<std::string> layers;
    for (const Json& object : block["objects"].Items())
        layers.push_back(object[0].Text());
    return layers;
}

}  // namespace

TEST(BlockLayers, ThePickedReferenceAloneGetsACopy) {
    Drawing d;
    const Json result = PlayOnBlock(
        "TBlkLay|0,0|:click 1029|:click 1|:check 1031 L1 on|:check 1031 LOCK on|"
        ":set 5646 NEW|:items 40234|:click 5647|:items 40234|:items 1031|:click 5648",
        &d);
    // The new target layer is made, and the list of the drawing's layers shows it.
    EXPECT_THAT(d.transcript, HasSubstr("[40234] \n[40234] NEW\n"));
    // The locked layer's row is skipped; the true colour survives the painting; the copy keeps the base point and
    // its reference all but its block.
    EXPECT_THAT(Layers(result["blocks"]["B_0"]), ElementsAre("NEW", "L2", "LOCK"));
    EXPECT_EQ(result["blocks"]["B_0"]["objects"][0][1], 706590);
    EXPECT_THAT(Layers(result["blocks"]["B"]), ElementsAre("L1", "L2", "LOCK"));
    EXPECT_EQ(result["blocks"]["B_0"]["base"][0], 50);
    std::vector<std::string> inserts;
    for (const Json& insert : result["inserts"].Items())
        inserts.push_back(insert[0].Text() + "|" + insert[1].Text() + "|" + std::to_string(int(insert[2].Number())));
    EXPECT_THAT(inserts, UnorderedElementsAre("B|0|0", "B_0|L2|10"));
}

TEST(BlockLayers, NothingChangedLeavesNoCopy) {
    const Json result = PlayOnBlock("TBlkLay|0,0|:click 1029|:click 1|:check 1031 L1 on|:click 5648");
    EXPECT_FALSE(result["blocks"].Has("B_0"));
    EXPECT_EQ(result["inserts"].Items().size(), 2u);
    EXPECT_EQ(result["blocks"]["B"]["objects"][0][1], 706590);
}

// Objects on locked layers take BYLAYER too.
TEST(BlockLayers, AllReferencesAndColoursByLayer) {
    Drawing d;
    const Json result = PlayOnBlock("TBlkLay|0,0|:check 5649 on|:check 56437 on|:click 5648", &d, true);
    EXPECT_THAT(d.transcript, Not(HasSubstr("[1032]")));
    for (const Json& object : result["blocks"]["B"]["objects"].Items()) {
        EXPECT_EQ(object[1], 0);
        EXPECT_EQ(object[2], 256);
        EXPECT_EQ(object[3], "BYLAYER");
    }
}

// Ticking rows only shows them: cancelled, the saved drawing is unchanged, though the window showed the painting.
TEST(BlockLayers, PaintingAndCancellingLeavesTheDrawingUnmodified) {
    Drawing d;
    PlayOnBlock("TBlkLay|0,0|:check 1031 L1 on|:check 1031 LOCK on|:shot /tmp/blklay-painted.png|:click 6285|DBMOD|",
                &d, true);
    EXPECT_THAT(d.transcript, HasSubstr("DBMOD = 0"));
}

// The picked reference alone is copied only once something changes: cancelled, or finished without a change, the
// drawing is not even modified.
TEST(BlockLayers, ThePickedReferenceAloneLeavesTheDrawingUnmodifiedUntilAChange) {
    for (const char* ending : {":click 6285", ":click 5648"}) {
        Drawing d;
        const Json result = PlayOnBlock(
            std::string("TBlkLay|0,0|:click 1029|:click 1|:get 1028|:check 1031 L1 on|") + ending + "|DBMOD|", &d);
        EXPECT_THAT(d.transcript, HasSubstr("[1028] B_0")) << ending;
        EXPECT_THAT(d.transcript, HasSubstr("DBMOD = 0")) << ending;
        EXPECT_FALSE(result["blocks"].Has("B_0")) << ending;
    }
}

// A picked reference on a locked layer is still replaced by the copy's, and the copy goes again when nothing changed.
TEST(BlockLayers, APickedReferenceOnALockedLayer) {
    const Json unchanged = PlayOnBlock("TBlkLay|0,0|:click 1029|:click 1|:click 5648", nullptr, false, true);
    EXPECT_FALSE(unchanged["blocks"].Has("B_0"));
    EXPECT_EQ(unchanged["inserts"].Items().size(), 2u);
    const Json changed = PlayOnBlock(
        "TBlkLay|0,0|:click 1029|:click 1|:check 1031 L1 on|:set 5646 NEW|:click 5647|"
        ":click 5648",
        nullptr, false, true);
    std::vector<std::string> inserts;
    for (const Json& insert : changed["inserts"].Items())
        inserts.push_back(insert[0].Text() + "|" + insert[1].Text());
    EXPECT_THAT(inserts, UnorderedElementsAre("B|0", "B_0|L2"));
}

// The header's box ticks every row; clearing one row clears the box, so that a second click ticks them all again.
TEST(BlockLayers, TheHeaderBoxTicksEveryRow) {
    Drawing d;
    const Json result = PlayOnBlock(
        "TBlkLay|0,0|:click 1029|:click 1|:header 1031 on|:check 1031 L2 off|:items 1031|:header 1031 on|"
        ":items 1031|:set 5646 NEW|:click 5647|:click 5648",
        &d);
    EXPECT_THAT(d.transcript, HasSubstr("L1/L1=on|L2/L2=off|LOCK/LOCK=on"));
    EXPECT_THAT(d.transcript, HasSubstr("L1/L1=on|L2/L2=on|LOCK/LOCK=on"));
    EXPECT_THAT(Layers(result["blocks"]["B_0"]), ElementsAre("NEW", "NEW", "LOCK"));
    EXPECT_EQ(result["blocks"]["B_0"]["objects"][0][1], 706590);
}

// Ticked rows show magenta in every reference, rows on locked layers too, until they are cleared again.
TEST(BlockLayers, TickedRowsOnLockedLayersArePaintedToo) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.layers.add("LOCK").lock()
b = doc.blocks.new("B")
b.add_line((0, 0), (5000, 0), dxfattribs={"layer": "LOCK", "lineweight": 200})
doc.modelspace().add_blockref("B", (0, 0))
doc.saveas("b.dxf")
)",
              desk.Folder());
    desk.Play("TBlkLay|0,0|:check 1031 LOCK on|:shot " + desk.File("ticked.png") + "|:check 1031 LOCK off|:shot " +
                  desk.File("cleared.png") + "|:click 6285",
              "b.dxf");
    const auto magenta = [&](const std::string& shot) {
        const QImage picture(QString::fromStdString(desk.File(shot)));
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == qRgb(255, 0, 255)) ++count;
        return count;
    };
    EXPECT_GT(magenta("ticked.png"), 100);
    EXPECT_EQ(magenta("cleared.png"), 0);
}

// The target taken from an object in the drawing: a miss is told and asked again, and the dialog comes back with its
// rows and their checks as they were. A typed target shows the layers that begin with it, "*" all of them.
TEST(BlockLayers, TheTargetLayerPickedFromTheDrawing) {
    Drawing d;
    const Json result = PlayOnBlock(
        "TBlkLay|0,0|:click 1030|:click 1|:set 5646 L|:items 40234|:set 5646 *|:items 40234|"
        ":header 1031 on|:check 1031 L2 off|:click 5189|5000,5000|200,2000|"
        ":get 5646|:items 1031|:click 5647|:click 5648",
        &d);
    EXPECT_THAT(d.transcript, HasSubstr("[40234] L1|L2|LOCK\n[40234] 0|Defpoints|L1|L2|LOCK\n"));
    EXPECT_THAT(d.transcript, HasSubstr("5000,5000\n 您没有选中图层对象!\n请选择新图层的对象<返回>:200,2000\n"
                                        "[5646] 0\n[1031] L1/L1=on|L2/L2=off|LOCK/LOCK=on\n"));
    EXPECT_THAT(Layers(result["blocks"]["B"]), ElementsAre("0", "L2", "LOCK"));
}
