// The drawing's settings record as a script leaves it saved.
#pragma once

#include <sstream>

#include "support/script.h"

// Its fields, one "name:value," after another, and the transcript. The script may start from a drawing, and saves
// to x.dxf of the desk.
inline std::pair<std::string, std::string> SavedConfig(const Desk& desk, const std::string& lines,
                                                       const std::string& drawing = "") {
    const Drawing d = desk.Play(lines + "SAVEAS|:file " + desk.File("x.dxf") + "|", drawing);
    // The record's fields are pieces of group 302, one after another.
    std::istringstream dxf(ReadFile(desk.File("x.dxf")));
    std::string code, value, fields;
    while (std::getline(dxf, code) && std::getline(dxf, value))
        if (code.starts_with("302")) fields += value.substr(0, value.size() - 1);
    return {fields, d.transcript};
}
