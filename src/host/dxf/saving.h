// What all stages of writing one file share: handles, and the parts that every record has.
#pragma once

#include <set>
#include <unordered_set>

#include "host/dxf/codec.h"

namespace dxf {

// An object's kept text, taken apart. Empty when it has none.
struct Kept {
    Kept() = default;
    Kept(const AcDbObject& object, RecordKind kind, const AcDbDatabase& database);

    // The records after the first.
    std::span<const Record> Followers() const { return std::span(records).subspan(records.empty() ? 0 : 1); }
    // Whether it was read for the object with that handle, and not for one of which this is a copy.
    bool IsOf(Handle handle) const { return isFromHere && parts.handle == handle; }

    std::vector<Record> records;
    RecordParts parts;
    std::size_t signature = 0;
    bool isFromHere = false;  // its handles hold in this drawing
};

// A coordinate of a point (10 to 18, with 20 to 28 and maybe 30 to 37 after it) that lacks the others, as when a
// damaged file lost one: other readers refuse the record. 38, the elevation, is a number of its own.
bool IsPartOfBrokenPoint(Groups groups, std::size_t at);

// Its marker, and as many lines as it counts, each with its offset, colour and line type. Without them other readers
// refuse the style, and it is not saved.
bool IsWholeMultilineStyle(Groups body);

// A layout whose block is gone stands for nothing, and other readers refuse the whole file for it: it is not saved.
bool IsLayoutWithoutBlock(AcDbObjectId id);

class Saving {
public:
    explicit Saving(AcDbDatabase& drawing);

    // A handle for a record that exists in this file only.
    Handle NewHandle() { return nextHandle_++; }
    // The handle, if nothing else in the file has it; else a new one.
    Handle Reuse(Handle handle);
    Handle HandleSeed() const { return nextHandle_; }
    // Whether the file being written holds a record with the handle, so that a link to it may be written. Other
    // readers refuse a whole file for a link that leads nowhere.
    bool Holds(Handle handle) const;
    // Whether a kept object stands for nothing that is saved: one whose chain of owners ends at a record that is gone,
    // as the extension dictionary of an erased entity, or the reactor of a picture that lost its definition; or one
    // that a damaged file cut short, as a multiline style without its lines.
    bool IsLost(const KeptObject& object) const;
    bool IsWritten(const KeptObject& object) const {
        return object.handle != 0 ? kept_.contains(object.handle) : !IsLost(object);
    }
    // An image needs the definition of its picture, and a multiline its style, which may stay in another drawing or
    // be lost with a damaged file; without it, other readers drop the entity or make up its shape.
    bool HasDefinition(const Kept& entity) const;

    // Type, handle, links and owner. Reactors that are erased are left out, and the groups of an entity put in.
    void WriteHead(std::string_view type, Handle handle, Handle owner, Groups links, GroupWriter& out) const;
    // Returns true when the object is unchanged and its kept body was written. Else `vertices` are the new ones.
    bool WriteBody(const Codec& codec, const AcDbObject& object, const Kept& kept, GroupWriter& out,
                   std::vector<std::string>* vertices = nullptr) const;
    void WriteXData(const AcDbObject& object, GroupWriter& out);
    void WriteXData(Groups kept, GroupWriter& out);
    void BeginXData(std::string_view application, GroupWriter& out);

    AcDbDatabase& database;
    const KeptFile& file;
    std::set<CString, LessNoCase> applications;  // named in extended data so far

private:
    static void WriteBalanced(Groups links, GroupWriter& out);

    Handle nextHandle_;
    std::unordered_set<Handle> reused_;
    std::unordered_set<Handle> kept_;  // the handles of records that only this layer keeps
    std::unordered_map<Handle, Handle> keptOwners_;
    std::unordered_map<Handle, std::vector<Handle>> groupsOf_;
};

}  // namespace dxf
