// A spatial index of boxes in plan, each with a number of the caller's. Insert, Remove and Query cost O(log n).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "host/geometry/point.h"

// Boxes that are empty or not finite are never held.
class BoxTree {
public:
    using Key = std::uint64_t;
    struct Item {
        AcDbExtents box;
        Key key = 0;
    };

    BoxTree();
    // Much faster than inserting one by one.
    explicit BoxTree(const std::vector<Item>& items);
    // A tree that was moved from may only be assigned to or destroyed.
    BoxTree(BoxTree&&) noexcept;
    BoxTree& operator=(BoxTree&&) noexcept;
    ~BoxTree();

    void Insert(const AcDbExtents& box, Key key);
    // Needs the box that the key was inserted with; false when there is no such item.
    bool Remove(const AcDbExtents& box, Key key);
    std::size_t Size() const;
    // The box round all items, at z 0.
    AcDbExtents Bounds() const;

    // The keys of the boxes that meet or touch this one, in no order. The second form refills a vector.
    std::vector<Key> Query(const AcDbExtents& box) const;
    void Query(const AcDbExtents& box, std::vector<Key>& keys) const;
    // Whether a box that meets or touches this one has a key that satisfies `accept`; stops at the first.
    bool Any(const AcDbExtents& box, const std::function<bool(Key)>& accept) const;

private:
    struct Tree;
    std::unique_ptr<Tree> tree_;
};
