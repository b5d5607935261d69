// Starts the program inside a benchmark, off screen and with a home of its own, and loads the module.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "host/base/home.h"
#include "host/commands/host_commands.h"
#include "host/editor/modules.h"

inline void StartOnce() {
    static const bool started = [] {
        static int count = 1;
        static char name[] = "bench";
        static char* arguments[] = {name, nullptr};
        static const QTemporaryDir home;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(count, arguments);
        SetHomeDir(home.path().toStdWString());
        RegisterHostCommands();
        return acrxLoadModule(L"kyv_varnel.arx");
    }();
    benchmark::DoNotOptimize(started);
}
