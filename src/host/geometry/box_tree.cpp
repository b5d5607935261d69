/*
 * A Boost R-tree holds pairs of box and key, and everything about it stays behind the Tree
 * pointer, so that users of the header do not compile Boost. Both ways in, the bulk constructor
 * and Insert, pass over boxes that fail CanHold, and Remove applies the same test. Queries compare
 * boxes only, borders included, and hand back keys.
 */
#include "host/geometry/box_tree.h"

// The R-tree includes some of its own old headers.
#define BOOST_ALLOW_DEPRECATED_HEADERS

#include <boost/geometry/algorithms/comparable_distance.hpp>
#include <boost/geometry/algorithms/covered_by.hpp>
#include <boost/geometry/algorithms/equals.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/geometry/strategies/strategies.hpp>
#include <boost/iterator/function_output_iterator.hpp>

namespace {

namespace bg = boost::geometry;
using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Value = std::pair<Box, BoxTree::Key>;

// Boost's own comparison of boxes is approximate; an item is the same only when its key is.
struct SameKey {
    // Remove finds its way down the tree by the box, then this picks the item by key alone.
    bool operator()(const Value& a, const Value& b) const { return a.second == b.second; }
};

constexpr int kNodeSize = 16;
using RTree = bg::index::rtree<Value, bg::index::quadratic<kNodeSize>, bg::index::indexable<Value>, SameKey>;

Box ToBox(const AcDbExtents& box) {
    return {{box.minPoint().x, box.minPoint().y}, {box.maxPoint().x, box.maxPoint().y}};
}

bool CanHold(const AcDbExtents& box) {
    // NaN fails the comparisons, and an infinite side makes the product infinite or NaN. Finite
    // sides whose product overflows are refused too, as the tree compares areas when it splits
    // nodes.
    return box.minPoint().x <= box.maxPoint().x && box.minPoint().y <= box.maxPoint().y &&
           std::isfinite(box.Width() * box.Height());
}

}  // namespace

struct BoxTree::Tree {
    RTree boxes;
};

BoxTree::BoxTree() : tree_(std::make_unique<Tree>()) {}

BoxTree::BoxTree(const std::vector<Item>& items) : BoxTree() {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const Item& item : items)
        if (CanHold(item.box)) values.emplace_back(ToBox(item.box), item.key);
    // Building from a range packs all values at once instead of splitting nodes one insertion at a
    // time.
    tree_->boxes = RTree(values.begin(), values.end());
}

// Defaulted here and not in the header, because unique_ptr needs the complete Tree to destroy it.
BoxTree::BoxTree(BoxTree&&) noexcept = default;
BoxTree& BoxTree::operator=(BoxTree&&) noexcept = default;
BoxTree::~BoxTree() = default;

void BoxTree::Insert(const AcDbExtents& box, Key key) {
    if (CanHold(box)) tree_->boxes.insert(Value(ToBox(box), key));
}

bool BoxTree::Remove(const AcDbExtents& box, Key key) {
    // Takes away one item at most, even if the same box and key were inserted twice.
    return CanHold(box) && tree_->boxes.remove(Value(ToBox(box), key)) > 0;
}

std::size_t BoxTree::Size() const {
    return tree_->boxes.size();
}

AcDbExtents BoxTree::Bounds() const {
    // Boost gives an inverted box for an empty tree, with its minimum above its maximum.
    if (tree_->boxes.empty()) return {};
    const Box box = tree_->boxes.bounds();
    return {{box.min_corner().get<0>(), box.min_corner().get<1>()},
            {box.max_corner().get<0>(), box.max_corner().get<1>()}};
}

std::vector<BoxTree::Key> BoxTree::Query(const AcDbExtents& box) const {
    std::vector<Key> keys;
    Query(box, keys);
    return keys;
}

bool BoxTree::Any(const AcDbExtents& box, const std::function<bool(Key)>& accept) const {
    if (box.IsEmpty()) return false;
    // The iterator searches as it advances, so stopping early saves the rest. `accept` must not
    // change this tree, which would invalidate the iterator.
    for (auto it = tree_->boxes.qbegin(bg::index::intersects(ToBox(box))); it != tree_->boxes.qend(); ++it)
        if (accept(it->second)) return true;
    return false;
}

void BoxTree::Query(const AcDbExtents& box, std::vector<Key>& keys) const {
    keys.clear();
    if (box.IsEmpty()) return;
    const auto collect = [&keys](const Value& value) { keys.push_back(value.second); };
    tree_->boxes.query(bg::index::intersects(ToBox(box)), boost::make_function_output_iterator(collect));
}
