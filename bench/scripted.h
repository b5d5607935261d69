// Benchmarks that time the real program as a person runs it: a script played in a folder of its own, timed by the CPU
// that the finished process took, and the plan of zigzag walls with windows that several of them draw that way.
#pragma once

#include <sys/resource.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "support/places.h"

inline constexpr double kPlanBay = 3000;

// User and system time of every process started so far that has ended, in seconds.
inline double CpuSecondsOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds that the process took, or a negative number when it failed.
inline double CpuOfProcess(const std::vector<std::string>& arguments, const std::string& folder) {
    const double before = CpuSecondsOfChildren();
    const int status = RunProcess(arguments, folder).status;
    return status == 0 ? CpuSecondsOfChildren() - before : -1;
}

// Plays the script through the program with a home in the folder, opening the drawing when one is named.
inline double CpuOfScript(const TempDir& folder, const std::string& script, const std::string& drawing = {}) {
    WriteFile(folder / "bench.scr", script);
    std::vector<std::string> arguments{ProgramPath(), "--home", "home", "--script", "bench.scr"};
    if (!drawing.empty()) arguments.push_back(drawing);
    return CpuOfProcess(arguments, folder.Path());
}

// Rows of zigzag walls, twice as many walls to a row as rows, and a window in the middle of each wall, saved as
// plan.dxf.
inline std::string WallsWithWindowsScript(int walls) {
    const int rows = static_cast<int>(std::lround(std::sqrt(walls / 2)));
    std::ostringstream script;
    const auto at = [&](double x, double y) { script << x << "," << y << "\n"; };
    for (int row = 0; row < rows; ++row) {
        script << "TWALL\n";
        for (int i = 0; i <= 2 * rows; ++i)
            at(i * kPlanBay, (row + i % 2 * 0.5) * kPlanBay);
        script << "\n\n";
    }
    script << "TOpening\n:click 32843\n:set 1090 900\n:set 1065 1500\n:set 1110 900\n";
    for (int row = 0; row < rows; ++row)
        for (int i = 0; i < 2 * rows; ++i)
            at((i + 0.5) * kPlanBay, (row + 0.25) * kPlanBay);
    script << "\nSAVEAS\n:file plan.dxf\n";
    return script.str();
}
