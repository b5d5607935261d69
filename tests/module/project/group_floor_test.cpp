// TGroupFloor on a project with a basement and a repeated floor: each floor at its elevation, inserted as closed
// bodies or as one mesh a layer, read back by ezdxf, or attached as references.
#include <filesystem>
#include <map>
#include <sstream>

#include "support/script.h"

namespace {

constexpr char kRoom[] = "TWALL|0,0|6000,0|6000,4000|0,4000|C||";
// The room parted by an interior wall, a door in it and one in the exterior wall, and a stair of two flights.
constexpr char kPlan[] =
    "TWALL|3000,0|3000,4000||TMARKWALL|-1000,-1000|7000,5000|||"
    "TOpening|:click 32842|:set 1090 1000|:click 32817|3000,2000|1500,0||TRStair|4000,1000|:esc|";
// Floor -1 is b.dxf, 3000 high; floors 1 and 2 are std.dxf, 3000 high each.
constexpr char kProject[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 -1|:cell 1059 0 1 3000|"
    ":cell 1059 0 2 plans/b.dxf|:cell 1059 1 0 1~2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/std.dxf|";

// In the basement's drawing, two 3D faces: one on a layer of dimensions, one on a 3D layer; two lines, a flat arc,
// circle and polyline, a text and a 3D solid. The standard floor's drawing gets a flat line.
constexpr char kAddFaces[] = R"(
import ezdxf
doc = ezdxf.readfile('plans/b.dxf')
for layer in ('DIM', '3D框'):
    if layer not in doc.layers: doc.layers.add(layer)
    doc.modelspace().add_3dface([(0, 0, 0), (500, 0, 0), (500, 0, 500)], dxfattribs={'layer': layer})
# A line that stands up by its thickness, and a flat one.
doc.modelspace().add_line((1000, 1000), (2000, 1000), dxfattribs={'thickness': 500})
doc.modelspace().add_line((1000, 2000), (2000, 2000))
doc.modelspace().add_arc((3000, 2000), 500, 0, 90)
doc.modelspace().add_circle((4000, 2000), 300)
doc.modelspace().add_lwpolyline([(1000, 3000), (2000, 3000), (2000, 3500)])
doc.modelspace().add_text('B1', dxfattribs={'insert': (1000, 500)})
# A solid of another program.
doc.modelspace().add_3dsolid(dxfattribs={'layer': '3D框'})
doc.saveas('plans/b.dxf')
doc = ezdxf.readfile('plans/std.dxf')
doc.modelspace().add_line((1000, 2000), (2000, 2000))
doc.saveas('plans/std.dxf')
)";

// The plain curves of model.dxf, each as its type and elevation.
constexpr char kReadCurves[] = R"(
import ezdxf
for e in ezdxf.readfile('model.dxf').modelspace().query('LINE ARC CIRCLE LWPOLYLINE TEXT'):
    z = e.dxf.elevation if e.dxftype() == 'LWPOLYLINE' else (e.dxf.start if e.dxftype() == 'LINE' else e.dxf.center).z
    print(e.dxftype(), round(z), round(e.dxf.thickness))
)";

class GroupFloor : public testing::Test {
protected:
    GroupFloor() {
        std::filesystem::create_directory(desk.File("plans"));
        desk.Play(std::string(kRoom) + "SAVEAS|:file plans/b.dxf|NEW|" + kRoom + kPlan + "SAVEAS|:file plans/std.dxf|");
        RunPython(kAddFaces, desk.Folder());
    }

    // What ezdxf reads in model.dxf: each polyface mesh as "layer lowest highest closed", and each other entity
    // by its type and layer.
    std::multiset<std::string> Read() const {
        std::istringstream lines(RunPython(kReadMeshes, desk.Folder()));
        std::multiset<std::string> read;
        for (std::string line; std::getline(lines, line);)
            read.insert(line);
        return read;
    }

    static int Count(const std::multiset<std::string>& read, const std::string& prefix) {
        return static_cast<int>(
            std::count_if(read.begin(), read.end(), [&](const std::string& line) { return line.starts_with(prefix); }));
    }

    Desk desk;

private:
    static constexpr char kReadMeshes[] = R"(
import ezdxf
from ezdxf.render import MeshVertexMerger
doc = ezdxf.readfile('model.dxf')
for e in doc.modelspace():
    if e.dxftype() != 'POLYLINE' or not e.is_poly_face_mesh:
        print(e.dxftype(), e.dxf.layer)
        continue
    zs = [v.dxf.location.z for v in e.vertices if v.is_poly_face_mesh_vertex]
    closed = MeshVertexMerger.from_polyface(e).diagnose().is_closed_surface
    print(e.dxf.layer, round(min(zs)), round(max(zs)), closed)
)";
};

// Each polyface mesh's edges that are drawn and run level at its lowest or highest point, over all meshes of a layer.
constexpr char kLevelEdges[] = R"(
import ezdxf, sys
doc = ezdxf.readfile('model.dxf')
count = 0
for e in doc.modelspace().query('POLYLINE[layer=="%s"]'):
    points = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
    low, high = min(p.z for p in points), max(p.z for p in points)
    for record in (v for v in e.vertices if v.is_face_record):
        corners = [record.dxf.get(name, 0) for name in ('vtx0', 'vtx1', 'vtx2', 'vtx3')]
        corners = [c for c in corners if c != 0]
        for i, c in enumerate(corners):
            if c < 0: continue
            a, b = points[abs(c) - 1], points[abs(corners[(i + 1) % len(corners)]) - 1]
            if any(abs(a.z - z) < 1e-6 and abs(b.z - z) < 1e-6 for z in (low, high)): count += 1
print(count)
)";

}  // namespace

TEST_F(GroupFloor, SolidsAreOneClosedMeshForEachBodyAtTheFloorsElevation) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    for (const Json& entity : d.entities)
        EXPECT_FALSE(entity["type"].Text().starts_with("KYV_")) << entity["type"].Text();
    const std::multiset<std::string> read = Read();
    EXPECT_EQ(Count(read, "WALL -3000 0 True"), 4);
    // Seven walls on each floor above, the door openings cut into two of them.
    EXPECT_EQ(Count(read, "WALL 0 3000 True"), 7);
    EXPECT_EQ(Count(read, "WALL 3000 6000 True"), 7);
    // The stair's two flights and its landing, which touch, each close by themselves, as does every other mesh.
    EXPECT_EQ(Count(read, "STAIR "), 6);
    for (const std::string& line : read) {
        EXPECT_FALSE(line.ends_with("False")) << line;
    }
    // The plain 3D faces and curves come along at their floor's elevation, flat or not, the face on a layer of
    // dimensions frozen; the text stays out.
    EXPECT_EQ(Count(read, "3DFACE"), 2);
    std::multiset<std::string> curves;
    std::istringstream lines(RunPython(kReadCurves, desk.Folder()));
    for (std::string line; std::getline(lines, line);)
        curves.insert(line);
    EXPECT_THAT(curves, testing::UnorderedElementsAre("LINE -3000 500", "LINE -3000 0", "ARC -3000 0", "CIRCLE -3000 0",
                                                      "LWPOLYLINE -3000 0", "LINE 0 0", "LINE 3000 0"));
    // The solid, whose data cannot be moved, lies in a block placed at the basement's elevation.
    EXPECT_EQ(RunPython("import ezdxf\nd = ezdxf.readfile('model.dxf')\n"
                        "for e in d.modelspace().query('INSERT'):\n"
                        "    print(round(e.dxf.insert.z), *[s.dxf.layer for s in d.blocks.get(e.dxf.name)])",
                        desk.Folder()),
              "-3000 3D框\n");
    EXPECT_THAT(RunPython("import ezdxf\nd = ezdxf.readfile('model.dxf')\n"
                          "print(d.layers.get('DIM').is_frozen(), d.layers.get('3D框').is_frozen())",
                          desk.Folder()),
                HasSubstr("True False"));
}

namespace {

// The values that a variable prints, in the order printed.
std::vector<std::string> Printed(const std::string& transcript, const std::string& variable) {
    std::vector<std::string> values;
    const std::string head = variable + " = ";
    for (auto at = transcript.find(head); at != std::string::npos; at = transcript.find(head, at + 1))
        values.push_back(transcript.substr(at + head.size(), transcript.find('\n', at) - at - head.size()));
    return values;
}

}  // namespace

// A floor drawing that cannot be read is named; the floors below it stay in the model, which is finished as ever.
TEST_F(GroupFloor, AFloorThatCannotBeReadEndsTheFloorsAndTheModelIsFinished) {
    WriteFile(desk.File("plans/std.dxf"), "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n");
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    EXPECT_THAT(d.transcript, HasSubstr("无法插入" + desk.File("plans/std.dxf")));
    for (const Json& entity : d.entities)
        EXPECT_FALSE(entity["type"].Text().starts_with("KYV_")) << entity["type"].Text();
    const std::multiset<std::string> read = Read();
    EXPECT_EQ(Count(read, "WALL -3000 0 True"), 4);
    EXPECT_EQ(Count(read, "WALL 0 "), 0);
    EXPECT_THAT(
        RunPython("import ezdxf\nprint(ezdxf.readfile('model.dxf').layers.get('DIM').is_frozen())", desk.Folder()),
        HasSubstr("True"));
}

// The model is shown whole, as ZOOM E would show it, in either mode. It is the file named: the template drawing is
// copied there first, replacing a drawing that was there, and a save writes the model into it.
TEST_F(GroupFloor, TheModelIsShownWholeAndIsTheFileNamed) {
    for (const char* mode : {"", ":check 5067 on|"}) {
        const Drawing d =
            desk.Play(std::string(kProject) + "TGroupFloor|" + mode +
                      ":click 1|:file model.dxf|:shot model.png|VIEWSIZE|VIEWCTR|ZOOM|E|VIEWSIZE|VIEWCTR|");
        const std::vector<std::string> sizes = Printed(d.transcript, "VIEWSIZE");
        const std::vector<std::string> centres = Printed(d.transcript, "VIEWCTR");
        ASSERT_THAT(sizes, SizeIs(2)) << d.transcript;
        EXPECT_EQ(sizes[0], sizes[1]) << mode;
        EXPECT_EQ(centres[0], centres[1]) << mode;
    }
    desk.Play("LINE|0,0|100,0||SAVEAS|:file model.dxf|");
    const std::string modelSpace = "import ezdxf\nprint(len(ezdxf.readfile('model.dxf').modelspace()))";
    ASSERT_EQ(RunPython(modelSpace, desk.Folder()), "1\n");
    const Drawing assembled = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file model.dxf|");
    EXPECT_EQ(RunPython(modelSpace, desk.Folder()), "0\n") << "the template was not copied onto the chosen file";
    EXPECT_THAT(assembled.transcript, Not(HasSubstr("无法创建该文件")));
    // The model drawing is opened under the file's name, and the first save writes it there.
    const Drawing saved = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    EXPECT_THAT(saved.entities, Not(IsEmpty()));
    EXPECT_NE(RunPython(modelSpace, desk.Folder()), "0\n");
    // Without a chosen file nothing is made and nothing is said.
    const Drawing cancelled = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file|");
    EXPECT_THAT(cancelled.transcript, Not(HasSubstr("无法创建该文件")));
    EXPECT_THAT(cancelled.transcript, Not(HasSubstr("_IGroupFloor")));
}

// The new model joins the project before it is first saved, and opens the project once saved.
TEST_F(GroupFloor, AModelAddedToTheProjectBeforeItIsSavedOpensTheProject) {
    desk.Play(std::string(kProject) +
              "TGroupFloor|:click 1|:file model.dxf|:rclick 5141 p1|:menu 添加图纸...|:file model.dxf|QSAVE|");
    const Desk alone;
    EXPECT_THAT(alone.Play("TProjectBar|:items 5141|", desk.File("model.dxf")).transcript,
                HasSubstr("[5141] p1(平面图(plans/b.dxf|plans/std.dxf)|立面图|剖面图|详图|model.dxf)"));
}

TEST_F(GroupFloor, FacesAreOneMeshForEachLayerOfAnObject) {
    desk.Play(std::string(kProject) + "TGroupFloor|:check 1098 on|:click 1|:file model.dxf|QSAVE|");
    const std::multiset<std::string> read = Read();
    EXPECT_EQ(Count(read, "WALL 0 3000"), 7);
    // The stair's flights and landing make one mesh on each floor, which their touching faces leave open.
    EXPECT_THAT(read, testing::IsSupersetOf({"STAIR 0 2850 False", "STAIR 3000 5850 False"}));
    EXPECT_EQ(Count(read, "STAIR "), 2);
}

TEST_F(GroupFloor, WithoutInteriorWallsTheWallAndTheDoorInItStayOut) {
    const auto doors = [&](const std::string& options) {
        desk.Play(std::string(kProject) + "TGroupFloor|:check 1098 on|" + options + ":click 1|:file model.dxf|QSAVE|");
        const std::multiset<std::string> read = Read();
        return std::pair{Count(read, "WALL 0 3000"), Count(read, "WINDOW 0 2100")};
    };
    EXPECT_EQ(doors(""), std::pair(7, 2));
    EXPECT_EQ(doors(":check 1022 on|"), std::pair(6, 1));
}

TEST_F(GroupFloor, WithoutFloorLinesNoWallEdgeShowsWhereFloorsMeet) {
    const auto edges = [&](const std::string& options) {
        desk.Play(std::string(kProject) + "TGroupFloor|" + options + ":click 1|:file model.dxf|QSAVE|");
        std::string script = kLevelEdges;
        script.replace(script.find("%s"), 2, "WALL");
        return std::stoi(RunPython(script, desk.Folder()));
    };
    EXPECT_GT(edges(""), 0);
    EXPECT_EQ(edges(":check 5084 on|"), 0);
}

TEST_F(GroupFloor, AttachesEachFloorAsAReferenceAtItsElevation) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:check 5067 on|:state 1097|:state 1098|" +
                                ":click 1|:file model.dxf|QSAVE|");
    EXPECT_THAT(d.transcript, HasSubstr("[1097] disabled"));
    EXPECT_THAT(d.transcript, HasSubstr("[1098] disabled"));
    EXPECT_THAT(d.entities, ElementsAre(With("position", IsPoint(0, 0, -3000)), With("position", IsPoint(0, 0, 0)),
                                        With("position", IsPoint(0, 0, 3000))));
    // The references' layers of dimensions and frames are frozen, their 3D layers and walls not.
    const std::string layers = RunPython(
        "import ezdxf\nfor layer in ezdxf.readfile('model.dxf').layers:\n"
        "    if layer.dxf.name.startswith('b|'): print(layer.dxf.name, layer.is_frozen())",
        desk.Folder());
    for (const char* state : {"b|DIM True\n", "b|BORDER True\n", "b|3D框 False\n", "b|WALL False\n"})
        EXPECT_THAT(layers, HasSubstr(state));
}

TEST_F(GroupFloor, TheDialogStaysBesideTheDrawingAndCancelForgetsIt) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|LINE|0,0|100,0||:check 1022 on|:click 2|" +
                                "TGroupFloor|:get 1022|");
    EXPECT_THAT(d.transcript, HasSubstr("[1022] off"));
    EXPECT_THAT(d.entities, SizeIs(1));
}

TEST_F(GroupFloor, NeverOverwritesAFloorDrawingOrAnOpenOne) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file plans/b.dxf|" +
                                "TGroupFloor|:click 1|:file model.dxf|TGroupFloor|:click 1|:file model.dxf|");
    // Both the floor drawing and the open model are refused.
    const std::string refused = "无法创建该文件, 检查是否有其他程序在使用该文件!";
    std::size_t count = 0;
    for (std::size_t at = d.transcript.find(refused); at != std::string::npos; at = d.transcript.find(refused, at + 1))
        ++count;
    EXPECT_EQ(count, 2u) << d.transcript;
    // The basement's plan keeps its four walls, drawn as block references in the file.
    EXPECT_EQ(
        RunPython(
            "import ezdxf\nprint(len(ezdxf.readfile('plans/b.dxf').modelspace().query('INSERT[layer==\"WALL\"]')))",
            desk.Folder()),
        "4\n");
    // The model made first is current and was not assembled a second time.
    EXPECT_EQ(std::ranges::count_if(d.entities, [](const Json& e) { return e["layer"].Text() == "WALL"; }), 18);
}

TEST(GroupFloorWithoutProject, AsksForAProjectAndOpensThePalette) {
    const Drawing d = Play("TGroupFloor|:get 14|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请打开或新建一个工程项目,并在工程数据库中建立楼层表!"));
    EXPECT_THAT(d.transcript, HasSubstr("[14] 工程管理"));
}

// A floor that shows another plan as a block keeps the block, whose walls become closed meshes as well.
TEST(GroupFloorOfBlocks, BuildingObjectsInsideABlockBecomeMeshes) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(std::string(kRoom) +
              "SAVEAS|:file plans/r.dxf|NEW|INSERT|plans/r.dxf|10000,0|1|1|0|SAVEAS|:file plans/i.dxf|");
    desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3000|"
        ":cell 1059 0 2 plans/i.dxf|TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    EXPECT_EQ(RunPython(R"(
import ezdxf
from ezdxf.render import MeshVertexMerger
d = ezdxf.readfile('model.dxf')
print(*[e.dxftype() + ' ' + e.dxf.name for e in d.modelspace()])
print(*[MeshVertexMerger.from_polyface(e).diagnose().is_closed_surface if e.dxftype() == 'POLYLINE' else e.dxftype()
        for e in d.blocks.get('r')])
)",
                        desk.Folder()),
              "INSERT r\nTrue True True True\n");
}

// A block insert of the package comes apart: its walls become closed meshes where they lie, joined at the corners,
// and its 3D faces one mesh for each layer, those of layer 0 on the insert's own layer FURN.
TEST(GroupFloorOfBlocks, ABlockInsertOfThePackageComesApartIntoMeshes) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(std::string(kRoom) + "SAVEAS|:file plans/r.dxf|");
    RunPython(R"(
import ezdxf
doc = ezdxf.readfile('plans/r.dxf')
doc.layers.add('A')
for corners, layer in (([(0, 0, 0), (500, 0, 0), (500, 0, 500)], '0'), ([(0, 0, 0), (500, 0, 500), (0, 0, 500)], '0'),
                       ([(1000, 0, 0), (1500, 0, 0), (1500, 0, 500)], 'A')):
    doc.modelspace().add_3dface(corners, dxfattribs={'layer': layer})
doc.saveas('plans/r.dxf')
)",
              desk.Folder());
    desk.Play(
        "-LAYER|M|FURN||INSERT|plans/r.dxf|10000,0|1|1|0|TBlkConv|9000,-1000|17000,5000||SAVEAS|:file plans/i.dxf|");
    const Drawing d = desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3000|"
        ":cell 1059 0 2 plans/i.dxf|TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    for (const Json& entity : d.entities)
        EXPECT_FALSE(entity["type"].Text().starts_with("KYV_")) << entity["type"].Text();
    EXPECT_EQ(RunPython(R"(
import ezdxf
from ezdxf.render import MeshVertexMerger
for e in sorted(ezdxf.readfile('model.dxf').modelspace(), key=lambda e: (e.dxf.layer, e.dxftype())):
    if e.dxftype() != 'POLYLINE':
        print(e.dxftype(), e.dxf.layer)
        continue
    p = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
    print(e.dxf.layer, round(min(v.x for v in p)), round(max(v.x for v in p)),
          MeshVertexMerger.from_polyface(e).diagnose().is_closed_surface)
)",
                        desk.Folder()),
              "A 11000 11500 False\nFURN 10000 10500 False\nWALL 9880 16120 True\nWALL 15880 16120 True\n"
              "WALL 9880 16120 True\nWALL 9880 10120 True\n");
}

// A floor drawn in metres comes into the model, which is drawn in millimetres, at its size.
TEST(GroupFloorOfMetreDrawings, AFloorDrawnInMetresIsScaledToTheModel) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(std::string(kRoom) + "TUnionScale|B||SAVEAS|:file plans/m.dxf|NEW|" + kRoom +
              "SAVEAS|:file plans/mm.dxf|");
    desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3|"
        ":cell 1059 0 2 plans/m.dxf|:cell 1059 1 0 2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/mm.dxf|"
        "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    const std::string walls = RunPython(R"(
import ezdxf
for e in ezdxf.readfile('model.dxf').modelspace().query('POLYLINE[layer=="WALL"]'):
    p = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
    print(round(min(v.z for v in p)), round(max(v.z for v in p)), round(max(v.x for v in p)))
)",
                                        desk.Folder());
    std::multiset<std::string> read;
    std::istringstream lines(walls);
    for (std::string line; std::getline(lines, line);)
        read.insert(line);
    // Each floor's four walls at its elevation; all but the left one reach 6120, the outer face of the right one.
    EXPECT_EQ(read.count("0 3000 6120"), 3u) << walls;
    EXPECT_EQ(read.count("3000 6000 6120"), 3u) << walls;
    EXPECT_EQ(read.size(), 8u) << walls;
}

// A model of floors that are all drawn in metres is drawn in metres, its floors at their size.
TEST(GroupFloorOfMetreDrawings, AModelOfMetreFloorsIsInMetres) {
    const Desk desk;
    std::filesystem::create_directory(desk.File("plans"));
    desk.Play(std::string(kRoom) + "TUnionScale|B||SAVEAS|:file plans/m.dxf|");
    desk.Play(
        "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 1|:cell 1059 0 1 3|"
        ":cell 1059 0 2 plans/m.dxf|:cell 1059 1 0 2|:cell 1059 1 1 3|:cell 1059 1 2 plans/m.dxf|"
        "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    EXPECT_EQ(RunPython(R"(
import ezdxf
d = ezdxf.readfile('model.dxf')
print(d.header['$INSUNITS'])
walls = []
for e in d.modelspace().query('POLYLINE[layer=="WALL"]'):
    p = [v.dxf.location for v in e.vertices if v.is_poly_face_mesh_vertex]
    walls.append('%g %g %g' % (min(v.z for v in p), max(v.z for v in p), max(v.x for v in p)))
print(*sorted(walls), sep='\n')
)",
                        desk.Folder()),
              "6\n0 3 0.12\n0 3 6.12\n0 3 6.12\n0 3 6.12\n3 6 0.12\n3 6 6.12\n3 6 6.12\n3 6 6.12\n");
}
