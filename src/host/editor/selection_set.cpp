/*
 * Keeps a selection in two containers that must change together: the vector gives the order, the
 * map answers membership and holds the pick points.
 */
#include "host/editor/selection_set.h"

SelectionSet::SelectionSet(const std::vector<AcDbObjectId>& ids) {
    for (const AcDbObjectId id : ids)
        Add(id);
}

// On a repeat, emplace leaves the entry alone, so the first pick point stays.
bool SelectionSet::Add(AcDbObjectId id, std::optional<AcGePoint3d> pickPoint) {
    if (id.isNull() || !members_.emplace(id, pickPoint).second) return false;
    ids_.push_back(id);
    return true;
}

void SelectionSet::Add(const SelectionSet& other) {
    for (const AcDbObjectId id : other)
        Add(id, other.PickPoint(id));
}

bool SelectionSet::Remove(AcDbObjectId id) {
    if (members_.erase(id) == 0) return false;
    std::erase(ids_, id);
    return true;
}

void SelectionSet::Remove(const SelectionSet& other) {
    for (const AcDbObjectId id : other)
        members_.erase(id);
    // One pass over the vector after the map is updated, instead of a search for each id.
    std::erase_if(ids_, [this](AcDbObjectId id) { return !Contains(id); });
}

void SelectionSet::Clear() {
    ids_.clear();
    members_.clear();
}

std::optional<AcGePoint3d> SelectionSet::PickPoint(AcDbObjectId id) const {
    const auto found = members_.find(id);
    return found == members_.end() ? std::nullopt : found->second;
}
