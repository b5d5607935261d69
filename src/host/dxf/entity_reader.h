// Reads entities into a database that is being loaded, and turns the references that stand for our own back into them.
#pragma once

#include <map>
#include <unordered_set>

#include "host/db/fields.h"
#include "host/dxf/codec.h"

class AcDbAttribute;
class AcDbBlockReference;

namespace dxf {

// What all stages of reading one file share. The file's text outlives it.
class Loading {
public:
    explicit Loading(AcDbDatabase& drawing) : database(drawing), file(drawing.attachment<KeptFile>()), names(drawing) {}

    // Reads a record and notes its handle. Throws Damage for a bad number, or a record that cannot be inside a section.
    void Read(RecordReader& reader, Record& record);
    // Reads the object's extended data, now or among `links`. The object must not move any more.
    void ReadXData(AcDbObject& object, Groups xdata, std::string_view skippedApplication = {});
    void Keep(AcDbObject& object, std::string text, std::size_t signature = 0) const;
    // Whether a link names a handle that no record of the file has.
    bool LeadsNowhere(Handle handle) const { return handle != 0 && !file.fileHandles.contains(handle); }
    // Notes the dictionary that the links of an object name as its extension dictionary, to be read with the objects.
    void NoteExtensionDictionary(AcDbObjectId object, Groups links);

    AcDbDatabase& database;
    KeptFile& file;
    Names names;
    Handle highestHandle = 0;
    // What must wait until every object has its handle.
    std::vector<std::function<void()>> links;
    std::vector<std::pair<AcDbObjectId, Handle>> extensionDictionaries;
    // Where the objects of ours begin that could not be read whole: those that stay what other programs see, since
    // their fields are damaged, and those that lost a link to an object that is missing or of the wrong kind.
    std::vector<const char*> damaged;
    // The objects of ours that were read with some fields at their defaults, by where they begin: their type, as files
    // name it, and those fields.
    std::map<const char*, std::pair<CString, std::vector<std::string>>> reset;
    // Notes what loading made of an object's fields; true when the object must be thrown away.
    bool NoteLoaded(const AcDbObject& object, const FieldsLoaded& loaded, const char* where);
    // Names a group of the record of that type at `where` that is read at its default, or saved otherwise than it
    // stands.
    void NoteReset(const char* where, std::string_view type, int code);
    // Names the groups that the codec reads and that hold no number of their kind, which it took for absent, so that
    // they are at their defaults; true if there are any. The record must then be written anew.
    bool NoteUnread(const Codec& codec, Groups groups, const char* where, std::string_view type);

    // The handles of those objects of ours that stay plain references since their own fields are damaged. A link to
    // one is read as no link: the object that holds it is whole, and the damage is counted once, at the refused one.
    std::unordered_set<Handle> refused;

    // The object that a handle of a link names, or null.
    AcDbObjectId Linked(Handle handle) {
        return refused.contains(handle) ? AcDbObjectId() : database.idForHandle(handle);
    }
};

class EntityReader {
public:
    explicit EntityReader(Loading& loading) : loading_(loading) {}

    // Blocks are read last, since those that only hold the picture of one of our entities are not read at all.
    void DeclareBlock(AcDbObjectId block, std::string_view contents) { blockTexts_.emplace(block, contents); }
    // Reads up to the end of the section.
    void ReadSpaces(RecordReader& reader);
    // Throws Damage for a block that contains itself.
    void ReadBlocks();
    // Gives our entities their fields. Every object must have its handle.
    void RestoreFields();

private:
    struct Saved {
        AcDbObjectId id;
        Handle savedHandle = 0;
        std::string fields;
        AcGeMatrix3d placement;
        const char* where = nullptr;  // the reference's record
    };

    struct Use {
        AcDbObjectId block;
        const char* where = nullptr;
    };

    void ReadEntity(RecordReader& reader, AcDbObjectId block);
    void ReadFollowers(RecordReader& reader);
    AcDbObjectId Space() const;
    std::unique_ptr<AcDbEntity> ReadModelled(const Codec& codec);
    void ReadParagraphs(AcDbAttribute& attribute, Groups embedded);
    void ReadAttributes(AcDbBlockReference& reference);
    std::unique_ptr<AcDbEntity> Revive(const AcDbBlockReference& reference);
    std::string FieldsInBlock(AcDbObjectId block) const;
    std::string WholeText() const;
    void NoteUse(const AcDbEntity& entity, AcDbObjectId owner);
    int CheckNesting(AcDbObjectId block, int depth, std::unordered_map<AcDbObjectId, int>& heights);
    void RestoreTogether(const std::vector<const Saved*>& entities);

    Loading& loading_;
    Record record_;
    RecordParts parts_;
    std::vector<Record> followers_;
    std::map<AcDbObjectId, std::string_view> blockTexts_;
    std::unordered_set<AcDbObjectId> pictureBlocks_;
    std::unordered_set<AcDbObjectId> usedBlocks_;
    std::map<AcDbObjectId, std::vector<Use>> uses_;  // by the block that holds the references
    std::vector<Saved> saved_;
};

}  // namespace dxf
