#include "host/db/store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "host/db/block_reference.h"
#include "host/db/fields.h"
#include "host/db/refused_edits.h"

namespace {

// Indexed by serial number, which is never reused. It is never destroyed, so ids stay safe while the program exits.
std::vector<DatabaseStore*>& Stores() {
    static auto* const stores = new std::vector<DatabaseStore*>(1, nullptr);
    return *stores;
}

bool CanBeIndexed(const AcDbExtents& box) {
    return !box.IsEmpty() && std::isfinite(box.Width()) && std::isfinite(box.Height());
}

bool Holds(const std::vector<AcDbDatabaseReactor*>& reactors, const AcDbDatabaseReactor* reactor) {
    return std::find(reactors.begin(), reactors.end(), reactor) != reactors.end();
}

}  // namespace

DatabaseStore::DatabaseStore(AcDbDatabase& owner) : database(owner), serial_(std::uint32_t(Stores().size())) {
    Stores().push_back(this);
}

void DatabaseStore::Retire() {
    Stores()[serial_] = nullptr;
}

DatabaseStore* DatabaseStore::Of(AcDbObjectId id) {
    const auto& stores = Stores();
    return id.database_ < stores.size() ? stores[id.database_] : nullptr;
}

DatabaseStore::Slot* DatabaseStore::SlotOf(AcDbObjectId id) {
    DatabaseStore* store = Of(id);
    return store && id.slot_ < store->slots_.size() ? &store->At(id) : nullptr;
}

std::vector<AcDbDatabase*> DatabaseStore::AllDatabases() {
    std::vector<AcDbDatabase*> databases;
    for (DatabaseStore* store : Stores())
        if (store) databases.push_back(&store->database);
    return databases;
}

std::vector<AcDbDatabaseReactor*>& DatabaseStore::GlobalReactors() {
    static auto* const reactors = new std::vector<AcDbDatabaseReactor*>;
    return *reactors;
}

void DatabaseStore::Notify(const std::function<void(AcDbDatabaseReactor&)>& call) {
    if (!HasReactors()) return;
    // The listeners as they were when the news came, since a call may add or remove reactors. This runs for every
    // object written, so they are listed on the stack while they are few.
    constexpr std::size_t kListedOnStack = 16;
    const std::vector<AcDbDatabaseReactor*>& global = GlobalReactors();
    const std::size_t count = reactors.size() + global.size();
    std::array<AcDbDatabaseReactor*, kListedOnStack> onStack{};
    std::vector<AcDbDatabaseReactor*> onHeap;
    if (count > kListedOnStack) onHeap.resize(count);
    AcDbDatabaseReactor** const listeners = count > kListedOnStack ? onHeap.data() : onStack.data();
    std::copy(global.begin(), global.end(), std::copy(reactors.begin(), reactors.end(), listeners));
    for (std::size_t i = 0; i < count; ++i)
        if (Holds(reactors, listeners[i]) || Holds(global, listeners[i])) call(*listeners[i]);
}

// ---- Objects

AcDbObjectId DatabaseStore::NewSlot() {
    slots_.emplace_back();
    return {serial_, std::uint32_t(slots_.size() - 1)};
}

AcDbObjectId DatabaseStore::Add(std::unique_ptr<AcDbObject> object, AcDbObjectId owner) {
    // A new object that could not be read back is refused as an edit to that state would be; the caller's links to its
    // null id are none. What is read is judged by the reader itself.
    if (!loading && HoldsRefusedValue(*object)) {
        ++refusedEdits;
        return {};
    }
    const AcDbObjectId id = NewSlot();
    Slot& slot = At(id);
    object->id_ = id;
    object->owner_ = owner;
    object->xDictionary_ = {};  // that of an original stays with it
    slot.isEntity = object->isKindOf(AcDbEntity::desc());
    slot.object = std::move(object);
    if (slot.isEntity)
        ContentsOf(owner).entities.push_back(id);
    else if (const auto* record = AcDbSymbolTableRecord::cast(slot.object.get()))
        tables[std::size_t(record->table())].push_back(id);
    Changed(id);
    if (loading) return id;

    SetHandle(id, nextHandle);
    undo.RecordExistence(id);
    Notify([&](AcDbDatabaseReactor& reactor) { reactor.objectAppended(*slot.object); });
    return id;
}

void DatabaseStore::SetErased(AcDbObjectId id, bool erased) {
    Slot& slot = At(id);
    if (slot.erased == erased) return;
    EndWrite(id);
    slot.erased = erased;
    undo.RecordExistence(id);
    Changed(id);
    Notify([&](AcDbDatabaseReactor& reactor) { reactor.objectErased(*slot.object, erased); });
}

AcDbExtents DatabaseStore::ExtentsForReactors(AcDbObjectId id) {
    return At(id).isEntity && HasReactors() ? BoxOf(id) : AcDbExtents();
}

void DatabaseStore::BeginWrite(AcDbObjectId id) {
    Slot& slot = At(id);
    if (slot.writing) return;
    slot.writing = true;
    Write write{id, nullptr, ExtentsForReactors(id)};
    if (!loading) {
        write.before = slot.object->clone();
        undo.RecordValues(id, write.before);
    }
    writes_.push_back(std::move(write));
}

void DatabaseStore::EndWrite(AcDbObjectId id) {
    Slot& slot = At(id);
    if (!slot.writing) return;
    const auto found = std::find_if(writes_.rbegin(), writes_.rend(), [id](const Write& w) { return w.id == id; });
    if (found == writes_.rend()) return;
    const Write write = std::move(*found);
    writes_.erase(std::next(found).base());
    slot.writing = false;
    slot.upgraded = false;
    KeepNameUnique(id, write.before.get());
    if (write.before && !slot.erased && write.before->isA() == slot.object->isA() && HoldsRefusedValue(*slot.object)) {
        // An edit that leaves the object with a value that it could not be read back with is taken back whole.
        slot.object->assignFrom(*write.before);
        ++refusedEdits;
        Changed(id);
        return;
    }
    Changed(id);
    if (!write.before || slot.erased) return;
    Notify([&](AcDbDatabaseReactor& to) { to.objectModified(*slot.object, *write.before, write.oldExtents); });
}

void DatabaseStore::FlushWrites() {
    AcDbObjectIdArray ids;
    for (const Write& write : writes_)
        ids.push_back(write.id);
    for (const AcDbObjectId id : ids)
        if (At(id).opens == 0) EndWrite(id);
}

void DatabaseStore::HandOver(AcDbObjectId id, std::unique_ptr<AcDbObject> successor, bool keepExtensionDictionary) {
    Slot& slot = At(id);
    successor->id_ = id;
    successor->owner_ = slot.object->owner_;
    // The dictionary is owned by the identity, which stays; undo and redo keep it there.
    if (keepExtensionDictionary) successor->xDictionary_ = slot.object->xDictionary_;
    slot.object->id_ = {};
    slot.object->owner_ = {};
    handedOver_.push_back(std::exchange(slot.object, std::move(successor)));
    Changed(id);
}

std::shared_ptr<const AcDbObject> DatabaseStore::Exchange(AcDbObjectId id, const AcDbObject& other) {
    if (At(id).object->isA() != other.isA()) {
        const AcDbExtents oldExtents = ExtentsForReactors(id);
        std::shared_ptr<const AcDbObject> before = At(id).object->clone();
        HandOver(id, other.clone());
        if (!At(id).erased)
            Notify([&](AcDbDatabaseReactor& to) { to.objectModified(*At(id).object, *before, oldExtents); });
        return before;
    }
    AcDbObject& object = *At(id).object;
    const AcDbExtents oldExtents = ExtentsForReactors(id);
    std::shared_ptr<const AcDbObject> before = object.clone();
    object.assignFrom(other);
    Changed(id);
    if (!At(id).erased) Notify([&](AcDbDatabaseReactor& to) { to.objectModified(object, *before, oldExtents); });
    return before;
}

// Two records of a table never share a name: a rename to an empty or taken one is put back.
void DatabaseStore::KeepNameUnique(AcDbObjectId id, const AcDbObject* before) {
    // Entities have no names; asking saves two casts on every write of one.
    if (At(id).isEntity) return;
    auto* record = AcDbSymbolTableRecord::cast(At(id).object.get());
    const auto* old = AcDbSymbolTableRecord::cast(before);
    if (!record || !old || record->name == old->name || At(id).erased) return;
    const AcDbObjectId holder = FindRecord(record->table(), record->name);
    if (record->name.IsEmpty() || (holder && holder != id)) record->name = old->name;
}

// Brings all that is derived from an object up to date, or marks it as outdated.
void DatabaseStore::Changed(AcDbObjectId id) {
    ++revision;
    const Slot& slot = At(id);
    if (slot.isEntity) {
        if (!loading || slot.boxValid) ForgetBox(id);
        if (!loading) NoteReference(id);
    } else if (const auto* record = AcDbSymbolTableRecord::cast(slot.object.get())) {
        if (!slot.erased) byName_[std::size_t(record->table())][record->name.Upper()] = id;
        if (record->table() == SymbolTable::Block) BlockChanged(id);
    }
}

AcDbObjectId DatabaseStore::FindRecord(SymbolTable table, const CString& name) const {
    const auto& byName = byName_[std::size_t(table)];
    const auto found = byName.find(name.Upper());
    if (found == byName.end()) return {};
    const auto* record = Peek<AcDbSymbolTableRecord>(found->second);
    return record && record->name.EqualsNoCase(name) ? found->second : AcDbObjectId();
}

TypedValues DatabaseStore::SetHeader(const CString& name, TypedValues values) {
    const auto [place, isNew] = headerPlaces.try_emplace(name, header.size());
    if (isNew) header.push_back({name, {}});
    header[place->second].values.swap(values);
    ++revision;
    undo.RecordHeader(name, values);
    Notify([&](AcDbDatabaseReactor& reactor) { reactor.headerVarChanged(database, name); });
    return values;
}

// ---- The list of references

namespace {

std::optional<BlockReferenceEntry> EntryOf(AcDbObjectId id, const DatabaseStore::Slot& slot) {
    const auto* reference = AcDbBlockReference::cast(slot.object.get());
    if (!reference) return std::nullopt;
    return BlockReferenceEntry{
        id, reference->blockTableRecord, reference->layerId(), reference->isA(), reference->isVisible(), slot.erased};
}

}  // namespace

void DatabaseStore::NoteReference(AcDbObjectId entity) {
    const Slot& slot = At(entity);
    auto& list = ContentsOf(slot.object->owner_).references;
    // New entities come last, and an entity never changes its block.
    auto at = list.end();
    if (!list.empty() && !(list.back().reference < entity))
        at = std::lower_bound(list.begin(), list.end(), entity,
                              [](const BlockReferenceEntry& entry, AcDbObjectId id) { return entry.reference < id; });
    const bool listed = at != list.end() && at->reference == entity;
    const auto entry = EntryOf(entity, slot);
    if (entry && listed)
        *at = *entry;
    else if (entry)
        list.insert(at, *entry);
    else if (listed)
        list.erase(at);
}

// An object open for write may have changed since it was opened.
void DatabaseStore::NoteOpenReferences() {
    for (const Write& write : writes_)
        if (At(write.id).isEntity) NoteReference(write.id);
}

// Entities come in runs of one class: the class is tested once a run.
void DatabaseStore::NoteAllReferences() {
    const AcRxClass* lastClass = nullptr;
    bool isReference = false;
    for (auto& [block, contents] : contents_) {
        contents.references.clear();
        for (const AcDbObjectId id : contents.entities) {
            const Slot& slot = At(id);
            if (const AcRxClass* type = slot.object->isA(); type != lastClass) {
                lastClass = type;
                isReference = type->isDerivedFrom(AcDbBlockReference::desc());
            }
            if (const auto entry = isReference ? EntryOf(id, slot) : std::nullopt)
                contents.references.push_back(*entry);
        }
    }
}

// ---- Handles

AcDbObjectId DatabaseStore::FindHandle(AcDbHandle handle) const {
    const auto found = byHandle_.find(handle);
    return found == byHandle_.end() ? AcDbObjectId() : found->second;
}

bool DatabaseStore::SetHandle(AcDbObjectId id, AcDbHandle handle) {
    constexpr AcDbHandle kHighest = AcDbHandle{1} << 63;  // leaves room to count on
    if (handle == 0 || (handle > kHighest && handle != nextHandle)) return false;
    const auto [entry, isNew] = byHandle_.try_emplace(handle, id);
    if (!isNew) return entry->second == id;
    Slot& slot = At(id);
    if (slot.handle != 0) byHandle_.erase(slot.handle);
    slot.handle = handle;
    nextHandle = std::max(nextHandle, handle + 1);
    return true;
}

AcDbObjectId DatabaseStore::AddBareHandle(AcDbHandle handle) {
    const AcDbObjectId id = NewSlot();
    return SetHandle(id, handle) ? id : AcDbObjectId();
}

void DatabaseStore::ClearHandles() {
    byHandle_.clear();
    for (Slot& slot : slots_)
        slot.handle = 0;
}

void DatabaseStore::NumberRemainingObjects() {
    for (const Slot& slot : slots_)
        if (slot.object && slot.handle == 0) SetHandle(slot.object->id_, nextHandle);
}

// ---- The spatial index

const AcDbExtents& DatabaseStore::BoxOf(AcDbObjectId entity) {
    Slot& slot = At(entity);
    if (!slot.boxValid) {
        slot.box = static_cast<const AcDbEntity&>(*slot.object).geomExtents();
        slot.boxValid = true;
    }
    return slot.box;
}

void DatabaseStore::ForgetBox(AcDbObjectId entity) {
    Slot& slot = At(entity);
    const AcDbObjectId block = slot.object->owner_;
    Contents& contents = ContentsOf(block);
    if (slot.indexed) contents.tree->Remove(slot.box, entity.key());
    slot.indexed = false;
    slot.boxValid = false;
    if (contents.tree && !slot.queued) {
        slot.queued = true;
        contents.unindexed.push_back(entity);
    }
    if (contents.drawn) BlockChanged(block);
}

// Nothing lists the references to a block, and package entities draw blocks too; but a block in use seldom changes.
void DatabaseStore::BlockChanged(AcDbObjectId block) {
    if (!std::exchange(ContentsOf(block).drawn, false)) return;
    database.graphicsChanged();
}

void DatabaseStore::ForgetAllBoxes() {
    for (Slot& slot : slots_)
        slot.boxValid = slot.indexed = slot.queued = false;
    for (auto& [block, contents] : contents_) {
        contents.tree.reset();
        contents.unindexed.clear();
    }
}

void DatabaseStore::BuildIndex(Contents& contents) {
    std::vector<BoxTree::Item> entries;
    entries.reserve(contents.entities.size());
    for (const AcDbObjectId id : contents.entities) {
        Slot& slot = At(id);
        slot.queued = false;
        slot.indexed = !slot.erased && CanBeIndexed(BoxOf(id));
        if (slot.indexed) entries.push_back({slot.box, id.key()});
    }
    contents.unindexed.clear();
    contents.tree = std::make_unique<BoxTree>(entries);
}

void DatabaseStore::UpdateIndex(Contents& contents) {
    // Loading all at once is several times faster an entry than inserting.
    constexpr std::size_t kBulkAdvantage = 4;
    constexpr std::size_t kFewEntities = 64;
    const bool many = contents.unindexed.size() > kFewEntities + contents.entities.size() / kBulkAdvantage;
    if (!contents.tree || many) return BuildIndex(contents);
    for (const AcDbObjectId id : std::exchange(contents.unindexed, {})) {
        Slot& slot = At(id);
        slot.queued = false;
        slot.indexed = !slot.erased && CanBeIndexed(BoxOf(id));
        if (slot.indexed) contents.tree->Insert(slot.box, id.key());
    }
}

AcDbExtents DatabaseStore::IndexBounds(AcDbObjectId block) {
    Query({}, block);  // brings the index up to date
    const Contents& contents = ContentsOf(block);
    return contents.tree && contents.tree->Size() > 0 ? contents.tree->Bounds() : AcDbExtents();
}

bool DatabaseStore::AnyInBox(const AcDbExtents& box, AcDbObjectId block,
                             const std::function<bool(AcDbObjectId)>& accept) {
    Query({}, block);  // brings the index up to date
    const Contents& contents = ContentsOf(block);
    return contents.tree &&
           contents.tree->Any(box, [&](BoxTree::Key key) { return accept(AcDbObjectId::fromKey(key)); });
}

AcDbObjectIdArray DatabaseStore::Query(const AcDbExtents& box, AcDbObjectId block) {
    FlushWrites();
    Contents& contents = ContentsOf(block);
    // An entity that asks while it is being measured gets what is indexed so far.
    if (!contents.indexing) {
        const std::unique_ptr<bool, void (*)(bool*)> reset(&contents.indexing, [](bool* flag) { *flag = false; });
        contents.indexing = true;
        UpdateIndex(contents);
    }
    AcDbObjectIdArray found;
    if (!contents.tree || box.IsEmpty()) return found;
    for (const auto key : contents.tree->Query(box))
        found.push_back(AcDbObjectId::fromKey(key));
    std::sort(found.begin(), found.end());
    return found;
}

void DatabaseStore::ForEachObject(const std::function<void(const AcDbObject&)>& visit) const {
    for (const Slot& slot : slots_)
        if (slot.object && !slot.erased) visit(*slot.object);
}

int TakeRefusedEdits(AcDbDatabase& database) {
    return std::exchange(DatabaseStore::Of(database).refusedEdits, 0);
}
