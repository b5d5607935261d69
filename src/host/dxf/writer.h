// Writes the sections of a drawing.
#pragma once

#include <string>
#include <vector>

class AcDbDatabase;

namespace dxf {

// The bytes of the file, in pieces.
std::vector<std::string> WriteDrawing(AcDbDatabase& database);

}  // namespace dxf
