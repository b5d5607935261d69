/*
 * Keeps a drawing's buildings in one vector inside an object that hangs in the drawing's named
 * objects dictionary. Callers get that object from GetDwgBuildingManagerGlobal, opened for reading
 * or writing, and address buildings and towers by name. The methods that change something check
 * their names first and call assertWriteEnabled just before the change, so a refused call alters
 * nothing. These checks are what keeps the names unique, which the lookups by name rely on.
 */
#include "package/entities/floors/building_store.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/fields.h"

namespace {

// A store already saved in a drawing lies under this key, so a changed key would no longer find
// it.
constexpr wchar_t kDictionaryEntry[] = L"KYV_BUILDINGS";

}  // namespace

void TDbBuildingInfo::Fields(FieldVisitor& fields) {
    fields("use", use_);
    fields("city", city_);
    fields("climate", climate_);
    fields("type", type_);
    fields("fireRating", fireRating_);
    fields("floors", floors_);
    fields("height", height_);
    fields("heightDifference", heightDifference_);
    fields("area", area_);
    fields("dense", dense_);
}

void TDbBuildingManager::Building::Fields(FieldVisitor& fields) {
    fields("name", name);
    fields("info", info);
    fields("towers", towers);
}

void TDbBuildingManager::Fields(FieldVisitor& fields) {
    AcDbObject::Fields(fields);
    fields("buildings", buildings_);
}

// The result points into the vector, so adding or deleting a building can leave it dangling.
const TDbBuildingManager::Building* TDbBuildingManager::Find(const CString& name) const {
    const auto found = std::find_if(buildings_.begin(), buildings_.end(),
                                    [&](const Building& building) { return building.name == name; });
    return found == buildings_.end() ? nullptr : &*found;
}

TDbBuildingManager::Building* TDbBuildingManager::Find(const CString& name) {
    // Without as_const this would pick the non-const overload, which is itself, and recurse
    // without end.
    return const_cast<Building*>(std::as_const(*this).Find(name));
}

void TDbBuildingManager::GetAllBuildingName(std::vector<CString>& names) const {
    names.clear();
    for (const Building& building : buildings_)
        names.push_back(building.name);
}

bool TDbBuildingManager::GetBuildingAllTowerName(const CString& building, std::vector<CString>& towers) const {
    // Emptied first, so an unknown building yields an empty list; GetBuildingInfo, by contrast,
    // leaves its output as it was.
    towers.clear();
    const Building* found = Find(building);
    if (found) towers = found->towers;
    return found;
}

bool TDbBuildingManager::GetBuildingInfo(const CString& name, TDbBuildingInfo& info) const {
    const Building* found = Find(name);
    if (found) info = found->info;
    return found;
}

bool TDbBuildingManager::AddBuildingInfo(const CString& name, const TDbBuildingInfo& info) {
    if (name.IsEmpty() || Find(name)) return false;
    assertWriteEnabled();
    buildings_.push_back({name, info, {}});
    return true;
}

bool TDbBuildingManager::ModifyBuildingInfo(const CString& name, const TDbBuildingInfo& info) {
    Building* found = Find(name);
    if (!found) return false;
    assertWriteEnabled();
    found->info = info;
    return true;
}

bool TDbBuildingManager::ModifyBuildingName(const CString& oldName, const CString& newName) {
    Building* found = Find(oldName);
    if (!found || newName.IsEmpty()) return false;
    // This must precede the search for the new name, which would find this very building and
    // refuse.
    if (newName == oldName) return true;
    if (Find(newName)) return false;
    assertWriteEnabled();
    found->name = newName;
    return true;
}

bool TDbBuildingManager::AddTower(const CString& building, const CString& tower) {
    Building* found = Find(building);
    if (!found || tower.IsEmpty() || std::ranges::find(found->towers, tower) != found->towers.end()) return false;
    assertWriteEnabled();
    found->towers.push_back(tower);
    return true;
}

bool TDbBuildingManager::ModifyTowerName(const CString& building, const CString& oldName, const CString& newName) {
    Building* found = Find(building);
    if (!found || newName.IsEmpty()) return false;
    const auto tower = std::ranges::find(found->towers, oldName);
    if (tower == found->towers.end()) return false;
    // The old tower is known to exist by now, so keeping its name succeeds, while a missing tower
    // fails even when both names are equal.
    if (newName == oldName) return true;
    if (std::ranges::find(found->towers, newName) != found->towers.end()) return false;
    assertWriteEnabled();
    *tower = newName;
    return true;
}

bool TDbBuildingManager::DeleteBuildingInfo(const CString& name) {
    // Erasing needs an iterator, which Find does not give. The building's towers are part of its
    // record and go with it.
    const auto found = std::find_if(buildings_.begin(), buildings_.end(),
                                    [&](const Building& building) { return building.name == name; });
    if (found == buildings_.end()) return false;
    assertWriteEnabled();
    buildings_.erase(found);
    return true;
}

TAcDbObjectPtr<TDbBuildingManager> GetDwgBuildingManagerGlobal(AcDb::OpenMode mode, AcDbDatabase* database) {
    if (!database) database = acdbCurDwg();
    if (!database) return {};
    // A mode other than reading opens the dictionary for writing, since a missing store may have
    // to be added to it.
    const TAcDbObjectPtr<AcDbDictionary> root(database->namedObjectsDictionaryId(),
                                              mode == AcDb::kForRead ? AcDb::kForRead : AcDb::kForWrite);
    if (!root) return {};
    AcDbObjectId id = root->getAt(kDictionaryEntry);
    // The dictionary takes over the new, empty store; what the caller gets is opened afresh by its
    // id.
    if (!id && mode != AcDb::kForRead) id = root->setAt(kDictionaryEntry, std::make_unique<TDbBuildingManager>());
    return TAcDbObjectPtr<TDbBuildingManager>(id, mode);
}
