// Objects that cross between drawings of other units come in at their size, their fields converted, and go back
// unchanged.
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
constexpr const char* kCompare = R"(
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
    EXPECT_EQ(RunPython(kCompare, desk.Folder()),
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
