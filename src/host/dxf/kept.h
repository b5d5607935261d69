// What a file held beyond the database's model, and the parts of a record. An object that did not change is written
// back from its kept text; a changed one from the model, followed by the groups that the model does not cover.
#pragma once

#include <unordered_set>

#include <map>
#include <unordered_map>

#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/dxf/dxf_file.h"
#include "host/dxf/encoding.h"
#include "host/dxf/groups.h"

namespace dxf {

enum class RecordKind { Entity, TableRecord, Object };

struct RecordParts {
    RecordParts() = default;
    RecordParts(const Record& record, RecordKind kind) { Split(record, kind); }
    void Split(const Record& record, RecordKind kind);

    // Whether the body is in the form of R13 and later.
    bool HasSubclasses() const { return !body.empty() && body.front().code == kSubclass; }

    Handle handle = 0;
    Handle owner = 0;
    std::vector<Group> links;   // reactors and the extension dictionary, with their braces
    std::vector<Group> common;  // of an entity: layer, colour and the like
    std::vector<Group> body;
    std::vector<Group> embedded;
    std::vector<Group> xdata;
    bool hasLostMarker = false;  // an entity's marker of the common groups stood under another name
};

// True for the groups of RecordParts::common that AcDbEntity holds.
bool IsEntityProperty(int code);

struct KeptRecord : KeptData {
    // The record and those that belong to it: a polyline's vertices, a block record's BLOCK and ENDBLK.
    std::string text;
    std::size_t signature = 0;  // Codec::Signature of the object as it was read
    AcDbObjectId drawing;       // the model space of the drawing in which the handles of `text` hold

    void ForEachLink(const std::function<void(AcDbObjectId)>& visit) const override;
};

const KeptRecord* KeptRecordOf(const AcDbObject& object);

struct KeptVariable {
    CString name;
    std::string text;  // empty for one that the file lacked
    TypedValues values;
};

struct KeptTable {
    std::string head;
    std::string records;  // those that the database does not hold
};

struct KeptObject {
    std::string text;
    Handle handle = 0;
    Handle owner = 0;
};

// A database's attachment.
struct KeptFile {
    FileFormat format;  // in which it is saved
    std::vector<KeptVariable> header;
    std::string classes;
    std::map<std::string, KeptTable, std::less<>> tables;
    std::vector<KeptObject> objects;
    std::string otherSections;
    // The handles of every record that the file held, those that only this layer keeps included.
    std::unordered_set<Handle> fileHandles;
    // The objects of ours that reading could not take whole, and the line of the first.
    int damagedObjects = 0;
    int firstDamagedLine = 0;
    std::vector<ResetObject> resetObjects;

    // What CompleteFile added.
    std::vector<std::pair<CString, Handle>> addedRootEntries;
    std::unordered_map<AcDbObjectId, Handle> addedLayouts;  // by block
};

// Links become ids of the database, so read them only when all objects have their handles.
TypedValues ReadTypedValues(Groups groups, AcDbDatabase& database);
void WriteTypedValues(const TypedValues& values, GroupWriter& out);

// 0 for an erased object.
Handle LinkTo(AcDbObjectId id);

}  // namespace dxf
