// The objects of a drawing that are not drawn: dictionaries, xrecords and groups.
#pragma once

#include "host/db/object.h"
#include "host/db/typed_value.h"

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
