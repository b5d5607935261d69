/*
 * Turns a drawing's blocks and entities into the group text of the file's sections. WriteAll first
 * writes a frame for each block record and then the contents of model and paper space, which go to
 * a buffer of their own. Write picks one of three forms for an entity: groups from its codec, the
 * kept records of a proxy, or a reference to a new anonymous block that shows a picture, with the
 * fields in extended data. Writing an entity may thus add blocks at any moment, so both buffers
 * and the list of added blocks are complete only when WriteAll has returned.
 */
#include "host/dxf/entity_writer.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/dxf/field_text.h"
#include "host/dxf/proxy.h"
#include "host/dxf/skeleton.h"

namespace dxf {
namespace {

// Half of what an object may carry, so that other applications have room too.
constexpr std::size_t kFieldBytesOnOneEntity = 8000;

// Nothing to draw, and not a valid record.
bool IsVoid(const AcDbEntity& entity) {
    // The class must match exactly here, so an object of a derived class does not count as void.
    if (entity.isA() == AcDbPolyline::desc()) return static_cast<const AcDbPolyline&>(entity).vertices.empty();
    return entity.isA() == AcDbBlockReference::desc() &&
           !static_cast<const AcDbBlockReference&>(entity).blockTableRecord.isValid();
}

// A block that exists only in the file has no object id from which the codec could write its name.
// So a reference without a block is written to a scratch buffer, parsed back into groups and
// copied, with the given name put in place of its name group.
void WriteReferenceBody(const CString& block, const AcGeMatrix3d& placement, GroupWriter& out) {
    AcDbBlockReference reference;
    if (!(placement == AcGeMatrix3d::kIdentity)) reference.transformBy(placement);
    GroupWriter unnamed;
    Target target{unnamed, {}, {}};
    CodecOf(reference)->write(reference, target);
    const std::vector<Record> records = ParseRecords(unnamed.text);
    for (const Group& group : records.front().groups)
        group.code == kName ? out.Text(kName, block) : out.Raw(group);
}

}  // namespace

void EntityWriter::WriteAll() {
    const AcDbDatabase& database = saving_.database;
    for (const AcDbObjectId block : database.records(SymbolTable::Block))
        WriteBlock(*TAcDbObjectPtr<AcDbBlockTableRecord>(block));
    // The two spaces got empty frames in the loop above, since their entities belong in this other
    // buffer. These calls can still append blocks, for pictures and moved dimensions.
    WriteContents(database.modelSpaceId(), entities);
    WriteContents(database.paperSpaceId(), entities);
}

void EntityWriter::WriteContents(AcDbObjectId block, GroupWriter& out) {
    constexpr std::size_t kTypicalEntityBytes = 220;
    // Model space is ruled out by its id first, so whatever isLayout says of it, its entities go
    // without group 67.
    const bool isPaper =
        block != saving_.database.modelSpaceId() && TAcDbObjectPtr<AcDbBlockTableRecord>(block)->isLayout();
    const Place place{out, block.handle(), isPaper};
    const AcDbObjectIdArray ids = saving_.database.entities(block);
    // Only an estimate: 1000 entities reserve 220,000 more bytes, and the text still grows if they
    // need more.
    out.text.reserve(out.text.size() + ids.size() * kTypicalEntityBytes);
    for (const AcDbObjectId id : ids)
        if (const TAcDbObjectPtr<AcDbEntity> entity{id}) Write(*entity, id.handle(), place);
}

// ---- Blocks

void EntityWriter::WriteBlock(const AcDbBlockTableRecord& block) {
    const AcDbDatabase& database = saving_.database;
    const AcDbObjectId id = block.objectId();
    // The contents are gathered apart and before the frame, because writing them may append whole
    // frames of added blocks to `blocks`. Written there directly, those would land between this
    // block's BLOCK and ENDBLK.
    GroupWriter contents;
    if (id != database.modelSpaceId() && id != database.paperSpaceId()) WriteContents(id, contents);

    // Records kept from another drawing are dropped whole, so the flags then start at 0 and the
    // frame takes over no handle or link.
    Kept kept(block, RecordKind::TableRecord, database);
    if (!kept.isFromHere) kept = {};
    int flags = kept.Followers().empty() ? 0 : kept.Followers().front().Body().Int(kFlags);
    // The two external bits are cleared and set again from the block itself, so a block that is no
    // longer external loses both. Bits that the code does not know stay as the kept record had
    // them.
    flags &= ~(kExternalBlock | kOverlaidBlock);
    if (block.isFromExternalReference()) flags |= kExternalBlock | (block.isOverlaid ? kOverlaidBlock : 0);
    if (block.isAnonymous()) flags |= kAnonymousBlock;
    if (!block.isLayout() && !database.entitiesOfClass(AcDbAttributeDefinition::desc(), id).empty())
        flags |= kBlockWithAttributes;
    WriteBlockFrame(block, id.handle(), flags, kept, contents.text);
}

// Appends one complete frame to `blocks`, from BLOCK to ENDBLK, both owned by `record`. `contents`
// must be finished text, as nothing can be put into the frame afterwards.
void EntityWriter::WriteBlockFrame(const AcDbBlockTableRecord& block, Handle record, int flags, const Kept& kept,
                                   const std::string& contents) {
    RecordParts begin;
    RecordParts end;
    // Only exactly two followers are taken for the old start and end. With any other number both
    // parts stay empty, and the frame is written with layer 0 and without old extended data.
    if (kept.Followers().size() == 2) {
        begin.Split(kept.Followers().front(), RecordKind::Entity);
        end.Split(kept.Followers().back(), RecordKind::Entity);
    }
    const auto writeStart = [&](std::string_view type, const RecordParts& parts, std::string_view subclass) {
        saving_.WriteHead(type, saving_.Reuse(parts.handle), record, parts.links, blocks);
        blocks.Raw(kSubclass, "AcDbEntity");
        parts.common.empty() ? blocks.Raw(kLayer, "0") : blocks.Raw(parts.common);
        blocks.Raw(kSubclass, subclass);
    };
    writeStart("BLOCK", begin, "AcDbBlockBegin");
    blocks.Text(kName, block.name);
    blocks.Int(kFlags, flags);
    blocks.Point(10, block.origin);
    blocks.Text(3, block.name);
    blocks.Text(1, block.pathName);
    if (!block.comments.IsEmpty()) blocks.Text(kBlockDescription, block.comments);
    saving_.WriteXData(begin.xdata, blocks);
    blocks.text += contents;
    writeStart("ENDBLK", end, "AcDbBlockEnd");
    saving_.WriteXData(end.xdata, blocks);
}

// One counter serves all prefixes and passes over names that the drawing has: if *U1 and *U2 are
// taken, the first block becomes *U3, and a *D block after it tries 4 first.
CString EntityWriter::AddBlock(const wchar_t* prefix, const std::function<void(const Place&)>& fill) {
    AcDbBlockTableRecord block;
    do
        block.name = Format(L"%s%d", prefix, ++lastBlockNumber_);
    while (saving_.database.blockId(block.name));
    // The handle must exist before the contents, since the entities inside name it as their owner.
    // `fill` may itself add blocks: this number is already used up, and the inner frame is
    // appended before this one.
    const Handle record = saving_.NewHandle();
    GroupWriter contents;
    fill({contents, record});
    WriteBlockFrame(block, record, kAnonymousBlock, {}, contents.text);
    addedBlocks.emplace_back(block.name, record);
    return block.name;
}

// ---- Entities

void EntityWriter::Write(const AcDbEntity& entity, Handle handle, const Place& place) {
    if (IsVoid(entity)) return;
    const Kept kept(entity, RecordKind::Entity, saving_.database);
    if (entity.isA() == AcDbAttribute::desc()) {
        // Outside a block reference it can only be a text.
        const AcDbText text = static_cast<const AcDbText&>(entity);
        // The copy holds only the text part of the attribute, so the codec for texts is found. The
        // kept records describe an attribute and are therefore not passed on.
        WriteModelled(*CodecOf(text), text, handle, {}, place);
    } else if (const Codec* codec = CodecOf(entity)) {
        WriteModelled(*codec, entity, handle, kept, place);
    } else if (entity.isKindOf(AcDbProxyEntity::desc()) && !kept.records.empty()) {
        // A proxy that has no kept records falls through to the picture, as there is nothing to
        // copy.
        WriteProxy(static_cast<const AcDbProxyEntity&>(entity), handle, kept, place);
    } else {
        WriteWithPicture(entity, handle, kept, place);
    }
}

// Encodes the name of a record once and remembers it, since many entities share few layers and
// linetypes. The reference returned stays valid while the map grows.
const std::string& EntityWriter::NameOf(AcDbObjectId record) {
    const auto [entry, isNew] = names_.try_emplace(record);
    if (isNew) entry->second = EncodeValue(SymbolName(record));
    return entry->second;
}

void EntityWriter::WriteStart(std::string_view type, const AcDbEntity& entity, Handle handle, const Kept& kept,
                              const Place& place) {
    GroupWriter& out = place.out;
    // The old links go back only to the entity that the kept records belong to; a copy under
    // another handle must not claim those of its original.
    saving_.WriteHead(type, handle, place.owner, kept.IsOf(handle) ? Groups(kept.parts.links) : Groups(), out);
    out.Raw(kSubclass, "AcDbEntity");
    if (place.isPaper) out.Int(67, 1);
    const std::string& layer = NameOf(entity.layerId());
    out.Raw(kLayer, layer.empty() ? std::string_view("0") : layer);
    if (entity.linetypeId().isValid()) out.Raw(6, NameOf(entity.linetypeId()));

    const AcCmColor color = entity.color();
    const Groups common = kept.parts.common;
    // A true colour gets its index here as well, so a file older than kR2004, which gets no group
    // 420, still has a colour for it.
    if (!color.isByLayer()) out.Int(62, color.colorIndex());
    if (color.isTrueColor() && saving_.file.format.version >= kR2004) out.Int(420, color.rgb());
    if (entity.lineWeight() != AcDb::kLnWtByLayer) out.Int(370, entity.lineWeight());
    if (!entity.transparency().isByLayer() && saving_.file.format.version >= kR2004)
        out.Int(440, entity.transparency().raw());
    if (entity.linetypeScale() != 1) out.Real(48, entity.linetypeScale());
    if (!entity.isVisible()) out.Int(60, 1);
    // Carries over the kept groups that are not written above. Handles from another drawing would
    // name the wrong objects here, and the colour name in group 430 no longer fits once the colour
    // differs from the one it was read with.
    for (const Group& group : common) {
        const bool isForeignLink = !kept.isFromHere && KindOf(group.code) == ValueKind::Handle;
        const bool namesOldColor = group.code == 430 && ReadColor(common, AcCmColor::kByLayer) != color;
        if (!IsEntityProperty(group.code) && !isForeignLink && !namesOldColor) out.Raw(group);
    }
}

void EntityWriter::WriteModelled(const Codec& codec, const AcDbEntity& entity, Handle handle, const Kept& kept,
                                 const Place& place) {
    WriteStart(codec.type, entity, handle, kept, place);
    std::vector<std::string> vertices;
    const bool isUnchanged = saving_.WriteBody(codec, entity, kept, place.out, &vertices);
    // Extended data closes the entity's own record, so it must be out before the first follower
    // starts another one.
    saving_.WriteXData(entity, place.out);

    // Followers are owned by the entity itself, not by the block that holds it.
    const Place inside{place.out, handle, place.isPaper};
    if (codec.type == "POLYLINE") {
        // Kept vertices are copied only if the body is unchanged. The texts in `vertices` become
        // new records, with nothing taken over from old ones.
        if (isUnchanged) WriteKeptVertices(entity, kept, inside);
        for (const std::string& vertex : vertices) {
            WriteFollowerStart("VERTEX", entity, nullptr, inside);
            place.out.text += vertex;
        }
        WriteSequenceEnd(entity, kept, inside);
    } else if (codec.type == "INSERT") {
        const auto& reference = static_cast<const AcDbBlockReference&>(entity);
        WriteAttributes(reference, inside);
        if (!reference.attributes.empty()) WriteSequenceEnd(entity, kept, inside);
    }
}

void EntityWriter::WriteAttributes(const AcDbBlockReference& reference, const Place& place) {
    for (const AcDbAttribute& attribute : reference.attributes) {
        const Kept kept(attribute, RecordKind::Entity, saving_.database);
        WriteModelled(*CodecOf(attribute), attribute, saving_.Reuse(kept.isFromHere ? kept.parts.handle : 0), kept,
                      place);
    }
}

void EntityWriter::WriteFollowerStart(std::string_view type, const AcDbEntity& parent, const RecordParts* kept,
                                      const Place& place) {
    // The handle that comes back may differ from the kept one. The links are then left out, as
    // they belong to the record with the old handle.
    const Handle handle = saving_.Reuse(kept ? kept->handle : 0);
    saving_.WriteHead(type, handle, place.owner, kept && kept->handle == handle ? Groups(kept->links) : Groups(),
                      place.out);
    place.out.Raw(kSubclass, "AcDbEntity");
    if (place.isPaper) place.out.Int(67, 1);
    WriteName(place.out, kLayer, parent.layerId(), L"0");
    if (!kept) return;
    // The layer and group 67 were already written from the parent and the place; the kept ones
    // would repeat or contradict them.
    for (const Group& group : kept->common)
        if (group.code != kLayer && group.code != 67) place.out.Raw(group);
}

void EntityWriter::WriteKeptVertices(const AcDbEntity& parent, const Kept& kept, const Place& place) {
    for (const Record& record : kept.Followers()) {
        if (record.Type() != "VERTEX") continue;
        RecordParts parts(record, RecordKind::Entity);
        // For a copy, the kept vertices still carry the handles of the original's vertices, which
        // must not be claimed twice.
        if (!kept.IsOf(place.owner)) parts.handle = 0;
        WriteFollowerStart("VERTEX", parent, &parts, place);
        // The vertices of a proxy stand where they were read, so its placement is applied to each.
        // A polyline with a codec comes here only with an unchanged body, and its groups are
        // copied as they are, except those of broken points.
        if (const auto* mesh = AcDbProxyEntity::cast(&parent)) {
            WriteProxyBody("VERTEX", parts, {mesh->placement}, place.out);
        } else {
            for (std::size_t i = 0; i < parts.body.size(); ++i)
                if (!IsPartOfBrokenPoint(parts.body, i)) place.out.Raw(parts.body[i]);
        }
        saving_.WriteXData(parts.xdata, place.out);
    }
}

void EntityWriter::WriteSequenceEnd(const AcDbEntity& parent, const Kept& kept, const Place& place) {
    RecordParts parts;
    // The old end is reused only if it belongs to this entity and is the last record; otherwise
    // `parts` stays empty and a plain SEQEND is written.
    if (kept.IsOf(place.owner) && kept.records.back().Type() == "SEQEND")
        parts.Split(kept.records.back(), RecordKind::Entity);
    WriteFollowerStart("SEQEND", parent, &parts, place);
}

// ---- Entities that we do not model

void EntityWriter::WriteProxy(const AcDbProxyEntity& proxy, Handle handle, const Kept& kept, const Place& place) {
    const std::string_view type = kept.records.front().Type();
    const Groups body = kept.parts.body;
    // These are not valid without the style or the picture's definition, which stayed in the other drawing or was lost
    // with a damaged dictionary.
    if ((type == "MLINE" || type == "IMAGE") && !saving_.HasDefinition(kept))
        return WriteWithPicture(proxy, handle, {}, place);
    const bool isMoved = !(proxy.placement == AcGeMatrix3d::kIdentity);
    if (isMoved && !CanTransformGroups(type, body, proxy.placement))
        return WriteProxyInBlock(proxy, handle, kept, place);

    ProxyChanges changes{proxy.placement, SymbolName(proxy.block), {}, !kept.isFromHere};
    // The proxy's block shows it at its old place. A moved proxy gets a new block with transformed
    // copies under new handles, and the drawing's own block stays untouched.
    if (proxy.block.isValid() && isMoved) {
        changes.block = AddBlock(L"*D", [&](const Place& inside) {
            for (const AcDbObjectId id : saving_.database.entities(proxy.block))
                Write(*TAcDbObjectPtr<AcDbEntity>(id)->getTransformedCopy(proxy.placement), saving_.NewHandle(),
                      inside);
        });
    }
    // A style that stayed in another drawing, or that a damaged file lost, is as good as the plain one.
    if ((IsDimension(type) || type == "LEADER") && !saving_.database.findRecord(SymbolTable::DimStyle, body.Text(3)))
        changes.dimensionStyle = L"Standard";

    WriteStart(type, proxy, handle, kept, place);
    WriteProxyBody(type, kept.parts, changes, place.out);
    place.out.Raw(kept.parts.embedded);
    saving_.WriteXData(proxy, place.out);
    if (type != "POLYLINE") return;
    const Place inside{place.out, handle, place.isPaper};
    WriteKeptVertices(proxy, kept, inside);
    WriteSequenceEnd(proxy, kept, inside);
}

// We cannot tell which of its groups are coordinates, so it stays as it was and a reference puts it in its new place.
void EntityWriter::WriteProxyInBlock(const AcDbProxyEntity& proxy, Handle handle, const Kept& kept,
                                     const Place& place) {
    const CString block = AddBlock(L"*U", [&](const Place& inside) {
        // With the placement back at identity WriteProxy sees no move, so it cannot come back here
        // and recurse without end.
        AcDbProxyEntity unmoved = proxy;
        unmoved.placement = {};
        WriteProxy(unmoved, handle, kept, inside);
    });
    // The proxy keeps its handle inside the block, so a link to it leads to the proxy itself; the
    // reference takes a new one.
    WriteStart("INSERT", proxy, saving_.NewHandle(), {}, place);
    WriteReferenceBody(block, proxy.placement, place.out);
}

// ---- Our own entities

void EntityWriter::WriteWithPicture(const AcDbEntity& entity, Handle handle, const Kept& kept, const Place& place) {
    const std::string fields = FieldsToText(entity);
    // The reference carries the first 8000 bytes and hidden points in its block carry the rest:
    // 20,000 bytes give 8000 here and two points with 8000 and 4000.
    const std::string_view first = std::string_view(fields).substr(0, kFieldBytesOnOneEntity);
    const CString block = AddBlock(L"*U", [&](const Place& inside) {
        DrawOptions options;
        options.obeyLayers = false;
        AcGePoint3d corner;
        for (const Primitive& primitive : RecordPrimitives(entity, options)) {
            // Ends as the first point of the last primitive that has a path. The carriers are put
            // there, so that they do not stretch the block's extents to the origin.
            if (!primitive.path.empty()) corner = primitive.path.front().point;
            for (const auto& piece : ToEntities(primitive))
                Write(*piece, saving_.NewHandle(), inside);
        }
        WriteFieldCarriers(std::string_view(fields).substr(first.size()), corner, inside);
    });
    WriteStart("INSERT", entity, handle, kept, place);
    // The picture is drawn where the entity stands, so the reference needs no placement of its
    // own.
    WriteReferenceBody(block, {}, place.out);
    saving_.BeginXData(kApplication, place.out);
    // A class may go by its base class's name in filters; the file needs the name that makes it again.
    const bool goesByBaseName = entity.isKindOf(AcRxClass::find(entity.dxfName()));
    place.out.Text(kXText, goesByBaseName ? entity.isA()->dxfName() : entity.dxfName());
    place.out.Pointer(kXText, handle);
    WritePieces(kXText, first, place.out);
    saving_.WriteXData(entity, place.out);
}

// Writes nothing if the reference held the whole text. The order of the points is the order of the
// pieces, so it must not change.
void EntityWriter::WriteFieldCarriers(std::string_view fields, const AcGePoint3d& at, const Place& place) {
    for (std::size_t start = 0; start < fields.size(); start += kFieldBytesOnOneEntity) {
        AcDbPoint carrier(at);
        carrier.setVisible(false);
        Write(carrier, saving_.NewHandle(), place);
        // This continues the record of the point just written, so nothing may be written between
        // the two.
        saving_.BeginXData(kApplication, place.out);
        WritePieces(kXText, fields.substr(start, kFieldBytesOnOneEntity), place.out);
    }
}

}  // namespace dxf
