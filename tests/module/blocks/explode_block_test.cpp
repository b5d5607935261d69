// TExplodeBlock takes references apart down to the last level, into the space that held them.
#include "support/script.h"

namespace {

// Q holds a line, a reference of P (a circle) and an invisible one; Q is placed in model space and on the sheet.
constexpr char kNested[] = R"(
import ezdxf
doc = ezdxf.new(units=4)
p = doc.blocks.new("P"); p.add_circle((0, 0), 100)
q = doc.blocks.new("Q"); q.add_line((0, 0), (1000, 0))
q.add_blockref("P", (500, 0))
hidden = q.add_blockref("P", (900, 500))
doc.modelspace().add_blockref("Q", (0, 0), dxfattribs={"rotation": 90})
doc.layout("Layout1").add_blockref("Q", (10, 10), dxfattribs={"xscale": 0.1, "yscale": 0.1})
doc.saveas("q.dxf")
# The invisible flag, which this writer leaves out of references.
text = open("q.dxf").read()
at = text.index("\n  5\n%s\n" % hidden.dxf.handle)
layer = text.index("\n  8\n", at)
end = text.index("\n", layer + 5)
open("q.dxf", "w").write(text[:end] + "\n 60\n1" + text[end:])
)";

constexpr char kSpaces[] = R"(
import ezdxf, json
doc = ezdxf.readfile("out.dxf")
def describe(space):
    out = []
    for e in space:
        if e.dxftype() == "CIRCLE": out.append("CIRCLE %.0f,%.0f" % (e.dxf.center.x, e.dxf.center.y))
        elif e.dxftype() == "LINE": out.append("LINE %.0f,%.0f" % (e.dxf.end.x, e.dxf.end.y))
        elif e.dxftype() != "VIEWPORT": out.append(e.dxftype())
    return sorted(out)
print(json.dumps({"model": describe(doc.modelspace()), "paper": describe(doc.layout("Layout1"))}))
)";

}  // namespace

TEST(ExplodeBlock, EveryLevelGoesToTheSpaceOfTheReference) {
    const Desk desk;
    RunPython(kNested, desk.Folder());
    desk.Play("TExplodeBlock|0,500||TILEMODE|0|TExplodeBlock|60,10||SAVEAS|:file out.dxf|", "q.dxf");
    const Json spaces = Json::Parse(RunPython(kSpaces, desk.Folder()));
    // Turned a quarter: the line runs up, the circle stands at (0, 500); the invisible reference stays whole.
    EXPECT_THAT(spaces["model"].Items(), ElementsAre("CIRCLE 0,500", "INSERT", "LINE 0,1000"));
    EXPECT_THAT(spaces["paper"].Items(), ElementsAre("CIRCLE 60,10", "INSERT", "LINE 110,10"));
}

// An external reference is its own file's: exploded neither when picked nor inside a picked block.
TEST(ExplodeBlock, ExternalReferencesStayWhole) {
    const Desk desk;
    RunPython(R"(
import ezdxf
part = ezdxf.new(units=4); part.modelspace().add_line((0, 0), (300, 300)); part.saveas("part.dxf")
doc = ezdxf.new(units=4)
doc.add_xref_def("part.dxf", "part")
h = doc.blocks.new("H"); h.add_line((0, 0), (1000, 0)); h.add_blockref("part", (0, 1000))
doc.modelspace().add_blockref("H", (0, 0))
doc.modelspace().add_blockref("part", (5000, 0))
doc.saveas("h.dxf")
)",
              desk.Folder());
    desk.Play("TExplodeBlock|500,0|5150,150||SAVEAS|:file out.dxf|", "h.dxf");
    const std::string model = RunPython(R"(
import ezdxf
for e in ezdxf.readfile("out.dxf").modelspace():
    inserted = e.dxftype() == "INSERT"
    print(e.dxftype(), e.dxf.name if inserted else "", "%.0f,%.0f" % tuple(e.dxf.insert if inserted else e.dxf.end)[:2])
)",
                                        desk.Folder());
    EXPECT_EQ(model, "INSERT part 5000,0\nLINE  1000,0\nINSERT part 0,1000\n");
}
