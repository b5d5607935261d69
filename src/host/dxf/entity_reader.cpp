/*
 * Turns the records of the spaces and blocks into entities of the database, and brings objects of
 * ours back from the block references that stand for them in the file. ReadEntity reads a record
 * with its followers, makes a modelled entity, a proxy or a revived object of it, and keeps the
 * source text where the entity may not hold everything. ReadBlocks comes after ReadSpaces, because
 * the uses found there decide which blocks are needed, and RestoreFields comes last, when the
 * objects that saved fields link to exist. Structural faults are thrown as Damage; smaller losses
 * are collected in Loading, and reading goes on.
 */
#include "host/dxf/entity_reader.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/dxf/field_text.h"
#include "host/dxf/proxy.h"
#include "host/dxf/saving.h"

namespace dxf {
namespace {

constexpr int kDeepestNesting = 200;

// Whether the entity alone can stand for the record. A single group that the codec does not cover
// is enough for ReadModelled to keep the source text as well.
bool HoldsAll(const Codec& codec, const RecordParts& parts) {
    return codec.isExact && parts.links.empty() && parts.embedded.empty() &&
           std::ranges::all_of(parts.common, IsEntityProperty, &Group::code) &&
           std::ranges::all_of(parts.body, [&](const Group& group) { return codec.Covers(group.code); });
}

// The block that a reference or proxy draws, or null. A proxy with graphics is judged by the first
// of them, which may be a proxy again.
AcDbObjectId BlockShownBy(const AcDbEntity& entity) {
    if (entity.isA() == AcDbBlockReference::desc())
        return static_cast<const AcDbBlockReference&>(entity).blockTableRecord;
    if (!entity.isKindOf(AcDbProxyEntity::desc())) return {};
    const auto& proxy = static_cast<const AcDbProxyEntity&>(entity);
    return proxy.graphics.empty() ? proxy.block : BlockShownBy(*proxy.graphics.front());
}

}  // namespace

void Loading::Read(RecordReader& reader, Record& record) {
    reader.Read(record);
    if (record.Type() == "EOF" || record.Type() == "SECTION") throw Damage{L"段没有结束", record.text.data()};
    // Also the numbers that we only keep: saving must not stumble over them. A whole number that the save writes
    // otherwise than it stands, and a real one of the extended data, which is read, is named when it is none; the
    // header's variables, which a header ended early may hold, are judged by their own reader.
    const bool isHeader = record.Type() == "ENDSEC";
    for (const Group& group : record.groups)
        if (const ValueKind kind = KindOf(group.code); kind == ValueKind::Real || kind == ValueKind::Integer) {
            group.Real();
            const bool isExtendedData = group.code >= kXText;
            if (!isHeader && (!group.IsKeptAsItStands() || (isExtendedData && !group.HoldsItsKind())))
                NoteReset(record.text.data(), record.Type(), group.code);
        }
    // The limit leaves numbers free above the highest handle that a file can bring in.
    constexpr Handle kHighestUsable = Handle{1} << 60;
    const Handle handle = record.OwnHandle();
    if (handle > kHighestUsable) throw Damage{L"句柄无效", record.text.data()};
    highestHandle = std::max(highestHandle, handle);
    if (handle != 0) file.fileHandles.insert(handle);
    // A coordinate without the others is no point, and the save leaves it out.
    const Groups groups = record.All();
    // One broken point is enough: the return ends the loop, so this check notes a record once at
    // most.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (IsPartOfBrokenPoint(groups, i)) return damaged.push_back(record.text.data());
}

// Returns whether the object refused its fields altogether. Revive and RestoreTogether both report
// on the same record, so fields are added to the entry of its place in the text, and a name
// already there is not repeated.
bool Loading::NoteLoaded(const AcDbObject& object, const FieldsLoaded& loaded, const char* where) {
    if (loaded.refused) return true;
    if (loaded.resetFields.empty()) return false;
    auto& [kind, fields] = reset[where];
    kind = object.isA()->dxfName();
    for (const std::string& field : loaded.resetFields)
        if (std::ranges::find(fields, field) == fields.end()) fields.push_back(field);
    return false;
}

void Loading::NoteReset(const char* where, std::string_view type, int code) {
    auto& [kind, fields] = reset[where];
    kind = CString::FromUtf8(type);
    const std::string field = "组码 " + std::to_string(code);
    if (std::ranges::find(fields, field) == fields.end()) fields.push_back(field);
}

// Looks only at groups that the codec or the entity properties read; a bad value in another group
// changes nothing in the entity. It goes through all groups, so that each unread code is named.
bool Loading::NoteUnread(const Codec& codec, Groups groups, const char* where, std::string_view type) {
    bool isUnread = false;
    for (const Group& group : groups)
        if ((codec.Covers(group.code) || IsEntityProperty(group.code)) && !group.HoldsItsKind()) {
            NoteReset(where, type, group.code);
            isUnread = true;
        }
    return isUnread;
}

void Loading::ReadXData(AcDbObject& object, Groups xdata, std::string_view skippedApplication) {
    if (xdata.empty()) return;
    const auto read = [this, &object, skippedApplication](Groups rest) {
        while (!rest.empty()) {
            // One application's data runs from its name to the next name: with two values after
            // the name, the next round starts three groups on.
            const Groups values = Groups(rest.subspan(1)).Before(kXApplication);
            if (!SameWord(rest.front().Word(), skippedApplication))
                object.setXData(rest.front().Text(), ReadTypedValues(values, database));
            rest = rest.subspan(1 + values.size());
        }
    };
    if (std::ranges::none_of(xdata, [](const Group& group) { return KindOf(group.code) == ValueKind::Handle; }))
        return read(xdata);
    // Handles can be resolved only once their objects exist, so this data waits. The groups are
    // copied because the caller's record is reused, but the object is held by reference and must
    // stay at its address until the link is run.
    links.push_back([read, groups = std::vector(xdata.begin(), xdata.end())] { read(groups); });
}

void Loading::Keep(AcDbObject& object, std::string text, std::size_t signature) const {
    auto kept = std::make_shared<KeptRecord>();
    kept->text = std::move(text);
    kept->signature = signature;
    // The id of the model space tells which drawing the text belongs to.
    kept->drawing = database.modelSpaceId();
    object.setKeptData(std::move(kept));
}

void Loading::NoteExtensionDictionary(AcDbObjectId object, Groups links) {
    bool inDictionary = false;
    for (const Group& group : links) {
        // A closing brace, or the opening of another list, ends the dictionary's part, so handles
        // in the other lists are passed over. Only the first one inside counts.
        if (group.code == kBrace) inDictionary = group.Word() == "{ACAD_XDICTIONARY";
        if (inDictionary && group.code == kOwnedObject) {
            extensionDictionaries.emplace_back(object, group.AsHandle());
            return;
        }
    }
}

void EntityReader::ReadSpaces(RecordReader& reader) {
    // The ENDSEC is left for the caller to read. The null block lets each entity choose its own
    // space.
    while (reader.NextType() != "ENDSEC")
        ReadEntity(reader, {});
}

// Reads one entity with its followers into `block`, or into the space that the record names when
// `block` is null. The record, its parts and the followers are members that the next call
// overwrites, so whatever must last is copied or stored before it returns.
void EntityReader::ReadEntity(RecordReader& reader, AcDbObjectId block) {
    loading_.Read(reader, record_);
    const std::string_view type = record_.Type();
    // ReadFollowers takes the end mark that belongs to a polyline or insert; one met here has no
    // owner and adds nothing.
    if (type == "SEQEND") return;
    if (type == "VERTEX" || type == "ATTRIB" || type == "BLOCK" || type == "ENDBLK")
        throw Damage{Format(L"%s 不应在此处", CString::FromUtf8(type)), record_.text.data()};
    ReadFollowers(reader);
    // A value that lost its code to a type's, as a handle: the entity before it was cut short there. The types of
    // the solids and faces begin with a digit.
    if (!IsTypeName(type) && !(type.starts_with("3D") && IsTypeName(type.substr(2))))
        return loading_.damaged.push_back(record_.text.data());
    parts_.Split(record_, RecordKind::Entity);
    if (parts_.hasLostMarker) loading_.damaged.push_back(record_.text.data());

    const Codec* codec = CodecOfEntity(type, parts_.body);
    std::unique_ptr<AcDbEntity> entity;
    if (codec) {
        entity = ReadModelled(*codec);
    } else {
        entity = ReadProxy(type, {parts_.body, followers_, loading_.names});
        loading_.Keep(*entity, WholeText());
    }
    // The exchange comes before properties and extended data are read, so that they reach the
    // object that stays. Revive has by then taken what it needs from the reference.
    auto revived = type == "INSERT" ? Revive(static_cast<AcDbBlockReference&>(*entity)) : nullptr;
    const bool isOurs = revived != nullptr;
    if (isOurs) entity = std::move(revived);

    for (const int code : ReadProperties(*entity, parts_.common, loading_.names))
        loading_.NoteReset(record_.text.data(), type, code);
    // The data of our application has already become the fields of a revived object. A reference
    // that was not revived keeps it as ordinary extended data.
    loading_.ReadXData(*entity, parts_.xdata, isOurs ? kApplication : std::string_view());
    if (!HoldsFlag(parts_.common, 67)) loading_.NoteReset(record_.text.data(), type, 67);
    if (block.isNull()) block = Space();
    // This must precede the move into the database. For a revived object it looks at the object
    // and not at its reference, so the block that only pictured it does not count as used.
    NoteUse(*entity, block);
    const AcDbObjectId id = loading_.database.append(std::move(entity), block);
    loading_.database.setHandle(id, parts_.handle);
    loading_.NoteExtensionDictionary(id, parts_.links);
    // Revive added the entry before the object had an id; it is still the last one.
    if (isOurs) saved_.back().id = id;
}

void EntityReader::ReadFollowers(RecordReader& reader) {
    followers_.clear();
    const std::string_view type = record_.Type();
    if (type != "POLYLINE" && type != "INSERT") return;
    const std::string_view follower = type == "INSERT" ? "ATTRIB" : "VERTEX";
    while (reader.NextType() == follower)
        loading_.Read(reader, followers_.emplace_back());
    // The end mark joins the followers, so that WholeText includes it. A file without one is
    // accepted.
    if (reader.NextType() == "SEQEND") loading_.Read(reader, followers_.emplace_back());
}

AcDbObjectId EntityReader::Space() const {
    const AcDbDatabase& database = loading_.database;
    // The flag comes first and the owner second; an entity with neither goes to model space. The
    // comparison needs paper space to carry its handle from the file already.
    if (Groups(parts_.common).Int(67) != 0) return database.paperSpaceId();
    const bool ownedByPaper = parts_.owner != 0 && parts_.owner == database.paperSpaceId().handle();
    return ownedByPaper ? database.paperSpaceId() : database.modelSpaceId();
}

// Followers stand directly behind their record in one text, so a single span from the first start
// to the last end covers them all.
std::string EntityReader::WholeText() const {
    const std::string_view last = followers_.empty() ? record_.text : followers_.back().text;
    return {record_.text.data(), last.data() + last.size()};
}

// Makes the entity and fills it through the codec. The source text is kept too when there are
// followers or when HoldsAll finds more than the entity holds. A signature goes with it only if
// the codec is not exact and no value was unread or reset.
std::unique_ptr<AcDbEntity> EntityReader::ReadModelled(const Codec& codec) {
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(codec.objectClass->create().release()));
    std::vector<int> resetCodes;
    codec.read(*entity, {parts_.body, followers_, loading_.names, &resetCodes});
    const char* where = record_.text.data();
    for (const int code : resetCodes)
        loading_.NoteReset(where, record_.Type(), code);
    // NoteUnread stands first in these conditions because it also records the names; behind a true
    // operand it would be skipped.
    bool isUnread = loading_.NoteUnread(codec, parts_.body, where, record_.Type()) || !resetCodes.empty();
    isUnread = loading_.NoteUnread(codec, parts_.common, where, record_.Type()) || isUnread;
    if (codec.type == "INSERT")
        ReadAttributes(static_cast<AcDbBlockReference&>(*entity));
    else
        for (const Record& vertex : followers_)
            isUnread = loading_.NoteUnread(codec, vertex.All(), vertex.text.data(), vertex.Type()) || isUnread;
    // What was read at its default is saved at it.
    if (!followers_.empty() || !HoldsAll(codec, parts_))
        loading_.Keep(*entity, WholeText(), codec.isExact || isUnread ? 0 : codec.Signature(*entity, parts_.body));
    return entity;
}

// The paragraphs of a multi-line attribute come as an embedded text after its own groups.
void EntityReader::ReadParagraphs(AcDbAttribute& attribute, Groups embedded) {
    // The first group has to be the marker of the embedded text, which is then skipped; otherwise
    // the attribute gets no paragraphs.
    if (embedded.empty() || embedded.front().code != kEmbeddedObject) return;
    AcDbMText paragraphs;
    CodecOf(paragraphs)->read(paragraphs, {embedded.subspan(1), {}, loading_.names});
    attribute.mtext = std::move(paragraphs);
}

void EntityReader::ReadAttributes(AcDbBlockReference& reference) {
    // ReadXData may hold a reference to an attribute until the links are run. Reserving for all
    // followers keeps the vector from moving the attributes as it grows.
    reference.attributes.reserve(followers_.size());
    for (const Record& record : followers_) {
        if (record.Type() != "ATTRIB") continue;
        const RecordParts parts(record, RecordKind::Entity);
        AcDbAttribute& attribute = reference.attributes.emplace_back();
        const Codec& codec = *CodecOf(attribute);
        codec.read(attribute, {parts.body, {}, loading_.names});
        ReadParagraphs(attribute, parts.embedded);
        for (const int code : ReadProperties(attribute, parts.common, loading_.names))
            loading_.NoteReset(record.text.data(), record.Type(), code);
        bool isUnread = loading_.NoteUnread(codec, parts.body, record.text.data(), record.Type());
        isUnread = loading_.NoteUnread(codec, parts.common, record.text.data(), record.Type()) || isUnread;
        loading_.ReadXData(attribute, parts.xdata);
        loading_.Keep(attribute, std::string(record.text), isUnread ? 0 : codec.Signature(attribute, parts.body));
    }
}

// Null leaves it a plain reference, which shows the same and keeps the fields: so it is with a class that is not
// loaded, with fields that cannot be read at all, and with what another program made into more than one entity.
std::unique_ptr<AcDbEntity> EntityReader::Revive(const AcDbBlockReference& reference) {
    // The data holds the class name, then the handle that the object had when saved, then its
    // fields in pieces. An array or a reference with attributes is not revived.
    const Groups data = XDataOf(parts_.xdata, kApplication);
    if (data.size() < 2 || reference.columns > 1 || reference.rows > 1 || !followers_.empty()) return nullptr;
    const AcRxClass* objectClass = AcRxClass::find(data[0].Text());
    auto entity = objectClass ? CastOwned<AcDbEntity>(objectClass->create()) : nullptr;
    // A class that has a codec is read from its own records, so data that names one leaves the
    // reference as it is.
    if (!entity || CodecOf(*entity)) return nullptr;

    Saved saved{
        {}, data[1].AsHandle(), JoinPieces(kXText, data.subspan(2)), reference.blockTransform(), record_.text.data()};
    const auto parse = [&] {
        // At this trial each link resolves to null, since its target may not have been read yet;
        // RestoreTogether parses the same text again with real links.
        return FieldsFromText(saved.fields, loading_.database, [](Handle) { return AcDbObjectId(); });
    };
    auto fields = parse();
    if (!fields) {
        // Fields that do not parse may go on in the extended data of the records in the picture
        // block, so those pieces are added and the parse is tried once more.
        saved.fields += FieldsInBlock(reference.blockTableRecord);
        fields = parse();
    }
    // Links are given once every object is read; the values are tried now, so that an object whose fields cannot be
    // read at all is never made. A field that the object cannot take keeps its default, and is named at opening.
    if (!fields || loading_.NoteLoaded(*entity, WriteFields(*entity, *fields), saved.where)) {
        loading_.damaged.push_back(saved.where);
        loading_.refused.insert(parts_.handle);
        return nullptr;
    }
    // The text kept by the reference would go with it, so the new object gets its own copy.
    if (reference.keptData()) loading_.Keep(*entity, WholeText());
    pictureBlocks_.insert(reference.blockTableRecord);
    saved_.push_back(std::move(saved));
    return entity;
}

std::string EntityReader::FieldsInBlock(AcDbObjectId block) const {
    std::string fields;
    const auto text = blockTexts_.find(block);
    if (text == blockTexts_.end()) return fields;
    // Goes by the text of the block, whose entities need not have been read yet. The pieces join
    // in the order of the records.
    for (const Record& record : ParseRecords(text->second))
        fields += JoinPieces(kXText, XDataOf(record.All(), kApplication));
    return fields;
}

void EntityReader::NoteUse(const AcDbEntity& entity, AcDbObjectId owner) {
    const AcDbObjectId block = BlockShownBy(entity);
    // Two uses are recorded: usedBlocks_ decides whether a block is needed at all, and uses_ says
    // what is nested in what for CheckNesting.
    if (block.isNull()) return;
    usedBlocks_.insert(block);
    uses_[owner].push_back({block, record_.text.data()});
}

void EntityReader::ReadBlocks() {
    const auto isOnlyPicture = [this](AcDbObjectId block) {
        // A block is dropped only if a revived object had it as its picture, no entity shows it
        // and its name starts with "*"; a named block stays.
        return pictureBlocks_.contains(block) && !usedBlocks_.contains(block) && SymbolName(block).StartsWith(L"*");
    };
    // Reading one block may show that another is needed after all.
    std::unordered_set<AcDbObjectId> done;
    for (bool again = true; std::exchange(again, false);) {
        for (const auto& [block, text] : blockTexts_) {
            // The picture test comes first, so that a skipped block is not marked as done and can
            // still be read in a later round, once something proves to use it. The rounds end with
            // one that reads no block.
            if (isOnlyPicture(block) || !done.insert(block).second) continue;
            for (RecordReader reader(text); !reader.AtEnd();)
                ReadEntity(reader, block);
            again = true;
        }
    }
    std::unordered_map<AcDbObjectId, int> heights;
    // The heights are shared between the calls, so each block is measured once however many others
    // use it.
    for (const auto& [block, uses] : uses_)
        CheckNesting(block, 0, heights);
    for (const AcDbObjectId block : pictureBlocks_)
        if (isOnlyPicture(block)) acdbEntDel(block);
}

// Returns how deep blocks are nested in this one.
int EntityReader::CheckNesting(AcDbObjectId block, int depth, std::unordered_map<AcDbObjectId, int>& heights) {
    constexpr int kOpen = -1;
    const auto uses = uses_.find(block);
    if (uses == uses_.end()) return 0;
    // A block is entered as open before its contents are followed; meeting it open again means
    // that it contains itself. If A holds B and B holds C, which holds none, C gives 0, B 1 and A
    // 2.
    if (const auto [known, isNew] = heights.try_emplace(block, kOpen); !isNew) return known->second;
    int height = 0;
    for (const Use& use : uses->second) {
        // The depth bounds the recursion. The height is tested as well, because a known block
        // returns at once and its own nesting would not show in the depth.
        const int inner = depth < kDeepestNesting ? CheckNesting(use.block, depth + 1, heights) : kDeepestNesting;
        if (inner == kOpen) throw Damage{Format(L"图块 %s 包含其自身", SymbolName(use.block)), use.where};
        if (inner >= kDeepestNesting) throw Damage{L"图块嵌套过深", use.where};
        height = std::max(height, inner + 1);
    }
    // The entry is looked up anew, since insertions during the recursion may have invalidated the
    // earlier iterator.
    return heights[block] = height;
}

// Copies that another program made in one go have one owner and one placement, and link to each other.
void EntityReader::RestoreFields() {
    std::vector<const Saved*> originals;
    std::map<std::pair<AcDbObjectId, std::vector<double>>, std::vector<const Saved*>> copies;
    for (const Saved& saved : saved_) {
        // An object that still has the handle it was saved with is the original. One saved as 2A
        // that now stands in the file as 3F is a copy.
        if (saved.id.handle() == saved.savedHandle) {
            originals.push_back(&saved);
            continue;
        }
        std::vector<double> placement;
        // The matrix is laid out as a row of numbers, which can be ordered and so serve in the
        // key.
        for (const auto& row : saved.placement.entry)
            placement.insert(placement.end(), row, std::end(row));
        copies[{TAcDbObjectPtr<AcDbEntity>(saved.id)->ownerId(), placement}].push_back(&saved);
    }
    RestoreTogether(originals);
    for (const auto& [key, entities] : copies)
        RestoreTogether(entities);
    // This waits until all groups are restored, since the other side of a link may belong to a
    // later group.
    for (const Saved& saved : saved_)
        if (TAcDbObjectPtr<AcDbEntity>(saved.id)->dropOneSidedLinks()) loading_.damaged.push_back(saved.where);
}

// Gives one group its fields, places it and tells copies what they were copied from. The group
// matters for links: if A links to B and both were copied, the fields of the new A still name B,
// and `link` turns that into the new B. A target that was not copied along stays the original.
void EntityReader::RestoreTogether(const std::vector<const Saved*>& entities) {
    AcDbDatabase& database = loading_.database;
    AcDbIdMapping copies;
    for (const Saved* saved : entities) {
        const AcDbObjectId original = database.idForHandle(saved->savedHandle);
        if (original && original != saved->id) copies.emplace(original, saved->id);
    }
    bool leadsNowhere = false;
    const std::function<AcDbObjectId(Handle)> link = [&](Handle handle) {
        const AcDbObjectId id = loading_.Linked(handle);
        leadsNowhere = leadsNowhere || loading_.LeadsNowhere(handle);
        const auto copy = copies.find(id);
        return copy == copies.end() ? id : copy->second;
    };
    for (const Saved* saved : entities) {
        // The flag is shared with `link` and starts afresh, so that a dead link is charged to the
        // entity that has it.
        leadsNowhere = false;
        // Revive stores only text that has parsed, hence no test for an empty result.
        const FieldValue fields = *FieldsFromText(saved->fields, database, link);
        const TAcDbObjectPtr<AcDbEntity> entity(saved->id);
        const FieldsLoaded loaded = WriteFields(*entity, fields);
        const bool refused = loading_.NoteLoaded(*entity, loaded, saved->where);
        if (leadsNowhere || loaded.linksDropped || refused) loading_.damaged.push_back(saved->where);
    }
    // The saved fields know nothing of the reference's placement, so it is applied afterwards, and
    // only when all of the group have their fields.
    for (const Saved* saved : entities)
        if (!(saved->placement == AcGeMatrix3d::kIdentity))
            TAcDbObjectPtr<AcDbEntity>(saved->id)->transformBy(saved->placement);
    // Without a pair of original and copy, as in the group of originals, there is nothing to tell
    // the objects.
    if (copies.empty()) return;
    for (const Saved* saved : entities)
        if (const TAcDbObjectPtr<AcDbEntity> entity{saved->id}) entity->afterDeepCopy(copies);
}

}  // namespace dxf
