/*
 * Appends the files picked in a chooser filtered to *.dwg after the caller's existing entries,
 * without looking for duplicates, and reports success as 1 or 0.
 */
#include "package/widgets/select_files.h"

#include "host/base/path.h"
#include "host/ui/choosers.h"

int SelectDwgFiles(std::vector<CString>& paths, CWnd* /*parent*/, const CString& folder, const CString& title) {
    const std::vector<CString> chosen = ChooseFilesToOpen(
        {.title = title, .filter = L"DWG Files (*.dwg)|*.dwg||", .initialPath = folder, .defaultExtension = L"DWG"});
    if (chosen.empty()) return 0;
    paths.insert(paths.end(), chosen.begin(), chosen.end());
    return 1;
}
