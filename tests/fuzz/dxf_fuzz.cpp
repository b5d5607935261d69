// Whatever opens must also be measured, saved and opened again.
#include <cstdint>
#include <cstdlib>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AcDbDatabase drawing;
    if (ReadDxf(drawing, std::string(data, data + size))) return 0;
    drawing.extents();
    AcDbDatabase again;
    if (ReadDxf(again, WriteDxf(drawing))) std::abort();
    return 0;
}
