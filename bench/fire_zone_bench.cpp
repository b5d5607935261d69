// The total-area update over a project of 10 and of 20 floor drawings, each read and written back by the real program,
// and the loading of the compartment check's table over as many. Each floor is read a fixed number of times, so 20
// floors should take about twice as long as 10.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "module/fire/check_table.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/floors/project.h"
#include "scripted.h"
#include "support/places.h"

namespace {

constexpr int kZonesOnAFloor = 60;

std::string FloorFile(int floor) {
    return "f" + std::to_string(floor) + ".dxf";
}

// A row of compartments, numbered 1 to 12 over and over, so that each number has pieces on every floor.
bool WriteFloors(const TempDir& folder, int floors) {
    for (int floor = 1; floor <= floors; ++floor) {
        AcDbDatabase plan;
        for (int i = 0; i < kZonesOnAFloor; ++i) {
            auto zone = std::make_unique<TDbFireZone>();
            zone->SetFireZoneName(Format(L"%d", i % 12 + 1));
            zone->SetPathPoly(TGGeRectAngle({i * 12000.0, 0}, AcGePoint3d(i * 12000.0 + 10000, 8000)).AsPoly2D());
            zone->textPosition = {i * 12000.0 + 5000, 4000};  // the label in its middle, as the command places it
            plan.append(std::move(zone));
        }
        if (WriteDxfFile(plan, CString::FromUtf8(folder / FloorFile(floor)))) return false;
    }
    return true;
}

std::string ProjectScript(int floors) {
    std::string lines = "TProjectBar\n:click 14\n:menu 新建工程...\n:file p1.nqp\n";
    for (int row = 0; row < floors; ++row) {
        const std::string cell = ":cell 1059 " + std::to_string(row) + " ";
        lines +=
            cell + "0 " + std::to_string(row + 1) + "\n" + cell + "1 3000\n" + cell + "2 " + FloorFile(row + 1) + "\n";
    }
    return lines;
}

// The update alone: the script with it, less the same script without it.
void UpdateTotals(benchmark::State& state) {
    const TempDir folder;
    const int floors = static_cast<int>(state.range(0));
    if (!WriteFloors(folder, floors)) return state.SkipWithError("the floors were not written");
    const std::string setUp = ProjectScript(floors);
    const std::string update = "TFireZoneUpdata\n:click 1\n";
    WriteFile(folder / "check.scr", setUp + update + "OPEN\n:file " + FloorFile(floors) + "\n:dump last.json\n");
    RunProcess({ProgramPath(), "--home", "home", "--script", "check.scr"}, folder.Path());
    // Five pieces of 80 m² of number 1 on each floor.
    const std::string expected = "\"totalArea\": " + std::to_string(5 * 80 * floors);
    if (ReadFile(folder / "last.json").find(expected) == std::string::npos)
        return state.SkipWithError("the totals were not written");
    constexpr int kRuns = 3;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double plain = CpuOfScript(folder, setUp);
            const double updated = CpuOfScript(folder, setUp + update);
            if (plain < 0 || updated < 0) return state.SkipWithError("the script failed");
            without = std::min(without, plain);
            with = std::min(with, updated);
        }
        state.SetIterationTime(std::max(0.0, with - without));
    }
}
BENCHMARK(UpdateTotals)
    ->ArgName("floors")
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// In this process, with the project's floor drawings closed.
void LoadCheckTable(benchmark::State& state) {
    const TempDir folder;
    const int floors = static_cast<int>(state.range(0));
    if (!WriteFloors(folder, floors)) return state.SkipWithError("the floors were not written");
    WriteFile(folder / "p.nqp", "<Project version='1'/>");
    if (!g_project.Load(CString::FromUtf8(folder / "p.nqp"))) return state.SkipWithError("no project");
    for (int floor = 1; floor <= floors; ++floor) {
        auto row = std::make_unique<TProjectFloor>(CString::FromUtf8(FloorFile(floor)));
        row->SetLayerNo(Format(L"%d", floor));
        row->SetHeight(3000);
        g_project.GetGroup(kFloorGroup)->AddTail(std::move(row));
    }
    acDocManagerPtr()->newDocument();
    for (auto _ : state) {
        NFireZoneCheck::CDataTable table;
        table.Load();
        if (table.GetGroupCount() != floors) return state.SkipWithError("floors were not read");
    }
    acDocManagerPtr()->closeDocument(curDoc());
    g_project = TProject();
}
BENCHMARK(LoadCheckTable)->ArgName("floors")->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
