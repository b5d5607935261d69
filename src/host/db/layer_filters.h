// The tree of layer filters that a drawing keeps for the layer manager: named filters that nest, and groups among
// them that hold chosen layers. The root is "全部". The tree is saved with the drawing, and layers are held by id, so
// a renamed layer stays in its groups.
#pragma once

#include <memory>
#include <vector>

#include "host/db/database.h"

class AcLyLayerFilter {
public:
    AcLyLayerFilter() = default;
    explicit AcLyLayerFilter(const CString& name) : name_(name) {}
    AcLyLayerFilter(const AcLyLayerFilter&) = delete;
    AcLyLayerFilter& operator=(const AcLyLayerFilter&) = delete;
    virtual ~AcLyLayerFilter() = default;

    const CString& name() const { return name_; }
    void setName(const CString& name) { name_ = name; }
    AcLyLayerFilter* parent() const { return parent_; }
    const std::vector<AcLyLayerFilter*>& getNestedFilters() const { return nestedView_; }
    // Takes the filter over.
    void addNested(AcLyLayerFilter* filter);
    // A group holds layers by id; other filters hold none.
    virtual bool isIdFilter() const { return false; }

private:
    CString name_;
    AcLyLayerFilter* parent_ = nullptr;
    std::vector<std::unique_ptr<AcLyLayerFilter>> nested_;
    std::vector<AcLyLayerFilter*> nestedView_;
};

class AcLyLayerGroup : public AcLyLayerFilter {
public:
    using AcLyLayerFilter::AcLyLayerFilter;

    bool isIdFilter() const override { return true; }
    const AcDbObjectIdArray& layerIds() const { return layers_; }
    // Once each.
    void addLayerId(AcDbObjectId layer);

private:
    AcDbObjectIdArray layers_;
};

class AcLyLayerFilterManager {
public:
    explicit AcLyLayerFilterManager(AcDbDatabase& database) : database_(database) {}

    // The tree as the drawing holds it, made anew at each call; the manager owns it until the next call. A drawing
    // without a tree gives a root "全部" alone, which is also the current filter.
    void getFilters(AcLyLayerFilter*& root, AcLyLayerFilter*& current);
    // Stores a tree, undoably; a null or foreign current filter is the root. The manager takes over a root that it
    // did not give out.
    void setFilters(AcLyLayerFilter* root, AcLyLayerFilter* current);

private:
    AcDbDatabase& database_;
    std::unique_ptr<AcLyLayerFilter> root_;
};

// The database's manager, null for no database.
AcLyLayerFilterManager* aclyGetLayerFilterManager(AcDbDatabase* database);
