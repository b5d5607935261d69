// Objects that cross between drawings of other units come in at their size, their fields converted, and go back
// unchanged.
#include <cstdio>
#include <regex>

#include "support/script.h"

namespace {

// A wall with a door, a stair, a roof and a fire compartment in millimetres, with a short line far below and to the
// left, so that the copied objects' lower left corner is known in either unit.
constexpr const char* kObjects =
    "LINE|-1000000,-1000000|-999000,-1000000||TWALL|0,0|6000,0|||TOpening|:set 1090 900|:click 32817|3000,50||"
    "TLStair|20000,0|23000,0|:esc|TRectRoof|:choose 1002 四坡屋顶|:set 5135 0|30000,0|42000,0|42000,8000|:esc|"
    "PLINE|0,10000|10000,10000|10000,18000|0,18000|C|TFireZoneCreate|:click 40217|0,14000||:esc|";

// Prints each field of `converted` that is not the same field of `original` times `ratio`, except those that the
// objects keep in millimetres or that are no lengths.
constexpr const char* kWalk = R"(
import json
unitless = {'color', 'linetypeScale', 'lineWeight', 'transparency', 'layoutRotation', 'adjust', 'angle', 'style',
            'usage', 'flags', 'catalog', 'kind', 'direction', 'side', 'casingMaterial', 'evacuationType', 'rotation',
            'stepNum', 'steps', 'flags2d', 'flags3d', 'cuts', 'sideAngle', 'areaType', 'area', 'subArea', 'totalArea',
            'sprayArea', 'limit', 'extinguishing', 'hatchAngle', 'hatchColor', 'areaDecimals', 'normal',
            'hatchScale', 'outlineWidth'}
def walk(a, b, ratio, path, out):
    if isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key == 'handle' or (ratio != 1 and key in unitless):
                continue
            if key not in a or key not in b:
                out.append(path + key + ' missing')
            else:
                walk(a[key], b[key], ratio, path + key + '.', out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(path + ' length')
        # The third value of an outline's vertex is an angle.
        vertex = path.endswith('outline.') and len(a) == 3 and not isinstance(a[0], list)
        for i, (x, y) in enumerate(zip(a, b)):
            walk(x, y, 1 if vertex and i == 2 else ratio, path, out)
    elif isinstance(a, (int, float)) and not isinstance(a, bool):
        if abs(a * ratio - b) > 1e-6 * max(1, abs(b)):
            out.append('%s %g %g' % (path, a, b))
    elif a != b:
        out.append('%s %s %s' % (path, a, b))
)";

constexpr const char* kCompare = R"(
first, metres, back = (json.load(open(name)) for name in ('mm.json', 'm.json', 'back.json'))
for ratio, other in ((1000, metres), (1, back)):
    assert len(first) == len(other), (len(first), len(other))
    for a, b in zip(first, other):
        out = []
        walk(a, b, 1 if ratio == 1 else 1 / ratio, '', out)
        for line in out:
            print(ratio, a['type'], line)
print('types', ' '.join(e['type'] for e in metres)))";

}  // namespace

// Pasted into a metre drawing each length is a thousandth, the print scale too; pasted back each field is as it was.
TEST(UnitsBetweenDrawings, PastedIntoMetresAndBackTheObjectsAreUnchanged) {
    const Desk desk;
    desk.Play(std::string(kObjects) +
              ":dump mm.json|COPYCLIP|ALL||NEW|TUnionScale|B||PASTECLIP|-1000,-1000|:dump m.json|"
              "COPYCLIP|ALL||NEW|PASTECLIP|-1000000,-1000000|:dump back.json|");
    EXPECT_EQ(RunPython(std::string(kWalk) + kCompare, desk.Folder()),
              "types LINE KYV_WALL KYV_OPENING KYV_LINESTAIR KYV_LINESTAIR KYV_MOUNTROOF LWPOLYLINE KYV_FIREZONE\n");
}

// A drawing inserted as a block or attached as a reference comes in at its size, whichever its unit.
TEST(UnitsBetweenDrawings, AnInsertedOrAttachedDrawingOfTheOtherUnitKeepsItsSize) {
    const Desk desk;
    desk.Play(
        "TWALL|:set 1065 3000|0,0|6000,0|||SAVEAS|:file mm.dxf|NEW|TUnionScale|B||TWALL|:set 1065 3|0,0|6,0|||"
        "SAVEAS|:file m.dxf|");
    // The inserted block holds the walls converted: exploded, they are a millimetre wall.
    const Drawing inserted = desk.Play("INSERT|m.dxf|1000,0|1|1|0|EXPLODE|L||", "mm.dxf");
    EXPECT_THAT(inserted.Walls(), ElementsAre(HasEndAt(0, 0), AllOf(HasEndAt(7000, 0), With("height", 3000))));
    // The reference scales the drawing it shows.
    EXPECT_THAT(desk.Play("XREF|A|mm.dxf|0,0|1|1|0|", "m.dxf").OfType("INSERT"),
                ElementsAre(With("scale", IsPoint(0.001, 0.001, 0.001))));
    EXPECT_THAT(desk.Play("XREF|A|m.dxf|0,0|2|2|0|", "mm.dxf").OfType("INSERT"),
                ElementsAre(With("scale", IsPoint(2000, 2000, 2000))));
}

// A bound reference of the other unit becomes the block that inserting the drawing makes: its objects converted,
// fields included, and the reference at the factors it was attached at.
TEST(UnitsBetweenDrawings, ABoundReferenceOfTheOtherUnitHoldsConvertedObjects) {
    const Desk desk;
    desk.Play("NEW|TUnionScale|B||TWALL|:set 1065 3|0,0|6,0|||SAVEAS|:file m.dxf|");
    for (const char* kind : {"B", "I"}) {
        SCOPED_TRACE(kind);
        const Drawing bound =
            desk.Play(std::string("XREF|A|m.dxf|1000,0|1|1|0|XREF|B|m|") + kind + "|:dump ref.json|EXPLODE|L||");
        EXPECT_THAT(desk.Dump("ref.json").OfType("INSERT"), ElementsAre(With("scale", IsPoint(1, 1, 1))));
        EXPECT_THAT(bound.Walls(), ElementsAre(AllOf(HasEndAt(1000, 0), HasEndAt(7000, 0), With("height", 3000))));
    }
}

// A reference that a bound drawing of the other unit holds keeps its own unit, scaled by the reference that now
// stands for it: millimetres in metres in millimetres, and metres in millimetres in metres.
TEST(UnitsBetweenDrawings, ANestedReferenceOfABoundDrawingKeepsItsSize) {
    const std::string inMillimetres = "TWALL|0,0|6000,0|||", inMetres = "TUnionScale|B||TWALL|:set 1065 3|0,0|6,0|||";
    const struct {
        std::string inner, middle, host;
        double unit;
    } cases[] = {{inMillimetres, "NEW|TUnionScale|B||", "NEW|", 1}, {inMetres, "NEW|", "NEW|TUnionScale|B||", 0.001}};
    for (const auto& [inner, middle, host, unit] : cases) {
        SCOPED_TRACE(unit);
        for (const char* kind : {"B", "I"}) {
            const Desk desk;
            const Drawing d = desk.Play(inner + "SAVEAS|:file inner.dxf|" + middle +
                                        "XREF|A|inner.dxf|0,0|1|1|0|SAVEAS|:file mid.dxf|" + host +
                                        "XREF|A|mid.dxf|0,0|1|1|0|XREF|B|mid|" + kind + "|EXPLODE|ALL||EXPLODE|ALL||");
            EXPECT_THAT(d.Walls(), ElementsAre(AllOf(HasEndAt(0, 0), HasEndAt(6000 * unit, 0),
                                                     With("height", 3000 * unit), With("left", 120 * unit))))
                << kind;
        }
    }
}

namespace {

// Each {N} of a script is a length N in millimetres; in metres it is written N / 1000.
std::string InUnit(const std::string& script, bool metres) {
    std::string written;
    const std::regex length(R"(\{(-?[0-9.]+)\})");
    auto at = script.cbegin();
    for (std::sregex_iterator found(script.begin(), script.end(), length), end; found != end; ++found) {
        written.append(at, (*found)[0].first);
        const double millimetres = std::stod((*found)[1].str());
        char metresText[32];
        std::snprintf(metresText, sizeof metresText, "%.10g", millimetres / 1000);
        written += metres ? std::string(metresText) : (*found)[1].str();
        at = (*found)[0].second;
    }
    return written.append(at, script.cend());
}

// Besides, the glazing bars' sizes are millimetres in either unit, and an arrow's sizes are millimetres of paper.
constexpr const char* kCompareUnits = R"(
unitless.update({'frameHeight', 'frameThickness', 'dataMap', 'material', 'angleLeft', 'angleRight',
                 'alignment', 'count', 'arrowSize', 'textHeight', 'textAlign'})
mm, m = (json.load(open(name)) for name in ('mm.json', 'm.json'))
assert len(mm) == len(m), (len(mm), len(m))
for a, b in zip(mm, m):
    out = []
    walk(a, b, 0.001, '', out)
    for line in out:
        print(a['type'], line)
print('types ' + ','.join(sorted(set(e['type'] for e in m)))))";

}  // namespace

// A length typed into a dialog or at a prompt is in the drawing's unit: what is typed in a metre drawing, a thousandth
// of what is typed in millimetres, makes the same building, and so do what the dialogs offer and remember and the
// sizes that nobody typed.
TEST(UnitsBetweenDrawings, WhatIsTypedInMetresMakesTheBuildingTypedInMillimetres) {
    const std::string door =
        "TWALL|{0},{0}|{9000},{0}|||TOpening|:click 32842|:set 1090 {1000}|:click 32817|{1500},{50}||";
    const std::pair<const char*, std::string> commands[] = {
        {"casing", door + "TOpSlot|:set 5135 {150}|:set 5068 {180}|ALL||{0},{900}|"},
        {"door line", door + "TDoorLine|Q|:click 1031|:set 5370 {100}|ALL||:close|"},
        {"door line offered", door + "TDoorLine|Q|:click 1031|:choose 5370 {60}|ALL||:close|"},
        {"equipment",
         door + "TEquipment|:set 5568 {50}|:choose 5565 {160}|:choose 5569 {450}|{4000},{120}|{4500},{900}||"},
        {"wall part",
         "TWALL|{0},{0}|{6000},{0}|||TPartWall|:set 5547 {290}|:spin 5548 up|:choose 5370 {3600}|"
         ":check 5551 on|:set 5552 {-300}|{3500},{50}|{4500},{100}|{3000},{-900}||"},
        {"curtain wall frames",
         "TCurtainWall|{0},{0}|{6000},{0}|:choose 12320 #1|:set 5098 {150}|:set 1090 {60}|"
         ":set 5097 {-20}|:choose 12320 #2|:set 5098 {120}|:click 1|"},
        {"roof drainage",
         "TROOFOUTLET|{0},{0}|{10000},{0}|F|J|{20000},{0}|:esc|TROOFOUTLET|:click 40415|{0},{-5000}|"
         "{20000},{-5000}|:esc|"},
        {"offset", "TWALL|{0},{0}|{6000},{0}|||TOffset|{1000}|{2000},{-120}||TOffset||{2000},{-1120}||"},
        {"line beside a wall", "TWALL|{0},{0}|{6000},{0}|||TWall2Curve|{300},{0}|{200}|TWall2Curve|{300},{0}||"},
        {"hand rail",
         "LINE|{0},{0}|{3000},{0}||THandRail|{1500},{0}|{60}|{900}|M|"
         "LINE|{0},{1000}|{3000},{1000}||THandRail|{1500},{1000}|||M|"},
        {"slab",
         "PLINE|{0},{0}|{4000},{0}|{4000},{3000}|{0},{3000}|C|TSlab|{2000},{0}|||{150}|"
         "PLINE|{0},{5000}|{4000},{5000}|{4000},{8000}|{0},{8000}|C|TSlab|{2000},{5000}||||"},
    };
    const std::string corner = "TWALL|{0},{0}|{6000},{0}|||TWALL|{0},{0}|{0},{4000}|||";
    const std::pair<const char*, std::string> sizesOfNewObjects[] = {
        {"corner column", corner + "TCornColu|{300},{0}|:click 1|"},
        {"corner window", corner + "TCornerWin|{120},{120}|{1200}|||"},
        {"band window", "TWALL|{0},{0}|{6000},{0}|||TAddInsulate|E|ALL||TBanWin|{1000},{0}|{3000},{0}|ALL||"},
        {"vertical slab", "TVertSlab|{0},{0}|{3000},{0}|||||||"},
        {"library section",
         "PLINE|{0},{0}|{10000},{0}|{10000},{6000}||ZOOM|E|TCURVEMESH|:click 5091|{5000},{0}||"
         ":check 5117 on|:click 5088|:choose 31002 线脚檐口|:click 1|:click 1|"},
        {"wall patch", "TWALL|{0},{0}|{6000},{0}|||TAddPatch||{1000},{0}|{1000},{-500}|{1500},{-500}|{1500},{0}||"},
        {"space rectangle", "TRECT|:click 32853|{0},{0}|:esc|"},
        {"gable roof",
         "PLINE|{-1000},{-1000}|{13000},{-1000}|{13000},{9000}|{-1000},{9000}|C|TDualSlopeRoof|"
         "{-1000},{-1000}|{-1000},{4000}|{13000},{4000}|:set 5177 {6000}|:click 1|"},
    };
    std::vector<std::pair<const char*, std::string>> all(std::begin(commands), std::end(commands));
    all.insert(all.end(), std::begin(sizesOfNewObjects), std::end(sizesOfNewObjects));
    for (const auto& [name, script] : all) {
        SCOPED_TRACE(name);
        const Desk desk;
        desk.Play(InUnit(script, false) + ":dump mm.json|");
        desk.Play("TUnionScale|B||" + InUnit(script, true) + ":dump m.json|");
        const std::string differences = RunPython(std::string(kWalk) + kCompareUnits, desk.Folder());
        EXPECT_THAT(differences, testing::MatchesRegex("types [A-Z_,]+\n"));
    }
}
