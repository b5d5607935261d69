// The hidden-line outline of the example apartment stacked 10 and 30 floors high, seen from a corner above. Three
// times the floors should take at most 3.5 times as long.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/dxf/dxf_file.h"
#include "host/geometry/hidden_lines.h"
#include "package/entities/walls/wall.h"
#include "support/places.h"

namespace {

// The apartment as the example script draws it, read once.
const Mesh3d& Storey(double& height) {
    static double storey = 0;
    static const Mesh3d mesh = [] {
        static TempDir folder;
        RunProcess({ProgramPath(), "--home", "home", "--script", SourcePath("examples/apartment.scr")}, folder.Path());
        static AcDbDatabase drawing;
        Mesh3d faces;
        if (ReadDxfFile(drawing, CString::FromUtf8(folder / "apartment.dxf"))) return faces;
        acdbSetWorkingDatabase(&drawing);
        int body = 0;
        for (const AcDbObjectId id : drawing.entities()) {
            const TAcDbObjectPtr<AcDbEntity> entity{id};
            if (!entity) continue;
            faces.Append(RecordMesh(*entity, nullptr, body++));
            if (const auto* wall = TAcDbObjectPtr<TDbWall>(id).get()) storey = std::max(storey, wall->GetTop());
        }
        return faces;
    }();
    height = storey;
    return mesh;
}

void OutlineOfFloors(benchmark::State& state) {
    double height = 0;
    const Mesh3d& storey = Storey(height);
    if (storey.IsEmpty()) return state.SkipWithError("the example did not draw");
    Mesh3d building;
    for (int floor = 0; floor < state.range(0); ++floor) {
        const AcGeMatrix3d up = AcGeMatrix3d::translation({0, 0, floor * height});
        building.Append(storey, &up);
    }
    double length = 0;
    for (auto _ : state)
        length = HiddenLines(building, HiddenLineView({-1, -1, 1})).VisibleLength();
    state.counters["visible_m"] = length / 1000;
    state.counters["faces"] = static_cast<double>(building.Faces().size());
}

BENCHMARK(OutlineOfFloors)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
