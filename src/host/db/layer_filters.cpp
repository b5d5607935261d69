/*
 * Saves a drawing's tree of layer filters as one flat list of typed values and builds the tree
 * again from it. Saving goes through the tree depth first and notes each filter's depth; loading
 * reads the list in that order and finds the parent from the depth. The current filter is kept as
 * its position in the same walk, so Flatten, Walk and Rebuild have to agree on the order. The
 * manager owns the tree it last gave out, and loading again destroys that one.
 */
#include "host/db/layer_filters.h"

#include <algorithm>
#include <functional>

#include "host/db/object_ptr.h"
#include "host/db/objects.h"
#include "host/db/tables.h"

namespace {

constexpr const wchar_t* kRootName = L"全部";
// Under the root dictionary, one xrecord: the current filter's place, then each filter depth first as its name, kind,
// depth and, for a group, its layers.
constexpr const wchar_t* kTreeEntry = L"VARNEL_LAYER_FILTERS";

enum Code { kName = 1, kKind = 70, kDepth = 90, kCurrent = 91, kLayer = 330 };
enum Kind { kPlain = 0, kGroup = 1 };

// A group leaves out the layers that were erased since they were added to it.
bool IsLiveLayer(AcDbObjectId layer) {
    return static_cast<bool>(TAcDbObjectPtr<AcDbLayerTableRecord>(layer));
}

void Flatten(const AcLyLayerFilter& filter, int depth, TypedValues& values) {
    values.push_back({kName, filter.name()});
    values.push_back({kKind, std::int64_t(filter.isIdFilter() ? kGroup : kPlain)});
    values.push_back({kDepth, std::int64_t(depth)});
    // The layers come after their group's own values and before the nested filters, because
    // Rebuild adds a layer to the filter it made last.
    if (filter.isIdFilter())
        for (const AcDbObjectId layer : static_cast<const AcLyLayerGroup&>(filter).layerIds())
            if (IsLiveLayer(layer)) values.push_back({kLayer, layer});
    for (const AcLyLayerFilter* nested : filter.getNestedFilters())
        Flatten(*nested, depth + 1, values);
}

// The filters depth first, as Flatten numbers them.
void Walk(AcLyLayerFilter& filter, const std::function<void(AcLyLayerFilter&)>& visit) {
    visit(filter);
    for (AcLyLayerFilter* nested : filter.getNestedFilters())
        Walk(*nested, visit);
}

// A damaged list gives what it can: a filter whose depth jumps is put under the deepest one open.
std::unique_ptr<AcLyLayerFilter> Rebuild(const TypedValues& values, int& current) {
    // The raw pointers in `open` are the path from the root to the latest filter; the root's
    // unique_ptr owns all of them.
    std::unique_ptr<AcLyLayerFilter> root;
    std::vector<AcLyLayerFilter*> open;
    AcLyLayerFilter* last = nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const TypedValue& value = values[i];
        if (value.code == kCurrent) current = value.asInt();
        if (value.code == kLayer && last && last->isIdFilter() && IsLiveLayer(value.asId()))
            static_cast<AcLyLayerGroup*>(last)->addLayerId(value.asId());
        // Kind and depth are read by position after the name, so a name at the very end without
        // both is dropped.
        if (value.code != kName || i + 2 >= values.size()) continue;
        const bool isGroup = values[i + 1].asInt() == kGroup;
        const int depth = std::max(0, values[i + 2].asInt());
        auto filter = isGroup ? std::unique_ptr<AcLyLayerFilter>(std::make_unique<AcLyLayerGroup>(value.asText()))
                              : std::make_unique<AcLyLayerFilter>(value.asText());
        last = filter.get();
        if (!root) {
            root = std::move(filter);
            open = {root.get()};
            continue;
        }
        // The depth is the number of ancestors to keep. With root, A and B open, depth 1 cuts the
        // path to the root and makes a sibling of A, while depth 5 is held to 3 and goes under B.
        // A second filter of depth 0 is raised to 1, since there is one root.
        open.resize(std::clamp<std::size_t>(depth, 1, open.size()));
        open.back()->addNested(filter.release());
        open.push_back(last);
    }
    return root;
}

}  // namespace

void AcLyLayerFilter::addNested(AcLyLayerFilter* filter) {
    // A filter that has a parent is already owned by it, and a second owner would delete it twice.
    if (!filter || filter->parent_) return;
    filter->parent_ = this;
    nested_.emplace_back(filter);
    nestedView_.push_back(filter);
}

void AcLyLayerGroup::addLayerId(AcDbObjectId layer) {
    if (!layer.isNull() && std::ranges::find(layers_, layer) == layers_.end()) layers_.push_back(layer);
}

void AcLyLayerFilterManager::getFilters(AcLyLayerFilter*& root, AcLyLayerFilter*& current) {
    const TAcDbObjectPtr<AcDbDictionary> dictionary(database_.namedObjectsDictionaryId());
    const TAcDbObjectPtr<AcDbXrecord> saved(dictionary ? dictionary->getAt(kTreeEntry) : AcDbObjectId());
    int place = 0;
    root_ = saved ? Rebuild(saved->values, place) : nullptr;
    if (!root_) root_ = std::make_unique<AcLyLayerFilter>(kRootName);
    root = current = root_.get();
    int index = 0;
    Walk(*root_, [&](AcLyLayerFilter& filter) {
        // A saved place beyond the end of the tree matches nothing and leaves the root current.
        if (index++ == place) current = &filter;
    });
}

void AcLyLayerFilterManager::setFilters(AcLyLayerFilter* root, AcLyLayerFilter* current) {
    if (!root) return;
    // Resetting to the pointer already held would delete the very tree that is about to be saved.
    if (root != root_.get()) root_.reset(root);
    TypedValues values;
    int place = 0;
    int index = 0;
    Walk(*root, [&](AcLyLayerFilter& filter) {
        if (&filter == current) place = index;
        ++index;
    });
    values.push_back({kCurrent, std::int64_t(place)});
    Flatten(*root, 0, values);
    const TAcDbObjectPtr<AcDbDictionary> dictionary(database_.namedObjectsDictionaryId(), AcDb::kForWrite);
    const TAcDbObjectPtr<AcDbXrecord> saved(dictionary->getAt(kTreeEntry), AcDb::kForWrite);
    if (saved) {
        saved->values = std::move(values);
        return;
    }
    auto record = std::make_unique<AcDbXrecord>();
    record->values = std::move(values);
    dictionary->setAt(kTreeEntry, std::move(record));
}

AcLyLayerFilterManager* aclyGetLayerFilterManager(AcDbDatabase* database) {
    return database ? &database->attachment<AcLyLayerFilterManager>() : nullptr;
}
