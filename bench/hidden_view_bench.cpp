// Pictures of the example apartment and of the example block of flats in a hidden-line view from a corner above, 1200
// by 700 pixels: the first, which works out the lines that show, and the repaint after a zoom, which draws them again.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/shell/scene_cache.h"
#include "host/ui/paint/projection.h"
#include "support/places.h"

namespace {

constexpr double kWidth = 1200, kHeight = 700;

// A drawing that an example script writes, read once: 0 the apartment, 1 the six-storey block of flats stacked in 3D.
AcDbDatabase* Example(int which) {
    // Texts are painted in the program's fonts.
    static int argc = 1;
    static char name[] = "hidden_view_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    static std::map<int, std::unique_ptr<AcDbDatabase>> read;
    if (const auto found = read.find(which); found != read.end()) return found->second.get();
    static TempDir folder;
    std::string script = "examples/apartment.scr", drawing = "apartment.dxf";
    if (which == 1) {
        // Without the camera walk through the entrance hall.
        std::istringstream lines(ReadFile(SourcePath("examples/building/build.scr")));
        std::string kept;
        for (std::string line; std::getline(lines, line);)
            if (!line.starts_with(":key drawing")) kept += line + "\n";
        WriteFile(folder / "building.scr", kept);
        script = folder / "building.scr";
        drawing = "model.dxf";
    } else {
        script = SourcePath(script);
    }
    RunProcess({ProgramPath(), "--home", "home", "--script", script}, folder.Path());
    auto database = std::make_unique<AcDbDatabase>();
    if (ReadDxfFile(*database, CString::FromUtf8(folder / drawing))) database.reset();
    if (database) acdbSetWorkingDatabase(database.get());
    return (read[which] = std::move(database)).get();
}

View Fitted(AcDbDatabase& drawing) {
    View view;
    view.direction = AcGeVector3d(-1, -1, 1);
    view.style = VisualStyle::Hidden;
    return FittedView(view, DisplayExtents(drawing, view), kWidth / kHeight);
}

void FirstHiddenPicture(benchmark::State& state) {
    AcDbDatabase* drawing = Example(static_cast<int>(state.range(0)));
    if (!drawing) return state.SkipWithError("the example did not draw");
    const View view = Fitted(*drawing);
    for (auto _ : state) {
        SceneCache scene;
        benchmark::DoNotOptimize(scene.Picture(*drawing, Projection(view, kWidth, kHeight), 1).bits());
    }
}

// Between the whole model and a quarter of its size, in steps.
void HiddenPictureAfterAZoom(benchmark::State& state) {
    AcDbDatabase* drawing = Example(static_cast<int>(state.range(0)));
    if (!drawing) return state.SkipWithError("the example did not draw");
    View view = Fitted(*drawing);
    const double fitted = view.height;
    SceneCache scene;
    scene.Picture(*drawing, Projection(view, kWidth, kHeight), 1);
    int step = 0;
    for (auto _ : state) {
        view.height = fitted * (1 + (++step % 4));
        benchmark::DoNotOptimize(scene.Picture(*drawing, Projection(view, kWidth, kHeight), 1).bits());
    }
}

BENCHMARK(FirstHiddenPicture)->ArgName("building")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(HiddenPictureAfterAZoom)->ArgName("building")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
