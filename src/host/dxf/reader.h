// Reads the sections of a drawing.
#pragma once

#include "host/dxf/encoding.h"

class AcDbDatabase;

namespace dxf {

// `text` is the whole file in UTF-8. Throws Damage. Returns where the objects of ours begin that could not be read
// whole, in no order.
std::vector<const char*> ReadDrawing(AcDbDatabase& database, std::string_view text, const FileFormat& format);

}  // namespace dxf
