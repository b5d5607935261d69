// TMONO over 100,000 entities on 200 layers: lines, and references of blocks whose contents lie on those layers. With
// every layer ticked it should take at most four times as long as with one, since the drawing is walked once whatever
// the number of layers.
#include <benchmark/benchmark.h>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/document.h"
#include "module/layers/single_color.h"
#include "start_program.h"

namespace {

constexpr int kLayers = 200;
constexpr int kLines = 90000;
constexpr int kReferences = 1000;
constexpr int kLinesInBlock = 10;

CString LayerName(int index) {
    return Format(L"L%d", index);
}

std::unique_ptr<AcDbLine> Line(int index, AcDbObjectId layer) {
    const double x = index % 300 * 100.0, y = index / 300 * 100.0;
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(x, y, 0), AcGePoint3d(x + 80, y, 0));
    line->setLayer(layer);
    line->setColorIndex(index % 7 + 1);
    return line;
}

void Draw() {
    AcDbDatabase& drawing = *acdbCurDwg();
    std::vector<AcDbObjectId> layers;
    for (int i = 0; i < kLayers; ++i)
        layers.push_back(drawing.ensureLayer(LayerName(i)));
    for (int i = 0; i < kLines; ++i)
        drawing.append(Line(i, layers[i % kLayers]));
    EntityList contents;
    for (int i = 0; i < kLinesInBlock; ++i)
        contents.push_back(Line(i, layers[i * (kLayers / kLinesInBlock)]));
    const AcDbObjectId block = drawing.addBlock(L"B", std::move(contents));
    for (int i = 0; i < kReferences; ++i) {
        auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(i * 100.0, -1000, 0), block);
        reference->setColorIndex(2);
        drawing.append(std::move(reference));
    }
}

void MapToOneColour(benchmark::State& state) {
    StartOnce();
    TWCStringList ticked;
    for (int i = 0; i < state.range(0); ++i)
        ticked.Append(LayerName(i));
    for (auto _ : state) {
        state.PauseTiming();
        acDocManagerPtr()->newDocument();
        Draw();
        state.ResumeTiming();
        if (!SaveOriginalColors(ticked)) state.SkipWithError("the colours could not be kept");
        MapAttributesAndReferences();
        ApplyMapToSingleColor(ticked, 3);
        state.PauseTiming();
        acDocManagerPtr()->closeDocument(curDoc());
        state.ResumeTiming();
    }
}

BENCHMARK(MapToOneColour)->ArgName("layers")->Arg(1)->Arg(kLayers)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
