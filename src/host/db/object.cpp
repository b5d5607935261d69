/*
 * Resolves ids to slots in a database's store and governs how the objects there are opened,
 * written and erased. An OpenObject raises the counts in the slot and starts a write where its
 * mode asks for one; closing lowers them and ends the write once nobody needs it. Objects reached
 * without a write opening can start one themselves through assertWriteEnabled. Beside this stand
 * the registry of classes, which gives each type its name, parent and factory, and the extended
 * data, held as shared lists that are replaced and not edited.
 */
#include "host/db/object.h"

#include <algorithm>

#include "host/db/objects.h"
#include "host/db/store.h"

namespace {

struct ClassRegistry {
    // By the text of the type's name, which outlives a module that is unloaded.
    std::unordered_map<std::string, AcRxClass> byType;
    // Points into `byType`; an unordered_map does not move its elements when it grows, so the
    // pointers stay good as classes are added.
    std::unordered_map<CString, AcRxClass*> byName;
};

ClassRegistry& Classes() {
    // Left allocated on purpose of lifetime: code that runs while the program shuts down can still
    // reach its classes.
    static auto* const registry = new ClassRegistry;
    return *registry;
}

bool IsLocked(const DatabaseStore::Slot& slot) {
    return slot.isEntity && static_cast<const AcDbEntity&>(*slot.object).isOnLockedLayer();
}

// The objects that erase refuses to touch, such as the model space and the root dictionary.
bool IsPermanent(const DatabaseStore& store, AcDbObjectId id) {
    return id == store.modelSpace || id == store.paperSpace || id == store.layerZero || id == store.standardStyle ||
           id == store.rootDictionary || id == store.groupDictionary;
}

}  // namespace

// ---- Ids

bool AcDbObjectId::isValid() const {
    return objectClass() != nullptr;
}

bool AcDbObjectId::isErased() const {
    const auto* slot = DatabaseStore::SlotOf(*this);
    return slot && slot->erased;
}

AcDbDatabase* AcDbObjectId::database() const {
    DatabaseStore* store = DatabaseStore::Of(*this);
    return store ? &store->database : nullptr;
}

AcDbHandle AcDbObjectId::handle() const {
    const auto* slot = DatabaseStore::SlotOf(*this);
    return slot ? slot->handle : 0;
}

const AcRxClass* AcDbObjectId::objectClass() const {
    const auto* slot = DatabaseStore::SlotOf(*this);
    // An erased object still has its slot and handle but gives no class here, which is what makes
    // isValid false for it.
    return slot && slot->object && !slot->erased ? slot->object->isA() : nullptr;
}

// Slots are handed out in the order of adding.
void SortInDatabaseOrder(AcDbObjectIdArray& ids) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

// ---- Classes

AcRxClass* AcRxClass::find(const CString& dxfName) {
    const auto found = Classes().byName.find(dxfName);
    return found == Classes().byName.end() ? nullptr : found->second;
}

std::vector<const AcRxClass*> AcRxClass::named() {
    std::vector<const AcRxClass*> classes;
    for (const auto& [name, described] : Classes().byName)
        classes.push_back(described);
    return classes;
}

AcRxClass* AcRxClass::define(const std::type_info& type, const wchar_t* dxfName, AcRxClass* parent, Factory factory) {
    // The key joins the type's name and the DXF name. Defining the same pair again refreshes the
    // entry in place, so class pointers already given out remain good and a set edit method stays.
    AcRxClass& described = Classes().byType[type.name() + CString(dxfName).Utf8()];
    described.dxfName_ = dxfName;
    described.parent_ = parent;
    described.factory_ = factory;
    // The first class to take a DXF name keeps it; a later one of the same name is still defined
    // but not found by that name.
    if (!described.dxfName_.IsEmpty()) Classes().byName.try_emplace(described.dxfName_, &described);
    return &described;
}

bool AcRxClass::isDerivedFrom(const AcRxClass* base) const {
    for (const AcRxClass* type = this; type; type = type->parent_)
        if (type == base) return true;
    return false;
}

std::unique_ptr<AcDbObject> AcRxClass::create() const {
    return factory_ ? factory_() : nullptr;
}

EditMethod AcRxClass::setEditMethod(EditMethod method) {
    return std::exchange(editMethod_, method);
}

EditMethod AcRxClass::editMethod() const {
    // A class without a method of its own uses that of its nearest ancestor that has one.
    return editMethod_ || !parent_ ? editMethod_ : parent_->editMethod();
}

// ---- Objects

AcDbObject::AcDbObject() = default;
AcDbObject::~AcDbObject() = default;
// The id is not copied, so the copy does not pass for the source's place in the database. The
// extended data may be shared, since a change puts a new list in its place.
AcDbObject::AcDbObject(const AcDbObject& source)
    : xData_(source.xData_), kept_(source.kept_), xDictionary_(source.xDictionary_) {}

AcDbObject& AcDbObject::operator=(const AcDbObject& source) {
    xData_ = source.xData_;
    kept_ = source.kept_;
    xDictionary_ = source.xDictionary_;
    return *this;
}

AcRxClass* AcDbObject::desc() {
    static AcRxClass* const described = AcRxClass::define(typeid(AcDbObject), kDxfName, nullptr, nullptr);
    return described;
}

void AcDbObject::assignFrom(const AcDbObject& source) {
    xData_ = source.xData_;
}

void AcDbObject::copyFrom(const AcDbObject* source) {
    if (!source || source == this) return;
    assertWriteEnabled();
    // What the file held belongs to the object's identity, and to its type.
    auto kept = kept_;
    // Put aside because assignFrom may overwrite it. The object keeps its own extension dictionary
    // in every case, but takes over the source's `kept_` only when it has no id and both are of
    // the same class.
    const AcDbObjectId dictionary = xDictionary_;
    assignFrom(*source);
    xDictionary_ = dictionary;
    if (!id_.isNull() || isA() != source->isA()) kept_ = std::move(kept);
}

AcDbObjectId AcDbObject::createExtensionDictionary() {
    // A valid dictionary is given back as it is, and an object outside a database cannot get one.
    if (xDictionary_.isValid() || !database()) return xDictionary_;
    const AcDbObjectId made = database()->addObject(std::make_unique<AcDbDictionary>(), id_);
    assertWriteEnabled();
    xDictionary_ = made;
    return made;
}

bool AcDbObject::erase(bool erasing) {
    DatabaseStore* store = DatabaseStore::Of(id_);
    if (!store || IsPermanent(*store, id_)) return false;
    const auto& slot = store->At(id_);
    // The locked layer only stops an object that nobody has open for writing; a writer has already
    // passed that test.
    if (slot.writers == 0 && IsLocked(slot)) return false;
    store->SetErased(id_, erasing);
    return true;
}

bool AcDbObject::upgradeOpen() {
    DatabaseStore* store = DatabaseStore::Of(id_);
    if (!store) return true;
    auto& slot = store->At(id_);
    if (!slot.writing && IsLocked(slot)) return false;
    store->BeginWrite(id_);
    // Marks a write that no opening counts as its own, so that close keeps it going until the last
    // opening ends.
    slot.upgraded = true;
    return true;
}

bool AcDbObject::handOverTo(std::unique_ptr<AcDbObject> successor, bool keepXData, bool keepExtensionDictionary) {
    DatabaseStore* store = DatabaseStore::Of(id_);
    // Only an object that is being written can be replaced, and the successor must not already
    // live in a database.
    if (!store || !successor || successor->id_.isValid() || !store->At(id_).writing) return false;
    if (keepXData) successor->xData_ = xData_;
    store->HandOver(id_, std::move(successor), keepExtensionDictionary);
    return true;
}

bool AcDbObject::isWriteEnabled() const {
    const auto* slot = DatabaseStore::SlotOf(id_);
    // An object without a slot belongs to no database and can be changed freely.
    return !slot || slot->writing || slot->cacheWriters > 0;
}

void AcDbObject::assertWriteEnabled() {
    // Despite the name this does not fail: it starts the missing write itself. While the store is
    // loading, changes go in without one.
    if (id_.isNull() || isWriteEnabled()) return;
    DatabaseStore& store = *DatabaseStore::Of(id_);
    if (store.loading) return;
    store.BeginWrite(id_);
    store.At(id_).upgraded = true;
}

void AcDbObject::Fields(FieldVisitor&) {}
void AcDbObject::afterDeepCopy(const AcDbIdMapping&) {}

const std::vector<XData>& AcDbObject::allXData() const {
    static const std::vector<XData> none;
    return xData_ ? *xData_ : none;
}

const TypedValues* AcDbObject::xData(const CString& application) const {
    for (const XData& data : allXData())
        if (data.application.EqualsNoCase(application)) return &data.values;
    return nullptr;
}

void AcDbObject::setXData(const CString& application, TypedValues values) {
    assertWriteEnabled();
    // Works on a copy of the whole list, because other objects may share the old one and must not
    // see the change.
    auto all = allXData();
    auto own =
        std::find_if(all.begin(), all.end(), [&](auto& data) { return data.application.EqualsNoCase(application); });
    if (own == all.end()) own = all.insert(own, {application, {}});
    own->values = std::move(values);
    xData_ = std::make_shared<const std::vector<XData>>(std::move(all));
}

void AcDbObject::removeXData(const CString& application) {
    const auto& all = allXData();
    const auto isOwn = [&](const XData& data) { return data.application.EqualsNoCase(application); };
    // Tested first, so that removing what is not there neither starts a write nor makes a new
    // list.
    if (std::ranges::none_of(all, isOwn)) return;
    assertWriteEnabled();
    auto rest = all;
    std::erase_if(rest, isOwn);
    xData_ = std::make_shared<const std::vector<XData>>(std::move(rest));
}

// ---- Opening

OpenObject::OpenObject(AcDbObjectId id, const AcRxClass* wanted, AcDb::OpenMode mode, bool openErased) {
    auto* slot = DatabaseStore::SlotOf(id);
    // Each refusal comes before the counts are raised, so a failed opening leaves the slot as it
    // was and `object_` null.
    if (!slot || !slot->object || (slot->erased && !openErased) || !slot->object->isKindOf(wanted)) return;
    if (mode == AcDb::kForWrite && IsLocked(*slot)) return;
    ++slot->opens;
    // Opening for the cache permits changes through its own count but does not begin a write.
    if (mode == AcDb::kForCache) {
        ++slot->cacheWriters;
    } else if (mode != AcDb::kForRead) {
        ++slot->writers;
        DatabaseStore::Of(id)->BeginWrite(id);
    }
    object_ = slot->object.get();
    id_ = id;
    mode_ = mode;
}

void OpenObject::swap(OpenObject& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(id_, other.id_);
    std::swap(mode_, other.mode_);
}

bool OpenObject::upgradeOpen() {
    auto* slot = object_ ? DatabaseStore::SlotOf(id_) : nullptr;
    if (!slot) return false;
    // The mode stays as it is here, so that close lowers the cache count that the opening raised.
    if (mode_ == AcDb::kForCache) return object_->upgradeOpen();
    if (mode_ == AcDb::kForRead) {
        if (IsLocked(*slot)) return false;
        // Reading turns into counted writing, and the new mode makes close take this writer off
        // again.
        ++slot->writers;
        mode_ = AcDb::kForWrite;
    }
    DatabaseStore::Of(id_)->BeginWrite(id_);
    return true;
}

void OpenObject::close() {
    // Emptying the pointer first makes a second close do nothing, so the counts are lowered once.
    if (!std::exchange(object_, nullptr)) return;
    DatabaseStore* store = DatabaseStore::Of(id_);
    if (!store) return;
    auto& slot = store->At(id_);
    --slot.opens;
    if (mode_ == AcDb::kForCache) {
        --slot.cacheWriters;
        // A change made for the cache did not go through BeginWrite, so the display is told of it
        // here.
        if (slot.isEntity) store->database.graphicsChanged(id_);
    } else if (mode_ != AcDb::kForRead) {
        --slot.writers;
    }
    // An ordinary write ends with its last writer, an upgraded one with the last opening. If two
    // readers hold an object and one changes it, there are no writers: the first close leaves one
    // opening and the write goes on, the second ends it.
    if (slot.writing && slot.writers == 0 && (!slot.upgraded || slot.opens == 0)) store->EndWrite(id_);
}

const AcDbObject* PeekObject(AcDbObjectId id, const AcRxClass* wanted) {
    const auto* slot = DatabaseStore::SlotOf(id);
    if (!slot || !slot->object || slot->erased || !slot->object->isKindOf(wanted)) return nullptr;
    // No opening is counted, so the pointer does not keep the object open and close has nothing to
    // undo.
    return slot->object.get();
}

bool acdbEntDel(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbObject> object(id);
    return object && object->erase();
}

// ---- Typed values

bool SameValues(const TypedValues& a, const TypedValues& b) {
    // Points compare within a tolerance, which is too coarse for directions.
    const auto same = [](const TypedValue& x, const TypedValue& y) {
        // The second test compares points with a tolerance of 0; values that are not points both
        // read as the origin and pass it.
        return x.code == y.code && x.value == y.value && x.asPoint().isEqualTo(y.asPoint(), 0);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

int TypedValue::asInt() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return int(*whole);
    // Reals are rounded with halves away from zero, 2.5 to 3 and -2.5 to -3. Text, points and ids
    // give 0.
    return int(std::lround(std::holds_alternative<double>(value) ? std::get<double>(value) : 0));
}

double TypedValue::asReal() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value)) return double(*whole);
    return std::holds_alternative<double>(value) ? std::get<double>(value) : 0;
}

CString TypedValue::asText() const {
    return std::holds_alternative<CString>(value) ? std::get<CString>(value) : CString();
}

AcGePoint3d TypedValue::asPoint() const {
    return std::holds_alternative<AcGePoint3d>(value) ? std::get<AcGePoint3d>(value) : AcGePoint3d();
}

AcDbObjectId TypedValue::asId() const {
    return std::holds_alternative<AcDbObjectId>(value) ? std::get<AcDbObjectId>(value) : AcDbObjectId();
}
