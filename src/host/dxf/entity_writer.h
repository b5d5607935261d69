// Writes the entities and blocks of a drawing, with the anonymous blocks that show our own entities to other programs.
#pragma once

#include "host/dxf/saving.h"

class AcDbBlockReference;
class AcDbProxyEntity;

namespace dxf {

// Serves one save: WriteAll is called once, and then the two buffers and the added blocks are
// taken from it. A second call would append everything again.
class EntityWriter {
public:
    explicit EntityWriter(Saving& saving) : saving_(saving) {}

    void WriteAll();

    GroupWriter entities;
    GroupWriter blocks;
    // Blocks that exist in the file only; the table needs their records.
    std::vector<std::pair<CString, Handle>> addedBlocks;

private:
    // Where a record goes: the buffer, the handle it names as its owner, and whether it is marked
    // with group 67. It only refers to the buffer, which must outlive it.
    struct Place {
        GroupWriter& out;
        Handle owner = 0;
        bool isPaper = false;
    };

    void WriteContents(AcDbObjectId block, GroupWriter& out);
    void WriteBlock(const AcDbBlockTableRecord& block);
    void WriteBlockFrame(const AcDbBlockTableRecord& block, Handle record, int flags, const Kept& kept,
                         const std::string& contents);
    // `fill` must write into the place it is given, not into `blocks`. Returns the name under
    // which references find the block.
    CString AddBlock(const wchar_t* prefix, const std::function<void(const Place&)>& fill);

    void Write(const AcDbEntity& entity, Handle handle, const Place& place);
    void WriteStart(std::string_view type, const AcDbEntity& entity, Handle handle, const Kept& kept,
                    const Place& place);
    void WriteModelled(const Codec& codec, const AcDbEntity& entity, Handle handle, const Kept& kept,
                       const Place& place);
    void WriteAttributes(const AcDbBlockReference& reference, const Place& place);
    void WriteFollowerStart(std::string_view type, const AcDbEntity& parent, const RecordParts* kept,
                            const Place& place);
    void WriteKeptVertices(const AcDbEntity& parent, const Kept& kept, const Place& place);
    void WriteSequenceEnd(const AcDbEntity& parent, const Kept& kept, const Place& place);
    void WriteProxy(const AcDbProxyEntity& proxy, Handle handle, const Kept& kept, const Place& place);
    void WriteProxyInBlock(const AcDbProxyEntity& proxy, Handle handle, const Kept& kept, const Place& place);
    void WriteWithPicture(const AcDbEntity& entity, Handle handle, const Kept& kept, const Place& place);
    void WriteFieldCarriers(std::string_view fields, const AcGePoint3d& at, const Place& place);
    const std::string& NameOf(AcDbObjectId record);

    Saving& saving_;
    // Shared by all prefixes and never set back, so no two added blocks get the same number.
    int lastBlockNumber_ = 0;
    // Encoded names by record. Entries are not renewed, so no record may be renamed during the
    // save.
    std::unordered_map<AcDbObjectId, std::string> names_;
};

}  // namespace dxf
