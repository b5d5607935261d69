#include "module/fire/check_table.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/floors/project.h"
#include "package/floors/project_drawings.h"
#include "package/services/pick_sets.h"

namespace NFireZoneCheck {

namespace {

constexpr double kNoLimit = 1e-3;  // square metres
constexpr double kSameArea = 5e-3;

constexpr EFShowItem kColumns[] = {eShowSubNumber,  eShowFloor,   eShowExtinguishing,
                                   eShowLocalSpray, eShowSumArea, eShowLimit};

EFEntType KeyKind() {
    return g_bAccordFloor ? eFZByNumberAndFloor : eFZByNumber;
}

bool HasProject() {
    return !IsNoProject();
}

CString FileOfCurrentDocument() {
    const AcApDocument* document = curDoc();
    return document ? document->fileName() : CString();
}

// The compartments of a database, in database order.
std::vector<AcDbObjectId> ZonesOf(const AcDbDatabase& database) {
    return KyvExport::GetEntByDxf(TDbFireZone::kDxfName, &database).Ids();
}

// The drawing of each row of the floor table: that of its first floor.
std::vector<CString> FileOfEachFloorRow(const std::vector<TProjectFloor*>& floors) {
    TDPtrList<XFloorData> records;
    g_project.GetFloorData(records);
    std::vector<CString> files(floors.size());
    for (std::size_t k = 0; k < floors.size(); ++k) {
        const std::vector<int> numbers = StrToIntList(floors[k]->GetLayerNo());
        if (numbers.empty()) continue;
        for (const XFloorData* record : records)
            if (record->number == numbers.front()) {
                files[k] = record->drawing;
                break;
            }
    }
    return files;
}

// The compartments of a floor row in a drawing: those in its frame, or all of them.
std::vector<AcDbObjectId> ZonesOfFloor(const TProjectFloor& floor, const AcDbDatabase& database) {
    if (!floor.IsFloorInFrame()) return ZonesOf(database);
    const auto& [lower, upper] = floor.GetRange();
    return GetZonesInDatabase(database, lower, upper);
}

// Every field that the check shows, for telling a changed compartment.
bool SameValues(const SFireZoneProp& a, const SFireZoneProp& b) {
    for (const int code :
         {eShowNumber, eShowSubNumber, eShowExtinguishing, eShowLocalSpray, eShowSumArea, eShowSubArea, eShowLimit})
        if (!GetPropText(a, code).EqualsNoCase(GetPropText(b, code))) return false;
    return true;
}

bool IsSameProjectInfo(const SProjectInfo& a, const SProjectInfo& b) {
    if (!a.strName.EqualsNoCase(b.strName) || !a.strFile.EqualsNoCase(b.strFile)) return false;
    if (a.floors.size() != b.floors.size()) return false;
    for (std::size_t i = 0; i < a.floors.size(); ++i) {
        const auto& x = a.floors[i];
        const auto& y = b.floors[i];
        if (!x.strFloor.EqualsNoCase(y.strFloor) || !x.strFile.EqualsNoCase(y.strFile) || x.bInFrame != y.bInFrame)
            return false;
        if (x.bInFrame && (x.ptMin != y.ptMin || x.ptMax != y.ptMax)) return false;
    }
    return true;
}

// The item name that an old row of this record would have in a fresh load.
CString KeyOf(const SFireZoneProp& prop) {
    return prop.strNumber.IsEmpty() ? CString(kUnnumbered) : prop.strNumber;
}

}  // namespace

// ---- Groups and items

CItem* CGroup::AddZone(AcDbObjectId id, SFireZoneProp prop, EFEntType type) {
    const CString key = prop.strNumber.IsEmpty() ? CString(kUnnumbered) : prop.strNumber;
    // Found by its number (and floor) in any letter case, without walking the items.
    CItem*& item = itemsByKey[type == eFZByNumberAndFloor ? key.Upper() + L'\n' + prop.strFloor.Upper() : key.Upper()];
    if (!item) {
        auto made = std::make_unique<CItem>();
        made->strName = key;
        if (type == eFZByNumberAndFloor) made->strFloor = prop.strFloor;
        made->nType = type;
        made->pGroup = this;
        item = items.emplace_back(std::move(made)).get();
    }
    item->bHasSub = prop.bHasSub;
    item->ids.push_back(id);
    prop.pItem = item;
    item->props.push_back(prop);
    return item;
}

void CGroup::RemoveAllItems() {
    items.clear();
    itemsByKey.clear();
    bCurrentDwg = 0;
}

void CWidItem::AddItem(CItem* item) {
    if (!item || std::ranges::find(items, item) != items.end()) return;
    if (items.empty()) strName = item->strName;
    items.push_back(item);
}

void CWidItem::CopyFrom(const CWidItem& other) {
    items.insert(items.end(), other.items.begin(), other.items.end());
    strName = other.strName;
    bHasSub = other.bHasSub;
}

int CWidItem::GetZoneCount() const {
    int count = 0;
    for (const CItem* item : items)
        count += item->GetIdCount();
    return count;
}

CWidItem* FindWidItem(const WidItems& widItems, const CString& name) {
    for (const auto& widItem : widItems)
        if (widItem->strName.EqualsNoCase(name)) return widItem.get();
    return nullptr;
}

void AddToWidItems(WidItems& widItems, CItem* item) {
    if (!item) return;
    CWidItem* widItem = FindWidItem(widItems, item->strName);
    if (!widItem) widItem = widItems.emplace_back(std::make_unique<CWidItem>()).get();
    widItem->AddItem(item);
    widItem->bHasSub = item->bHasSub;
}

void MakeWidItems(const std::vector<CItem*>& items, WidItems& widItems) {
    for (CItem* item : items) {
        auto widItem = std::make_unique<CWidItem>();
        widItem->AddItem(item);
        widItem->bHasSub = item->bHasSub;
        widItems.push_back(std::move(widItem));
    }
}

void MakeWidItemsOfFloor(const std::vector<CItem*>& items, WidItems& widItems, const CString& floor) {
    std::vector<CItem*> ofFloor;
    for (CItem* item : items)
        if (item->strFloor.EqualsNoCase(floor)) ofFloor.push_back(item);
    MakeWidItems(ofFloor, widItems);
}

void DeleteWidItems(WidItems& widItems) {
    widItems.clear();
}

void CollectItemIds(const std::vector<CItem*>& items, std::vector<AcDbObjectId>& ids) {
    for (const CItem* item : items)
        ids.insert(ids.end(), item->ids.begin(), item->ids.end());
}

// ---- Texts

CString GetPropText(const SFireZoneProp& prop, int code) {
    switch (code) {
        case eShowFloor:
            return prop.strFloor;
        case eShowExtinguishing:
            return prop.nExtinguishing == kExtinguishingNone    ? L"无"
                   : prop.nExtinguishing == kExtinguishingWhole ? L"有"
                                                                : L"局部";
        case eShowLocalSpray:
            return prop.nExtinguishing == kExtinguishingLocal ? Format(L"%.2f", prop.dLocalSprayArea) : CString();
        case eShowSumArea:
            return Format(L"%.2f", prop.dSumArea);
        case eShowSubArea:
            return Format(L"%.2f", prop.dSubArea);
        case eShowLimit:
            return prop.dLimit > kNoLimit ? Format(L"%.1f", prop.dLimit) : CString();
        case eShowSubNumber:
            return prop.bHasSub ? prop.strSubNumber : CString();
        case eShowNumber:
            if (!prop.strNumber.IsEmpty()) return prop.strNumber;
            return prop.pItem ? prop.pItem->strName : CString(L"empty");
        default:
            return {};
    }
}

EFShowItem GetShowItemOfColumn(int column) {
    return kColumns[column];
}

SFireZoneProp* FindRowProp(const CDataTable::Rows& rows, AcDbObjectId id) {
    const auto row = std::ranges::find(rows, id, &CDataTable::_DataStruct::id);
    return row == rows.end() ? nullptr : row->pProp;
}

bool ReadZoneProp(AcDbObjectId id, SFireZoneProp& prop) {
    const TAcDbObjectPtr<TDbFireZone> zone(id);
    if (!zone) return false;
    prop.strNumber = zone->GetFireZoneName();
    prop.bHasSub = zone->HasSubFireZoneName();
    prop.strSubNumber = zone->GetSubFireZoneName();
    prop.dSumArea = zone->GetFireZoneSumArea();
    prop.dSubArea = zone->GetSubFireZoneArea();
    prop.dLimit = zone->GetStandardRange();
    prop.dLocalSprayArea = zone->GetLocalSprayArea();
    prop.nExtinguishing = zone->GetAutoExtinguishingSys();
    return true;
}

bool ZoneFieldDiffers(AcDbObjectId id, EFShowItem field, const CString& text) {
    SFireZoneProp prop;
    return !ReadZoneProp(id, prop) || !GetPropText(prop, field).EqualsNoCase(text);
}

bool IsZoneDifferent(const SFireZoneProp& a, const SFireZoneProp& b) {
    return std::abs(a.dLimit - b.dLimit) > kSameArea || a.nExtinguishing != b.nExtinguishing ||
           std::abs(a.dSumArea - b.dSumArea) > kSameArea;
}

// ---- Drawings and the project

void RedrawZones(const std::vector<AcDbObjectId>& ids) {
    UpdateGraphic(TPickEntSet(ids));
}

void DisableDocActivation() {
    if (acDocManagerPtr()->isDocumentActivationEnabled()) acDocManagerPtr()->disableDocumentActivation();
}

void EnableDocActivation() {
    if (!acDocManagerPtr()->isDocumentActivationEnabled()) acDocManagerPtr()->enableDocumentActivation();
}

AcGePoint3d MaxPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

AcGePoint3d MinPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

bool IsNoProject() {
    CString name;
    return !g_project.GetProjectName(name) || name.IsEmpty();
}

CString GetProjectTitle() {
    CString name;
    if (!g_project.GetProjectName(name)) return {};
    constexpr int kExtension = 4;
    return name.GetLength() > kExtension ? name.Left(name.GetLength() - kExtension) : name;
}

CString GetProjectFilePath() {
    return g_project.GetFileFullName();
}

std::vector<AcDbObjectId> GetCurrentDwgZones() {
    return acdbCurDwg() ? ZonesOf(*acdbCurDwg()) : std::vector<AcDbObjectId>{};
}

std::vector<AcDbObjectId> GetZonesInDatabase(const AcDbDatabase& database, const AcGePoint3d& lower,
                                             const AcGePoint3d& upper) {
    const AcGePoint3d low = MinPoint(lower, upper);
    const AcGePoint3d high = MaxPoint(lower, upper);
    std::vector<AcDbObjectId> inside;
    // One whose middle lies in the box touches it.
    for (const TDbFireZone* zone : EntitiesOf<TDbFireZone>(database.query({low, high}, database.modelSpaceId()))) {
        const AcGePoint3d middle = zone->GetPathPoly().GetExtend().Center();
        if (middle.x >= low.x && middle.x <= high.x && middle.y >= low.y && middle.y <= high.y)
            inside.push_back(zone->objectId());
    }
    return inside;
}

// ---- The table

CDataTable::CDataTable() {
    looseGroup.pTable = this;
}

CDataTable::~CDataTable() = default;

void CDataTable::Clear() {
    groups.clear();
    looseGroup.RemoveAllItems();
    project = {};
    strDwgFile.Empty();
    bFromSelection = false;
    bFrozen = false;
}

void CDataTable::FillLooseGroup(const std::vector<AcDbObjectId>& ids) {
    looseGroup.bCurrentDwg = 1;
    for (const AcDbObjectId id : ids) {
        SFireZoneProp prop;
        if (ReadZoneProp(id, prop)) looseGroup.AddZone(id, prop, KeyKind());
    }
}

void CDataTable::FillFloorGroup(const std::vector<AcDbObjectId>& ids, int slot, const CString& floor, bool current) {
    auto group = std::make_unique<CGroup>();
    group->SetName(floor);
    group->bCurrentDwg = current;
    group->pTable = this;
    for (const AcDbObjectId id : ids) {
        SFireZoneProp prop;
        if (!ReadZoneProp(id, prop)) continue;
        prop.strFloor = floor;
        group->AddZone(id, prop, KeyKind());
    }
    groups[slot] = std::move(group);
}

void CDataTable::Load() {
    Clear();
    project.strName = GetProjectTitle();
    project.strFile = GetProjectFilePath();
    strDwgFile = FileOfCurrentDocument();
    if (IsNoProject()) return FillLooseGroup(GetCurrentDwgZones());

    // Each row of the floor table is one group, read from the drawing of its first floor.
    const std::vector<TProjectFloor*> floors = g_project.GetFloors();
    const std::vector<CString> files = FileOfEachFloorRow(floors);
    groups.resize(floors.size());

    const auto addFloorInfo = [&](std::size_t k, const CString& file, const AcGePoint3d& lower,
                                  const AcGePoint3d& upper) {
        SProjectInfo::_SFloorInfo info{.strFloor = floors[k]->GetLayerNo(), .strFile = file};
        if (floors[k]->IsFloorInFrame()) info = {info.strFloor, file, lower, upper, true};
        project.floors.push_back(info);
    };

    const CString current = FileOfCurrentDocument();
    bool found = false;
    for (const CString& file : GetFloorFiles()) {
        const bool isCurrent = !current.IsEmpty() && file.EqualsNoCase(current);
        if (isCurrent) {
            found = true;
            std::vector<AcDbObjectId> rest = GetCurrentDwgZones();
            for (std::size_t k = 0; k < floors.size(); ++k) {
                if (!files[k].EqualsNoCase(file)) continue;
                const std::vector<AcDbObjectId> ids = ZonesOfFloor(*floors[k], *acdbCurDwg());
                FillFloorGroup(ids, static_cast<int>(k), floors[k]->GetLayerNo(), true);
                addFloorInfo(k, file, floors[k]->GetRange().first, floors[k]->GetRange().second);
                std::erase_if(rest, [&](AcDbObjectId id) { return std::ranges::find(ids, id) != ids.end(); });
            }
            FillLooseGroup(rest);
            continue;
        }
        InspectDrawing(file, [&](const AcDbDatabase& database) {
            for (std::size_t k = 0; k < floors.size(); ++k) {
                if (!files[k].EqualsNoCase(file)) continue;
                FillFloorGroup(ZonesOfFloor(*floors[k], database), static_cast<int>(k), floors[k]->GetLayerNo(), false);
                addFloorInfo(k, file, floors[k]->GetRange().first, floors[k]->GetRange().second);
            }
        });
    }
    if (!found) FillLooseGroup(GetCurrentDwgZones());
    std::erase_if(groups, [](const std::unique_ptr<CGroup>& group) { return !group; });
}

void CDataTable::CollectRows(Rows& rows, bool onlyCurrentDwg, bool excludeLoose) const {
    const auto add = [&](const CGroup& group) {
        for (const auto& item : group.items)
            for (std::size_t k = 0; k < item->ids.size(); ++k)
                rows.push_back({item->ids[k], &item->props[k], item->nType, item->bHasSub});
    };
    for (const auto& group : groups)
        if (group && (!onlyCurrentDwg || group->bCurrentDwg)) add(*group);
    if (!excludeLoose) add(looseGroup);
}

bool CDataTable::HasRows(bool onlyCurrentDwg, bool excludeLoose) const {
    Rows rows;
    CollectRows(rows, onlyCurrentDwg, excludeLoose);
    return !rows.empty();
}

int CDataTable::CountUnnumbered(bool onlyCurrentDwg, bool excludeLoose) const {
    Rows rows;
    CollectRows(rows, onlyCurrentDwg, excludeLoose);
    return static_cast<int>(
        std::ranges::count_if(rows, [](const _DataStruct& row) { return row.pProp->strNumber.IsEmpty(); }));
}

bool CDataTable::HasCurrentDwgZones() const {
    return std::ranges::any_of(groups,
                               [](const auto& group) { return group && group->bCurrentDwg && !group->items.empty(); });
}

bool CDataTable::HasLooseIds() const {
    return std::ranges::any_of(looseGroup.items, [](const auto& item) { return !item->ids.empty(); });
}

void CDataTable::CollectCurrentFloorWidItems(WidItems& widItems) const {
    for (const auto& group : groups)
        if (group && group->bCurrentDwg)
            for (const auto& item : group->items)
                AddToWidItems(widItems, item.get());
}

void CDataTable::CollectCurrentWidItems(WidItems& widItems) const {
    for (const auto& item : looseGroup.items)
        AddToWidItems(widItems, item.get());
    CollectCurrentFloorWidItems(widItems);
}

void CDataTable::CollectAllFloorWidItems(WidItems& widItems) const {
    for (const auto& group : groups)
        if (group)
            for (const auto& item : group->items)
                AddToWidItems(widItems, item.get());
}

void CDataTable::MakeLooseWidItems(WidItems& widItems) const {
    std::vector<CItem*> items;
    for (const auto& item : looseGroup.items)
        items.push_back(item.get());
    MakeWidItems(items, widItems);
}

void CDataTable::CollectCurrentGroups(std::vector<CGroup*>& groupList) const {
    for (const auto& group : groups)
        if (group && group->bCurrentDwg) groupList.push_back(group.get());
}

void CDataTable::AppendAllGroups(std::vector<CGroup*>& groupList) const {
    for (const auto& group : groups)
        groupList.push_back(group.get());
}

bool CDataTable::IsBuiltForOtherDrawing() const {
    return !strDwgFile.EqualsNoCase(FileOfCurrentDocument());
}

bool CDataTable::IsProjectChanged() const {
    return !project.strFile.EqualsNoCase(GetProjectFilePath()) || !project.strName.EqualsNoCase(GetProjectTitle());
}

void CDataTable::MarkConflicts() {
    Rows rows;
    CollectRows(rows, g_bCheckCurrentDwg, !bFromSelection && g_bCheckProject && HasProject());
    std::ranges::stable_sort(rows, [](const _DataStruct& a, const _DataStruct& b) {
        return a.pProp->pItem->strName.CompareNoCase(b.pProp->pItem->strName) < 0;
    });
    for (auto run = rows.begin(); run != rows.end();) {
        const CString& name = run->pProp->pItem->strName;
        const auto end = std::find_if(
            run, rows.end(), [&](const _DataStruct& row) { return !row.pProp->pItem->strName.EqualsNoCase(name); });
        bool conflict = false;
        // Unnumbered compartments have nothing in common.
        if (!name.EqualsNoCase(kUnnumbered))
            for (auto a = run; a != end && !conflict; ++a)
                for (auto b = a + 1; b != end && !conflict; ++b)
                    conflict = a->nType != b->nType || IsZoneDifferent(*a->pProp, *b->pProp);
        for (auto row = run; row != end; ++row)
            row->pProp->pItem->bConflict = conflict;
        run = end;
    }
}

int CDataTable::Compare(const CDataTable& newer) const {
    int flags = 0;
    if (!IsSameProjectInfo(project, newer.project)) flags |= kProjectChanged;
    if (!strDwgFile.EqualsNoCase(newer.strDwgFile)) flags |= kDrawingChanged;
    if (flags) return flags;

    const bool excludeLoose = g_bCheckProject && HasProject();
    Rows old;
    Rows fresh;
    CollectRows(old, g_bCheckCurrentDwg, excludeLoose);
    newer.CollectRows(fresh, g_bCheckCurrentDwg, excludeLoose);
    // By id, so that a large drawing is compared in a time that grows with its compartments, not their square.
    std::unordered_map<AcDbObjectId, const SFireZoneProp*> freshById;
    std::unordered_set<AcDbObjectId> oldIds;
    for (const _DataStruct& row : fresh)
        freshById.emplace(row.id, row.pProp);
    for (const _DataStruct& row : old)
        oldIds.insert(row.id);
    for (const _DataStruct& row : old) {
        if (!row.pProp->pItem->pGroup->bCurrentDwg) continue;
        const auto found = freshById.find(row.id);
        const SFireZoneProp* now = found == freshById.end() ? nullptr : found->second;
        if (!now) {
            flags |= kZoneRemoved;
            continue;
        }
        if (!now->pItem->strName.EqualsNoCase(KeyOf(*row.pProp))) flags |= kNumberChanged;
        if (!SameValues(*row.pProp, *now)) flags |= kValuesChanged;
    }
    for (const _DataStruct& row : fresh)
        if (row.pProp->pItem->pGroup->bCurrentDwg && !oldIds.contains(row.id)) flags |= kZoneAdded;
    if (old.size() != fresh.size() && !flags) flags |= kZoneRemoved;
    return flags;
}

}  // namespace NFireZoneCheck
