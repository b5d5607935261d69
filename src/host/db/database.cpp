/*
 * Carries out the database's public calls on a DatabaseStore, which holds the objects, tables,
 * header variables, undo records and reactors. New content passes a check for its kind, owner or
 * name, then gets the records it refers to imported, and ends in the store's Add; a refusal gives
 * a null id. While the store is loading, that import is skipped, and endLoading() makes up for the
 * postponed numbering and noting of references. Erased objects stay in the store's lists, so the
 * listing methods filter them out. The working database is one pointer shared by the whole
 * program.
 */
#include "host/db/database.h"

#include <algorithm>

#include "host/db/deep_copy.h"
#include "host/db/objects.h"
#include "host/db/store.h"

namespace {

AcDbDatabase* workingDatabase = nullptr;

// DXF group codes, which say what kind of value a header variable holds.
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
    // A positive length is a dash, a negative one a gap and zero a dot: 12, -6, 0, -6 draws a
    // dash, a gap, a dot and a gap.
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

// Names and colours go through setHeaderVar to get their own group codes, since setHeaderText
// would give a new variable the plain text code. Later calls of setHeaderText then keep the code
// set here.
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
    // What the editor reads a missing variable as, written down: other programs read a missing one otherwise, such as
    // four decimals for a missing LUPREC.
    database.setHeaderInt(L"LUPREC", 0);
    database.setHeaderInt(L"AUPREC", 0);
    database.setHeaderReal(L"FILLETRAD", 0);
    database.setHeaderReal(L"CHAMFERA", 0);
    database.setHeaderReal(L"CHAMFERB", 0);
    database.setHeaderReal(L"ELEVATION", 0);
    database.setHeaderReal(L"PLINEWID", 0);
    database.setHeaderInt(L"FILLMODE", 1);
    database.setHeaderInt(L"VISRETAIN", 1);
    database.setHeaderInt(L"MEASUREMENT", kMetric);
}

TypedValue FirstValue(const AcDbDatabase& database, const CString& name, TypedValue otherwise = {}) {
    // headerVar gives null for an empty list too, so front() has a value to return.
    const TypedValues* values = database.headerVar(name);
    return values ? values->front() : otherwise;
}

}  // namespace

AcDbDatabase::AcDbDatabase() : store_(std::make_unique<DatabaseStore>(*this)) {
    DatabaseStore& store = *store_;
    // Set before the first record is added, so that addRecord does not try to import records into
    // a database that is still being built.
    store.loading = true;
    store.modelSpace = addRecord(Named<AcDbBlockTableRecord>(L"*Model_Space"));
    store.paperSpace = addRecord(Named<AcDbBlockTableRecord>(L"*Paper_Space"));
    store.byBlockLinetype = addRecord(Named<AcDbLinetypeTableRecord>(L"ByBlock"));
    addRecord(Named<AcDbLinetypeTableRecord>(L"ByLayer"));
    addRecord(Named<AcDbLinetypeTableRecord>(L"Continuous"));
    store.layerZero = ensureLayer(L"0");
    store.standardStyle = addRecord(Named<AcDbTextStyleTableRecord>(L"Standard"));
    store.rootDictionary = addObject(std::make_unique<AcDbDictionary>(), {});
    // The group dictionary lies inside the root dictionary, which therefore has to exist first.
    store.groupDictionary = TAcDbObjectPtr<AcDbDictionary>(store.rootDictionary)->subDictionary(L"ACAD_GROUP");
    SetDefaultHeader(*this);
    endLoading();
}

AcDbDatabase::~AcDbDatabase() {
    // Reactors hear of the end first, while the contents can still be read.
    store_->Notify([this](AcDbDatabaseReactor& reactor) { reactor.goodbye(*this); });
    // The newest attachment goes first. Each is taken off the list before it is destroyed, so its
    // destructor does not find itself there, and one attached meanwhile is still cleared.
    while (!store_->attachments.empty()) {
        const auto last = std::move(store_->attachments.back());
        store_->attachments.pop_back();
    }
    if (workingDatabase == this) workingDatabase = nullptr;
    store_->Retire();
}

const CString& AcDbDatabase::fileName() const {
    return store_->fileName;
}
void AcDbDatabase::setFileName(const CString& path) {
    store_->fileName = path;
}

// ---- Entities

AcDbObjectId AcDbDatabase::modelSpaceId() const {
    return store_->modelSpace;
}
AcDbObjectId AcDbDatabase::paperSpaceId() const {
    return store_->paperSpace;
}

AcDbObjectId AcDbDatabase::append(std::unique_ptr<AcDbEntity> entity, AcDbObjectId block) {
    if (block.isNull()) block = modelSpaceId();
    // A block must belong to this database and be a block record. Otherwise the result is null and
    // the entity, owned by this call, is destroyed.
    const bool isOurs = block == modelSpaceId() || (store_->Owns(block) && IsKindOf<AcDbBlockTableRecord>(block));
    if (!entity || !isOurs) return {};
    if (!store_->loading) ImportRecordsOf(*entity, *this);
    // An entity without a layer gets the current one, but layer 0 during loading. The qualified
    // call bypasses any override of setLayer in the entity's class.
    if (entity->layerId().isNull()) entity->AcDbEntity::setLayer(store_->loading ? layerZero() : clayer(), false);
    return store_->Add(std::move(entity), block);
}

AcDbObjectIdArray AcDbDatabase::entities(AcDbObjectId block) const {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId id : store_->ContentsOf(block).entities)
        if (!store_->At(id).erased) ids.push_back(id);
    return ids;
}

void AcDbDatabase::readBlockReferences(const std::function<void(std::span<const BlockReferenceEntry>)>& visit,
                                       AcDbObjectId block) const {
    // Small enough to be read again from the nearest cache.
    constexpr std::size_t kMostAtOnce = 256;
    // Comes before the list is read, so that the entries include what this call notes.
    store_->NoteOpenReferences();
    const std::vector<BlockReferenceEntry>& all = store_->ContentsOf(block).references;
    // Hands out unbroken runs without erased entries. Of 300 entries with number 10 erased, the
    // visitor gets 0 to 9, 11 to 266 and 267 to 299. The spans point into the store's own list, so
    // the visitor must not add references to the block while it runs.
    for (std::size_t start = 0; start < all.size();) {
        if (all[start].erased) {
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        while (end < all.size() && end - start < kMostAtOnce && !all[end].erased)
            ++end;
        visit(std::span(all).subspan(start, end - start));
        start = end;
    }
}

std::size_t AcDbDatabase::blockReferenceBound(AcDbObjectId block) const {
    // Erased references are counted too, so this can exceed the number visited; it serves as an
    // upper limit.
    return store_->ContentsOf(block).references.size();
}

AcDbObjectIdArray AcDbDatabase::entitiesOfClass(const AcRxClass* type, AcDbObjectId block) const {
    AcDbObjectIdArray ids = entities(block);
    // Classes derived from the type count as well.
    std::erase_if(ids, [&](AcDbObjectId id) { return !store_->At(id).object->isKindOf(type); });
    return ids;
}

AcDbObjectId AcDbDatabase::lastEntity(AcDbObjectId block) const {
    const auto& all = store_->ContentsOf(block).entities;
    // Searched from the end, past entities that have been erased since; null when none is left.
    const auto last = std::find_if(all.rbegin(), all.rend(), [](AcDbObjectId id) { return !id.isErased(); });
    return last == all.rend() ? AcDbObjectId() : *last;
}

AcDbObjectIdArray AcDbDatabase::entitiesAfter(AcDbObjectId entity) const {
    const auto& all = store_->ContentsOf({}).entities;
    // Relies on the list being in ascending order of id. The entity itself is left out, and it
    // need not be in the list for its place to be found.
    AcDbObjectIdArray ids(std::upper_bound(all.begin(), all.end(), entity), all.end());
    std::erase_if(ids, std::mem_fn(&AcDbObjectId::isErased));
    return ids;
}

// ---- The spatial index

AcDbObjectIdArray AcDbDatabase::query(const AcDbExtents& box, AcDbObjectId block) const {
    return store_->Query(box, block);
}

bool AcDbDatabase::queryAny(const AcDbExtents& box, const std::function<bool(AcDbObjectId)>& accept,
                            AcDbObjectId block) const {
    return store_->AnyInBox(box, block, accept);
}

AcDbExtents AcDbDatabase::extentsOf(AcDbObjectId entity) const {
    const auto* slot = DatabaseStore::SlotOf(entity);
    if (!slot || !slot->isEntity) return {};
    // An entity open for writing may be changing, so its box is worked out afresh. Others get the
    // box from the store of their own database, which need not be this one.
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
    return store_->IndexBounds(block);
}

void AcDbDatabase::graphicsChanged(AcDbObjectId entity) {
    // A null id stands for the whole drawing. Boxes are dropped before the reactors are told, so
    // that a reactor asking for extents does not get the old ones. Objects that are not entities
    // of this database cause no notice.
    if (entity.isNull())
        store_->ForgetAllBoxes();
    else if (store_->Owns(entity) && store_->At(entity).isEntity)
        store_->ForgetBox(entity);
    else
        return;
    store_->Notify([&](AcDbDatabaseReactor& reactor) { reactor.graphicsChanged(*this, entity); });
}

void AcDbDatabase::graphicsChangedWithinExtents() {
    // Sends the notice for the whole drawing but keeps the boxes, so it suits changes that leave
    // all extents as they were.
    store_->Notify([&](AcDbDatabaseReactor& reactor) { reactor.graphicsChanged(*this, {}); });
}

// ---- Tables

AcDbObjectId AcDbDatabase::findRecord(SymbolTable table, const CString& name) const {
    return store_->FindRecord(table, name);
}

AcDbObjectIdArray AcDbDatabase::records(SymbolTable table) const {
    AcDbObjectIdArray ids = store_->tables[std::size_t(table)];
    std::erase_if(ids, std::mem_fn(&AcDbObjectId::isErased));
    return ids;
}

AcDbObjectId AcDbDatabase::addRecord(std::unique_ptr<AcDbSymbolTableRecord> record) {
    if (!record) return {};
    // The bare name *U asks for a free number: if the counter is at 3 and *U3 exists, the block
    // becomes *U4. The counter is not turned back, so the next search starts after it.
    if (record->table() == SymbolTable::Block && record->name.EqualsNoCase(L"*U")) {
        do
            record->name = Format(L"*U%d", store_->nextAnonymousBlock++);
        while (blockId(record->name));
    }
    // An empty or taken name is refused, and the record is destroyed.
    if (record->name.IsEmpty() || findRecord(record->table(), record->name)) return {};
    if (!store_->loading) ImportRecordsOf(*record, *this);
    return store_->Add(std::move(record), {});
}

AcDbObjectId AcDbDatabase::layerZero() const {
    return store_->layerZero;
}
AcDbObjectId AcDbDatabase::byBlockLinetype() const {
    return store_->byBlockLinetype;
}

AcDbObjectId AcDbDatabase::ensureLayer(const CString& name, int colorIndex) {
    // An existing layer keeps its colour; colorIndex counts for a new one.
    if (const AcDbObjectId existing = layerId(name)) return existing;
    auto layer = Named<AcDbLayerTableRecord>(name);
    layer->color = AcCmColor(colorIndex);
    return addRecord(std::move(layer));
}

AcDbObjectId AcDbDatabase::ensureLinetype(const CString& name) {
    if (const AcDbObjectId existing = linetypeId(name)) return existing;
    for (const StandardLinetype& standard : StandardLinetypes()) {
        // The record takes the spelling of the table, so asking for "dashed" adds DASHED. A name
        // that is neither present nor standard gives null.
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
    // A refused name ends the call, and the contents are destroyed with it.
    if (block.isNull()) return block;
    for (auto& entity : contents) {
        // Set here because append would put an entity without a layer on the current one.
        if (entity && entity->layerId().isNull()) entity->AcDbEntity::setLayer(layerZero(), false);
        append(std::move(entity), block);
    }
    return block;
}

// ---- Dictionaries

AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const {
    return store_->rootDictionary;
}
AcDbObjectId AcDbDatabase::groupDictionaryId() const {
    return store_->groupDictionary;
}

AcDbObjectId AcDbDatabase::addObject(std::unique_ptr<AcDbObject> object, AcDbObjectId owner) {
    // Entities and table records are turned away: they have to go through append and addRecord,
    // which check their block or name.
    if (!object || AcDbEntity::cast(object.get()) || AcDbSymbolTableRecord::cast(object.get())) return {};
    return store_->Add(std::move(object), owner);
}

// ---- Header variables

const TypedValues* AcDbDatabase::headerVar(const CString& name) const {
    const auto place = store_->headerPlaces.find(name);
    if (place == store_->headerPlaces.end()) return nullptr;
    // A variable can keep its place with its values emptied; that counts as missing. The pointer
    // leads into the store, so it should not be kept across a change of the header.
    const TypedValues& values = store_->header[place->second].values;
    return values.empty() ? nullptr : &values;
}

void AcDbDatabase::setHeaderVar(const CString& name, TypedValues values) {
    const TypedValues* old = headerVar(name);
    // Writing the same values again stops here and does not reach the store.
    if (old && SameValues(*old, values)) return;
    store_->SetHeader(name, std::move(values));
}

std::vector<CString> AcDbDatabase::headerVarNames() const {
    std::vector<CString> names;
    for (const auto& variable : store_->header)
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
    // The old group code and number type are kept: setting LTSCALE to 2 stores the real 2.0 under
    // code 40. A missing variable becomes a short under code 70.
    const bool isReal = std::holds_alternative<double>(old.value);
    setHeaderVar(name, {isReal ? TypedValue{old.code, double(value)} : TypedValue{old.code, value}});
}

void AcDbDatabase::setHeaderReal(const CString& name, double value) {
    const TypedValue old = FirstValue(*this, name, {kReal, 0.0});
    const TypedValue real{old.code, value};
    // The reverse of setHeaderInt: a variable held as an integer stays one, so 3.0 for LUPREC is
    // stored as 3.
    setHeaderVar(name, {std::holds_alternative<std::int64_t>(old.value) ? TypedValue{old.code, real.asInt()} : real});
}

void AcDbDatabase::setHeaderText(const CString& name, const CString& value) {
    // Just the code of the old value is used, so CLAYER stays a layer name under code 8.
    setHeaderVar(name, {{FirstValue(*this, name, {kText, 0}).code, value}});
}

void AcDbDatabase::setHeaderPoint(const CString& name, const AcGePoint3d& value) {
    setHeaderVar(name, {{FirstValue(*this, name, {kPoint, 0}).code, value}});
}

AcDbObjectId AcDbDatabase::clayer() const {
    const AcDbObjectId layer = layerId(headerText(L"CLAYER"));
    // The header holds a name, which may match no layer; layer 0 then stands in.
    return layer ? layer : layerZero();
}

AcDbObjectId AcDbDatabase::textstyle() const {
    const AcDbObjectId style = textStyleId(headerText(L"TEXTSTYLE"));
    return style ? style : store_->standardStyle;
}

// ---- Undo

void AcDbDatabase::setUndoRecording(bool record) {
    store_->undo.SetRecording(record);
}
void AcDbDatabase::beginUndoGroup() {
    store_->undo.BeginGroup();
}
void AcDbDatabase::endUndoGroup() {
    store_->undo.EndGroup();
}
bool AcDbDatabase::undo() {
    // True when at least one step was undone.
    return store_->undo.Undo() > 0;
}
int AcDbDatabase::undo(int steps) {
    return store_->undo.Undo(steps);
}
bool AcDbDatabase::revertOpenGroup() {
    return store_->undo.RevertOpenGroup();
}
bool AcDbDatabase::redo() {
    return store_->undo.Redo();
}
void AcDbDatabase::setUndoMark() {
    store_->undo.SetMark();
}
bool AcDbDatabase::undoBack() {
    return store_->undo.Back();
}

void AcDbDatabase::recordUndoableState(std::shared_ptr<UndoableState> state) {
    store_->undo.RecordState(std::move(state));
}
bool AcDbDatabase::isUndoing() const {
    return store_->undo.IsReplaying();
}

std::uint64_t AcDbDatabase::revision() const {
    // Pending writes are settled first, so that they count in the number returned. The store also
    // remembers the highest revision a caller has been given.
    store_->FlushWrites();
    store_->revisionSeen = std::max(store_->revisionSeen, store_->revision);
    return store_->revision;
}

// ---- For upper floors

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) {
    // Removing it first means a reactor is listed once and hears each notice once; adding it again
    // moves it to the end. The list does not own it, so it must be removed before it is destroyed.
    removeReactor(reactor);
    store_->reactors.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) {
    std::erase(store_->reactors, reactor);
}

void AcDbDatabase::addGlobalReactor(AcDbDatabaseReactor* reactor) {
    removeGlobalReactor(reactor);
    // This list is shared by all databases.
    DatabaseStore::GlobalReactors().push_back(reactor);
}

void AcDbDatabase::removeGlobalReactor(AcDbDatabaseReactor* reactor) {
    std::erase(DatabaseStore::GlobalReactors(), reactor);
}

void* AcDbDatabase::findAttachment(const std::type_info& type) const {
    for (const auto& [key, attachment] : store_->attachments)
        if (key == type) return attachment.get();
    return nullptr;
}

void AcDbDatabase::attach(const std::type_info& type, std::shared_ptr<void> attachment) const {
    // Does not look for an attachment of the same type. Since findAttachment returns the first
    // match, a second one would stay hidden behind it.
    store_->attachments.emplace_back(type, std::move(attachment));
}

// ---- For the file layer

AcDbObjectId AcDbDatabase::getAcDbObjectId(AcDbHandle handle) const {
    const AcDbObjectId id = store_->FindHandle(handle);
    // A handle that idForHandle has merely reserved has an id but no object yet, and counts as not
    // found here.
    return id && store_->At(id).object ? id : AcDbObjectId();
}

void AcDbDatabase::beginLoading() {
    store_->loading = true;
    // The constructor has already numbered its first objects; clearing the handles frees those
    // numbers for the ones the file assigns.
    store_->ClearHandles();
}

void AcDbDatabase::endLoading(AcDbHandle handleSeed) {
    constexpr AcDbHandle kHighestSeed = AcDbHandle{1} << 62;
    // The counter can go up but not down, and a seed of 2^62 or more is ignored, which leaves room
    // to count on. This comes before the remaining objects are numbered, so that they start from
    // the raised counter.
    if (handleSeed < kHighestSeed) store_->nextHandle = std::max(store_->nextHandle, handleSeed);
    store_->NumberRemainingObjects();
    store_->FlushWrites();
    store_->ForgetAllBoxes();
    // From here on, append and addRecord import again; the references are noted after the flag is
    // cleared.
    store_->loading = false;
    store_->NoteAllReferences();
}

bool AcDbDatabase::setHandle(AcDbObjectId id, AcDbHandle handle) {
    return store_->Owns(id) && store_->SetHandle(id, handle);
}

AcDbObjectId AcDbDatabase::idForHandle(AcDbHandle handle) {
    const AcDbObjectId known = store_->FindHandle(handle);
    // A file may name an object before defining it. An unknown handle gets an id at once, which
    // the object can take up later; handle 0 reserves nothing.
    return known || handle == 0 ? known : store_->AddBareHandle(handle);
}

AcDbHandle AcDbDatabase::newHandle() const {
    // Uses the number up, although the method is const; handseed() shows the next one without
    // taking it.
    return store_->nextHandle++;
}
AcDbHandle AcDbDatabase::handseed() const {
    return store_->nextHandle;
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
        // Model space was the starting point above, and the contents of ordinary blocks do not
        // count: the answer comes from model space or a layout.
        if (block == workingDatabase->modelSpaceId() || !record || !record->isLayout()) continue;
        const AcDbObjectId newest = workingDatabase->lastEntity(block);
        // The higher id is taken as the newer entity, across all the layouts.
        if (newest && (!last || last < newest)) last = newest;
    }
    return last;
}

void acdbRegApp(const CString& name, AcDbDatabase* database) {
    if (!database) database = workingDatabase;
    // A name already registered is refused by addRecord, so registering it again changes nothing.
    if (database) database->addRecord(Named<AcDbRegAppTableRecord>(name));
}

AcDbObjectIdArray AcDbDatabase::extensionDictionaries() const {
    AcDbObjectIdArray found;
    store_->ForEachObject([&](const AcDbObject& object) {
        // Objects without an extension dictionary have no valid id there and are passed over.
        if (object.extensionDictionary().isValid()) found.push_back(object.extensionDictionary());
    });
    return found;
}
