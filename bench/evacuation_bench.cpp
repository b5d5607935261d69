// Automatic evacuation paths for 60, 240 and 960 L-shaped rooms, half of them with one door and half with two, and the
// compartment check reading 1,000 and 5,000 compartments again by 提取图纸. A floor of 240 rooms should take at most a
// second, and four times the rooms at most 4.8 times as long; five times the compartments at most six times.
#include <benchmark/benchmark.h>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/document.h"
#include "module/fire/room_paths.h"
#include "package/entities/fire/evacuation_path.h"
#include "package/entities/openings/placement.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/entities/rooms/space.h"
#include "package/entities/walls/wall.h"
#include "scripted.h"
#include "support/places.h"

namespace {

constexpr double kPitch = 12000;

struct Cell : SpaceBoundary {
    TGGePoly2D outline;
    AcDbObjectIdArray walls;
    TGGePoly2D OutlineFor(SpaceFit) const override { return outline; }
    AcDbObjectIdArray WallIds() const override { return walls; }
};

// An L of 9 by 7 m with a notch of 4 by 3 m, walls on its outline; a door in its south wall and, every other room,
// one in its west wall.
void AddRoom(int index, AcDbObjectIdArray& rooms, AcDbObjectIdArray& doors) {
    const double x = (index % 20) * kPitch;
    const double y = (index / 20) * kPitch;
    const TGGePoly2D outline(
        {{x, y}, {x, y + 7000}, {x + 5000, y + 7000}, {x + 5000, y + 4000}, {x + 9000, y + 4000}, {x + 9000, y}});
    Cell cell;
    cell.outline = outline;
    for (const TGGeCurveSegment& side : outline.Segments())
        cell.walls.push_back(AddToMSpace(std::make_unique<TDbWall>(side)));
    auto room = std::make_unique<TDbSpace>();
    room->UpdateFrom(cell, kFitRoom);
    rooms.push_back(AddToMSpace(std::move(room)));
    const auto door = [&](AcDbObjectId wall, const AcGePoint3d& at) {
        auto opening = std::make_unique<TDbOpening>();
        opening->position = at;
        opening->evacuationType = EvacuationType::RoomDoor;
        doors.push_back(AddOpeningToWall(wall, std::move(opening)));
    };
    door(cell.walls[5], {x + 7000, y});
    if (index % 2) door(cell.walls[0], {x, y + 3000});
}

void AutomaticPaths(benchmark::State& state) {
    acDocManagerPtr()->newDocument();
    AcDbObjectIdArray rooms;
    AcDbObjectIdArray doors;
    for (int i = 0; i < state.range(0); ++i)
        AddRoom(i, rooms, doors);
    for (auto _ : state) {
        int made = 0;
        for (const RoomDoors& room : MatchRoomsToDoors(doors, rooms))
            made += room.doors.size() == 1 ? CreateRoomPathOneDoor(room.room, room.doors[0], {})
                                           : CreateRoomPathManyDoors(room.room, room.doors, {});
        if (made != state.range(0)) state.SkipWithError("a room got no path");
    }
    acDocManagerPtr()->closeDocument(curDoc());
}
BENCHMARK(AutomaticPaths)->ArgName("rooms")->Arg(60)->Arg(240)->Arg(960)->Unit(benchmark::kMillisecond);

// Ten 提取图纸 after the first reading, less the same script without them; each re-reads the drawing and rebuilds.
void RereadCompartments(benchmark::State& state) {
    const TempDir folder;
    AcDbDatabase plan;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto zone = std::make_unique<TDbFireZone>();
        zone->SetFireZoneName(Format(L"%d", i / 4 + 1));
        const double x = (i % 100) * 12000.0, y = (i / 100) * 10000.0;
        zone->SetPathPoly(TGGeRectAngle({x, y}, AcGePoint3d(x + 10000, y + 8000)).AsPoly2D());
        zone->textPosition = {x + 5000, y + 4000};  // the label in its middle, as the command places it
        plan.append(std::move(zone));
    }
    if (WriteDxfFile(plan, CString::FromUtf8(folder / "plan.dxf"))) return state.SkipWithError("no plan");
    const std::string first = "TFireZoneCheck\n";
    std::string again = first;
    constexpr int kRereads = 10;
    for (int i = 0; i < kRereads; ++i)
        again += ":click 2115\n";
    // The first start fills the home, which would make the reading once look dearer than it is.
    if (CpuOfScript(folder, first, "plan.dxf") < 0) return state.SkipWithError("the script failed");
    constexpr int kRuns = 2;
    for (auto _ : state) {
        double without = 1e9;
        double with = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            const double once = CpuOfScript(folder, first, "plan.dxf");
            const double ten = CpuOfScript(folder, again, "plan.dxf");
            if (once < 0 || ten < 0) return state.SkipWithError("the script failed");
            without = std::min(without, once);
            with = std::min(with, ten);
        }
        state.SetIterationTime(std::max(0.0, with - without) / kRereads);
    }
}
BENCHMARK(RereadCompartments)
    ->ArgName("compartments")
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
