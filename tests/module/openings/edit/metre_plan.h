// Plays a script in an empty drawing that is set to metres.
#pragma once

#include "package/services/config.h"
#include "support/play_in.h"

inline Drawing PlayInMetres(const std::string& lines) {
    AcDbDatabase plan;
    GetDwgGlobal(AcDb::kForWrite, &plan)->Set(kConfigMeterDrawing, true);
    constexpr int kUnitsMetres = 6;
    plan.setHeaderInt(L"INSUNITS", kUnitsMetres);
    return PlayIn(plan, lines);
}
