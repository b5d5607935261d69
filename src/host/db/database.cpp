#include "host/db/database.h"

#include <algorithm>

#include "host/db/deep_copy.h"
#include "host/db/objects.h"
#include "host/db/store.h"

namespace {

AcDbDatabase* workingDatabase = nullptr;

enum GroupCode {
    kText = 1,
    kLinetypeName = 6,
    kStyleName = 7,
    kLayerName = 8,
    kPoint = 10,
    kReal = 40,
    kColor = 62,
    kShort = 70
};

struct StandardLinetype {
    const wchar_t* name;
    const wchar_t* picture;
    std::vector<double> dashes;  // millimetres of paper
};

const std::vector<StandardLinetype>& StandardLinetypes() {
    static const std::vector<StandardLinetype> linetypes = {
        {L"DASHED", L"__ __ __", {12, -6}},
        {L"HIDDEN", L"_ _ _ _", {6, -3}},
        {L"CENTER", L"____ _ ____", {30, -6, 6, -6}},
        {L"DASHDOT", L"__ . __ .", {12, -6, 0, -6}},
        {L"DOT", L". . . .", {0, -6}},
        {L"PHANTOM", L"____ _ _ ____", {30, -6, 6, -6, 6, -6}},
        {L"DIVIDE", L"__ . . __", {12, -6, 0, -6, 0, -6}},
        {L"BORDER", L"__ __ . __ __", {12, -6, 12, -6, 0, -6}},
        {L"DASH", L"_ _ _ _", {2, -1}},
        {L"DOTE", L"____ . ____", {12, -1, 1, -1}},
    };
    return linetypes;
}

template <class Record>
std::unique_ptr<Record> Named(const CString& name) {
    auto record = std::make_unique<Record>();
    record->name = name;
    return record;
}

void SetDefaultHeader(AcDbDatabase& database) {
    constexpr int kMillimetres = 4;
    constexpr int kMetric = 1;
    database.setHeaderPoint(L"INSBASE", {});
    database.setHeaderVar(L"CLAYER", {{kLayerName, CString(L"0")}});
    database.setHeaderVar(L"CELTYPE", {{kLinetypeName, CString(L"ByLayer")}});
    database.setHeaderVar(L"CECOLOR", {{kColor, AcCmColor::kByLayer}});
    database.setHeaderVar(L"TEXTSTYLE", {{kStyleName, CString(L"Standard")}});
    database.setHeaderReal(L"LTSCALE", 1);
    database.setHeaderReal(L"CELTSCALE", 1);
    database.setHeaderReal(L"TEXTSIZE", 2.5);
    database.setHeaderInt(L"PDMODE", 0);
    database.setHeaderReal(L"PDSIZE", 0);
    database.setHeaderInt(L"INSUNITS", kMillimetres);
    database.setHeaderInt(L"MEASUREMENT", kMetric);
}

TypedValue FirstValue(const AcDbDatabase& database, const CString& name, TypedValue otherwise = {}) {
    const TypedValues* values = database.headerVar(name);
    return values ? values->front() : otherwise;
}

}  // namespace

AcDbDatabase::AcDbDatabase() : m_store(std::make_unique<DatabaseStore>(*this)) {
    DatabaseStore& store = *m_store;
    store.loading = true;
    store.modelSpace = addRecord(Named<AcDbBlockTableRecord>(L"*Model_Space"));
    store.paperSpace = addRecord(Named<AcDbBlockTableRecord>(L"*Paper_Space"));
    store.byBlockLinetype = addRecord(Named<AcDbLinetypeTableRecord>(L"ByBlock"));
    addRecord(Named<AcDbLinetypeTableRecord>(L"ByLayer"));
    addRecord(Named<AcDbLinetypeTableRecord>(L"Continuous"));
    store.layerZero = ensureLayer(L"0");
    store.standardStyle = addRecord(Named<AcDbTextStyleTableRecord>(L"Standard"));
    store.rootDictionary = addObject(std::make_unique<AcDbDictionary>(), {});
    store.groupDictionary = TAcDbObjectPtr<AcDbDictionary>(store.rootDictionary)->subDictionary(L"ACAD_GROUP");
    SetDefaultHeader(*this);
    endLoading();
}

AcDbDatabase::~AcDbDatabase() {
    m_store->Notify([this](AcDbDatabaseReactor& reactor) { reactor.goodbye(*this); });
    while (!m_store->attachments.empty()) {
        const auto last = std::move(m_store->attachments.back());
        m_store->attachments.pop_back();
    }
    if (workingDatabase == this) workingDatabase = nullptr;
    m_store->Retire();
}

const CString& AcDbDatabase::fileName() const {
    return m_store->fileName;
}
void AcDbDatabase::setFileName(const CString& path) {
    m_store->fileName = path;
}

// ---- Entities

AcDbObjectId AcDbDatabase::modelSpaceId() const {
    return m_store->modelSpace;
}
AcDbObjectId AcDbDatabase::paperSpaceId() const {
    return m_store->paperSpace;
}

AcDbObjectId AcDbDatabase::append(std::unique_ptr<AcDbEntity> entity, AcDbObjectId block) {
    if (block.isNull()) block = modelSpaceId();
    const bool isOurs = block == modelSpaceId() || (m_store->Owns(block) && IsKindOf<AcDbBlockTableRecord>(block));
    if (!entity || !isOurs) return {};
    if (!m_store->loading) ImportRecordsOf(*entity, *this);
    if (entity->layerId().isNull()) entity->AcDbEntity::setLayer(m_store->loading ? layerZero() : clayer(), false);
    return m_store->Add(std::move(entity), block);
}

AcDbObjectIdArray AcDbDatabase::entities(AcDbObjectId block) const {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId id : m_store->ContentsOf(block).entities)
        if (!m_store->At(id).erased) ids.push_back(id);
    return ids;
}

void AcDbDatabase::readEntities(const std::function<void(AcDbObjectId, const AcDbEntity&)>& visit,
                                AcDbObjectId block) const {
    for (const AcDbObjectId id : m_store->ContentsOf(block).entities)
        if (const auto& slot = m_store->At(id); !slot.erased && slot.object)
            visit(id, static_cast<const AcDbEntity&>(*slot.object));
}

std::size_t AcDbDatabase::entityBound(AcDbObjectId block) const {
    return m_store->ContentsOf(block).entities.size();
}

AcDbObjectIdArray AcDbDatabase::entitiesOfClass(const AcRxClass* type, AcDbObjectId block) const {
    AcDbObjectIdArray ids = entities(block);
    std::erase_if(ids, [&](AcDbObjectId id) { return !m_store->At(id).object->isKindOf(type); });
    return ids;
}

AcDbObjectId AcDbDatabase::lastEntity(AcDbObjectId block) const {
    const auto& all = m_store->ContentsOf(block).entities;
    const auto last = std::find_if(all.rbegin(), all.rend(), [](AcDbObjectId id) { return !id.isErased(); });
    return last == all.rend() ? AcDbObjectId() : *last;
}

AcDbObjectIdArray AcDbDatabase::entitiesAfter(AcDbObjectId entity) const {
    const auto& all = m_store->ContentsOf({}).entities;
    AcDbObjectIdArray ids(std::upper_bound(all.begin(), all.end(), entity), all.end());
    std::erase_if(ids, std::mem_fn(&AcDbObjectId::isErased));
    return ids;
}

// ---- The spatial index

AcDbObjectIdArray AcDbDatabase::query(const AcDbExtents& box, AcDbObjectId block) const {
    return m_store->Query(box, block);
}

bool AcDbDatabase::queryAny(const AcDbExtents& box, const std::function<bool(AcDbObjectId)>& accept,
                            AcDbObjectId block) const {
    return m_store->AnyInBox(box, block, accept);
}

AcDbExtents AcDbDatabase::extentsOf(AcDbObjectId entity) const {
    const auto* slot = DatabaseStore::SlotOf(entity);
    if (!slot || !slot->isEntity) return {};
    if (slot->writing) return static_cast<const AcDbEntity&>(*slot->object).geomExtents();
    return DatabaseStore::Of(entity)->BoxOf(entity);
}

AcDbExtents AcDbDatabase::extents(AcDbObjectId block) const {
    AcDbExtents all;
    for (const AcDbObjectId id : entities(block))
        all.addExt(extentsOf(id));
    return all;
}

AcDbExtents AcDbDatabase::indexedExtents(AcDbObjectId block) const {
    return m_store->IndexBounds(block);
}

void AcDbDatabase::graphicsChanged(AcDbObjectId entity) {
    if (entity.isNull())
        m_store->ForgetAllBoxes();
    else if (m_store->Owns(entity) && m_store->At(entity).isEntity)
        m_store->ForgetBox(entity);
    else
        return;
    m_store->Notify([&](AcDbDatabaseReactor& reactor) { reactor.graphicsChanged(*this, entity); });
}

// ---- Tables

AcDbObjectId AcDbDatabase::findRecord(SymbolTable table, const CString& name) const {
    return m_store->FindRecord(table, name);
}

AcDbObjectIdArray AcDbDatabase::records(SymbolTable table) const {
    AcDbObjectIdArray ids = m_store->tables[std::size_t(table)];
    std::erase_if(ids, std::mem_fn(&AcDbObjectId::isErased));
    return ids;
}

AcDbObjectId AcDbDatabase::addRecord(std::unique_ptr<AcDbSymbolTableRecord> record) {
    if (!record) return {};
    if (record->table() == SymbolTable::Block && record->name.EqualsNoCase(L"*U")) {
        do
            record->name = Format(L"*U%d", m_store->nextAnonymousBlock++);
        while (blockId(record->name));
    }
    if (record->name.IsEmpty() || findRecord(record->table(), record->name)) return {};
    if (!m_store->loading) ImportRecordsOf(*record, *this);
    return m_store->Add(std::move(record), {});
}

AcDbObjectId AcDbDatabase::layerZero() const {
    return m_store->layerZero;
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
    return m_store->byBlockLinetype;
}

AcDbObjectId AcDbDatabase::ensureLayer(const CString& name, int colorIndex) {
    if (const AcDbObjectId existing = layerId(name)) return existing;
    auto layer = Named<AcDbLayerTableRecord>(name);
    layer->color = AcCmColor(colorIndex);
    return addRecord(std::move(layer));
}

AcDbObjectId AcDbDatabase::ensureLinetype(const CString& name) {
    if (const AcDbObjectId existing = linetypeId(name)) return existing;
    for (const StandardLinetype& standard : StandardLinetypes()) {
        if (!name.EqualsNoCase(standard.name)) continue;
        auto linetype = Named<AcDbLinetypeTableRecord>(standard.name);
        linetype->description = standard.picture;
        linetype->dashes = standard.dashes;
        return addRecord(std::move(linetype));
    }
    return {};
}

AcDbObjectId AcDbDatabase::addBlock(const CString& name, EntityList contents, const AcGePoint3d& origin) {
    auto record = Named<AcDbBlockTableRecord>(name);
    record->origin = origin;
    const AcDbObjectId block = addRecord(std::move(record));
    if (block.isNull()) return block;
    for (auto& entity : contents) {
        if (entity && entity->layerId().isNull()) entity->AcDbEntity::setLayer(layerZero(), false);
        append(std::move(entity), block);
    }
    return block;
}

// ---- Dictionaries

AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const {
    return m_store->rootDictionary;
}
AcDbObjectId AcDbDatabase::groupDictionaryId() const {
    return m_store->groupDictionary;
}

AcDbObjectId AcDbDatabase::addObject(std::unique_ptr<AcDbObject> object, AcDbObjectId owner) {
    if (!object || AcDbEntity::cast(object.get()) || AcDbSymbolTableRecord::cast(object.get())) return {};
    return m_store->Add(std::move(object), owner);
}

// ---- Header variables

const TypedValues* AcDbDatabase::headerVar(const CString& name) const {
    const auto place = m_store->headerPlaces.find(name);
    if (place == m_store->headerPlaces.end()) return nullptr;
    const TypedValues& values = m_store->header[place->second].values;
    return values.empty() ? nullptr : &values;
}

void AcDbDatabase::setHeaderVar(const CString& name, TypedValues values) {
    const TypedValues* old = headerVar(name);
    if (old && SameValues(*old, values)) return;
    m_store->SetHeader(name, std::move(values));
}

std::vector<CString> AcDbDatabase::headerVarNames() const {
    std::vector<CString> names;
    for (const auto& variable : m_store->header)
        if (!variable.values.empty()) names.push_back(variable.name);
    return names;
}

int AcDbDatabase::headerInt(const CString& name) const {
    return FirstValue(*this, name).asInt();
}
double AcDbDatabase::headerReal(const CString& name) const {
    return FirstValue(*this, name).asReal();
}
CString AcDbDatabase::headerText(const CString& name) const {
    return FirstValue(*this, name).asText();
}
AcGePoint3d AcDbDatabase::headerPoint(const CString& name) const {
    return FirstValue(*this, name).asPoint();
}

void AcDbDatabase::setHeaderInt(const CString& name, int value) {
    const TypedValue old = FirstValue(*this, name, {kShort, 0});
    const bool isReal = std::holds_alternative<double>(old.value);
    setHeaderVar(name, {isReal ? TypedValue{old.code, double(value)} : TypedValue{old.code, value}});
}

void AcDbDatabase::setHeaderReal(const CString& name, double value) {
    const TypedValue old = FirstValue(*this, name, {kReal, 0.0});
    const TypedValue real{old.code, value};
    setHeaderVar(name, {std::holds_alternative<std::int64_t>(old.value) ? TypedValue{old.code, real.asInt()} : real});
}

void AcDbDatabase::setHeaderText(const CString& name, const CString& value) {
    setHeaderVar(name, {{FirstValue(*this, name, {kText, 0}).code, value}});
}

void AcDbDatabase::setHeaderPoint(const CString& name, const AcGePoint3d& value) {
    setHeaderVar(name, {{FirstValue(*this, name, {kPoint, 0}).code, value}});
}

AcDbObjectId AcDbDatabase::clayer() const {
    const AcDbObjectId layer = layerId(headerText(L"CLAYER"));
    return layer ? layer : layerZero();
}

AcDbObjectId AcDbDatabase::textstyle() const {
    const AcDbObjectId style = textStyleId(headerText(L"TEXTSTYLE"));
    return style ? style : m_store->standardStyle;
}

// ---- Undo

void AcDbDatabase::setUndoRecording(bool record) {
    m_store->undo.SetRecording(record);
}
void AcDbDatabase::beginUndoGroup() {
    m_store->undo.BeginGroup();
}
void AcDbDatabase::endUndoGroup() {
    m_store->undo.EndGroup();
}
bool AcDbDatabase::undo() {
    return m_store->undo.Undo() > 0;
}
int AcDbDatabase::undo(int steps) {
    return m_store->undo.Undo(steps);
}
bool AcDbDatabase::revertOpenGroup() {
    return m_store->undo.RevertOpenGroup();
}
bool AcDbDatabase::redo() {
    return m_store->undo.Redo();
}
void AcDbDatabase::setUndoMark() {
    m_store->undo.SetMark();
}
bool AcDbDatabase::undoBack() {
    return m_store->undo.Back();
}
bool AcDbDatabase::isUndoing() const {
    return m_store->undo.IsReplaying();
}

std::uint64_t AcDbDatabase::revision() const {
    m_store->FlushWrites();
    m_store->revisionSeen = std::max(m_store->revisionSeen, m_store->revision);
    return m_store->revision;
}

// ---- For upper floors

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) {
    removeReactor(reactor);
    m_store->reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) {
    std::erase(m_store->reactors, reactor);
}

void AcDbDatabase::addGlobalReactor(AcDbDatabaseReactor* reactor) {
    removeGlobalReactor(reactor);
    DatabaseStore::GlobalReactors().push_back(reactor);
}

void AcDbDatabase::removeGlobalReactor(AcDbDatabaseReactor* reactor) {
    std::erase(DatabaseStore::GlobalReactors(), reactor);
}

void* AcDbDatabase::findAttachment(const std::type_info& type) const {
    for (const auto& [key, attachment] : m_store->attachments)
        if (key == type) return attachment.get();
    return nullptr;
}

void AcDbDatabase::attach(const std::type_info& type, std::shared_ptr<void> attachment) const {
    m_store->attachments.emplace_back(type, std::move(attachment));
}

// ---- For the file layer

AcDbObjectId AcDbDatabase::getAcDbObjectId(AcDbHandle handle) const {
    const AcDbObjectId id = m_store->FindHandle(handle);
    return id && m_store->At(id).object ? id : AcDbObjectId();
}

void AcDbDatabase::beginLoading() {
    m_store->loading = true;
    m_store->ClearHandles();
}

void AcDbDatabase::endLoading(AcDbHandle handleSeed) {
    constexpr AcDbHandle kHighestSeed = AcDbHandle{1} << 62;
    if (handleSeed < kHighestSeed) m_store->nextHandle = std::max(m_store->nextHandle, handleSeed);
    m_store->NumberRemainingObjects();
    m_store->FlushWrites();
    m_store->ForgetAllBoxes();
    m_store->loading = false;
}

bool AcDbDatabase::setHandle(AcDbObjectId id, AcDbHandle handle) {
    return m_store->Owns(id) && m_store->SetHandle(id, handle);
}

AcDbObjectId AcDbDatabase::idForHandle(AcDbHandle handle) {
    const AcDbObjectId known = m_store->FindHandle(handle);
    return known || handle == 0 ? known : m_store->AddBareHandle(handle);
}

AcDbHandle AcDbDatabase::newHandle() const {
    return m_store->nextHandle++;
}
AcDbHandle AcDbDatabase::handseed() const {
    return m_store->nextHandle;
}

AcDbDatabase* acdbCurDwg() {
    return workingDatabase;
}
void acdbSetWorkingDatabase(AcDbDatabase* database) {
    workingDatabase = database;
}
std::vector<AcDbDatabase*> acdbActiveDatabaseArray() {
    return DatabaseStore::AllDatabases();
}
AcDbObjectId acdbEntLast() {
    if (!workingDatabase) return {};
    AcDbObjectId last = workingDatabase->lastEntity();
    for (const AcDbObjectId block : workingDatabase->records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        if (block == workingDatabase->modelSpaceId() || !record || !record->isLayout()) continue;
        const AcDbObjectId newest = workingDatabase->lastEntity(block);
        if (newest && (!last || last < newest)) last = newest;
    }
    return last;
}

void acdbRegApp(const CString& name, AcDbDatabase* database) {
    if (!database) database = workingDatabase;
    if (database) database->addRecord(Named<AcDbRegAppTableRecord>(name));
}

AcDbObjectIdArray AcDbDatabase::extensionDictionaries() const {
    AcDbObjectIdArray found;
    m_store->ForEachObject([&](const AcDbObject& object) {
        if (object.extensionDictionary().isValid()) found.push_back(object.extensionDictionary());
    });
    return found;
}
