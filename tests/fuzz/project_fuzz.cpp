// A project that opens must give its floors, be saved and open again. Writes into the working folder.
#include <fstream>

#include "package/floors/project_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString path = L"fuzz.nqp";
    std::ofstream(path.Utf8(), std::ios::binary) << std::string(data, data + size);
    TProject project;
    if (!project.Load(path)) return 0;
    TDPtrList<XFloorData> floors;
    project.GetFloorData(floors);
    TProjectGroupItem again;
    if (!WriteProjectFile(path, project) || !ReadProjectFile(path, again)) std::abort();
    return 0;
}
