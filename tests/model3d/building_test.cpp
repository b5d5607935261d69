// The apartment of the examples, stacked ten floors high: its bodies as closed polyface meshes, read back by an
// independent reader, and its hidden-line outlines.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <set>

#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/dxf/dxf_file.h"
#include "host/geometry/boolean.h"
#include "host/geometry/box_tree.h"
#include "host/geometry/hidden_lines.h"
#include "host/ui/paint/projection.h"
#include "module/views/flat_map_picture.h"
#include "occt_oracle.h"
#include "package/entities/columns/column.h"
#include "package/entities/roofs/mount_roof.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/entities/walls/wall_insert.h"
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

    // Every object's closed bodies on each floor, as an assembled building keeps them, into `bodies`.
    static void AssembleFloors(int floors, AcDbDatabase& bodies) {
        for (int floor = 0; floor < floors; ++floor) {
            const AcGeMatrix3d placement = Floor(floor);
            for (const AcDbObjectId id : drawing_->entities()) {
                const TAcDbObjectPtr<AcDbEntity> entity{id};
                if (!entity) continue;
                EntityList pieces;
                TMasterProperties properties;
                properties.SetFrom(*entity);
                KyvExport2::InitBodies(*entity, properties, &placement, pieces);
                for (const auto& piece : pieces) {
                    const auto* mesh = static_cast<const AcDbPolyFaceMesh*>(piece.get());
                    auto copy = std::make_unique<AcDbPolyFaceMesh>();
                    copy->vertices = mesh->vertices;
                    copy->faces = mesh->faces;
                    copy->setLayer(bodies.ensureLayer(SymbolName(mesh->layerId())));
                    bodies.append(std::move(copy));
                }
            }
        }
    }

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

    // Every object of the drawing on each floor, each a body of its own; with `openings` false, all but the doors
    // and windows.
    static Mesh3d Stacked(int floors, bool openings = true) {
        Mesh3d model;
        int body = 0;
        for (int floor = 0; floor < floors; ++floor) {
            const AcGeMatrix3d placement = Floor(floor);
            for (const AcDbObjectId id : drawing_->entities()) {
                const TAcDbObjectPtr<AcDbEntity> entity{id};
                if (!entity || (!openings && entity->isKindOf(TDbWallInsert::desc()))) continue;
                model.Append(RecordMesh(*entity, &placement, body++));
            }
        }
        return model;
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

// Each window's frame is one body, its bars joined where they cross or meet, and its glass fills the openings
// between the bars with a thickness: both are closed, so that they go into the solid assembly as bodies.
TEST_F(TenFloors, WindowFramesAndGlassAreClosed) {
    int bodies = 0;
    for (const AcDbObjectId id : drawing_->entities()) {
        const TAcDbObjectPtr<TDbWallInsert> opening(id);
        if (!opening) continue;
        const Mesh3d mesh = RecordMesh(*opening);
        for (int layer = 0; layer < mesh.LayerCount(); ++layer) {
            const Mesh3d part = mesh.Select(-1, layer);
            const CString& name = mesh.LayerName(layer);
            if (part.IsEmpty() || (name != L"3D_GLASS" && name != L"3D_FRAME")) continue;
            SCOPED_TRACE(name.Utf8());
            ++bodies;
            WeldedMesh welded = part.Weld();
            EXPECT_TRUE(welded.IsClosed());
            EXPECT_TRUE(welded.OrientOutward());
            EXPECT_GT(welded.Volume(), 0);
            // At the joints of a bent bay frame the check still finds its pieces meeting.
            if (name == L"3D_GLASS") {
                EXPECT_FALSE(part.HasSelfIntersection());
            }
        }
    }
    EXPECT_EQ(bodies, 8);
}

// Every object of the apartment is made of closed bodies, each on one layer, so that the solid assembly can take each
// as it is. An open one is named with its kind, layer and the box round its open edges.
TEST_F(TenFloors, EveryBodyIsClosed) {
    std::vector<std::string> open;
    int bodies = 0;
    for (const AcDbObjectId id : drawing_->entities()) {
        const TAcDbObjectPtr<AcDbEntity> entity{id};
        if (!entity) continue;
        // Each body that the object draws, on each of its layers, as the assembled building keeps them.
        const Mesh3d mesh = RecordBodies(*entity);
        std::set<std::pair<int, int>> parts;
        for (const MeshFace& face : mesh.Faces())
            parts.emplace(face.body, face.layer);
        for (const auto& [body, layer] : parts) {
            const Mesh3d part = mesh.Select(body, layer);
            ++bodies;
            const WeldedMesh welded = part.Weld();
            if (welded.IsClosed()) continue;
            AcDbExtents box;
            int edges = 0;
            for (const auto& [key, sides] : welded.Edges())
                if (sides.size() != 2) {
                    box.addPoint(welded.vertices[key.first]);
                    box.addPoint(welded.vertices[key.second]);
                    ++edges;
                }
            std::ostringstream line;
            line << entity->dxfName().Utf8() << " on " << mesh.LayerName(layer).Utf8() << ": " << edges
                 << " open edges in x " << box.minPoint().x << ".." << box.maxPoint().x << " y " << box.minPoint().y
                 << ".." << box.maxPoint().y << " z " << box.minPoint().z << ".." << box.maxPoint().z;
            open.push_back(line.str());
        }
    }
    EXPECT_GT(bodies, 60);
    EXPECT_THAT(open, testing::IsEmpty());
}

// The oracle draws every edge of every face; of its visible pieces, those on the edges that are lines of the
// outline count: not the seams between coplanar faces, nor the hidden seams of curved walls that are no silhouettes.
}  // namespace
std::vector<Segment2d> OnDrawnEdges(const std::vector<Segment2d>& pieces, const Mesh3d& model,
                                    const HiddenLineView& view) {
    const WeldedMesh welded = model.Weld();
    std::vector<Segment2d> drawn;
    std::vector<BoxTree::Item> items;
    for (const DrawnEdge& edge : DrawnEdges(welded, view)) {
        const AcGePoint3d a = view.Project(welded.vertices[edge.vertices.first]).WithZ(0);
        const AcGePoint3d b = view.Project(welded.vertices[edge.vertices.second]).WithZ(0);
        items.push_back({AcDbExtents(a, b).Grown(0.1), drawn.size()});
        drawn.push_back({a, b});
    }
    const BoxTree index(items);
    std::vector<Segment2d> kept;
    std::vector<std::pair<double, double>> along;
    for (const Segment2d& piece : pieces) {
        const AcGeVector3d run = piece.to - piece.from;
        const double length = piece.Length();
        if (length <= 0) continue;
        // The stretches of the piece that drawn edges on its line cover.
        along.clear();
        for (const BoxTree::Key k : index.Query(AcDbExtents(piece.from, piece.to))) {
            const Segment2d& edge = drawn[k];
            const auto off = [&](const AcGePoint3d& p) { return std::abs(run.Cross2d(p - piece.from)) / length; };
            if (off(edge.from) > 0.05 || off(edge.to) > 0.05) continue;
            const double a = (edge.from - piece.from).Dot2d(run) / (length * length);
            const double b = (edge.to - piece.from).Dot2d(run) / (length * length);
            along.emplace_back(std::max(0.0, std::min(a, b)), std::min(1.0, std::max(a, b)));
        }
        std::ranges::sort(along);
        double from = -1, to = -1;
        const auto keep = [&] {
            if (to > from) kept.push_back({piece.from + run * from, piece.from + run * to});
        };
        for (const auto& [a, b] : along) {
            if (a > to + 1e-9) {
                keep();
                from = a;
            }
            to = std::max(to, b);
        }
        keep();
    }
    return kept;
}

namespace {
double Length(const std::vector<Segment2d>& segments) {
    double sum = 0;
    for (const Segment2d& s : segments)
        sum += s.Length();
    return sum;
}

void WriteOutline(const std::vector<Segment2d>& segments, const std::string& path) {
    AcDbDatabase outline;
    for (const Segment2d& s : segments)
        outline.append(std::make_unique<AcDbLine>(s.from, s.to));
    ASSERT_FALSE(WriteDxfFile(outline, CString::FromUtf8(path)));
}

struct Outline {
    const char* name;
    AcGeVector3d towardsEye;
    double tolerance;  // of the total visible length
};

// Both outlines in the test's folder, for a look.
void CompareWithOracle(const Mesh3d& model, const Outline& outline, const std::string& folder) {
    SCOPED_TRACE(outline.name);
    const HiddenLineView view(outline.towardsEye);
    const auto started = std::chrono::steady_clock::now();
    const HiddenLineResult ours = HiddenLines(model, view);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<Segment2d> seen = MergeCollinear(OnDrawnEdges(OracleVisibleEdges(model, view), model, view));
    const double oracle = Length(seen);
    EXPECT_NEAR(ours.VisibleLength(), oracle, outline.tolerance * oracle);
    const std::string name = outline.name;
    testing::Test::RecordProperty(name + "_visible_m", std::to_string(ours.VisibleLength() / 1000));
    testing::Test::RecordProperty(name + "_oracle_m", std::to_string(oracle / 1000));
    testing::Test::RecordProperty(name + "_seconds", std::to_string(seconds));
    WriteOutline(ours.visible, folder + "/" + name + ".dxf");
    WriteOutline(seen, folder + "/" + name + "_oracle.dxf");
    // The outline opens in the program as a plain drawing.
    WriteFile(folder + "/" + name + ".scr", "ZOOM\nE\n:shot " + name + ".png\n");
    const ProcessResult shown =
        RunProcess({ProgramPath(), "--home", "home", "--script", name + ".scr", name + ".dxf"}, folder);
    EXPECT_EQ(shown.status, 0) << shown.errors;
    EXPECT_GT(ReadFile(folder + "/" + name + ".png").size(), 10000u);
}

TEST_F(TenFloors, FrontOutlineAgreesWithAnIndependentModeller) {
    CompareWithOracle(Stacked(kFloors), {"front", {0, -1, 0}, 1e-3}, folder_->Path());
}

// Seen from straight above: a hip roof on the ten floors over the western flat hides every floor under it; beside it
// the tops of the walls show, those of the lower floors lying on one another.
TEST_F(TenFloors, TopOutlineUnderARoofAgreesWithAnIndependentModeller) {
    WriteFile(*folder_ / "roof.scr",
              "TRectRoof\n:choose 1002 四坡屋顶\n:set 5135 0\n-600,-1800\n8400,-1800\n8400,10800\n:esc\n"
              "SAVEAS\n:file roofed.dxf\n");
    const ProcessResult played =
        RunProcess({ProgramPath(), "--home", "home", "--script", "roof.scr", "apartment.dxf"}, folder_->Path());
    ASSERT_EQ(played.status, 0) << played.errors;
    AcDbDatabase roofed;
    ASSERT_FALSE(ReadDxfFile(roofed, CString::FromUtf8(*folder_ / "roofed.dxf")));
    Mesh3d model = Stacked(kFloors);
    const AcGeMatrix3d onTop = Floor(kFloors);
    acdbSetWorkingDatabase(&roofed);
    int roofs = 0;
    for (const AcDbObjectId id : roofed.entities())
        if (const TAcDbObjectPtr<TDbMountRoof> roof(id); roof) {
            model.Append(RecordMesh(*roof, &onTop, (1 << 20) + roofs++));
        }
    acdbSetWorkingDatabase(drawing_);
    ASSERT_EQ(roofs, 1);
    CompareWithOracle(model, {"top", {0, 0, 1}, 1e-3}, folder_->Path());
}

TEST_F(TenFloors, OutlineFromACornerAgreesWithAnIndependentModeller) {
    CompareWithOracle(Stacked(kFloors), {"iso", {-1, -1, 1}, 1e-3}, folder_->Path());
}

TEST_F(TenFloors, OutlineFromACornerWithoutOpeningsAgreesWithAnIndependentModeller) {
    CompareWithOracle(Stacked(kFloors, false), {"iso_walls", {-1, -1, 1}, 1e-3}, folder_->Path());
}

// The flat map of the ten floors' bodies in a hidden-line view, as the whole model fills the window and as it fills a
// quarter of its height: the same lines both times. Those on the outline's edges are the independent modeller's, once
// lines that lie on one another are merged in both; the rest are the joins between faces in one plane that the view
// shows.
TEST_F(TenFloors, TheFlatMapIsTheSameAtEveryZoomAndAgreesWithAnIndependentModeller) {
    AcDbDatabase bodies;
    AssembleFloors(kFloors, bodies);
    Mesh3d model;
    AcDbObjectIdArray ids;
    for (const AcDbObjectId id : bodies.entities()) {
        ids.push_back(id);
        if (const TAcDbObjectPtr<AcDbEntity> entity{id}) model.Append(RecordMesh(*entity));
    }
    const AcGeVector3d towardsEye(-1, -1, 1);
    const HiddenLineView frame(towardsEye);
    const double oracle = Length(MergeCollinear(OnDrawnEdges(OracleVisibleEdges(model, frame), model, frame)));
    View view;
    view.direction = towardsEye;
    view.style = VisualStyle::Hidden;
    constexpr double kWidth = 1200, kHeight = 700;
    view = FittedView(view, DisplayExtents(bodies, view), kWidth / kHeight);
    std::vector<double> all, outline;
    for (const double zoom : {1.0, 0.25}) {
        View zoomed = view;
        zoomed.height /= zoom;
        std::vector<Segment2d> lines;
        for (const FlatCurve& piece : PictureOfView(zoomed, kWidth, kHeight, ids).curves)
            lines.push_back({piece.curve.StartPoint(), piece.curve.EndPoint()});
        outline.push_back(Length(MergeCollinear(OnDrawnEdges(lines, model, frame))));
        all.push_back(Length(MergeCollinear(std::move(lines))));
        RecordProperty("map_m_at_" + std::to_string(zoom), std::to_string(all.back() / 1000));
        RecordProperty("outline_m_at_" + std::to_string(zoom), std::to_string(outline.back() / 1000));
    }
    RecordProperty("oracle_m", std::to_string(oracle / 1000));
    EXPECT_NEAR(all[1], all[0], 0.005 * all[0]);
    for (const double length : outline)
        EXPECT_NEAR(length, oracle, 0.03 * oracle);
}

}  // namespace
