// The apartment of the examples, stacked ten floors high: its bodies as closed polyface meshes, read back by an
// independent reader, and its hidden-line outlines.
#include <gmock/gmock.h>

#include <fstream>

#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/dxf/dxf_file.h"
#include "host/geometry/boolean.h"
#include "host/geometry/hidden_lines.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall_joints.h"
#include "package/services/model3d.h"
#include "support/places.h"

namespace {

constexpr int kFloors = 10;

class TenFloors : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempDir;
        const ProcessResult played = RunProcess(
            {ProgramPath(), "--home", "home", "--script", SourcePath("examples/apartment.scr")}, folder_->Path());
        ASSERT_EQ(played.status, 0) << played.errors;
        drawing_ = new AcDbDatabase;
        ASSERT_FALSE(ReadDxfFile(*drawing_, CString::FromUtf8(*folder_ / "apartment.dxf")));
        acdbSetWorkingDatabase(drawing_);
        for (const AcDbObjectId id : drawing_->entities())
            if (const auto* wall = TAcDbObjectPtr<TDbWall>(id).get(); wall && !wall->isKindOf(TDbCurtainWall::desc()))
                storey_ = std::max(storey_, wall->GetTop());
    }
    static void TearDownTestSuite() {
        acdbSetWorkingDatabase(nullptr);
        delete drawing_;
        delete folder_;
    }

    static AcGeMatrix3d Floor(int floor) { return AcGeMatrix3d::translation({0, 0, floor * storey_}); }

    // The walls' volume as they describe themselves: the plan outline less the columns and the glass that it gives
    // way to, times the height, less the openings.
    static double WallFigure(const TDbWall& wall) {
        std::vector<TGGeRegion2D> others;
        for (const AcDbObjectId id : {wall.GetStartColumnId(), wall.GetEndColumnId()})
            if (const TAcDbObjectPtr<TDbColumn> column{id}) others.emplace_back(column->GetOutline());
        for (const AcDbObjectId id : wall.Joints().endsAgainst)
            if (const TAcDbObjectPtr<TDbWall> glass{id}) others.emplace_back(glass->GetOutlinePoly());
        double plan = 0;
        for (const TGGeRegion2D& region : CombineRegions({wall.GetOutlinePoly()}, others, AcDb::kBoolSubtract))
            plan += region.Area();
        // Where masonry and glass butt, the masonry's body ends square.
        const auto band = [](const WallSides& sides) {
            return TGGePoly2D::FromSegments({sides[kLeftSide],
                                             TGGeLine(sides[kLeftSide].EndPoint(), sides[kRightSide].EndPoint()),
                                             sides[kRightSide].Reversed(),
                                             TGGeLine(sides[kRightSide].StartPoint(), sides[kLeftSide].StartPoint())})
                .Area();
        };
        plan -= band(wall.Joints().sides) - band(wall.Joints().bodySides);
        double volume = plan * (wall.GetTop() - wall.GetElevation());
        const double length = wall.GetBaseCurve().GetLength();
        for (const WallCut& cut : wall.Cuts()) {
            const double from = std::max(cut.from, 0.0), to = std::min(cut.to, length);
            const double bottom = std::max(cut.bottom, wall.GetElevation()), top = std::min(cut.top, wall.GetTop());
            const double area = cut.elevationOutline.IsEmpty() ? std::max(0.0, to - from) * std::max(0.0, top - bottom)
                                                               : cut.elevationOutline.Area();
            volume -= area * (cut.depth > 0 ? cut.depth : wall.GetWidth());
        }
        return volume;
    }

    static inline TempDir* folder_ = nullptr;
    static inline AcDbDatabase* drawing_ = nullptr;
    static inline double storey_ = 0;
};

TEST_F(TenFloors, WallsAreClosedPolyfacesWithTheirOwnVolume) {
    AcDbDatabase bodies;
    double figure = 0;
    int walls = 0;
    {
        // The pieces take the layers of the drawing they come from.
        for (int floor = 0; floor < kFloors; ++floor) {
            const AcGeMatrix3d placement = Floor(floor);
            for (const AcDbObjectId id : drawing_->entities()) {
                const TAcDbObjectPtr<TDbWall> wall(id);
                if (!wall || wall->isKindOf(TDbCurtainWall::desc())) continue;
                figure += WallFigure(*wall);
                ++walls;
                EntityList pieces;
                TMasterProperties properties;
                properties.SetFrom(*wall);
                ASSERT_EQ(KyvExport2::InitBodies(*wall, properties, &placement, pieces), 1);
                auto* mesh = static_cast<AcDbPolyFaceMesh*>(pieces.front().get());
                auto copy = std::make_unique<AcDbPolyFaceMesh>();
                copy->vertices = mesh->vertices;
                copy->faces = mesh->faces;
                copy->setLayer(bodies.ensureLayer(SymbolName(mesh->layerId())));
                bodies.append(std::move(copy));
            }
        }
    }
    ASSERT_FALSE(WriteDxfFile(bodies, CString::FromUtf8(*folder_ / "bodies.dxf")));
    const std::string report = RunPython(R"(
import ezdxf
from ezdxf.render import MeshVertexMerger
doc = ezdxf.readfile('bodies.dxf')
meshes = open_ = broken = 0
volume = 0.0
for e in doc.modelspace().query('POLYLINE'):
    if not e.is_poly_face_mesh:
        continue
    meshes += 1
    d = MeshVertexMerger.from_polyface(e).diagnose()
    if not d.is_closed_surface:
        open_ += 1
    elif d.is_edge_balance_broken:
        broken += 1
    volume += d.volume()
print(meshes, open_, broken, repr(volume))
)",
                                         folder_->Path());
    int meshes = 0, open = 0, broken = 0;
    double volume = 0;
    std::istringstream(report) >> meshes >> open >> broken >> volume;
    EXPECT_EQ(meshes, walls);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(broken, 0);
    EXPECT_NEAR(volume, figure, 1e-3 * figure) << "relative " << (volume - figure) / figure;
    RecordProperty("volume", std::to_string(volume));
    RecordProperty("figure", std::to_string(figure));
}

}  // namespace
