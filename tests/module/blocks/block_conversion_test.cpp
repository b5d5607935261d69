// TBlkConv: host references become the package's block inserts keeping their identity, or anonymous blocks get names.
#include "support/script.h"

namespace {

// B turned and coloured, with extended data; an anonymous block; A with an attribute.
std::string References(const Desk& desk) {
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
doc.appids.new("MYAPP")
b = doc.blocks.new("B"); b.add_lwpolyline([(0, 0), (400, 0), (400, 200), (0, 200)], close=True)
u = doc.blocks.new_anonymous_block(); u.add_circle((0, 0), 100)
a = doc.blocks.new("A"); a.add_line((0, 0), (100, 0)); a.add_attdef("T", (0, 0))
msp = doc.modelspace()
r = msp.add_blockref("B", (0, 0), dxfattribs={"rotation": 30, "color": 3}); r.set_xdata("MYAPP", [(1000, "kept")])
msp.add_blockref(u.name, (2000, 0))
ra = msp.add_blockref("A", (4000, 0)); ra.add_attrib("T", "x", (4000, 0))
doc.saveas("c.dxf")
)",
              desk.Folder());
    return "c.dxf";
}

}  // namespace

TEST(BlockConversion, ReferencesBecomeBlockInsertsThatSurviveSaving) {
    const Desk desk;
    const Drawing converted = desk.Play("TBlkConv|5000,500|-500,-500||SAVEAS|:file out.dxf", References(desk));
    EXPECT_THAT(converted.transcript, HasSubstr("存在属性，不能转化!"));
    const Drawing reopened = desk.Play("", "out.dxf");
    EXPECT_THAT(reopened.entities,
                ElementsAre(AllOf(With("type", "KYV_BLOCK_INSERT"), With("handle", "3D"), With("block", "B"),
                                  With("rotation", 0.5235987755982988), With("color", 3)),
                            AllOf(With("type", "KYV_BLOCK_INSERT"), With("block", "*U1")),
                            AllOf(With("type", "INSERT"), With("block", "A"))));
    const std::string xdata = RunPython(
        "import ezdxf\nprint(ezdxf.readfile('out.dxf').entitydb['3D'].get_xdata('MYAPP')[0].value)", desk.Folder());
    EXPECT_EQ(xdata, "kept\n");
}

TEST(BlockConversion, AnonymousBlocksGetTimeNames) {
    const Desk desk;
    const Drawing d = desk.Play("TBlkConv|:click 6288|5000,500|-500,-500||", References(desk));
    const Entities inserts = d.OfType("INSERT");
    ASSERT_THAT(inserts, SizeIs(3));
    EXPECT_EQ(inserts[0]["block"], "B");
    EXPECT_EQ(inserts[1]["block"].Text().size(), 17u);
    EXPECT_EQ(inserts[2]["block"], "A");
}

// A multiple insert stays as it was, with a message, while the others are converted; the conversion way and the
// window's place outlive a cancelled run, the way while the module stays loaded.
TEST(BlockConversion, AMultipleInsertIsRefusedAndACancelKeepsThePlace) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
b = doc.blocks.new("B"); b.add_lwpolyline([(0, 0), (400, 0), (400, 200), (0, 200)], close=True)
msp = doc.modelspace()
msp.add_blockref("B", (0, 0))
msp.add_blockref("B", (0, 1000)).grid(size=(2, 2), spacing=(300, 500))
doc.saveas("m.dxf")
)",
              desk.Folder());
    const Drawing d =
        desk.Play("TBlkConv|:get 6286|:click 6288|:esc|TBlkConv|:get 6288|:click 6286|-500,-500|5000,2500||", "m.dxf");
    EXPECT_THAT(d.transcript, HasSubstr("[6286] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("[6288] on\n"));
    EXPECT_THAT(d.transcript, HasSubstr("多重引用块，不能转化!"));
    EXPECT_THAT(d.entities, ElementsAre(With("type", "KYV_BLOCK_INSERT"), With("type", "INSERT")));
    const std::string settings = ReadFile(desk.HomeFile("settings.txt"));
    EXPECT_THAT(settings, HasSubstr("BLKCONV\\dlgx="));
    EXPECT_THAT(settings, HasSubstr("BLKCONV\\dlgy="));
}

// Each anonymous block gets a name of its own, later ones later in time.
TEST(BlockConversion, TwoAnonymousBlocksGetDifferentNames) {
    const Desk desk;
    RunPython(R"(
import ezdxf
doc = ezdxf.new(units=4)
msp = doc.modelspace()
for i in range(2):
    u = doc.blocks.new_anonymous_block(); u.add_circle((0, 0), 100)
    msp.add_blockref(u.name, (i * 1000, 0))
doc.saveas("u.dxf")
)",
              desk.Folder());
    const Drawing d = desk.Play("TBlkConv|:click 6288|-500,-500|2000,500||", "u.dxf");
    const Entities inserts = d.OfType("INSERT");
    ASSERT_THAT(inserts, SizeIs(2));
    const std::string first = inserts[0]["block"].Text();
    const std::string second = inserts[1]["block"].Text();
    EXPECT_EQ(first.size(), 17u);
    EXPECT_EQ(second.size(), 17u);
    EXPECT_LT(first, second);
}
