#include "host/db/objects.h"

#include <algorithm>
#include <unordered_set>

#include "host/db/fields.h"
#include "host/db/store.h"

void AcDbDictionary::Entry::Fields(FieldVisitor& fields) {
    fields("name", name);
    fields("id", id);
}

void AcDbDictionary::Fields(FieldVisitor& fields) {
    fields("entries", entries);
}

AcDbObjectId AcDbDictionary::getAt(const CString& name) const {
    for (const Entry& entry : entries)
        if (entry.name.EqualsNoCase(name) && !entry.id.isErased()) return entry.id;
    return {};
}

AcDbObjectId AcDbDictionary::setAt(const CString& name, std::unique_ptr<AcDbObject> object) {
    const AcDbObjectId id = database() ? database()->addObject(std::move(object), objectId()) : AcDbObjectId();
    if (id.isNull()) return id;
    assertWriteEnabled();
    remove(name);
    entries.push_back({name, id});
    return id;
}

bool AcDbDictionary::remove(const CString& name) {
    const auto hasName = [&](const Entry& entry) { return entry.name.EqualsNoCase(name); };
    if (std::none_of(entries.begin(), entries.end(), hasName)) return false;
    assertWriteEnabled();
    acdbEntDel(getAt(name));
    std::erase_if(entries, hasName);
    return true;
}

AcDbObjectId AcDbDictionary::subDictionary(const CString& name) {
    const AcDbObjectId existing = getAt(name);
    return existing ? existing : setAt(name, std::make_unique<AcDbDictionary>());
}

void AcDbXrecord::Fields(FieldVisitor& fields) {
    std::size_t size = values.size();
    if (!fields.BeginList("values", size)) return;
    values.resize(size);
    for (TypedValue& item : values) {
        if (!fields.BeginRecord({})) continue;
        fields("code", item.code);
        // The kind of value is stored too, since a visitor never changes it.
        std::size_t kind = item.value.index();
        fields("kind", kind);
        const decltype(item.value) blanks[] = {std::int64_t{0}, 0.0, CString(), AcGePoint3d(), AcDbObjectId()};
        if (kind != item.value.index() && kind < std::size(blanks)) item.value = blanks[kind];
        std::visit([&](auto& value) { fields("value", value); }, item.value);
        fields.End();
    }
    fields.End();
}

void AcDbGroup::Fields(FieldVisitor& fields) {
    fields("description", description);
    fields("members", members);
    fields("selectable", isSelectable);
    fields("anonymous", isAnonymous);
}

AcDbObjectId AddGroup(const CString& name, const AcDbObjectIdArray& members) {
    DatabaseStore* store = members.empty() ? nullptr : DatabaseStore::Of(members.front());
    if (!store) return {};
    const TAcDbObjectPtr<AcDbDictionary> groups(store->groupDictionary);
    auto group = std::make_unique<AcDbGroup>();
    group->members = members;
    group->isAnonymous = name == L"*";
    CString key = name;
    if (group->isAnonymous) {
        do
            key = Format(L"*A%d", store->nextAnonymousGroup++);
        while (groups->getAt(key));
    }
    return groups->getAt(key) ? AcDbObjectId() : groups->setAt(key, std::move(group));
}

AcDbObjectIdArray GroupsOf(AcDbObjectId entity) {
    AcDbObjectIdArray found;
    const AcDbDatabase* database = entity.database();
    if (!database) return found;
    const TAcDbObjectPtr<AcDbDictionary> groups(database->groupDictionaryId());
    for (const auto& entry : groups->entries) {
        const TAcDbObjectPtr<AcDbGroup> group(entry.id);
        if (group && std::count(group->members.begin(), group->members.end(), entity) > 0) found.push_back(entry.id);
    }
    return found;
}

// ---- Draw order

void AcDbSortentsTable::Entry::Fields(FieldVisitor& fields) {
    fields("entity", entity);
    fields("sortHandle", sortHandle);
}

void AcDbSortentsTable::Fields(FieldVisitor& fields) {
    AcDbObject::Fields(fields);
    fields("block", blockId);
    fields("entries", entries);
    if (fields.IsLoading()) keys_.reset();
}

const std::unordered_map<AcDbObjectId, AcDbHandle>& AcDbSortentsTable::Keys() const {
    if (!keys_) {
        auto keys = std::make_shared<std::unordered_map<AcDbObjectId, AcDbHandle>>();
        keys->reserve(entries.size());
        for (const Entry& entry : entries)
            keys->emplace(entry.entity, entry.sortHandle);
        keys_ = std::move(keys);
    }
    return *keys_;
}

AcDbHandle AcDbSortentsTable::sortHandleOf(AcDbObjectId entity) const {
    const auto& keys = Keys();
    const auto found = keys.find(entity);
    return found == keys.end() ? entity.handle() : found->second;
}

void AcDbSortentsTable::sortInDrawOrder(AcDbObjectIdArray& entities) const {
    std::vector<std::pair<AcDbHandle, AcDbObjectId>> keyed;
    keyed.reserve(entities.size());
    for (const AcDbObjectId id : entities)
        keyed.emplace_back(sortHandleOf(id), id);
    std::ranges::stable_sort(keyed, {}, &std::pair<AcDbHandle, AcDbObjectId>::first);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entities[i] = keyed[i].second;
}

AcDbObjectIdArray AcDbSortentsTable::getFullDrawOrder() const {
    AcDbObjectIdArray order = database() ? database()->entities(blockId) : AcDbObjectIdArray();
    sortInDrawOrder(order);
    return order;
}

void AcDbSortentsTable::setFullDrawOrder(const AcDbObjectIdArray& order) {
    std::vector<AcDbHandle> keys;
    keys.reserve(order.size());
    for (const AcDbObjectId id : order)
        keys.push_back(sortHandleOf(id));
    std::ranges::sort(keys);
    assertWriteEnabled();
    entries.clear();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (keys[i] != order[i].handle()) entries.push_back({order[i], keys[i]});
    keys_.reset();
}

namespace {

// The full order without the moved entities, and those of them that are in it, in draw order.
std::pair<AcDbObjectIdArray, AcDbObjectIdArray> TakeOut(const AcDbObjectIdArray& order,
                                                        const AcDbObjectIdArray& moved) {
    const std::unordered_set<AcDbObjectId> moving(moved.begin(), moved.end());
    std::pair<AcDbObjectIdArray, AcDbObjectIdArray> parts;
    for (const AcDbObjectId id : order)
        (moving.contains(id) ? parts.second : parts.first).push_back(id);
    return parts;
}

}  // namespace

void AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& entities) {
    auto [rest, moved] = TakeOut(getFullDrawOrder(), entities);
    rest.insert(rest.end(), moved.begin(), moved.end());
    setFullDrawOrder(rest);
}

void AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& entities) {
    auto [rest, moved] = TakeOut(getFullDrawOrder(), entities);
    moved.insert(moved.end(), rest.begin(), rest.end());
    setFullDrawOrder(moved);
}

void AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& entities, const AcDbObjectIdArray& targets) {
    auto [rest, moved] = TakeOut(getFullDrawOrder(), entities);
    const std::unordered_set<AcDbObjectId> marks(targets.begin(), targets.end());
    const auto highest = std::find_if(rest.rbegin(), rest.rend(), [&](AcDbObjectId id) { return marks.contains(id); });
    if (highest == rest.rend()) return;
    rest.insert(highest.base(), moved.begin(), moved.end());
    setFullDrawOrder(rest);
}

void AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& entities, const AcDbObjectIdArray& targets) {
    auto [rest, moved] = TakeOut(getFullDrawOrder(), entities);
    const std::unordered_set<AcDbObjectId> marks(targets.begin(), targets.end());
    const auto lowest = std::ranges::find_if(rest, [&](AcDbObjectId id) { return marks.contains(id); });
    if (lowest == rest.end()) return;
    rest.insert(lowest, moved.begin(), moved.end());
    setFullDrawOrder(rest);
}

AcDbObjectId SortentsTableOf(const AcDbDatabase& database, AcDbObjectId block, bool create) {
    constexpr const wchar_t* kSortentsEntry = L"ACAD_SORTENTS";
    if (block.isNull()) block = database.modelSpaceId();
    const auto* record = DatabaseStore::Peek<AcDbBlockTableRecord>(block);
    if (!record) return {};
    const auto* dictionary = DatabaseStore::Peek<AcDbDictionary>(record->extensionDictionary());
    const AcDbObjectId found = dictionary ? dictionary->getAt(kSortentsEntry) : AcDbObjectId();
    if (found || !create) return IsKindOf<AcDbSortentsTable>(found) ? found : AcDbObjectId();
    const TAcDbObjectPtr<AcDbBlockTableRecord> writable(block, AcDb::kForWrite);
    const TAcDbObjectPtr<AcDbDictionary> extension(writable->createExtensionDictionary(), AcDb::kForWrite);
    if (!extension) return {};
    auto table = std::make_unique<AcDbSortentsTable>();
    table->blockId = block;
    return extension->setAt(kSortentsEntry, std::move(table));
}

void SortInDrawOrder(const AcDbDatabase& database, AcDbObjectIdArray& entities, AcDbObjectId block) {
    if (const auto* table = DatabaseStore::Peek<AcDbSortentsTable>(SortentsTableOf(database, block)))
        table->sortInDrawOrder(entities);
}

AcDbObjectIdArray EntitiesInDrawOrder(const AcDbDatabase& database, AcDbObjectId block) {
    AcDbObjectIdArray entities = database.entities(block);
    SortInDrawOrder(database, entities, block);
    return entities;
}
