// A drawing in metres as the program makes one: its header says metres, and its settings record is the one the
// program gives such a drawing, with the print scale, floor height and outdoor step height in metres.
#pragma once

#include <optional>
#include <string>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "package/services/config.h"
#include "support/script.h"

// What a test needs its metre drawing to differ in; what is not given stays as the program makes it.
struct MetreOptions {
    std::optional<double> floorHeight;  // in metres
    std::optional<int> luprec;          // the decimals of lengths; a new drawing has none
};

// Turns a drawing with nothing drawn yet into a metre drawing.
inline void MakeMetreDrawing(AcDbDatabase& plan, const MetreOptions& options = {}) {
    constexpr int kUnitsMetres = 6;
    plan.setHeaderInt(L"INSUNITS", kUnitsMetres);
    // Without a record, it is made from the header, as when the program opens the drawing.
    const auto config = GetDwgGlobal(AcDb::kForWrite, &plan);
    ASSERT_TRUE(config);
    // A record in millimetres is converted as the program converts a drawing to metres.
    if (!config->Has(kConfigMeterDrawing)) {
        config->Set(kConfigMeterDrawing, true);
        config->printScale *= config->UnitFactor();
        config->floorHeight *= config->UnitFactor();
        config->indoorOutdoorHeightDiff *= config->UnitFactor();
    }
    if (options.floorHeight) config->floorHeight = *options.floorHeight;
    if (options.luprec) plan.setHeaderInt(L"LUPREC", *options.luprec);
}

// An empty metre drawing saved as `name` on the desk.
inline void WriteMetreDrawing(const Desk& desk, const MetreOptions& options = {},
                              const std::string& name = "metres.dxf") {
    AcDbDatabase plan;
    MakeMetreDrawing(plan, options);
    ASSERT_FALSE(WriteDxfFile(plan, CString::FromUtf8(desk.File(name))));
}

// Plays a script in an empty metre drawing.
inline Drawing PlayInMetres(const std::string& lines, const MetreOptions& options = {}) {
    const Desk desk;
    WriteMetreDrawing(desk, options);
    return desk.Play(lines, "metres.dxf");
}
