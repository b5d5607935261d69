/*
 * Finds table records that can go by gathering each id that something links to and subtracting
 * those from a table. RecordsInUse builds the set from entities, layers and header variables, and
 * IsKept then holds back records that stay even without a link. PurgeableRecords and
 * GenerateLayerUsageData both apply these two tests, so a layer is never purgeable and marked as
 * unused by different rules.
 */
#include "host/db/purge.h"

#include "host/db/fields.h"
#include "host/db/store.h"

namespace {

// Gathers the links among an object's fields.
class LinkCollector : public FieldVisitor {
public:
    explicit LinkCollector(std::unordered_set<AcDbObjectId>& links) : links_(links) {}

    bool IsLoading() const override { return false; }
    bool BeginRecord(Name) override { return true; }
    bool BeginList(Name, std::size_t&) override { return true; }
    void End() override {}
    void Visit(Name, FieldValue::Single& value) override {
        if (const auto* id = std::get_if<AcDbObjectId>(&value); id && !id->isNull()) links_.insert(*id);
    }

private:
    std::unordered_set<AcDbObjectId>& links_;
};

void CollectLinks(const AcDbObject& object, std::unordered_set<AcDbObjectId>& links) {
    LinkCollector collector(links);
    // Fields is not const, as it can also serve loading. The cast holds only while the collector's
    // Visit reads its values and leaves them unchanged.
    const_cast<AcDbObject&>(object).Fields(collector);
    for (const XData& data : object.allXData())
        for (const TypedValue& item : data.values)
            if (!item.asId().isNull()) links.insert(item.asId());
}

void CollectBlock(const AcDbDatabase& database, AcDbObjectId block, std::unordered_set<AcDbObjectId>& links) {
    for (const AcDbObjectId id : database.entities(block))
        if (const auto* entity = DatabaseStore::Peek<AcDbEntity>(id)) CollectLinks(*entity, links);
}

bool IsKept(const AcDbDatabase& database, const AcDbSymbolTableRecord& record) {
    if (record.isDependent()) return true;
    switch (record.table()) {
        case SymbolTable::Layer:
            // The current layer is compared by id, the fixed ones by name.
            return record.name == L"0" || record.name.EqualsNoCase(L"Defpoints") ||
                   record.objectId() == database.clayer();
        case SymbolTable::Linetype:
            return record.name.EqualsNoCase(L"ByLayer") || record.name.EqualsNoCase(L"ByBlock") ||
                   record.name.EqualsNoCase(L"Continuous");
        case SymbolTable::TextStyle:
            return record.name.EqualsNoCase(L"Standard") || record.objectId() == database.textstyle();
        case SymbolTable::Block: {
            const auto& block = static_cast<const AcDbBlockTableRecord&>(record);
            return block.isLayout() || block.isAnonymous() || block.isFromExternalReference();
        }
        default:
            // Records of other tables are kept, so PurgeableRecords gives an empty list for those
            // tables.
            return true;
    }
}

}  // namespace

std::unordered_set<AcDbObjectId> RecordsInUse(const AcDbDatabase& database) {
    std::unordered_set<AcDbObjectId> links;
    // Goes through every block, whether it is used or not. The set gathers all ids found, so it
    // can hold objects that are not table records.
    for (const AcDbObjectId block : database.records(SymbolTable::Block))
        CollectBlock(database, block, links);
    for (const AcDbObjectId id : database.records(SymbolTable::Layer))
        if (const auto* layer = DatabaseStore::Peek<AcDbLayerTableRecord>(id)) CollectLinks(*layer, links);
    for (const CString& name : database.headerVarNames())
        for (const TypedValue& value : *database.headerVar(name))
            if (!value.asId().isNull()) links.insert(value.asId());
    // These variables can hold a name instead of an id. Each name is looked up in all three
    // tables, so a current layer "A" also keeps a text style "A": the error is on the side of
    // keeping.
    for (const wchar_t* name : {L"CLAYER", L"CELTYPE", L"TEXTSTYLE"}) {
        const CString text = database.headerText(name);
        for (const SymbolTable table : {SymbolTable::Layer, SymbolTable::Linetype, SymbolTable::TextStyle})
            if (const AcDbObjectId id = database.findRecord(table, text)) links.insert(id);
    }
    return links;
}

AcDbObjectIdArray PurgeableRecords(const AcDbDatabase& database, SymbolTable table) {
    const std::unordered_set<AcDbObjectId> used = RecordsInUse(database);
    AcDbObjectIdArray purgeable;
    for (const AcDbObjectId id : database.records(table)) {
        const auto* record = DatabaseStore::Peek<AcDbSymbolTableRecord>(id);
        // Needs both tests: the current layer may have no entity on it, and a layer in use is not
        // necessarily one that IsKept names.
        if (record && !used.contains(id) && !IsKept(database, *record)) purgeable.push_back(id);
    }
    return purgeable;
}

void GenerateLayerUsageData(AcDbDatabase& database) {
    const std::unordered_set<AcDbObjectId> used = RecordsInUse(database);
    for (const AcDbObjectId id : database.records(SymbolTable::Layer)) {
        if (const auto* layer = DatabaseStore::Peek<AcDbLayerTableRecord>(id))
            layer->inUse = used.contains(id) || IsKept(database, *layer);
    }
}
