// The projects opened last, most recent first, kept in the user's settings from one run to the next.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

class RecentProjects {
public:
    // At most this many are shown and kept.
    static constexpr int kShown = 8;

    // The list as the settings hold it: paths joined by ",", empty pieces left out.
    static RecentProjects Load();
    void Save() const;

    const std::vector<CString>& Paths() const { return paths_; }
    // Moves the path to the head, whatever the case of the entries it replaces.
    void AddRecentProject(const CString& path);
    void Remove(int index);

private:
    std::vector<CString> paths_;
};

// The module's list, loaded on first use.
RecentProjects& TheRecentProjects();

// Opens the recent project at that index, after saving the open one; a project that cannot be opened leaves the list
// without a message. False when nothing was opened.
bool OpenRecentProject(int index, bool refresh);

// Makes that project the open one, after saving the open project: when that save fails, the open project stays and
// the user is told. False when nothing was opened.
bool SwitchToProject(const CString& path);
