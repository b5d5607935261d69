// The title frame's files, chosen by the first byte: the sheet sizes and margins, an institute's title-block sets,
// and the data table that remembers the last frame placed. What is read answers its questions; the remembered
// values, saved, load back the same. Writes into the working folder.
#include <cstdlib>
#include <fstream>

#include "host/base/home.h"
#include "module/blocks/frame_settings.h"
#include "module/blocks/frame_sizes.h"
#include "module/blocks/institute_sets.h"
#include "offscreen.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void SheetSizes(const CString& path) {
    LoadTitleFrameXml(path);
    for (int size = -1; size <= 5; ++size)
        GetFrameMargins(size);
    for (int position = 0; FrameGroupAt(position); ++position)
        for (const TFramePage& page : FrameGroupAt(position)->pages) {
            GetSizeName(page.lengthText, page.widthText);
            IsStandardSheet(page.lengthText, page.widthText);
        }
}

void InstituteSets(const CString& path) {
    InstituteSwitches switches;
    for (const CSpecialtyOffice& office : ReadSpecialtyOffices(path, switches)) {
        office.HasHorizontalLongTitle();
        for (int orientation = 0; orientation < 2; ++orientation)
            for (int size = -1; size <= 5; ++size) {
                office.FindLongTitle(orientation, size);
                office.FindTicketTitle(orientation, size);
            }
    }
}

CString Outline(const FrameSettings& s) {
    CString outline = s.choice.lengthText + L"*" + s.choice.widthText + L" " + s.modelScale + L" " + s.paperScale;
    for (const CString& size : s.customSizes)
        outline += L" " + size;
    return outline;
}

// A table cell that its code page cannot hold is saved as it can be, once.
void RememberedFrame() {
    LoadTitleFrameXml(L"");  // the built-in sheet sizes, as when the program starts
    FrameSettings settings;
    if (!LoadFrameSettings(settings)) return;
    Require(SaveFrameSettings(settings));
    FrameSettings once;
    Require(LoadFrameSettings(once) && SaveFrameSettings(once));
    FrameSettings again;
    Require(LoadFrameSettings(again));
    Require(Outline(again) == Outline(once));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FileResult home = (DismissMessageBoxes(), SetHomeDir(L"home"));
    Require(static_cast<bool>(home));
    if (size == 0) return 0;
    const std::string file(data + 1, data + size);
    const int reader = data[0] % 3;
    const CString path = SystemDir() + (reader == 0   ? L"ttitleframe.xml"
                                        : reader == 1 ? L"TSpecialtyOffice.xml"
                                                      : L"DataStore.dbf");
    std::ofstream(path.Utf8(), std::ios::binary) << file;
    if (reader == 0)
        SheetSizes(path);
    else if (reader == 1)
        InstituteSets(path);
    else
        RememberedFrame();
    return 0;
}
