// A selection as a value, and one picked object with the point at which it was picked.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "host/db/object_id.h"
#include "host/geometry/point.h"

struct PickedEntity {
    AcDbObjectId id;
    AcGePoint3d point;  ///< in the current UCS
};

/// Ids without repeats, in the order in which they were added.
class SelectionSet {
public:
    SelectionSet() = default;
    explicit SelectionSet(const std::vector<AcDbObjectId>& ids);

    /// False when the id is null or already a member.
    bool Add(AcDbObjectId id, std::optional<AcGePoint3d> pickPoint = std::nullopt);
    void Add(const SelectionSet& other);
    bool Remove(AcDbObjectId id);
    void Remove(const SelectionSet& other);
    void Clear();

    bool Contains(AcDbObjectId id) const { return members_.contains(id); }

    /// Where the member was picked, in world coordinates; nothing for one that came by a window or from code.
    std::optional<AcGePoint3d> PickPoint(AcDbObjectId id) const;

    const std::vector<AcDbObjectId>& Ids() const { return ids_; }
    AcDbObjectId operator[](size_t index) const { return ids_[index]; }
    size_t size() const { return ids_.size(); }
    bool empty() const { return ids_.empty(); }
    auto begin() const { return ids_.begin(); }
    auto end() const { return ids_.end(); }

private:
    std::vector<AcDbObjectId> ids_;
    std::unordered_map<AcDbObjectId, std::optional<AcGePoint3d>> members_;
};
