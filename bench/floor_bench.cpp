// A floor built as a person builds it, in one run of the program: the walls of a grid of rooms, a door in each, and
// then each command that a person repeats on a floor, a few times in rooms of the top row. The figure of a command is
// the CPU time of one of its operations, at 24, 240 and 2,400 rooms; what it costs should not grow with the floor.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/database.h"
#include "host/editor/document.h"
#include "host/shell/script_player.h"
#include "start_program.h"

namespace {

constexpr double kRoomWidth = 3600;
constexpr double kRoomDepth = 4800;
constexpr int kTimes = 6;  // operations of each command, one in each of the top row's first rooms

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

std::string At(double x, double y) {
    std::ostringstream text;
    text << x << ',' << y << '\n';
    return text.str();
}

std::string UndoSteps(int steps) {
    std::string script;
    for (int step = 0; step < steps; ++step)
        script += "U\n";
    return script;
}

struct Phase {
    std::string name;
    std::string script;
    int operations = kTimes;
};

// Columns by rows of rooms. Each row of walls is one run through its crossings; each upright is two points.
std::vector<Phase> FloorPhases(int columns, int rows) {
    std::string walls = "TWALL\n";
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column)
            walls += At(column * kRoomWidth, row * kRoomDepth);
        walls += "\n";
    }
    for (int column = 0; column <= columns; ++column)
        for (int row = 0; row < rows; ++row)
            walls += At(column * kRoomWidth, row * kRoomDepth) + At(column * kRoomWidth, (row + 1) * kRoomDepth);
    walls += "\n";
    // A door in the middle of each room's lower wall. The dialog keeps its mode from the floor built before.
    std::string doors = "TOpening\n:click 32842\n:click 32817\n";
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            doors += At((column + 0.5) * kRoomWidth, row * kRoomDepth + 50);
    doors += "\n";

    // The operations, in the rooms of the top row: x0 is a room's left wall, y0 its lower one, top its upper,
    // outer one.
    const double y0 = (rows - 1) * kRoomDepth;
    const double top = rows * kRoomDepth;
    const auto each = [&](const std::function<std::string(double x0)>& operation) {
        std::string script;
        for (int room = 0; room < kTimes; ++room)
            script += operation(room * kRoomWidth);
        return script;
    };
    const double cross = y0 + 3600;  // the partition that TWALL draws
    const auto opening = [&](const char* mode, const std::function<std::string(double x0)>& operation) {
        return "TOpening\n:click 32843\n:set 1090 900\n:set 1065 1500\n:set 1110 900\n:click " + std::string(mode) +
               "\n" + each(operation) + "\n";
    };
    std::vector<Phase> phases{
        {"Walls", walls, (rows + 1) * columns + (columns + 1) * rows},
        {"Doors", doors, rows * columns},
        {"TWALL", each([&](double x0) { return "TWALL\n" + At(x0, cross) + At(x0 + kRoomWidth, cross) + "\n"; })},
        {"TOpeningFree", opening("32817", [&](double x0) { return At(x0 + 900, top - 50); })},
        {"TOpeningCentred", opening("32828", [&](double x0) { return At(x0 + 2700, top - 50); })},
        {"TOpeningFillSegment", opening("32818", [&](double x0) { return At(x0 + 50, y0 + 1800); })},
        {"TOpeningEqualDivision", opening("32821", [&](double x0) { return At(x0 + 1800, cross - 50) + "1\n"; })},
        {"TOpeningReplace", opening("32824", [&](double x0) { return At(x0 + 1800, y0 + 50) + "\n"; })},
        {"TOpeningDelete", opening("40230", [&](double x0) { return At(x0 + 900, top - 50) + "\n"; })},
        {"TInsColu", each([&](double x0) { return "TInsColu\n" + At(x0, top) + "\n"; })},
        {"TUpdSpace", each([&](double x0) {
             return "TUpdSpace\nW\n" + At(x0 - 200, y0 - 200) + At(x0 + kRoomWidth + 200, top + 200) + "\n" +
                    At(x0 + 1800, top + 2400);
         })},
        {"TBalcony",
         each([&](double x0) { return "TBalcony\n" + At(x0 + 600, top + 120) + At(x0 + 3000, top + 120) + "\n"; })},
        {"TLStair", each([&](double x0) { return "TLStair\n" + At(x0 + 600, y0 + 900) + ":esc\n"; })},
        {"COPY",
         each([&](double x0) { return "COPY\n" + At(x0 + 1800, cross) + "\n" + At(0, 0) + At(0, -600) + "\n"; })},
        {"MOVE",
         each([&](double x0) { return "MOVE\n" + At(x0 + 1800, cross - 600) + "\n" + At(0, 0) + At(0, -600); })},
        {"ERASE", each([&](double x0) { return "ERASE\n" + At(x0 + 1800, cross - 1200) + "\n"; })},
        // Back to before COPY: the erases, the moves and the copies.
        {"U", UndoSteps(3 * kTimes), 3 * kTimes},
        // The partition that TWALL drew, by the grip in its middle.
        {"GripDrag", each([&](double x0) {
             return At(x0 + 600, cross) + At(x0 + 1800, cross) + ":move " + At(x0 + 1800, cross - 300) +
                    At(x0 + 1800, cross - 300) + ":esc\n";
         })},
    };
    return phases;
}

// Plays the script and notes the CPU time at each wait that follows the end of a phase. A phase begins with a
// comment, so that a line read ahead for an Esc never belongs to the phase before.
class TimedPlayer : public ScriptPlayer {
public:
    TimedPlayer(std::istringstream& script, std::vector<std::streamoff> ends)
        : ScriptPlayer(script, "floor"), script_(script), ends_(std::move(ends)) {}

    bool WaitForEvent() override {
        const std::streamoff at = script_.tellg();
        for (; reached_ < ends_.size() && (at < 0 || at >= ends_[reached_]); ++reached_)
            Note();
        return ScriptPlayer::WaitForEvent();
    }
    // The transcript goes to the file that VARNEL_FLOOR_TRANSCRIPT names, not into the figures.
    void Print(const CString& text) override {
        WindowFrontEnd::Print(text);
        if (transcript_) std::fputs(text.Utf8().c_str(), transcript_);
    }
    void Note() {
        times_.push_back(CpuSeconds());
        counts_.push_back(std::ssize(acdbCurDwg()->entities()));
    }

    std::vector<double> times_;
    std::vector<std::ptrdiff_t> counts_;

private:
    std::istringstream& script_;
    std::vector<std::streamoff> ends_;
    size_t reached_ = 0;
    std::FILE* transcript_ =
        std::getenv("VARNEL_FLOOR_TRANSCRIPT") ? std::fopen(std::getenv("VARNEL_FLOOR_TRANSCRIPT"), "a") : nullptr;
};

struct Result {
    std::map<std::string, double> perOperation;  // seconds
    std::string error;
};

Result BuildFloor(int columns, int rows) {
    StartOnce();
    const std::vector<Phase> phases = FloorPhases(columns, rows);
    std::string script;
    std::vector<std::streamoff> ends;
    for (const Phase& phase : phases) {
        script += "; " + phase.name + "\n";
        ends.push_back(std::ssize(script));
        script += phase.script;
    }
    script += "; end\n";
    ends.push_back(std::ssize(script));
    // A picture of the floor, untimed, for a person to look at.
    if (const char* shot = std::getenv("VARNEL_FLOOR_SHOT")) script += ":shot " + std::string(shot) + "\n";
    std::istringstream stream(script);
    TimedPlayer player(stream, ends);
    acDocManagerPtr()->newDocument();
    player.Note();
    RunEditor();
    Result result;
    if (player.HasFailed()) result.error = "the script failed";
    if (player.times_.size() != phases.size() + 2) result.error = "a phase did not end";
    for (size_t i = 0; result.error.empty() && i < phases.size(); ++i) {
        const double spent = player.times_[i + 2] - player.times_[i + 1];
        result.perOperation[phases[i].name] = spent / std::max(phases[i].operations, 1);
        std::fprintf(stderr, "%s: %td entities\n", phases[i].name.c_str(), player.counts_[i + 2]);
    }
    acDocManagerPtr()->closeDocument(curDoc());
    return result;
}

const Result& FloorOf(int rooms) {
    static std::map<int, Result> floors;
    const auto found = floors.find(rooms);
    if (found != floors.end()) return found->second;
    const int columns = rooms == 24 ? 6 : rooms == 240 ? 20 : 60;
    return floors[rooms] = BuildFloor(columns, rooms / columns);
}

void Floor(benchmark::State& state, const std::string& command) {
    const Result& floor = FloorOf(state.range(0));
    if (!floor.error.empty()) return state.SkipWithError(floor.error.c_str());
    for (auto _ : state)
        state.SetIterationTime(floor.perOperation.at(command));
}

void Sizes(benchmark::internal::Benchmark* sizes) {
    sizes->ArgName("rooms")->Arg(24)->Arg(240)->Arg(2400)->Iterations(1)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

const bool registered = [] {
    for (const Phase& phase : FloorPhases(1, 1)) {
        benchmark::RegisterBenchmark(("Floor/" + phase.name).c_str(), Floor, phase.name)->Apply(Sizes);
    }
    return true;
}();

}  // namespace
