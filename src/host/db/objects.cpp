#include "host/db/objects.h"

#include <algorithm>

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
