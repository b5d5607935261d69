// The inside of a database: the slots that ids point to, and what happens when an object changes. Only host/db uses it.
#pragma once

#include <array>
#include <deque>
#include <typeindex>
#include <unordered_map>

#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/typed_value.h"
#include "host/db/undo_log.h"
#include "host/geometry/box_tree.h"

class DatabaseStore {
public:
    struct Slot {
        std::unique_ptr<AcDbObject> object;  // null for a bare handle
        AcDbHandle handle = 0;
        AcDbExtents box;
        int opens = 0;
        short writers = 0;
        short cacheWriters = 0;
        bool isEntity = false;
        bool erased = false;
        bool writing = false;   // has an entry in writes_
        bool upgraded = false;  // stays writable until its last close
        bool boxValid = false;
        bool indexed = false;  // `box` is in its block's tree
        bool queued = false;   // waits in its block's `unindexed`
    };

    struct Contents {
        AcDbObjectIdArray entities;                   // ascending, with the erased ones
        std::vector<BlockReferenceEntry> references;  // of the references among them, in the same order
        std::unique_ptr<BoxTree> tree;
        AcDbObjectIdArray unindexed;
        bool indexing = false;
        bool drawn = false;  // some reference's extents or picture depend on the contents
    };

    explicit DatabaseStore(AcDbDatabase& owner);
    // Makes all ids of this database fail.
    void Retire();

    static DatabaseStore& Of(const AcDbDatabase& database) { return *database.store_; }
    // Null for the null id and once the database is gone.
    static DatabaseStore* Of(AcDbObjectId id);
    static Slot* SlotOf(AcDbObjectId id);
    // The object without opening it; null when it is erased or no T.
    template <class T>
    static const T* Peek(AcDbObjectId id) {
        return PeekObject<T>(id);
    }
    static std::vector<AcDbDatabase*> AllDatabases();
    static std::vector<AcDbDatabaseReactor*>& GlobalReactors();

    bool Owns(AcDbObjectId id) const { return id.database_ == serial_; }
    Slot& At(AcDbObjectId id) { return slots_[id.slot_]; }

    // Objects
    AcDbObjectId Add(std::unique_ptr<AcDbObject> object, AcDbObjectId owner);
    AcDbObjectId AddBareHandle(AcDbHandle handle);
    void SetErased(AcDbObjectId id, bool erased);
    void BeginWrite(AcDbObjectId id);
    void EndWrite(AcDbObjectId id);
    // Ends the writes of objects that nobody holds open.
    void FlushWrites();
    // Puts the successor in the object's slot; the object itself stays alive, detached, until the database goes.
    void HandOver(AcDbObjectId id, std::unique_ptr<AcDbObject> successor, bool keepExtensionDictionary = true);
    // Gives the object the values of `other` and returns those that it had. An object of another class takes the
    // object's place, as after a hand-over.
    std::shared_ptr<const AcDbObject> Exchange(AcDbObjectId id, const AcDbObject& other);
    AcDbObjectId FindRecord(SymbolTable table, const CString& name) const;
    // No values remove the variable. Returns the values that it had.
    TypedValues SetHeader(const CString& name, TypedValues values);

    // Handles
    AcDbObjectId FindHandle(AcDbHandle handle) const;
    bool SetHandle(AcDbObjectId id, AcDbHandle handle);
    void ClearHandles();
    void NumberRemainingObjects();

    // The spatial index
    Contents& ContentsOf(AcDbObjectId block) { return contents_[block.isNull() ? modelSpace : block]; }
    const AcDbExtents& BoxOf(AcDbObjectId entity);
    AcDbObjectIdArray Query(const AcDbExtents& box, AcDbObjectId block);
    bool AnyInBox(const AcDbExtents& box, AcDbObjectId block, const std::function<bool(AcDbObjectId)>& accept);
    AcDbExtents IndexBounds(AcDbObjectId block);
    void ForgetBox(AcDbObjectId entity);
    void ForgetAllBoxes();

    // The list of references: an entity's entry follows it, and after loading all are made anew.
    void NoteReference(AcDbObjectId entity);
    void NoteOpenReferences();
    void NoteAllReferences();

    void Notify(const std::function<void(AcDbDatabaseReactor&)>& call);
    // Those that are not erased, in database order.
    void ForEachObject(const std::function<void(const AcDbObject&)>& visit) const;

    struct HeaderVariable {
        CString name;
        TypedValues values;
    };

    static constexpr std::size_t kTableCount = 6;

    AcDbDatabase& database;
    CString fileName;
    AcDbObjectId modelSpace;
    AcDbObjectId paperSpace;
    AcDbObjectId layerZero;
    AcDbObjectId byBlockLinetype;
    AcDbObjectId standardStyle;
    AcDbObjectId rootDictionary;
    AcDbObjectId groupDictionary;
    std::array<AcDbObjectIdArray, kTableCount> tables;
    std::vector<HeaderVariable> header;
    std::unordered_map<CString, std::size_t> headerPlaces;
    UndoLog undo{*this};
    std::vector<AcDbDatabaseReactor*> reactors;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> attachments;
    AcDbHandle nextHandle = 0x20;
    int nextAnonymousBlock = 1;
    int nextAnonymousGroup = 1;
    std::uint64_t revision = 0;
    std::uint64_t revisionSeen = 0;  // the highest that AcDbDatabase::revision gave out
    bool loading = false;
    int refusedEdits = 0;  // since TakeRefusedEdits last asked

private:
    struct Write {
        AcDbObjectId id;
        std::shared_ptr<const AcDbObject> before;
        AcDbExtents oldExtents;
    };

    AcDbObjectId NewSlot();
    bool HasReactors() const { return !loading && !(reactors.empty() && GlobalReactors().empty()); }
    AcDbExtents ExtentsForReactors(AcDbObjectId id);
    void Changed(AcDbObjectId id);
    void KeepNameUnique(AcDbObjectId id, const AcDbObject* before);
    void BlockChanged(AcDbObjectId block);
    void BuildIndex(Contents& contents);
    void UpdateIndex(Contents& contents);

    std::uint32_t serial_;
    std::deque<Slot> slots_;  // never shrinks, and a slot never moves
    std::unordered_map<AcDbHandle, AcDbObjectId> byHandle_;
    std::unordered_map<AcDbObjectId, Contents> contents_;
    std::array<std::unordered_map<CString, AcDbObjectId>, kTableCount> byName_;  // may hold outdated names
    std::vector<Write> writes_;
    std::vector<std::unique_ptr<AcDbObject>> handedOver_;  // objects that gave their place to others
};
