// The objects of a drawing that are not drawn: dictionaries, xrecords and groups.
#pragma once

#include "host/db/object.h"
#include "host/db/typed_value.h"

#include <memory>
#include <unordered_map>

// Owns objects by name, case ignored. AcDbDatabase::namedObjectsDictionaryId is the root.
class AcDbDictionary : public AcDbClass<AcDbDictionary, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"DICTIONARY";

    struct Entry {
        CString name;
        AcDbObjectId id;  // does not open when the object is erased, or is one that only the file layer knows
        void Fields(FieldVisitor& fields);
    };

    void Fields(FieldVisitor& fields) override;

    // Null when there is no such entry or its object is erased.
    AcDbObjectId getAt(const CString& name) const;
    // Adds the object to this dictionary's database, erasing the one that had the name. Null when we are in none.
    AcDbObjectId setAt(const CString& name, std::unique_ptr<AcDbObject> object);
    // Erases the object too.
    bool remove(const CString& name);
    // The dictionary of that name in this one, made when missing.
    AcDbObjectId subDictionary(const CString& name);

    std::vector<Entry> entries;
};

class AcDbXrecord : public AcDbClass<AcDbXrecord, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"XRECORD";
    void Fields(FieldVisitor& fields) override;

    TypedValues values;
};

// Entities that are selected together. Groups live in the dictionary AcDbDatabase::groupDictionaryId.
class AcDbGroup : public AcDbClass<AcDbGroup, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"GROUP";
    void Fields(FieldVisitor& fields) override;

    CString description;
    AcDbObjectIdArray members;  // may hold erased ones
    bool isSelectable = true;
    bool isAnonymous = false;
};

// Groups entities of one database. The name "*" makes an anonymous group. Null for no members or a name in use.
AcDbObjectId AddGroup(const CString& name, const AcDbObjectIdArray& members);
// The groups that hold an entity.
AcDbObjectIdArray GroupsOf(AcDbObjectId entity);

// The draw order of a block's entities, kept in the block's extension dictionary as "ACAD_SORTENTS". Each entry gives
// an entity the sort handle under which it is drawn; the others are drawn under their own handles. Lower comes first,
// so the highest is on top.
class AcDbSortentsTable : public AcDbClass<AcDbSortentsTable, AcDbObject> {
public:
    static constexpr const wchar_t* kDxfName = L"SORTENTSTABLE";

    struct Entry {
        AcDbObjectId entity;
        AcDbHandle sortHandle = 0;
        void Fields(FieldVisitor& fields);
    };

    void Fields(FieldVisitor& fields) override;

    // The key under which an entity is drawn.
    AcDbHandle sortHandleOf(AcDbObjectId entity) const;
    // Stable, so that entities of one key keep the order that they had.
    void sortInDrawOrder(AcDbObjectIdArray& entities) const;
    // All of the block's entities, bottom first.
    AcDbObjectIdArray getFullDrawOrder() const;

    // Those of the block among the ids go on top of all others, or under them, keeping their own order.
    void moveToTop(const AcDbObjectIdArray& entities);
    void moveToBottom(const AcDbObjectIdArray& entities);
    // Just above or below the highest or lowest of the targets.
    void moveAbove(const AcDbObjectIdArray& entities, const AcDbObjectIdArray& targets);
    void moveBelow(const AcDbObjectIdArray& entities, const AcDbObjectIdArray& targets);

    AcDbObjectId blockId;
    // Change them through the moves; a table filled directly must be filled before it is first asked.
    std::vector<Entry> entries;

private:
    // Gives the block's entities the keys that make this their order.
    void setFullDrawOrder(const AcDbObjectIdArray& order);
    const std::unordered_map<AcDbObjectId, AcDbHandle>& Keys() const;

    mutable std::shared_ptr<const std::unordered_map<AcDbObjectId, AcDbHandle>> keys_;  // derived from `entries`
};

// The draw order of a block (null: the model space); with `create`, made when missing. Null when there is none.
AcDbObjectId SortentsTableOf(const AcDbDatabase& database, AcDbObjectId block, bool create = false);

// Puts entities of one block (null: the model space) in the order in which they are drawn, the top last. Without a
// draw order they keep the order that they have.
void SortInDrawOrder(const AcDbDatabase& database, AcDbObjectIdArray& entities, AcDbObjectId block = {});
// The block's entities, bottom first.
AcDbObjectIdArray EntitiesInDrawOrder(const AcDbDatabase& database, AcDbObjectId block = {});
