// A layer standard, as the current one and as a named one: it is read for the conversion, for the drawing's default
// layers and for the pairs of layers, and its lines written as the package keeps them give the same rows. Writes into
// the working folder.
#include <cstdlib>
#include <fstream>

#include "host/base/file.h"
#include "host/base/home.h"
#include "module/layers/layer_standard_files.h"
#include "offscreen.h"

namespace {

CString Outline(const std::vector<CLayerData1>& rows) {
    CString outline;
    for (const CLayerData1& row : rows)
        outline += row.key + L"|" + row.layer + L"|" + row.description + L"|" + row.color + L"|" + row.linetype + L"\n";
    return outline;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FileResult home = (DismissMessageBoxes(), SetHomeDir(L"home"));
    if (!home) std::abort();
    const std::string input(data, data + size);
    for (const wchar_t* name : {L"layerdef.dat", L"Fuzz.lay"})
        std::ofstream(LayerStandardPath(name).Utf8(), std::ios::binary) << input;

    std::vector<CLayerData1> rows;
    ReadStandardLayerData(LayerStandardPath(L"Fuzz"), rows);
    GetDefaultLayerRows();
    GetStandardLayerPairs({L"0", L"WALL", L"墙线", L"DOTE"});
    GetXrefStandardLayerPairs({L"plan|WALL", L"plan|墙线", L"|"});
    NamedLayerStandards();

    const CString path = LayerStandardPath(L"Fuzz");
    const auto lines = ReadTextLines(path);
    if (!lines) return 0;
    if (!WriteLayerStandardFile(path, *lines)) std::abort();
    std::vector<CLayerData1> again;
    if (!ReadStandardLayerData(path, again) || Outline(again) != Outline(rows)) std::abort();
    return 0;
}
