// The example building's ground floor drawn twice, in millimetres and in a metre drawing whose every typed length is a
// thousandth: the two agree entity for entity once the metre one is scaled back.
#include "support/script.h"

namespace {

// Prints the script's ground floor with every length it types divided by 1000. Points, lengths set in dialogs, circle
// radii, text heights and the line type scale are lengths; angles, counts and texts are not.
constexpr char kToMetres[] = R"(
import re, sys
lines = open(sys.argv[1]).read().split('\n')
end = lines.index(':file ground.dxf') - 1
num = r'-?\d+(?:\.\d+)?'
point = re.compile(r'(:edit )?(@?)(%s(?:,%s){1,2})' % (num, num))
setting = re.compile(r'(:set (\d+) )(%s)' % num)
counts = {('TStep', '5027')}
def metres(text):
    return '%.10g' % (float(text) / 1000)
def script(scaled):
    out, command, roles = [], '', []
    for line in lines[:end]:
        if line.startswith(';') or line.startswith(':shot'):
            continue
        if not scaled:
            out.append(line)
            continue
        role = roles.pop(0) if roles else None
        if role == 'keep' or (role == 'length' and not re.fullmatch(num, line)):
            out.append(line)
        elif role == 'length':
            out.append(metres(line))
        elif m := point.fullmatch(line):
            out.append((m[1] or '') + m[2] + ','.join(metres(v) for v in m[3].split(',')))
        elif (m := setting.fullmatch(line)) and (command, m[2]) not in counts:
            out.append(m[1] + metres(m[3]))
        elif re.fullmatch(num, line) and command == 'LTSCALE':
            out.append(metres(line))
        else:
            if re.fullmatch(r'-?[A-Z]{2,}\w*', line):
                command = line
                roles = {'TEXT': ['point', 'length', 'keep', 'keep'], 'CIRCLE': ['point', 'length']}.get(line, [])
            out.append(line)
    return '\n'.join(out)
open('mm.scr', 'w').write(script(False) + '\n:dump mm.json\n')
open('m.scr', 'w').write('TUnionScale\nB\n\n' + script(True) + '\n:dump m.json\n')
)";

// Prints each value of the metre dump that is not the millimetre one divided by 1000, within a millionth of the
// building's size, except those that are no lengths.
constexpr char kCompare[] = R"(
import json
size = 22800
unitless = {'color', 'linetypeScale', 'lineWeight', 'transparency', 'layoutRotation', 'adjust', 'angle', 'style',
            'usage', 'flags', 'catalog', 'kind', 'direction', 'side', 'casingMaterial', 'evacuationType', 'rotation',
            'stepNum', 'steps', 'flags2d', 'flags3d', 'cuts', 'sideAngle', 'areaType', 'area', 'subArea', 'totalArea',
            'hatchAngle', 'hatchColor', 'areaDecimals', 'normal', 'hatchScale', 'outlineWidth', 'handle', 'widthFactor',
            'alignment', 'firstSteps', 'secondSteps', 'sectionStep', 'noSteps'}
def walk(a, b, path, out):
    if isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key in unitless:
                continue
            if key not in a or key not in b:
                out.append(path + key + ' missing')
            else:
                walk(a[key], b[key], path + key + '.', out)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(path + ' length')
        vertex = path.endswith('outline.') and len(a) == 3 and not isinstance(a[0], list)
        for i, (x, y) in enumerate(zip(a, b)):
            if vertex and i == 2:
                walk(x, y * 1000, path, out)
            else:
                walk(x, y, path, out)
    elif isinstance(a, (int, float)) and not isinstance(a, bool) and not path.endswith('type.'):
        if abs(a - b * 1000) > 1e-6 * size:
            out.append('%s %.9g %.9g' % (path, a, b))
    elif a != b:
        out.append('%s %s %s' % (path, a, b))
mm, m = (json.load(open(name)) for name in ('mm.json', 'm.json'))
if len(mm) != len(m) or len(mm) < 100:
    print('entities', len(mm), len(m))
for a, b in zip(mm, m):
    out = []
    walk(a, b, '', out)
    for line in out:
        print(a['type'], line)
)";

TEST(MetreBuilding, TheGroundFloorDrawnInMetresIsTheOneDrawnInMillimetres) {
    const Desk desk;
    RunPython(
        std::string("import sys\nsys.argv = ['', '") + SourcePath("examples/building/build.scr") + "']\n" + kToMetres,
        desk.Folder());
    desk.Play(ReadFile(desk.File("mm.scr")));
    desk.Play(ReadFile(desk.File("m.scr")));
    EXPECT_EQ(RunPython(kCompare, desk.Folder()), "");
}

}  // namespace
