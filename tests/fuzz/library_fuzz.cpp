// Reads the input as each of a library's files, and as the text of one entry. Writes into the working folder.
#include <fstream>

#include "host/base/home.h"
#include "package/library/catalog.h"
#include "package/library/entry.h"

namespace {

void WriteLibraryFile(const CString& name, const std::string& bytes) {
    std::ofstream((LibraryDir() + name).Utf8(), std::ios::binary) << bytes;
}

std::string ArchiveOf(const std::string& entry) {
    return "varnel-archive 1\n00000001 " + std::to_string(entry.size()) + '\n' + entry + "\nend\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FileResult home = SetHomeDir(L"home");
    if (!home) std::abort();
    const std::string input(data, data + size);

    WriteLibraryFile(L"Fuzz.MBQ", input);
    std::vector<CatalogEntry> entries;
    ReadCatalog(LibraryDir() + L"Fuzz.MBQ", entries);

    ParseSlide(input);
    for (const std::string& archive : {input, ArchiveOf("varnel-sketch 1\n" + input)}) {
        WriteLibraryFile(L"Fuzz.DWB", archive);
        ReadLibrarySlide({L"Fuzz", L"00000001"});
    }
    return 0;
}
