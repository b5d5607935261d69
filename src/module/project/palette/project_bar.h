// The project palette "工程管理": the open project's title with its menu, and the pages 图纸 (the drawing tree) and
// 属性 (a picture of the drawing chosen in the tree), docked beside the drawing.
#pragma once

#include <memory>

#include "host/ui/palette.h"
#include "module/project/palette/drawing_tree.h"
#include "module/project/palette/floor_table.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_PROJECT_BAR = 5067;

class TProjectBar : public CPaletteDialog {
public:
    enum Control {
        kTitle = 14,
        kDrawingPage = 5068,
        kFloorPage = 5069,
        kAttributePage = 5072,
        kDrawingTree = 5141,
        kPreview = 5145,
        kFloorGrid = 1059,
        // The tools of the floor table.
        kSelectFloor = 32876,
        kGroupFloors = 32877,
        kDoorWindowTable = 32878,
        kElevation = 32879,
        kChooseFloorDrawing = 32880,
        kSection = 32881,
        kCheckOpenings = 32882,
        kSheetList = 32883,
        kShowFrames = 32884,
        kHideFrames = 32885,
    };
    // The pages in the order of the bits of the unfold set.
    static constexpr int kPages[] = {kDrawingPage, kFloorPage, kAttributePage};

    TProjectBar();
    ~TProjectBar() override;

    // Rebuilds the title and the pages from the open project.
    void RefreshProject();
    // The drawing that 属性 shows; empty shows nothing.
    void SetPreviewFile(const CString& path);
    // Null while the palette has no window.
    TFloorGrid* FloorGrid();

protected:
    void OnInitDialog() override;
    // Esc belongs to the grid's cell editor and the command line: the palette stays.
    void OnCancel() override {}
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override;

private:
    void ShowProjectMenu();
    void KeepUnfoldStatus();
    void ChooseFloorDrawing();
    void OpenFloorOfRow(int row);
    // A tool that queues a command is there once the command is.
    void EnableCommandTools();

    TFileManager drawings_;
    TFloorGrid floors_;
    CGsPreviewCtrl preview_;
    CString previewFile_;
};

// The one palette of the module; it has no window until TProjectBar or TProjectManager runs.
TProjectBar& ProjectBar();
// Refreshes the palette when it has a window.
void RefreshProjectBar();
// At unload: takes down the window, which saves the open project and the palette's place.
void CloseProjectBar();

// TProjectBar shows the palette; TProjectManager shows or hides it.
void ShowProjectBarCommand();
void ToggleProjectBarCommand();
