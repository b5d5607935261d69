// Lists of ids by which objects name each other.
//
// A drawing edited elsewhere may hold a link to an object that is gone, or that another program turned into something
// else. Loading drops such a link, and a list hands out only links to live objects of its class, so that whoever
// follows a link finds what it expects.
#pragma once

#include <algorithm>

#include "host/db/fields.h"
#include "host/db/object.h"
#include "host/db/object_ptr.h"

inline void AddLink(AcDbObjectIdArray& links, AcDbObjectId id) {
    if (id && std::ranges::count(links, id) == 0) links.push_back(id);
}

// Whether the link leads to an object that is not erased and is a T.
template <class T>
bool LeadsTo(AcDbObjectId id) {
    return id.isValid() && IsKindOf<T>(id);
}

// A link to an erased object is kept, so that it holds again when the erase is undone, but is never handed out.
template <class T>
AcDbObjectIdArray LiveLinks(AcDbObjectIdArray links) {
    std::erase_if(links, [](AcDbObjectId id) { return !LeadsTo<T>(id); });
    return links;
}

// For afterDeepCopy: a copy keeps only its links to objects that were copied with it.
inline void KeepCopiedLinks(AcDbObjectIdArray& links, const AcDbIdMapping& copies) {
    std::erase_if(links, [&](AcDbObjectId id) {
        return std::ranges::none_of(copies, [&](const auto& pair) { return pair.second == id; });
    });
}

// Visits the live links to objects of the class as a field. Loading keeps only those, each once.
// A null link, as a reader gives one to an object that it refused, is dropped without a word.
template <class T>
void LinkFields(FieldVisitor& fields, FieldVisitor::Name name, AcDbObjectIdArray& links) {
    AcDbObjectIdArray live = LiveLinks<T>(links);
    fields(name, live);
    if (!fields.IsLoading()) return;
    std::erase(live, AcDbObjectId());
    links.clear();
    for (const AcDbObjectId id : LiveLinks<T>(live))
        AddLink(links, id);  // an object listed twice would be followed, and cut or moved, twice
    if (links.size() != live.size()) fields.DropLink();
}

// One link, which may be null. Loading drops one that leads to no T.
template <class T>
void LinkField(FieldVisitor& fields, FieldVisitor::Name name, AcDbObjectId& link) {
    fields(name, link);
    if (!fields.IsLoading() || !link || LeadsTo<T>(link)) return;
    link = {};
    fields.DropLink();
}
