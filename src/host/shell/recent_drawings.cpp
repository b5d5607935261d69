/*
 * Stores the list as eight numbered settings, place 1 being the latest, and rewrites all eight at
 * each note.
 */
#include "host/shell/recent_drawings.h"

#include <algorithm>

#include "host/base/path.h"
#include "host/base/settings.h"

namespace {

constexpr wchar_t kRecentKey[] = L"Varnel\\RecentDrawings";
constexpr int kMostRecent = 8;

}  // namespace

std::vector<CString> RecentDrawings() {
    std::vector<CString> paths;
    for (int place = 1; place <= kMostRecent; ++place) {
        CString path;
        if (ReadSetting(kRecentKey, Format(L"%d", place), path) && !path.IsEmpty()) paths.push_back(path);
    }
    return paths;
}

void NoteRecentDrawing(const CString& path) {
    std::vector<CString> paths = RecentDrawings();
    std::erase_if(paths, [&](const CString& known) { return IsSamePath(known, path); });
    paths.insert(paths.begin(), path);
    // Pads a short list as well as cutting a long one: with three paths, places 4 to 8 are written
    // empty, which RecentDrawings skips.
    paths.resize(kMostRecent);
    for (int place = 1; place <= kMostRecent; ++place)
        WriteSetting(kRecentKey, Format(L"%d", place), paths[place - 1]);
}
