// Straight stairs and slope roofs built in 3D, against FreeCAD's Arch workbench building the same in its command-line
// program: an 18-riser flight 1,200 wide and 3 m high, and a hip roof of 30° over an L-shaped house whose wings are
// 5 m wide. FreeCAD times itself inside its script, with Python's CPU clock, so its start is not counted; its objects
// are solids with a thickness, ours the faces and closed bodies that the 3D view shows. FreeCAD's roof rises a run
// from each edge: the run of half a wing reaches the ridge, and both roofs must then have the same ridge and one face
// for each of ours on top, or the figure is refused. Our roof over the concave stars of the other roof benchmarks is
// timed alone: no one run fits every edge of a star, so FreeCAD's would be another roof. The FreeCAD cases are there
// only where freecadcmd is installed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "host/db/database.h"
#include "host/db/draw.h"
#include "package/entities/roofs/slope_roof.h"
#include "package/entities/stairs/flights.h"
#include "roof_star.h"
#include "support/places.h"

namespace {

constexpr double kDegree = kPi / 180;
constexpr double kRoofSlope = 30;  // degrees
constexpr int kRisers = 18;
constexpr double kStairHeight = 3000;
constexpr double kTread = 270;
constexpr double kFlightWidth = 1200;
constexpr int kStairs = 20;
constexpr int kFreecadRoofs = 5;  // built in one script, for a mean
constexpr double kFreecadThickness = 50;
constexpr double kWing = 5000;  // the L-shaped house's wings are 5 m wide and 10 m long

// The L-shaped house, anticlockwise: FreeCAD's roof over the same corners clockwise has two faces more on top.
std::vector<AcGePoint3d> LHouse() {
    return {{0, 0}, {2 * kWing, 0}, {2 * kWing, kWing}, {kWing, kWing}, {kWing, 2 * kWing}, {0, 2 * kWing}};
}

double Top(const std::vector<RoofFace>& faces) {
    double top = -1e300;
    for (const RoofFace& face : faces)
        for (const AcGePoint3d& p : face.points)
            top = std::max(top, p.z);
    return top;
}

// The roof object and its 3D drawing; the counters are the ridge's height and the sloping faces.
void OurRoof(benchmark::State& state, const TGGePoly2D& outline) {
    for (auto _ : state) {
        TDbSlopeRoof roof;
        roof.InitEqualSlope(outline, kRoofSlope * kDegree);
        const std::size_t primitives = RecordPrimitives(roof, {.view = ViewKind::Model3D}).size();
        if (primitives == 0) return state.SkipWithError("no roof");
    }
    TDbSlopeRoof roof;
    roof.InitEqualSlope(outline, kRoofSlope * kDegree);
    state.counters["faces"] = static_cast<double>(roof.Faces().size());
    state.counters["top"] = Top(roof.Faces());
}

void OurRoofOverLHouse(benchmark::State& state) {
    OurRoof(state, TGGePoly2D(LHouse()));
    // Half a wing at 30°.
    if (std::abs(state.counters["top"] - kWing / 2 * std::tan(kRoofSlope * kDegree)) > 0.1)
        state.SkipWithError("the ridge is not where it belongs");
}
BENCHMARK(OurRoofOverLHouse)->Unit(benchmark::kMillisecond);

void OurRoofOverStar(benchmark::State& state) {
    OurRoof(state, TGGePoly2D(RoofStarPoints(static_cast<int>(state.range(0)))));
}
BENCHMARK(OurRoofOverStar)->ArgName("corners")->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

std::unique_ptr<TDbLineStair> Flight(int i) {
    auto stair = std::make_unique<TDbLineStair>();
    stair->SetLocation({i * 2 * kFlightWidth, 0});
    stair->SetStepNum(kRisers);
    stair->SetStepHeight(kStairHeight / kRisers);
    stair->SetStepWidth(kTread);
    stair->SetStairWidth(kFlightWidth);
    stair->SetOnGround(false);  // on its waist slab, as FreeCAD's
    return stair;
}

// Manual time: the figure is per stair, its object made, added to the drawing and its bodies built.
void OurStraightStairs(benchmark::State& state) {
    double volume = 0;
    std::size_t bodies = 0;
    for (auto _ : state) {
        AcDbDatabase drawing;
        acdbSetWorkingDatabase(&drawing);
        const auto start = std::chrono::steady_clock::now();
        volume = 0;
        bodies = 0;
        for (int i = 0; i < kStairs; ++i) {
            const TAcDbObjectPtr<TDbLineStair> stair(drawing.append(Flight(i)));
            for (const Mesh3d& body : stair->Bodies()) {
                volume += body.Weld().Volume();
                ++bodies;
            }
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / kStairs);
        acdbSetWorkingDatabase(nullptr);
    }
    if (bodies == 0) return state.SkipWithError("no bodies");
    state.counters["bodies"] = static_cast<double>(bodies) / kStairs;
    state.counters["m3"] = volume / kStairs / 1e9;
}
BENCHMARK(OurStraightStairs)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Runs the Python code in freecadcmd, which prints "seconds S" and the figures to show beside it as "NAME VALUE".
void RunFreecad(benchmark::State& state, const std::string& code) {
    const TempDir folder;
    WriteFile(folder / "bench.py", "import time, FreeCAD, Part, Arch\ndoc = FreeCAD.newDocument('bench')\n" + code);
    for (auto _ : state) {
        const ProcessResult run = RunProcess({"freecadcmd", "bench.py"}, folder.Path());
        // FreeCAD's progress meter writes into the same lines.
        static const std::regex figure(R"((seconds|faces|bodies|m3|top) ([-+.0-9eE]+))");
        double seconds = -1;
        for (std::sregex_iterator it(run.output.begin(), run.output.end(), figure), end; it != end; ++it) {
            const double value = std::stod((*it)[2]);
            if ((*it)[1] == "seconds")
                seconds = value;
            else
                state.counters[(*it)[1]] = value;
        }
        if (run.status != 0 || seconds < 0) return state.SkipWithError(("freecadcmd failed: " + run.errors).c_str());
        state.SetIterationTime(seconds);
    }
}

// FreeCAD's roof over the outline, every edge at our slope with the run given and no overhang. "top" is the height
// of its upper face over the eaves, its thickness taken off; "faces" counts the upper ones, a third of its solid's.
std::string FreecadRoof(const std::vector<AcGePoint3d>& outline, double run) {
    std::ostringstream code;
    code << "points = [";
    for (const AcGePoint3d& p : outline)
        code << "FreeCAD.Vector(" << p.x << ", " << p.y << ", 0), ";
    code << "]\nn = len(points)\nstart = time.process_time()\n"
         << "for i in range(" << kFreecadRoofs << "):\n"
         << "    base = doc.addObject('Part::Feature', 'outline')\n"
         << "    base.Shape = Part.makePolygon(points + [points[0]])\n"
         << "    roof = Arch.makeRoof(base, angles=[" << kRoofSlope << "] * n, run=[" << run << "] * n, idrel=[-1] * n,"
         << " thickness=[" << kFreecadThickness << "] * n, overhang=[0.0] * n)\n"
         << "    doc.recompute()\n"
         << "seconds = (time.process_time() - start) / " << kFreecadRoofs << "\n"
         << "assert not roof.Shape.isNull() and roof.Shape.isValid()\n"
         << "print('seconds', seconds)\nprint('faces', len(roof.Shape.Faces) / 3)\n"
         << "print('top', roof.Shape.BoundBox.ZMax - " << kFreecadThickness / std::cos(kRoofSlope * kDegree) << ")\n";
    return code.str();
}

void FreecadRoofOverLHouse(benchmark::State& state) {
    RunFreecad(state, FreecadRoof(LHouse(), kWing / 2));
    // The same work as ours: the same ridge and a face on top for each of our six.
    if (std::abs(state.counters["top"] - kWing / 2 * std::tan(kRoofSlope * kDegree)) > 0.1 ||
        state.counters["faces"] != 6)
        state.SkipWithError("FreeCAD's roof is not the same roof");
}

void FreecadStraightStairs(benchmark::State& state) {
    std::ostringstream code;
    code << "start = time.process_time()\nfor i in range(" << kStairs << "):\n"
         << "    stair = Arch.makeStairs(length=" << (kRisers - 1) * kTread << ", width=" << kFlightWidth
         << ", height=" << kStairHeight << ", steps=" << kRisers << ")\n"
         << "    stair.Placement.Base = FreeCAD.Vector(i * " << 2 * kFlightWidth << ", 0, 0)\n"
         << "doc.recompute()\nseconds = (time.process_time() - start) / " << kStairs << "\n"
         << "print('seconds', seconds)\nprint('bodies', len(stair.Shape.Solids))\n"
         << "print('m3', stair.Shape.Volume / 1e9)\n";
    RunFreecad(state, code.str());
}

// Registered only where FreeCAD can be run.
const bool kFreecadRegistered = [] {
    if (std::system("command -v freecadcmd >/dev/null 2>&1") != 0) return false;
    benchmark::RegisterBenchmark("FreecadRoofOverLHouse", FreecadRoofOverLHouse)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FreecadStraightStairs", FreecadStraightStairs)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
