// The data of the compartment check: every compartment of the current drawing, or of the floor drawings of the open
// project, by floor and by number, with the texts of the check window's cells. The window keeps one table, and loads
// a fresh one to compare with it when it comes back.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/geometry/point.h"

class AcDbDatabase;

// The check's settings, which its settings dialog sets.
inline int g_bCheckCurrentDwg = 0;  // 检查本DWG中防火分区
inline int g_bCheckProject = 1;     // 检查本工程中防火分区
inline int g_bAccordFloor = 0;      // 分层显示
inline int g_bZoomFireZone = 1;     // 放大显示

namespace NFireZoneCheck {

// How the items of a group are keyed.
enum EFEntType : int { eFZByNumber = 0, eFZByNumberAndFloor = 1 };

// The fields that the cells show.
enum EFShowItem : int {
    eShowFloor = 1,
    eShowExtinguishing = 2,
    eShowLocalSpray = 4,
    eShowSumArea = 8,
    eShowSubArea = 16,
    eShowLimit = 32,
    eShowSubNumber = 128,
    eShowNumber = 256,
};

// What Compare finds.
enum ChangeFlag : int {
    kProjectChanged = 1,
    kDrawingChanged = 2,
    kNumberChanged = 4,
    kZoneAdded = 8,
    kZoneRemoved = 16,
    kValuesChanged = 32,
};

inline constexpr wchar_t kUnnumbered[] = L"未编号";

struct CItem;
struct CGroup;
class CDataTable;

// One compartment as it was read. Areas are square metres.
struct SFireZoneProp {
    CString strNumber;
    CString strSubNumber;
    double dSumArea = 0;
    double dSubArea = 0;
    double dLimit = 0;  // none when 0
    double dLocalSprayArea = 0;
    int nExtinguishing = 0;
    int bHasSub = 0;
    CString strFloor;  // the floor's group, empty outside the project's floors
    CItem* pItem = nullptr;
};

// The compartments of one group that share a number (and, keyed by floor, a floor).
struct CItem {
    std::vector<AcDbObjectId> ids;
    std::vector<SFireZoneProp> props;  // one for each id
    CString strName;                   // the number, or 未编号
    EFEntType nType = eFZByNumber;
    CGroup* pGroup = nullptr;
    int bConflict = 0;
    int bHasSub = 0;
    CString strFloor;

    CString GetDisplayName() const { return strName.IsEmpty() ? CString(kUnnumbered) : strName; }
    int GetIdCount() const { return static_cast<int>(ids.size()); }
};

// The compartments of one project floor, or those of the open drawing that lie on no floor.
struct CGroup {
    CString strName;  // the floor's number text, such as 3 or 2-5
    std::vector<std::unique_ptr<CItem>> items;
    std::unordered_map<CString, CItem*> itemsByKey;  // of AddZone
    int bCurrentDwg = 0;                             // they lie in the drawing being edited
    CDataTable* pTable = nullptr;

    CItem* AddZone(AcDbObjectId id, SFireZoneProp prop, EFEntType type);
    void SetName(const CString& name) { strName = name; }
    bool IsCurrentDwg() const { return bCurrentDwg != 0; }
    void RemoveAllItems();
};

// Items of several groups that share a number.
struct CWidItem {
    std::vector<CItem*> items;
    CString strName;
    int bHasSub = 0;

    void AddItem(CItem* item);
    void CopyFrom(const CWidItem& other);
    int GetZoneCount() const;
    CString GetName() const { return items.empty() ? CString() : strName; }
};
using WidItems = std::vector<std::unique_ptr<CWidItem>>;

struct SProjectInfo {
    struct _SFloorInfo {
        CString strFloor;
        CString strFile;
        AcGePoint3d ptMin;
        AcGePoint3d ptMax;
        bool bInFrame = false;
    };
    CString strName;
    CString strFile;
    std::vector<_SFloorInfo> floors;
};

class CDataTable {
public:
    // One compartment as a row of the check: the item's record and key.
    struct _DataStruct {
        AcDbObjectId id;
        SFireZoneProp* pProp = nullptr;
        EFEntType nType = eFZByNumber;
        int bHasSub = 0;
    };
    using Rows = std::vector<_DataStruct>;

    CDataTable();
    virtual ~CDataTable();
    CDataTable(const CDataTable&) = delete;
    CDataTable& operator=(const CDataTable&) = delete;

    // From the current drawing, or from every floor drawing of the open project.
    void Load();
    void Clear();
    // Numbers whose compartments disagree about their limit, system or total.
    void MarkConflicts();
    // ChangeFlag bits between this table and a newer one.
    int Compare(const CDataTable& newer) const;

    void CollectRows(Rows& rows, bool onlyCurrentDwg, bool excludeLoose) const;
    bool HasRows(bool onlyCurrentDwg, bool excludeLoose) const;
    int CountUnnumbered(bool onlyCurrentDwg, bool excludeLoose) const;

    int GetGroupCount() const { return static_cast<int>(groups.size()); }
    // Throws std::out_of_range outside 0 to the count less one.
    CGroup* GetGroup(int index) const { return groups.at(index).get(); }
    static CString GetGroupTitle(const CGroup& group) { return group.strName + L"层"; }
    bool HasCurrentDwgZones() const;
    bool HasLooseZones() const { return !looseGroup.items.empty(); }
    bool HasLooseIds() const;

    void CollectCurrentFloorWidItems(WidItems& widItems) const;
    void CollectCurrentWidItems(WidItems& widItems) const;
    void CollectAllFloorWidItems(WidItems& widItems) const;
    void MakeLooseWidItems(WidItems& widItems) const;
    void CollectCurrentGroups(std::vector<CGroup*>& groupList) const;
    void AppendAllGroups(std::vector<CGroup*>& groupList) const;

    // Never loaded.
    bool IsBlank() const { return project.strName.IsEmpty() && strDwgFile.IsEmpty(); }
    bool IsBuiltForOtherDrawing() const;
    bool IsProjectChanged() const;

    std::vector<std::unique_ptr<CGroup>> groups;  // one slot for each floor of the project that was read
    CGroup looseGroup;
    CString strDwgFile;
    bool bFromSelection = false;
    bool bFrozen = false;
    SProjectInfo project;

private:
    void FillLooseGroup(const std::vector<AcDbObjectId>& ids);
    void FillFloorGroup(const std::vector<AcDbObjectId>& ids, int slot, const CString& floor, bool current);
};

CString GetPropText(const SFireZoneProp& prop, int code);
EFShowItem GetShowItemOfColumn(int column);
SFireZoneProp* FindRowProp(const CDataTable::Rows& rows, AcDbObjectId id);

void AddToWidItems(WidItems& widItems, CItem* item);
CWidItem* FindWidItem(const WidItems& widItems, const CString& name);
void MakeWidItems(const std::vector<CItem*>& items, WidItems& widItems);
void MakeWidItemsOfFloor(const std::vector<CItem*>& items, WidItems& widItems, const CString& floor);
void DeleteWidItems(WidItems& widItems);
void CollectItemIds(const std::vector<CItem*>& items, std::vector<AcDbObjectId>& ids);

// A compartment's record, fresh from the drawing; false for an object that is none.
bool ReadZoneProp(AcDbObjectId id, SFireZoneProp& prop);
// Whether the compartment's field now reads otherwise than the text, letter case aside; true for no compartment.
bool ZoneFieldDiffers(AcDbObjectId id, EFShowItem field, const CString& text);
// Two compartments of one number that must not differ: limit, extinguishing system or total area.
bool IsZoneDifferent(const SFireZoneProp& a, const SFireZoneProp& b);

// Has the compartments painted anew.
void RedrawZones(const std::vector<AcDbObjectId>& ids);
void DisableDocActivation();
void EnableDocActivation();
AcGePoint3d MaxPoint(const AcGePoint3d& a, const AcGePoint3d& b);
AcGePoint3d MinPoint(const AcGePoint3d& a, const AcGePoint3d& b);

bool IsNoProject();
CString GetProjectTitle();
CString GetProjectFilePath();
// The compartments of the drawing being edited.
std::vector<AcDbObjectId> GetCurrentDwgZones();
// The compartments of a drawing whose outlines have their middle in the box.
std::vector<AcDbObjectId> GetZonesInDatabase(const AcDbDatabase& database, const AcGePoint3d& lower,
                                             const AcGePoint3d& upper);

}  // namespace NFireZoneCheck
