// A drawing: its objects, tables, header variables, undo history and spatial index.
// Files are read and written by "host/dxf/dxf_file.h"; copying between drawings is in "host/db/deep_copy.h".
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <typeinfo>
#include <vector>

#include "host/db/entity.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"

class DatabaseStore;

// State outside the database that an undo step takes back with it, such as the view that a command changed: swapping
// it with the state it holds reverses it, and swapping again redoes it.
class UndoableState {
public:
    virtual ~UndoableState() = default;
    virtual void Swap() = 0;
};

// Hears of changes, including those made by undo and redo (AcDbDatabase::isUndoing), where an undone append is an
// erase. A reactor may open and change objects, except during undo, when it should only take notes and wait for
// undoEnded; what it changes there is not recorded. Nothing is reported while a file is being loaded.
class AcDbDatabaseReactor {
public:
    virtual ~AcDbDatabaseReactor() = default;

    virtual void objectAppended(const AcDbObject& /*object*/) {}
    // When the object is closed. `before` is a copy, in no database, of what it was when opened for write.
    virtual void objectModified(const AcDbObject& /*object*/, const AcDbObject& /*before*/,
                                const AcDbExtents& /*oldExtents*/) {}
    // `erased` is false when the object comes back.
    virtual void objectErased(const AcDbObject& /*object*/, bool /*erased*/) {}
    // An entity looks different though its fields are the same. A null id means that any entity may.
    virtual void graphicsChanged(AcDbDatabase& /*database*/, AcDbObjectId /*entity*/) {}
    virtual void headerVarChanged(AcDbDatabase& /*database*/, const CString& /*name*/) {}
    // After a whole undo or redo step.
    virtual void undoEnded(AcDbDatabase& /*database*/) {}
    // The database is about to be destroyed.
    virtual void goodbye(AcDbDatabase& /*database*/) {}
};

// What a walk over many block references asks of each. The database keeps these beside the references, in a compact
// list for each block, so that such a walk touches none of the references themselves.
struct BlockReferenceEntry {
    AcDbObjectId reference;
    AcDbObjectId block;  // that it shows
    AcDbObjectId layer;
    const AcRxClass* type = nullptr;
    bool visible = true;
    bool erased = false;  // never for those that a walk reads
};

class AcDbDatabase {
public:
    // Every database starts with the model and paper spaces, layer "0", the line types ByLayer, ByBlock and Continuous,
    // the text style Standard and the root dictionary. Undo is not recorded until setUndoRecording.
    AcDbDatabase();
    AcDbDatabase(const AcDbDatabase&) = delete;
    AcDbDatabase& operator=(const AcDbDatabase&) = delete;
    ~AcDbDatabase();

    // The file that it was last read from or saved to; empty for a new drawing.
    const CString& fileName() const;
    void setFileName(const CString& path);

    // ---- Entities. Where a block is asked for, null means the model space.

    AcDbObjectId modelSpaceId() const;
    AcDbObjectId paperSpaceId() const;
    // Takes the entity over; its address stays the same. Layers, line types, styles and blocks that it names in another
    // database are brought along. Null when the block is none of ours.
    AcDbObjectId append(std::unique_ptr<AcDbEntity> entity, AcDbObjectId block = {});
    // In database order, without the erased ones.
    AcDbObjectIdArray entities(AcDbObjectId block = {}) const;
    // Those that are of the class or derived from it. This walks the whole block.
    AcDbObjectIdArray entitiesOfClass(const AcRxClass* type, AcDbObjectId block = {}) const;
    // The block's newest entity that is not erased, or null.
    AcDbObjectId lastEntity(AcDbObjectId block = {}) const;
    // What was added to the model space after an entity, which may be erased by now; everything for the null id.
    AcDbObjectIdArray entitiesAfter(AcDbObjectId entity) const;
    // The block's references (AcDbBlockReference and the classes derived from it) that are not erased, in database
    // order, as they are now, also while one is open for write. They come a few hundred at a time, so that a walk
    // over many pays for a call only now and then. The visit adds and erases none.
    void readBlockReferences(const std::function<void(std::span<const BlockReferenceEntry>)>& visit,
                             AcDbObjectId block = {}) const;
    // How many references the block has held, the erased ones too.
    std::size_t blockReferenceBound(AcDbObjectId block = {}) const;

    // ---- The spatial index. It is built at the first question and follows every change once the entity is closed.

    // The entities whose extents touch the box in plan, whatever their layer, in database order.
    AcDbObjectIdArray query(const AcDbExtents& box, AcDbObjectId block = {}) const;
    // Whether one of those satisfies `accept`, asked in no order; stops at the first. Cheap where many touch the box.
    bool queryAny(const AcDbExtents& box, const std::function<bool(AcDbObjectId)>& accept,
                  AcDbObjectId block = {}) const;
    // An entity's geomExtents, from the index.
    AcDbExtents extentsOf(AcDbObjectId entity) const;
    // Of all entities of the block. This walks them.
    AcDbExtents extents(AcDbObjectId block = {}) const;
    // The same in plan, at z 0, from the spatial index without a walk.
    AcDbExtents indexedExtents(AcDbObjectId block = {}) const;
    // Says that an entity draws differently although it was not opened for write; with no id, that all may.
    void graphicsChanged(AcDbObjectId entity = {});
    // Says that any entity may draw differently, each within the extents that it had: boxes and index stay.
    void graphicsChangedWithinExtents();

    // ---- Tables. Names ignore case, and a lookup gives null for a missing one.

    AcDbObjectId findRecord(SymbolTable table, const CString& name) const;
    AcDbObjectIdArray records(SymbolTable table) const;
    // Null when the name is empty or taken. A block named "*U" gets the next free anonymous name.
    AcDbObjectId addRecord(std::unique_ptr<AcDbSymbolTableRecord> record);

    AcDbObjectId layerId(const CString& name) const { return findRecord(SymbolTable::Layer, name); }
    AcDbObjectId linetypeId(const CString& name) const { return findRecord(SymbolTable::Linetype, name); }
    AcDbObjectId textStyleId(const CString& name) const { return findRecord(SymbolTable::TextStyle, name); }
    AcDbObjectId blockId(const CString& name) const { return findRecord(SymbolTable::Block, name); }
    AcDbObjectId layerZero() const;
    AcDbObjectId byBlockLinetype() const;
    // The layer of that name; made with the colour when missing.
    AcDbObjectId ensureLayer(const CString& name, int colorIndex = AcCmColor::kForeground);
    // The line type of that name. The standard ones (DASHED, HIDDEN, CENTER, DASHDOT, DOT, PHANTOM, DIVIDE, BORDER,
    // DASH, DOTE) are made when missing; any other missing one gives null.
    AcDbObjectId ensureLinetype(const CString& name);
    // Defines a block from entities. Null when the name is taken.
    AcDbObjectId addBlock(const CString& name, EntityList contents = {}, const AcGePoint3d& origin = {});

    // ---- Dictionaries ("host/db/objects.h").

    AcDbObjectId namedObjectsDictionaryId() const;
    AcDbObjectId groupDictionaryId() const;
    // Adds an object that is neither entity nor table record. AcDbDictionary::setAt is the usual way.
    AcDbObjectId addObject(std::unique_ptr<AcDbObject> object, AcDbObjectId owner);

    // ---- Header variables ("host/db/typed_value.h"), by their DXF name in upper case without the "$". Undoable.

    // Null for an unknown one. Most hold one value.
    const std::vector<TypedValue>* headerVar(const CString& name) const;
    void setHeaderVar(const CString& name, std::vector<TypedValue> values);
    // In the order in which they were first set.
    std::vector<CString> headerVarNames() const;
    // Zero or empty for an unknown one.
    int headerInt(const CString& name) const;
    double headerReal(const CString& name) const;
    CString headerText(const CString& name) const;
    AcGePoint3d headerPoint(const CString& name) const;
    // These keep a known variable's group code, and its kind of number.
    void setHeaderInt(const CString& name, int value);
    void setHeaderReal(const CString& name, double value);
    void setHeaderText(const CString& name, const CString& value);
    void setHeaderPoint(const CString& name, const AcGePoint3d& value);
    // The records that CLAYER and TEXTSTYLE name; "0" and Standard when those are missing.
    AcDbObjectId clayer() const;
    AcDbObjectId textstyle() const;

    // ---- Undo. Groups nest; one that changed nothing leaves no step, nor does an outermost one after which every
    // object and header variable holds what it held before it. Such a group keeps what there was to redo, and a
    // drawing that was unmodified stays so.

    // Switching it off forgets the history.
    void setUndoRecording(bool record);
    void beginUndoGroup();
    void endUndoGroup();
    // Takes back the last finished group, or the loose changes since it. Never leaves the innermost open group, so it
    // works inside a running command; a command that undoes earlier commands must run outside any group.
    bool undo();
    // Takes back up to `steps` steps as one: a redo brings them all back. Returns how many it took back.
    int undo(int steps);
    // Takes back, for good, every change made since the innermost open group began: a command that ends up changing
    // nothing the user wanted leaves no step. What it took back is not left to redo. False when no group is open.
    bool revertOpenGroup();
    // Repeats what the last undo or undoBack took back, unless the drawing has changed since.
    bool redo();
    // Makes the state a change of the open undo group, or a loose change: undo and redo swap it. Nothing in the
    // drawing changes with it, so it marks nothing modified.
    void recordUndoableState(std::shared_ptr<UndoableState> state);
    // Marks set in an outermost group that changed something end with that group.
    void setUndoMark();
    // Returns to the last mark and removes it. False, and no change, when there is no mark.
    bool undoBack();
    bool isUndoing() const;
    // Grows with every change of stored values, undo included: compare it with its value at the last save.
    std::uint64_t revision() const;

    // ---- For upper floors.

    // The reactor is not owned. Removing one during a notification is safe.
    void addReactor(AcDbDatabaseReactor* reactor);
    void removeReactor(AcDbDatabaseReactor* reactor);
    // A reactor for all databases, present and future.
    static void addGlobalReactor(AcDbDatabaseReactor* reactor);
    static void removeGlobalReactor(AcDbDatabaseReactor* reactor);

    // This database's one T, made at first use as T(database) or T(), and destroyed just before its objects.
    template <class T>
    T& attachment() const {
        if (void* found = findAttachment(typeid(T))) return *static_cast<T*>(found);
        std::shared_ptr<T> made;
        if constexpr (std::is_constructible_v<T, AcDbDatabase&>)
            made = std::make_shared<T>(const_cast<AcDbDatabase&>(*this));
        else
            made = std::make_shared<T>();
        attach(typeid(T), made);
        return *made;
    }

    // ---- For the file layer.

    // Null when no object has the handle.
    AcDbObjectId getAcDbObjectId(AcDbHandle handle) const;
    // Between these nothing is reported, recorded or brought along from other databases, and objects that are added
    // have no handle until setHandle; endLoading numbers the rest, from `handleSeed` or above the highest in use.
    // Call beginLoading on a new database only: it takes the handles from the records that every database starts with,
    // so that they can get the file's.
    void beginLoading();
    void endLoading(AcDbHandle handleSeed = 0);
    // False when the handle is 0 or another object has it.
    bool setHandle(AcDbObjectId id, AcDbHandle handle);
    // The object with that handle. If there is none, an id that never opens but gives the handle back: the link to an
    // object that only the file layer knows. Resolve links after all objects have their handles.
    AcDbObjectId idForHandle(AcDbHandle handle);
    // The extension dictionaries of the objects that are not erased, in database order.
    AcDbObjectIdArray extensionDictionaries() const;
    // A handle that no object has or will get.
    AcDbHandle newHandle() const;
    AcDbHandle handseed() const;

private:
    friend class DatabaseStore;

    void* findAttachment(const std::type_info& type) const;
    void attach(const std::type_info& type, std::shared_ptr<void> attachment) const;

    std::unique_ptr<DatabaseStore> store_;
};

// The database of the current document, which the editor sets. Null when there is none.
AcDbDatabase* acdbCurDwg();
void acdbSetWorkingDatabase(AcDbDatabase* database);
// All databases that exist, side databases included.
std::vector<AcDbDatabase*> acdbActiveDatabaseArray();
// The working database's newest entity in the model space or a layout.
AcDbObjectId acdbEntLast();
// Registers an application name for extended data, in the working database when none is given.
void acdbRegApp(const CString& name, AcDbDatabase* database = nullptr);
