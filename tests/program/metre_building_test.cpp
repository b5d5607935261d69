// The example building's floors, fire compartments and sheets drawn twice, in millimetres and in metre drawings whose
// every typed length is a thousandth: the drawings agree entity for entity once the metre ones are scaled back, and the
// plotted sheets are alike.
#include <filesystem>

#include "support/script.h"

namespace {

// Writes the script up to its 3D model as it is, and with every length it types in the drawings divided by 1000.
// Points, lengths set in dialogs, circle radii, text heights and the line type scale are lengths; angles, counts and
// texts are not.
constexpr char kToMetres[] = R"(
import re, sys
lines = open(sys.argv[1]).read().split('\n')
sheets = lines.index('; ---- Sheets: one A2 sheet a floor, its plan at 1:100 and a part at 1:50, printed to PDF ----')
end = lines.index('; ---- The 3D model, the front elevation and a walk through the stair hall ----')
num = r'-?\d+(?:\.\d+)?'
point = re.compile(r'(:edit )?(@?)(%s(?:,%s){1,2})' % (num, num))
setting = re.compile(r'(:set (\d+) )(%s)' % num)
counts = {('TStep', '5027')}
# The roles of the lines after a command that are no points: a length, or what is kept.
roles_after = {'TEXT': ['point', 'length', 'keep', 'keep'], 'CIRCLE': ['point', 'length'],
               'TRoflna': ['keep', 'keep', 'length'], 'TSlopeRoof2': ['point', 'keep', 'length']}
def metres(text):
    return '%.10g' % (float(text) / 1000)
def metres_of_point(line):
    if re.fullmatch(num, line):
        return metres(line)
    m = point.fullmatch(line)
    return (m[1] or '') + m[2] + ','.join(metres(v) for v in m[3].split(','))
def script(unit):
    out, command, roles, drawing, saved = [], '', [], '', 0
    for at, line in enumerate(lines[:end]):
        if line.startswith(';') or line.startswith(':shot'):
            continue
        if line.startswith(':file ') and line.endswith('.dxf'):
            drawing = line[6:-4]
        # Each drawing as it is saved.
        if (line.startswith(':file ') and out[-1] == 'SAVEAS') or line == 'QSAVE':
            saved += 1
            out += [line, ':dump %d-%s-%s.json' % (saved, drawing, unit)]
            continue
        if unit == 'mm':
            out.append(line)
            continue
        role = roles.pop(0) if roles else None
        # On the sheets only the windows onto the model are lengths of the drawing; the rest is on paper.
        if at > sheets:
            # A print scale is drawing units a paper millimetre: 1:50 is 0.05 in metres.
            if line == 'TMakeVP':
                roles = ['model', 'model', 'model']
            out.append(metres_of_point(line) if role == 'model' and line else line)
            continue
        if role == 'keep' or (role == 'length' and not re.fullmatch(num, line)):
            out.append(line)
        elif role == 'length':
            out.append(metres(line))
        elif point.fullmatch(line):
            out.append(metres_of_point(line))
        elif (m := setting.fullmatch(line)) and (command, m[2]) not in counts:
            out.append(m[1] + metres(m[3]))
        elif re.fullmatch(num, line) and command == 'LTSCALE':
            out.append(metres(line))
        else:
            if re.fullmatch(r'-?[A-Z]{2,}\w*', line):
                command = line
                roles = list(roles_after.get(line, []))
            out.append(line)
    return '\n'.join(out)
open('mm.scr', 'w').write(script('mm') + '\n')
open('m.scr', 'w').write('TUnionScale\nB\n\n' + script('m') + '\n')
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
            'alignment', 'firstSteps', 'secondSteps', 'sectionStep', 'noSteps', 'angles', 'railed', 'slopeGrade',
            'dormerType', 'storey'}
# An evacuation path's length is in metres in either unit.
unitless_of = {'KYV_EVACUATION_PATH': {'length'}}
def walk(a, b, path, out, unitless):
    if isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key in unitless:
                continue
            if key not in a or key not in b:
                out.append(path + key + ' missing')
            else:
                walk(a[key], b[key], path + key + '.', out, unitless)
    elif isinstance(a, list):
        if len(a) != len(b):
            out.append(path + ' length')
        vertex = path.endswith('outline.') and len(a) == 3 and not isinstance(a[0], list)
        for i, (x, y) in enumerate(zip(a, b)):
            if vertex and i == 2:
                walk(x, y * 1000, path, out, unitless)
            else:
                walk(x, y, path, out, unitless)
    elif isinstance(a, (int, float)) and not isinstance(a, bool) and not path.endswith('type.'):
        if abs(a - b * 1000) > 1e-6 * size:
            out.append('%s %.9g %.9g' % (path, a, b))
    elif a != b:
        out.append('%s %s %s' % (path, a, b))
import glob
saved = sorted(name[:-8] for name in glob.glob('*-mm.json'))
if len(saved) != 12:
    print('saved', *saved)
for floor in saved:
    mm, m = (json.load(open('%s-%s.json' % (floor, unit))) for unit in ('mm', 'm'))
    if len(mm) != len(m) or len(mm) < 100:
        print(floor, 'entities', len(mm), len(m))
    for a, b in zip(mm, m):
        out = []
        walk(a, b, '', out, unitless | unitless_of.get(a['type'], set()))
        for line in out:
            print(floor, a['type'], line)
)";

// Prints each sheet whose pages, at 30 dots an inch, differ in a pixel between the millimetre and the metre drawing.
constexpr char kComparePages[] = R"(
import subprocess
for sheet in ('ground', 'standard', 'top'):
    pages = []
    for name in (sheet + '-sheet-mm', sheet + '-sheet'):
        subprocess.run(['pdftoppm', '-r', '30', '-gray', '-singlefile', name + '.pdf', name], check=True)
        pages.append(open(name + '.pgm', 'rb').read().split(None, 4))
    mm, m = pages
    if mm[:4] != m[:4]:
        print(sheet, 'size', mm[1:3], m[1:3])
        continue
    differing = sum(1 for a, b in zip(mm[4], m[4]) if abs(a - b) > 64)
    if differing:
        print(sheet, differing, 'pixels')
)";

TEST(MetreBuilding, DrawnInMetresTheBuildingIsTheOneDrawnInMillimetres) {
    const Desk desk;
    RunPython(
        std::string("import sys\nsys.argv = ['', '") + SourcePath("examples/building/build.scr") + "']\n" + kToMetres,
        desk.Folder());
    desk.Play(ReadFile(desk.File("mm.scr")));
    for (const std::string sheet : {"ground", "standard", "top"})
        std::filesystem::rename(desk.File(sheet + "-sheet.pdf"), desk.File(sheet + "-sheet-mm.pdf"));
    desk.Play(ReadFile(desk.File("m.scr")));
    EXPECT_EQ(RunPython(kCompare, desk.Folder()), "");
    EXPECT_EQ(RunPython(kComparePages, desk.Folder()), "");
}

}  // namespace
