/*
 * Keeps the list of recent projects and opens projects from it or by path. Every opening here goes
 * through MakeRoomFor, so a failed save of the open project stops the switch before Load is
 * called. The list is one shared object, read from the settings on first use and written back by
 * Save.
 */
#include "module/project/palette/recent_projects.h"

#include <algorithm>

#include "host/editor/prompts.h"
#include "module/project/palette/project_bar.h"
#include "package/floors/project.h"
#include "package/services/user_settings.h"

namespace {

TRegProperty Key() {
    return TRegProperty(GetRegLocation() + L"\\Settings", L"ProjectBar");
}

constexpr wchar_t kRecentProject[] = L"RecentProject";

}  // namespace

RecentProjects RecentProjects::Load() {
    RecentProjects recent;
    CString joined;
    Key().GetValue(kRecentProject, joined);
    for (const CString& piece : joined.Split(L','))
        if (!piece.IsEmpty()) recent.paths_.push_back(piece);
    return recent;
}

void RecentProjects::Save() const {
    // Of ten paths the first eight, the most recent, are stored; the list in memory keeps all ten.
    const auto shown = std::min<std::size_t>(paths_.size(), kShown);
    Key().SetValue(kRecentProject, Join(std::vector<CString>(paths_.begin(), paths_.begin() + shown), L","));
}

void RecentProjects::AddRecentProject(const CString& path) {
    // Erasing the old entry first keeps a path from appearing twice.
    std::erase_if(paths_, [&](const CString& known) { return known.EqualsNoCase(path); });
    paths_.insert(paths_.begin(), path);
}

void RecentProjects::Remove(int index) {
    if (index >= 0 && index < std::ssize(paths_)) paths_.erase(paths_.begin() + index);
}

RecentProjects& TheRecentProjects() {
    static RecentProjects recent = RecentProjects::Load();
    return recent;
}

namespace {

// The open project is saved before another takes its place; when that fails it stays open, which the user is told.
bool MakeRoomFor(const CString& path) {
    if (g_project.GetFileFullName().IsEmpty() || g_project.Is(path) || g_project.Save()) return true;
    acutPrintf(L"\n工程 %s 未能保存，仍然打开着。\n", g_project.GetFileFullName());
    return false;
}

}  // namespace

bool SwitchToProject(const CString& path) {
    return MakeRoomFor(path) && g_project.Load(path);
}

bool OpenRecentProject(int index, bool refresh) {
    RecentProjects& recent = TheRecentProjects();
    if (index < 0 || index >= std::ssize(recent.Paths())) return false;
    // A copy, not a reference: Remove and the refresh both change the list that the path comes
    // from.
    const CString path = recent.Paths()[index];
    // A failed save says nothing about the chosen project, so its entry stays; only a failed load
    // removes it.
    if (!MakeRoomFor(path)) return false;
    if (!g_project.Load(path)) {
        recent.Remove(index);
        recent.Save();
        return false;
    }
    if (refresh) RefreshProjectBar();
    return true;
}
