/*
 * Settles which records the file being written will hold, and writes the parts that records share:
 * head, body and extended data. The constructor collects the handles of records that exist only as
 * kept text and strikes out those that stand for nothing. `Holds` answers from that set and from
 * the database; `WriteHead` asks it about kept reactors, `WriteBody` about the links in a kept
 * body. `applications` grows as extended data is written, so it is complete only after the last of
 * it.
 */
#include "host/dxf/saving.h"

#include <algorithm>

#include "host/db/layout.h"
#include "host/db/objects.h"

namespace dxf {

Kept::Kept(const AcDbObject& object, RecordKind kind, const AcDbDatabase& database) {
    const KeptRecord* kept = KeptRecordOf(object);
    if (!kept) return;
    records = ParseRecords(kept->text);
    parts.Split(records.front(), kind);
    signature = kept->signature;
    // The id of the model space tells drawings apart: text that came with an object from another
    // drawing has handles that may mean other records here.
    isFromHere = kept->drawing == database.modelSpaceId();
}

Saving::Saving(AcDbDatabase& drawing)
    : database(drawing), file(drawing.attachment<KeptFile>()), nextHandle_(drawing.handseed()) {
    // The order of these steps matters: `IsLost` and `HasDefinition` both ask `Holds`, which reads
    // `kept_`, so the set has to be filled before anything is struck out.
    for (const Handle handle : file.fileHandles)
        if (!database.getAcDbObjectId(handle)) kept_.insert(handle);
    for (const KeptObject& object : file.objects) {
        if (object.handle != 0) kept_.insert(object.handle);  // one without a handle gets a new one
        keptOwners_.emplace(object.handle, object.owner);
    }
    // Collected first and struck out afterwards, so that the order of the objects makes no
    // difference to what `IsLost` finds.
    std::vector<Handle> lost;
    for (const KeptObject& object : file.objects)
        if (IsLost(object)) lost.push_back(object.handle);
    for (const Handle handle : lost)
        kept_.erase(handle);
    // A picture's reactor belongs to its image, once the image's definition is known to be saved or not.
    for (const KeptObject& object : file.objects)
        if (RecordReader(object.text).NextType() == "IMAGEDEF_REACTOR" && kept_.contains(object.handle)) {
            const TAcDbObjectPtr<AcDbEntity> image(database.getAcDbObjectId(object.owner));
            if (!image || !HasDefinition(Kept(*image, RecordKind::Entity, database))) kept_.erase(object.handle);
        }
    const TAcDbObjectPtr<AcDbDictionary> groups(drawing.groupDictionaryId());
    for (const auto& entry : groups->entries)
        if (const TAcDbObjectPtr<AcDbGroup> group{entry.id})
            for (const AcDbObjectId member : group->members)
                groupsOf_[member.handle()].push_back(entry.id.handle());
}

// The database comes first: an erased object is not held even if its handle is in `kept_`, which
// counts only for handles without an id.
bool Saving::Holds(Handle handle) const {
    const AcDbObjectId id = database.getAcDbObjectId(handle);
    return id ? !id.isErased() && !IsLayoutWithoutBlock(id) : kept_.contains(handle);
}

bool IsWholeMultilineStyle(Groups body) {
    if (std::ranges::none_of(body, [](const Group& group) { return group.Word() == "AcDbMlineStyle"; })) return false;
    const auto count = std::ranges::find(body, 71, &Group::code);
    if (count == body.end()) return false;
    // Only what follows the count is looked at, so a 62 before it is not taken for a line's
    // colour. With 71 at 2, exactly two each of 49, 62 and 6 must follow.
    const Groups lines(count + 1, body.end());
    const auto has = [&](int code) { return std::ranges::count(lines, code, &Group::code) == count->Int(); };
    return count->Int() > 0 && has(49) && has(62) && has(6);
}

bool Saving::IsLost(const KeptObject& object) const {
    if (RecordReader(object.text).NextType() == "MLINESTYLE" &&
        !IsWholeMultilineStyle(RecordParts(ParseRecords(object.text).front(), RecordKind::Object).body))
        return true;
    constexpr int kLongestChain = 100;  // a damaged file may have a ring of owners
    // Climbs from owner to owner while the owner is itself a kept object. For a dictionary inside
    // a dictionary of a line, it ends at the line, which then decides for both.
    Handle owner = object.owner;
    for (int step = 0; step < kLongestChain; ++step) {
        const auto next = keptOwners_.find(owner);
        if (next == keptOwners_.end()) break;
        owner = next->second;
    }
    const AcDbObjectId id = database.getAcDbObjectId(owner);
    const TAcDbObjectPtr<AcDbObject> holder(id);
    if (owner != 0 && !holder && !id.isErased() && !Holds(owner)) return true;
    return id.isErased() || (holder && holder->ownerId().isErased());
}

bool Saving::HasDefinition(const Kept& entity) const {
    if (!entity.isFromHere || entity.records.empty()) return false;
    const Group* definition = Groups(entity.parts.body).Find(340);
    return definition && Holds(definition->AsHandle());
}

// Looks only at neighbours: 10 needs a 20 right after it, 20 a 10 right before it, and 30 both
// before it. In 10, 30 with the 20 lost, both are broken; 10, 20 without a 30 is whole. Positions
// past the end read as -1, which matches no coordinate.
bool IsPartOfBrokenPoint(Groups groups, std::size_t at) {
    const int code = groups[at].code;
    const auto codeAt = [&](std::size_t i) { return i < groups.size() ? groups[i].code : -1; };
    if (code >= 10 && code <= 18) return codeAt(at + 1) != code + 10;
    if (code >= 20 && code <= 28) return at == 0 || codeAt(at - 1) != code - 10;
    if (code >= 30 && code <= 37) return at < 2 || codeAt(at - 1) != code - 10 || codeAt(at - 2) != code - 20;
    return false;
}

bool IsLayoutWithoutBlock(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbLayout> layout(id);
    return layout && !(layout->block.isValid() && IsKindOf<AcDbBlockTableRecord>(layout->block));
}

Handle Saving::Reuse(Handle handle) {
    // A handle from the seed upwards is not free, as `NewHandle` may give it out. With a seed of
    // 80 and no object at 32, asking for 32 twice gives 32, then 80.
    const bool isFree = handle != 0 && handle < database.handseed() && !database.getAcDbObjectId(handle);
    return isFree && reused_.insert(handle).second ? handle : NewHandle();
}

void Saving::WriteHead(std::string_view type, Handle handle, Handle owner, Groups links, GroupWriter& out) const {
    constexpr std::string_view kReactors = "{ACAD_REACTORS";
    constexpr std::string_view kExtensionDictionary = "{ACAD_XDICTIONARY";
    out.Raw(kType, type);
    out.Pointer(type == "DIMSTYLE" ? kDimStyleHandle : kHandle, handle);

    // An object of the database says itself which extension dictionary it has.
    const TAcDbObjectPtr<AcDbObject> modelled(database.getAcDbObjectId(handle));
    // If the database names a dictionary, the kept link to one is taken out here and the
    // database's written further down, so that the record does not get two.
    const AcDbObjectId dictionary = modelled ? modelled->extensionDictionary() : AcDbObjectId();
    std::vector<Group> kept;
    bool inDictionary = false;
    for (const Group& group : links) {
        const bool closes = group.code == kBrace && group.Word() == "}";
        if (group.code == kBrace && !closes) inDictionary = group.Word() == kExtensionDictionary;
        if (!dictionary.isValid() || !inDictionary) kept.push_back(group);
        if (closes) inDictionary = false;
    }
    links = kept;

    const auto groups = groupsOf_.find(handle);
    // Membership in groups comes from the database, so kept reactors that are groups are skipped
    // below. With kept reactors 31 and 42, of which 31 is erased, and membership in group 50, the
    // list becomes 50, 42.
    std::vector<Handle> reactors = groups == groupsOf_.end() ? std::vector<Handle>() : groups->second;
    std::vector<Group> otherLinks;
    bool inReactors = false;
    for (const Group& group : links) {
        inReactors = inReactors || group.Word() == kReactors;
        if (!inReactors) {
            otherLinks.push_back(group);
        } else if (group.code == kBrace) {
            inReactors = group.Word() == kReactors;
        } else if (const Handle reactor = group.AsHandle();
                   Holds(reactor) && !IsKindOf<AcDbGroup>(database.getAcDbObjectId(reactor))) {
            reactors.push_back(reactor);
        }
    }
    if (!reactors.empty()) {
        out.Raw(kBrace, kReactors);
        for (const Handle reactor : reactors)
            out.Pointer(kOwner, reactor);
        out.Raw(kBrace, "}");
    }
    WriteBalanced(otherLinks, out);
    if (dictionary.isValid()) {
        out.Raw(kBrace, kExtensionDictionary);
        out.Pointer(kOwnedObject, dictionary.handle());
        out.Raw(kBrace, "}");
    }
    out.Pointer(kOwner, owner);
}

// Links of a damaged file may lack a brace: what stands outside a pair of them is left out, and an open pair closed.
void Saving::WriteBalanced(Groups links, GroupWriter& out) {
    bool isOpen = false;
    for (const Group& group : links) {
        const bool opens = group.code == kBrace && group.Word().starts_with('{');
        const bool closes = group.code == kBrace && !opens;
        if (opens && isOpen) out.Raw(kBrace, "}");
        if ((closes && !isOpen) || (!opens && !closes && !isOpen)) continue;
        out.Raw(group);
        isOpen = opens || (isOpen && !closes);
    }
    if (isOpen) out.Raw(kBrace, "}");
}

bool Saving::WriteBody(const Codec& codec, const AcDbObject& object, const Kept& kept, GroupWriter& out,
                       std::vector<std::string>* vertices) const {
    const Groups body = kept.parts.body;
    const auto isLink = [](const Group& group) { return KindOf(group.code) == ValueKind::Handle; };
    // A copy carries the text of the object it was made from, so the links in it count as stale,
    // even where their targets still exist.
    const bool linksHold = kept.isFromHere && (object.handle() == 0 || kept.IsOf(object.handle()));
    const auto isStale = [&](const Group& group) { return isLink(group) && (!linksHold || !Holds(group.AsHandle())); };
    const auto hasBrokenPoint = [&] {
        for (std::size_t i = 0; i < body.size(); ++i)
            if (IsPartOfBrokenPoint(body, i)) return true;
        return false;
    };
    // The kept body goes out word for word only if the signature still matches and no link is
    // stale or point broken; an unchanged object may still link to something erased since.
    if (!codec.isExact && kept.parts.HasSubclasses() && std::ranges::none_of(body, isStale) && !hasBrokenPoint() &&
        kept.signature == codec.Signature(object, body)) {
        out.Raw(body);
        out.Raw(kept.parts.embedded);
        return true;
    }
    Target target{out, body, {}};
    // The codec writes the fields it covers from the object; the loop then adds the kept groups it
    // does not cover, which a change would otherwise lose.
    codec.write(object, target);
    for (std::size_t i = 0; i < body.size(); ++i)
        if (!codec.Covers(body[i].code) && !isStale(body[i]) && !IsPartOfBrokenPoint(body, i)) out.Raw(body[i]);
    // An attribute's embedded text would override the changes; the columns of an MTEXT do not.
    if (codec.type == "MTEXT") out.Raw(kept.parts.embedded);
    if (vertices) *vertices = std::move(target.vertices);
    return false;
}

void Saving::WriteXData(const AcDbObject& object, GroupWriter& out) {
    for (const XData& data : object.allXData()) {
        BeginXData(EncodeValue(data.application), out);
        WriteTypedValues(data.values, out);
    }
}

void Saving::WriteXData(Groups kept, GroupWriter& out) {
    // DXF wants the applications of extended data registered, so the names in kept text are
    // collected like those written anew.
    for (const Group& group : kept)
        if (group.code == kXApplication) applications.insert(group.Text());
    out.Raw(kept);
}

void Saving::BeginXData(std::string_view application, GroupWriter& out) {
    applications.insert(DecodeValue(application));
    out.Raw(kXApplication, application);
}

}  // namespace dxf
