// A path array drawn in plan and in 3D: 2,000 units along a path of 400 segments against 500 along 100. Each unit is a
// small railing bay of lines and a body; the path zigzags, so every unit is placed on a segment of its own slope.
#include <benchmark/benchmark.h>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "package/entities/roofs/rail.h"

namespace {

constexpr double kSegmentLength = 5000;
constexpr int kUnitsPerSegment = 5;

AcDbObjectId RailingBay(AcDbDatabase& drawing) {
    EntityList bay;
    bay.push_back(std::make_unique<AcDbLine>(AcGePoint3d(-450, 0), AcGePoint3d(450, 0)));
    bay.push_back(std::make_unique<AcDbLine>(AcGePoint3d(-450, -20), AcGePoint3d(-450, 20)));
    auto post = std::make_unique<AcDbPolyline>(TGGeRectAngle({0, 0}, 40, 40).AsPoly2D(), true);
    post->thickness = 900;
    bay.push_back(std::move(post));
    return drawing.addBlock(L"*U", std::move(bay));
}

TGGePoly2D Zigzag(int segments) {
    TGGePoly2D path;
    for (int i = 0; i <= segments; ++i)
        path.AppendNode({i * kSegmentLength * 0.8, (i % 2) * kSegmentLength * 0.6});
    path.SetClosed(false);
    return path;
}

void DrawPathArray(benchmark::State& state) {
    const int segments = static_cast<int>(state.range(0));
    const ViewKind view = state.range(1) == 0 ? ViewKind::Plan : ViewKind::Model3D;
    AcDbDatabase drawing;
    auto rail = std::make_unique<TDbRail>();
    rail->SetUnitId(RailingBay(drawing));
    rail->SetPath(Zigzag(segments));
    rail->SetUnitWidth(kSegmentLength / kUnitsPerSegment);
    rail->SetHas2D(true);
    rail->SetHas3D(true);
    const AcDbObjectId id = drawing.append(std::move(rail));
    const TAcDbObjectPtr<TDbRail> placed(id);
    state.counters["units"] = static_cast<double>(placed->Placements().size());
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordPrimitives(*placed, {.view = view}).size());
}
BENCHMARK(DrawPathArray)->Args({100, 0})->Args({400, 0})->Args({100, 1})->Args({400, 1})->Unit(benchmark::kMillisecond);

}  // namespace
