// A project: a ".nqp" file with the floor table and the tree of drawings of one building.
#pragma once

#include "package/containers/list.h"
#include "package/containers/string_list.h"
#include "package/floors/floor_data.h"

inline constexpr const wchar_t* kProjectExtension = L".nqp";
// The top-level groups.
inline constexpr const wchar_t* kFloorGroup = L"楼层";
inline constexpr const wchar_t* kDrawingGroup = L"图纸";

class TProjectItem {
public:
    explicit TProjectItem(CString name = {}) : name_(std::move(name)) {}
    virtual ~TProjectItem() = default;

    const CString& GetName() const { return name_; }
    void SetName(const CString& name) { name_ = name; }

private:
    CString name_;
};

// A category of drawings, or the floor table.
class TProjectGroupItem : public TProjectItem, public TPDList<TProjectItem> {
public:
    using TProjectItem::TProjectItem;

    // The direct member of that name, case ignored, or null.
    TProjectItem* FindItem(const CString& name) const;
};

// A drawing, named by its path relative to the project folder.
class TProjectFile : public TProjectItem {
public:
    using TProjectItem::TProjectItem;
};

// A row of the floor table, named after its drawing like a TProjectFile.
class TProjectFloor : public TProjectItem {
public:
    using TProjectItem::TProjectItem;

    // The floors that the row stands for, as StrToIntList reads them.
    const CString& GetLayerNo() const { return layerNo_; }
    void SetLayerNo(const CString& text) { layerNo_ = text; }
    double GetHeight() const { return height_; }  // millimetres
    void SetHeight(double height) { height_ = height; }
    bool IsFloorInFrame() const { return inFrame_; }
    void SetFloorInFrame(bool inFrame) { inFrame_ = inFrame; }
    const AcGePoint3d& GetBasePoint() const { return basePoint_; }
    void SetBasePoint(const AcGePoint3d& point) { basePoint_ = point; }
    // The lower and the upper corner of the frame.
    const std::pair<AcGePoint3d, AcGePoint3d>& GetRange() const { return range_; }
    void SetRange(const AcGePoint3d& lower, const AcGePoint3d& upper) { range_ = {lower, upper}; }

private:
    CString layerNo_;
    double height_ = 0;
    bool inFrame_ = false;
    AcGePoint3d basePoint_;
    std::pair<AcGePoint3d, AcGePoint3d> range_;
};

// Its items are the top-level groups; it has none while no project is open.
class TProject : public TProjectGroupItem {
public:
    using TProjectGroupItem::TProjectGroupItem;

    // Takes the place of the open project, which is not saved. Both groups exist afterwards.
    // A missing file just gives false; a damaged one is also reported to the user. Then nothing has changed.
    bool Load(const CString& path);
    // False when none is open, and after a failure, which is reported to the user.
    bool Save() const;
    // Marks the project closed; the caller clears the items.
    void SetFillFullNameEmpty() { path_.Empty(); }

    bool Is(const CString& path) const;
    // The file's name with its extension. False when none is open.
    bool GetProjectName(CString& name) const;
    // Both empty when none is open. The folder ends with a separator.
    const CString& GetFileFullName() const { return path_; }
    CString GetFilePath() const;

    // From a drawing's name in the project to its full path, and back. Empty stays empty.
    CString GetDwgFullName(const CString& name) const;
    CString GetDwgRelativeName(const CString& path) const;

    TProjectGroupItem* GetGroup(const CString& name) const;
    // The rows of the floor table, in order.
    std::vector<TProjectFloor*> GetFloors() const;
    // See ExpandFloorRows. RTERROR, without a message, when no project is open.
    int GetFloorData(TDPtrList<XFloorData>& floors) const;

private:
    CString path_;
};

// The open project.
extern TProject g_project;

int GetFloorData(TDPtrList<XFloorData>& floors);
// The full paths of the open project's floor drawings, each once, in the order of the table.
TWCStringList GetFloorFiles();
