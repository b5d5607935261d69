// The panel beside the drawing that lists the current drawing's layers: on, frozen, locked and colour. Its switches
// run -LAYER, as typing would. Above the list, the drawing's layer groups, when it has any: choosing a group lists its
// layers alone.
#pragma once

#include <cstdint>
#include <functional>

#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

class AcDbDatabase;
class QDockWidget;
class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;

// LAYERPANEL shows the panel, or hides it; so does its entry in the view menu.
void RegisterLayerPanelCommand();

class LayerPanel {
public:
    // `run` types a command line, as a menu does.
    LayerPanel(QMainWindow& window, std::function<void(const CString&)> run);
    // The window owns the widgets, and may still signal while it closes.
    ~LayerPanel();
    LayerPanel(const LayerPanel&) = delete;
    LayerPanel& operator=(const LayerPanel&) = delete;

    // Lists the layers anew when the drawing or its layers changed.
    void Refresh();
    QDockWidget* Dock() const { return dock_; }

private:
    void Fill(const AcDbDatabase& database);
    void FillGroups(const AcDbDatabase& database);
    void FillLayers(const AcDbDatabase& database);
    void ChooseGroup(const QTreeWidgetItem* group);
    void Switched(const QTreeWidgetItem& row, int column);

    QDockWidget* dock_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QTreeWidget* groups_ = nullptr;
    std::vector<AcDbObjectIdArray> groupLayers_;  // of each group filter shown
    std::vector<CString> chosenGroup_;            // the names from the root down; empty for all layers
    std::function<void(const CString&)> run_;
    const AcDbDatabase* shown_ = nullptr;
    std::uint64_t revision_ = 0;
    bool filling_ = false;
};
