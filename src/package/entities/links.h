// Lists of ids by which objects name each other.
#pragma once

#include <algorithm>

#include "host/db/fields.h"
#include "host/db/object.h"

inline void AddLink(AcDbObjectIdArray& links, AcDbObjectId id) {
    if (id && std::ranges::count(links, id) == 0) links.push_back(id);
}

// A link to an erased object is kept, so that it holds again when the erase is undone, but is never handed out.
inline AcDbObjectIdArray LiveLinks(AcDbObjectIdArray links) {
    std::erase_if(links, [](AcDbObjectId id) { return !id.isValid(); });
    return links;
}

// For afterDeepCopy: a copy keeps only its links to objects that were copied with it.
inline void KeepCopiedLinks(AcDbObjectIdArray& links, const AcDbIdMapping& copies) {
    std::erase_if(links, [&](AcDbObjectId id) {
        return std::ranges::none_of(copies, [&](const auto& pair) { return pair.second == id; });
    });
}

// Visits the live links as a field.
inline void LinkFields(FieldVisitor& fields, FieldVisitor::Name name, AcDbObjectIdArray& links) {
    AcDbObjectIdArray live = LiveLinks(links);
    fields(name, live);
    if (fields.IsLoading()) links = live;
}
