// Reads the sections of a drawing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/base/wide_string.h"
#include "host/dxf/encoding.h"

class AcDbDatabase;

namespace dxf {

struct ReadDamage {
    // Where the objects of ours begin that could not be read whole, in no order.
    std::vector<const char*> damaged;
    // Those read with some fields at their defaults, by where they begin: their type and those fields.
    std::map<const char*, std::pair<CString, std::vector<std::string>>> reset;
};

// `text` is the whole file in UTF-8. Throws Damage.
ReadDamage ReadDrawing(AcDbDatabase& database, std::string_view text, const FileFormat& format);

}  // namespace dxf
