/*
 * Sorts a record's groups into parts, finds the links in a kept text, and carries typed values
 * between groups and the database. Split goes through the groups once, and the order of its
 * branches decides which part wins. ReadTypedValues and WriteTypedValues choose a value's type by
 * the same StartsPoint and KindOf, so what one reads the other can write. Links are ids in between
 * and become handles again through LinkTo.
 */
#include "host/dxf/kept.h"

#include <algorithm>

namespace dxf {
namespace {

// The wider set holds only until the body has begun; after that, the additional numbers may be the
// entity's own groups.
bool IsCommonCode(int code) {
    static constexpr int kOthers[] = {92, 160, 284, 310, 347, 348, 380, 390, 430, 440};
    return IsEntityProperty(code) || std::ranges::count(kOthers, code) > 0;
}

bool IsBaseSubclass(const Group& group) {
    return group.Word() == "AcDbEntity" || group.Word() == "AcDbSymbolTableRecord";
}

}  // namespace

// A code added here also leaves the body of entities in Split; a subclass that uses the same
// number then depends on hasLayer to keep it.
bool IsEntityProperty(int code) {
    switch (code) {
        case 6:
        case kLayer:
        case 48:
        case 60:
        case 62:
        case 67:
        case 370:
        case 410:
        case 420:
        case 440:
            return true;
        default:
            return false;
    }
}

void RecordParts::Split(const Record& record, RecordKind kind) {
    // Everything is reset because one RecordParts may be split into again.
    handle = owner = 0;
    hasLostMarker = false;
    for (auto* part : {&links, &common, &body, &embedded, &xdata})
        part->clear();
    const bool isEntity = kind == RecordKind::Entity;
    const int handleCode = record.Type() == "DIMSTYLE" ? kDimStyleHandle : kHandle;
    bool inBraces = false;
    bool inSubclass = false;
    bool hasLayer = false;  // some programs put the common groups after the entity's own subclass marker
    bool hasBase = false;
    std::size_t commonAtMarker = 0;  // how many common groups there were at the first marker

    for (const Group& group : record.All().subspan(1)) {
        // Once extended data has begun, all the rest belongs to it, whatever the codes. Embedded
        // data works likewise, but yields to a 1001.
        if (group.code == kXApplication || !xdata.empty()) {
            xdata.push_back(group);
        } else if (isEntity && (group.code == kEmbeddedObject || !embedded.empty())) {
            embedded.push_back(group);
        } else if (!inSubclass && (inBraces || group.code == kBrace)) {
            // The closing brace clears the flag and is still stored with the links. After the
            // first subclass marker, 102 is ordinary body data.
            if (group.code == kBrace) inBraces = group.Word().starts_with('{');
            links.push_back(group);
        } else if (group.code == handleCode && handle == 0) {
            handle = group.AsHandle();
        } else if (group.code == kOwner && !inSubclass) {
            owner = group.AsHandle();
        } else if (group.code == kSubclass) {
            if (!inSubclass && IsBaseSubclass(group)) {
                // The base marker is not stored and leaves inSubclass false, so an owner and
                // common groups after it are still recognised.
                hasBase = true;
                continue;
            }
            // A marker that stood where the entity's own belongs, followed by the common groups, is a damaged one
            // and no subclass: written too, other readers would refuse the entity.
            if (isEntity && !hasBase && body.size() == 1 && body.front().code == kSubclass &&
                common.size() > commonAtMarker) {
                // For 100 "Xyz", 8 "0", 100 "AcDbLine", the first marker starts the body and the
                // layer goes to `common`; at the second marker the body holds that one marker and
                // `common` has grown from 0 to 1, so "Xyz" is dropped.
                body.clear();
                hasLostMarker = true;
            }
            if (body.empty()) commonAtMarker = common.size();
            inSubclass = true;
            body.push_back(group);
        } else if (isEntity && (body.empty() ? IsCommonCode(group.code)
                                             : (!hasLayer || !inSubclass) && IsEntityProperty(group.code))) {
            // Only a layer before the marker sets the flag. It shows that the common groups stood
            // in their place, so a 60 or 370 inside the subclass is its own and stays in the body.
            hasLayer = hasLayer || (group.code == kLayer && !inSubclass);
            common.push_back(group);
        } else {
            body.push_back(group);
        }
    }
}

void KeptRecord::ForEachLink(const std::function<void(AcDbObjectId)>& visit) const {
    // Soft and hard pointers; the owner (330) and what the record owns (360) are no use of a record.
    constexpr int kFirstPointer = 331;
    constexpr int kLastPointer = 369;
    constexpr int kOwned = 360;
    constexpr int kXDataHandle = 1005;
    AcDbDatabase* database = drawing.database();
    if (!database) return;
    for (const Record& record : ParseRecords(text)) {
        for (const Group& group : record.groups) {
            const bool isPointer = group.code >= kFirstPointer && group.code <= kLastPointer && group.code != kOwned;
            // A handle that is 0 or unreadable is no link and is passed over.
            if (const Handle handle = isPointer || group.code == kXDataHandle ? group.AsHandle() : 0)
                visit(database->idForHandle(handle));
        }
    }
}

const KeptRecord* KeptRecordOf(const AcDbObject& object) {
    // Null both for an object without kept data and for one whose data is of another type.
    return dynamic_cast<const KeptRecord*>(object.keptData());
}

TypedValues ReadTypedValues(Groups groups, AcDbDatabase& database) {
    TypedValues values;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const Group& group = groups[i];
        // Takes the next group only if it has the expected code, and moves `i` past it. For 10,
        // 20, 40 the point gets z = 0, and 40 becomes an item of its own.
        const auto coordinate = [&](int code) {
            return i + 1 < groups.size() && groups[i + 1].code == code ? groups[++i].Real() : 0.0;
        };
        TypedValue& item = values.emplace_back();
        item.code = group.code;
        if (StartsPoint(group.code)) {
            // The braces matter: they fix evaluation from left to right, so y is consumed before z
            // is looked for. Call parentheses would leave that order open.
            item.value = AcGePoint3d{group.Real(), coordinate(group.code + 10), coordinate(group.code + 20)};
            continue;
        }
        switch (KindOf(group.code)) {
            case ValueKind::Text:
                item.value = group.Text();
                break;
            case ValueKind::Real:
                item.value = group.Real();
                break;
            case ValueKind::Integer:
                item.value = group.Integer();
                break;
            case ValueKind::Handle:
                // The id holds only in this database; the handle is looked up now, not when the
                // value is used.
                item.value = database.idForHandle(group.AsHandle());
                break;
        }
    }
    return values;
}

void WriteTypedValues(const TypedValues& values, GroupWriter& out) {
    for (const TypedValue& item : values) {
        if (item.code == kType) continue;  // it would end the record
        if (StartsPoint(item.code)) {
            // Writes three coordinates even where the point was read from fewer; a missing z comes
            // back as 0.0.
            out.Point(item.code, item.asPoint());
            continue;
        }
        const auto* whole = std::get_if<std::int64_t>(&item.value);
        switch (KindOf(item.code)) {
            case ValueKind::Text:
                out.Text(item.code, item.asText());
                break;
            case ValueKind::Real:
                out.Real(item.code, item.asReal());
                break;
            case ValueKind::Integer:
                // A 64-bit value is written directly; asInt serves only items whose value is of
                // another type than their code calls for.
                out.Int(item.code, whole ? *whole : item.asInt());
                break;
            case ValueKind::Handle:
                out.Pointer(item.code, LinkTo(item.asId()));
                break;
        }
    }
}

// A link to an erased object is thus still written, as 0, and the groups around it keep their
// order.
Handle LinkTo(AcDbObjectId id) {
    return id.isErased() ? 0 : id.handle();
}

}  // namespace dxf
