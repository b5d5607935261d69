// The layers and layer groups of a new drawing: the layers of the current standard that it lacks, and the group
// filters of LayerGroup.XML, each holding the layers that its keys name in the standard.
#pragma once

#include <memory>
#include <vector>

#include "host/base/wide_string.h"

class AcDbDatabase;
class AcLyLayerFilter;

// A group of LayerGroup.XML: its name, the keys of its layers, and its own groups.
struct TLayerGroup {
    CString name;
    std::vector<CString> keywords;
    std::vector<std::unique_ptr<TLayerGroup>> children;
};

class TLayerGroupBuilder {
public:
    explicit TLayerGroupBuilder(AcDbDatabase& database);

    // Reads the files, reporting those that are missing; then, for a drawing that has no file yet, makes the
    // standard's layers and the groups.
    void Build();

private:
    void ReadNotCreatedKeys();
    void ReadStandardRows();
    void ReadGroups();
    void CreateStandardLayers();
    void CreateGroupFilters();
    void AssignLayers();
    void AssignTo(AcLyLayerFilter& filter, const TLayerGroup& group) const;
    // The layer that the standard gives the key; empty when none.
    CString LayerOfKey(const CString& key) const;

    AcDbDatabase& database_;
    CString folder_;
    bool generateLayers_ = true;
    bool standardRead_ = true;
    bool createGroups_ = true;
    std::vector<std::vector<CString>> rows_;
    std::vector<CString> notCreated_;
    std::unique_ptr<TLayerGroup> groups_;
};

// Called for every drawing that is made; acts on one that has no file yet.
void CreateLayerGroupsForNewDrawing(AcDbDatabase* database);

// Whether the current document is a new drawing that has not been saved.
bool IsCurrentDrawingUnsaved();
