// Plans for the layer commands, and the layer states that -LAYER ? lists.
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "host/base/code_page.h"
#include "support/layer_plan.h"
#include "support/script.h"

// Lines on the layers A, B and C at y = 0, 1000 and 2000, from x = 0 to 1000; C is current.
inline const std::string kThreeLayers =
    "-LAYER|N|A,B,C||"
    "-LAYER|S|A||LINE|0,0|1000,0||"
    "-LAYER|S|B||LINE|0,1000|1000,1000||"
    "-LAYER|S|C||LINE|0,2000|1000,2000||";

inline const std::string kListLayers = "-LAYER|?||";

using LayerStates = std::map<std::string, std::string>;

// Each listing of -LAYER ? in the transcript: every layer as "on" or "off", with " frozen" and " locked" after it.
inline std::vector<LayerStates> Listings(const std::string& transcript) {
    std::vector<LayerStates> listings;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(": ?")) listings.emplace_back();
        const auto colour = line.find(" 颜色 ");
        if (colour == std::string::npos || listings.empty()) continue;
        std::string name = line.substr(0, colour);
        name.erase(name.find_last_not_of(' ') + 1);
        std::string state = line.find("关", colour) != std::string::npos ? "off" : "on";
        if (line.find("冻结", colour) != std::string::npos) state += " frozen";
        if (line.find("锁定", colour) != std::string::npos) state += " locked";
        listings.back()[name] = state;
    }
    return listings;
}

inline LayerStates LastListing(const std::string& transcript) {
    const auto listings = Listings(transcript);
    return listings.empty() ? LayerStates{} : listings.back();
}

// plan.dxf: lines on A, B and C at y = 0, 1000 and 2000 from x = 0 to 1000, C current; at 3000,0 a reference on BOUT
// to OUTER, which holds a line on 0 at y = 600 and, on BIN, a reference to INNER: a line on 0 at y = 0 and one on IN
// at y = 200. ref.dxf and old.dxf: lines on WALL at y = 0 and DOOR at y = 500. kReferences attaches ref at 0,5000
// and old at 3000,5000, and binds old, whose layers become old$0$WALL.
inline void WriteReferencePlan(const Desk& desk) {
    RunPython(R"(
import ezdxf
ref = ezdxf.new(units=4)
ref.modelspace().add_line((0, 0), (1000, 0), dxfattribs={"layer": "WALL"})
ref.modelspace().add_line((0, 500), (1000, 500), dxfattribs={"layer": "DOOR"})
ref.saveas("ref.dxf")
ref.saveas("old.dxf")
)" + std::string(kLayerPlanScript),
              desk.Folder());
}

inline const std::string kReferences = "XREF|A|ref.dxf|0,5000|1|1|0|XREF|A|old.dxf|3000,5000|1|1|0|XREF|B|old|B|";

// The layers that a listing shows in a state, such as "off".
inline std::vector<std::string> LayersIn(const LayerStates& states, const std::string& state) {
    std::vector<std::string> names;
    for (const auto& [name, its] : states)
        if (its == state) names.push_back(name);
    return names;
}

// A data file of the user's SYS folder as the package keeps them: code page 936 with CR LF. `text` is UTF-8 with
// "\n" line ends.
inline void WriteSysFile(const Desk& desk, const std::string& name, const std::string& text) {
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(desk.HomeFile("SYS/" + name), EncodeText(CString::FromUtf8(lines)));
}

// The layers of a saved drawing as an independent reader sees them, one "NAME colour linetype weight plot" a line;
// a true colour shows as #RRGGBB.
inline std::string SavedLayers(const Desk& desk, const std::string& drawing) {
    return RunPython(
        "import ezdxf\n"
        "for l in ezdxf.readfile('" +
            drawing +
            "').layers:\n"
            "    c = '#%06X' % l.dxf.true_color if l.dxf.hasattr('true_color') else l.dxf.color\n"
            "    print(l.dxf.name, c, l.dxf.linetype.upper(), l.dxf.lineweight, l.dxf.get('plot', 1))\n",
        desk.Folder());
}

// The layer of each dumped entity, in database order.
inline std::vector<std::string> LayersOf(const Entities& entities) {
    std::vector<std::string> layers;
    for (const Json& entity : entities)
        layers.push_back(entity["layer"].Text());
    return layers;
}

// Lines from x = 0 to 1000 at y = 0, 1000, 2000... on the layers, in that order; writes NAME.
inline void WriteLinesOnLayers(const Desk& desk, const std::string& name, const std::vector<std::string>& layers) {
    std::string list;
    for (const std::string& layer : layers)
        list += "'" + layer + "',";
    RunPython("import ezdxf\ndoc = ezdxf.new(units=4)\nfor y, name in enumerate([" + list +
                  "]):\n    if name not in doc.layers: doc.layers.add(name)\n"
                  "    doc.modelspace().add_line((0, y * 1000), (1000, y * 1000), dxfattribs={'layer': name})\n"
                  "doc.saveas('" +
                  name + "')\n",
              desk.Folder());
}

// A desk whose new drawings start without the standard's layers, for tests that list every layer of the drawing.
struct PlainDesk : Desk {
    PlainDesk() { WriteSysFile(*this, "OrmakNotCreat.txt", "是否需要生成图层_No\n"); }
};

inline Drawing PlayPlain(const std::string& lines) {
    return PlainDesk().Play(lines);
}

// The filter tree saved in a drawing, depth first: "  " for each level, the name, and a group's layers.
inline std::string SavedFilters(const Desk& desk, const std::string& drawing) {
    return RunPython(
        "import ezdxf\n"
        "doc = ezdxf.readfile('" +
            drawing +
            "')\n"
            "names = {layer.dxf.handle: layer.dxf.name for layer in doc.layers}\n"
            "tree = doc.rootdict.get('VARNEL_LAYER_FILTERS')\n"
            "for code, value in (tree.tags if tree else []):\n"
            "    if code == 1: name = value\n"
            "    if code == 90: print(end='\\n' + '  ' * value + name)\n"
            "    if code == 330: print(end=' ' + names[value])\n"
            "print()\n",
        desk.Folder());
}
