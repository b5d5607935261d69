/*
 * Keeps the open project in the global g_project: Load reads a file into it, Save writes it back,
 * and the floor queries walk its floor group. Items name their drawings relative to the project
 * folder, so path_ is what turns those names into full paths. A closed project has an empty path_,
 * which makes Save and Is give false.
 */
#include "package/floors/project.h"

#include "host/base/path.h"
#include "host/base/status.h"
#include "host/editor/prompts.h"
#include "package/floors/project_format.h"

TProject g_project;

TProjectItem* TProjectGroupItem::FindItem(const CString& name) const {
    for (const auto& item : *this)
        if (item->GetName().EqualsNoCase(name)) return item.get();
    return nullptr;
}

bool TProject::Load(const CString& path) {
    if (!FileExists(path)) return false;
    const CString fullPath = AbsolutePath(path);
    // Read into a local group first, so that a damaged file cannot disturb the open project.
    TProjectGroupItem read;
    if (!ReadProjectFile(fullPath, read)) {
        acedAlert(Format(L"工程文件已损坏或无法读取: %s", fullPath));
        return false;
    }
    Clear();
    Conbine(read, 0);
    // The floor queries look their group up by name, so a group that the file lacks is added
    // empty.
    for (const wchar_t* name : {kFloorGroup, kDrawingGroup})
        if (!GetGroup(name)) AddTail(std::make_unique<TProjectGroupItem>(name));
    path_ = fullPath;
    return true;
}

bool TProject::Save() const {
    if (path_.IsEmpty()) return false;
    if (WriteProjectFile(path_, *this)) return true;
    acedAlert(Format(L"无法保存工程文件: %s", path_));
    return false;
}

bool TProject::Is(const CString& path) const {
    return !path_.IsEmpty() && !path.IsEmpty() && IsSamePath(path_, path);
}

bool TProject::GetProjectName(CString& name) const {
    name = PathFileName(path_);
    return !name.IsEmpty();
}

CString TProject::GetFilePath() const {
    return PathFolder(path_);
}

CString TProject::GetDwgFullName(const CString& name) const {
    return name.IsEmpty() ? name : AbsolutePath(JoinPath(GetFilePath(), name));
}

CString TProject::GetDwgRelativeName(const CString& path) const {
    // The argument goes through GetDwgFullName first, so a name that is already relative is
    // resolved against the project folder. With no project open there is no folder, and it comes
    // back as given.
    return path.IsEmpty() || path_.IsEmpty() ? path : RelativePath(GetDwgFullName(path), GetFilePath());
}

// Null also when the first item of that name is not a group.
TProjectGroupItem* TProject::GetGroup(const CString& name) const {
    return dynamic_cast<TProjectGroupItem*>(FindItem(name));
}

// The pointers belong to the project and do not outlive the next Load, which clears the items.
std::vector<TProjectFloor*> TProject::GetFloors() const {
    std::vector<TProjectFloor*> floors;
    if (const TProjectGroupItem* group = GetGroup(kFloorGroup))
        for (const auto& item : *group)
            if (auto* floor = dynamic_cast<TProjectFloor*>(item.get())) floors.push_back(floor);
    return floors;
}

int TProject::GetFloorData(TDPtrList<XFloorData>& floors) const {
    floors.Reset();
    if (!GetGroup(kFloorGroup)) return RTERROR;
    std::vector<std::pair<CString, XFloorData>> rows;
    for (const TProjectFloor* row : GetFloors())
        rows.emplace_back(row->GetLayerNo(), XFloorData{.drawing = GetDwgFullName(row->GetName()),
                                                        .height = row->GetHeight(),
                                                        .inFrame = row->IsFloorInFrame(),
                                                        .basePoint = row->GetBasePoint(),
                                                        .lowerCorner = row->GetRange().first,
                                                        .upperCorner = row->GetRange().second});
    return ExpandFloorRows(rows, floors);
}

int GetFloorData(TDPtrList<XFloorData>& floors) {
    return g_project.GetFloorData(floors);
}

TWCStringList GetFloorFiles() {
    TWCStringList files;
    // Several rows can be frames of one drawing: three rows named plan.dxf give one path. Rows
    // without a drawing are skipped.
    for (const TProjectFloor* row : g_project.GetFloors())
        if (!row->GetName().IsEmpty()) files.AppendUnique(g_project.GetDwgFullName(row->GetName()));
    return files;
}
