/*
 * Fills the shared room size limits from the ini file and tests areas against them; the file's
 * limits count only once LoadSpaceLimits has run.
 */
#include "module/rooms/room_options.h"

#include "host/base/ini_file.h"
#include "host/base/unreadable_files.h"
#include "host/geometry/point.h"
#include "host/ui/message_box.h"
#include "package/services/data_files.h"

void LoadSpaceLimits() {
    // A file that cannot be read was named at the start; the limits stay as they are.
    const std::optional<CString> path = KyvExport::FindFile(kSpaceLimitsFile);
    if (!path || !TextFileDamage(*path).IsEmpty()) return;
    const IniFile file(*path);
    if (const auto least = file.Find(L"Space", L"MinSpace")) g_dMinSpace = least->ToDouble();
    if (const auto most = file.Find(L"Space", L"MaxSpace")) {
        // The word "infinite" switches the upper limit off and leaves g_dMaxSpace as it was.
        g_bMaxSpaceLimit = *most != L"infinite";
        if (g_bMaxSpaceLimit) g_dMaxSpace = most->ToDouble();
    }
}

bool AcceptSpaceSize(double area) {
    // The tolerance lets an area pass that falls short of the limit by a rounding error alone.
    if (area - g_dMinSpace < -KyvGeLib::g_fZero) return false;
    if (g_bMaxSpaceLimit && area - g_dMaxSpace > KyvGeLib::g_fZero) AfxMessageBox(L"面积太大，越界！");
    return true;
}
