// TGroupFloor on a project with a basement and a repeated floor: each floor at its elevation, inserted as closed
// meshes read back by ezdxf, or attached as references.
#include <filesystem>
#include <map>
#include <sstream>

#include "support/script.h"

namespace {

constexpr char kRoom[] = "TWALL|0,0|6000,0|6000,4000|0,4000|C||";
// Floor -1 is b.dxf, 3000 high; floors 1 and 2 are std.dxf, 3000 high each.
constexpr char kProject[] =
    "TProjectBar|:click 14|:menu 新建工程...|:file p1.nqp|:cell 1059 0 0 -1|:cell 1059 0 1 3000|"
    ":cell 1059 0 2 plans/b.dxf|:cell 1059 1 0 1~2|:cell 1059 1 1 3000|:cell 1059 1 2 plans/std.dxf|";

class GroupFloor : public testing::Test {
protected:
    GroupFloor() {
        std::filesystem::create_directory(desk.File("plans"));
        desk.Play(std::string(kRoom) + "SAVEAS|:file plans/b.dxf|NEW|" + kRoom + "TWALL|3000,0|3000,4000||" +
                  "SAVEAS|:file plans/std.dxf|");
    }

    Desk desk;
};

// Each polyface mesh as "lowest highest closed".
constexpr char kReadMeshes[] = R"(
import ezdxf
from ezdxf.render import MeshVertexMerger
doc = ezdxf.readfile('model.dxf')
for e in doc.modelspace():
    if e.dxftype() != 'POLYLINE' or not e.is_poly_face_mesh:
        print(e.dxftype())
        continue
    zs = [v.dxf.location.z for v in e.vertices if v.is_poly_face_mesh_vertex]
    print(round(min(zs)), round(max(zs)), MeshVertexMerger.from_polyface(e).diagnose().is_closed_surface)
)";

}  // namespace

TEST_F(GroupFloor, InsertsEachFloorAtItsElevationAsClosedMeshesAndNoBuildingObject) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:click 1|:file model.dxf|QSAVE|");
    for (const Json& entity : d.entities)
        EXPECT_FALSE(entity["type"].Text().starts_with("KYV_")) << entity["type"].Text();
    EXPECT_THAT(d.entities, SizeIs(18));
    const std::string meshes = RunPython(kReadMeshes, desk.Folder());
    // The basement's four walls, and the five walls of the floor above twice: the middle wall parts two.
    std::map<std::string, int> counted;
    std::istringstream lines(meshes);
    for (std::string line; std::getline(lines, line);)
        ++counted[line];
    EXPECT_EQ(counted, (std::map<std::string, int>{{"-3000 0 True", 4}, {"0 3000 True", 7}, {"3000 6000 True", 7}}))
        << meshes;
}

TEST_F(GroupFloor, AttachesEachFloorAsAReferenceAtItsElevation) {
    const Drawing d = desk.Play(std::string(kProject) + "TGroupFloor|:check 5067 on|:state 1097|:state 1098|" +
                                ":click 1|:file model.dxf|");
    EXPECT_THAT(d.transcript, HasSubstr("[1097] disabled"));
    EXPECT_THAT(d.transcript, HasSubstr("[1098] disabled"));
    EXPECT_THAT(d.entities, ElementsAre(With("position", IsPoint(0, 0, -3000)), With("position", IsPoint(0, 0, 0)),
                                        With("position", IsPoint(0, 0, 3000))));
}

TEST(GroupFloorWithoutProject, AsksForAProjectAndOpensThePalette) {
    const Drawing d = Play("TGroupFloor|:get 14|");
    EXPECT_THAT(d.transcript, HasSubstr("[box] 请打开或新建一个工程项目,并在工程数据库中建立楼层表!"));
    EXPECT_THAT(d.transcript, HasSubstr("[14] 工程管理"));
}
