// The building palette "建筑信息": the buildings recorded in the current drawing with their towers, the record of the
// chosen one, and its floor frames, docked beside the drawing. It keeps nothing of its own and rereads the drawing
// for each thing it shows; when another drawing becomes current it goes, and ORMAKINFO brings it back for that one.
#pragma once

#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/ui/palette.h"
#include "module/project/building_info/floor_grid.h"

inline constexpr int IDD_ARCH_INFO = 57300;

class CArchInfoDlg : public CPaletteDialog, private AcEditorReactor {
public:
    enum Control {
        kTree = 57329,
        kInfoList = 57333,
        kFloorGrid = 144514,
        kNewBuilding = 57334,
        kModifyBuilding = 57305,
        kDeleteBuilding = 57306,
        kNewTower = 57307,
        kDeleteTower = 57309,
        kImportFloorTable = 57311,
        kRefreshFloorGrid = 57312,
        kNewFloorFrame = 57313,
        kShowFloorFrames = 57314,
        kHideFloorFrames = 57315,
        kFloorPrefix = 57316,
    };

    CArchInfoDlg();
    ~CArchInfoDlg() override;

    void RefreshAll();
    void FillBuildingTree();
    void RefreshInfoList();
    void RefreshFloorGrid();
    void EnableButtons();
    // The building of the selected item, a tower's included; empty when nothing is selected.
    CString GetSelectedBuildingName() const;
    // Adds the name at the end of the tree and selects it.
    void AddAndSelect(const CString& building);
    // Null while the palette has no window.
    CArchFloorTable* FloorGrid();
    // The drawing whose buildings it shows.
    const AcApDocument* Document() const { return document_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Esc belongs to the grid's cell editor and the command line: the palette stays.
    void OnCancel() override {}

private:
    // U and REDO may change the buildings and their frames: the palette shows them again, the chosen building kept.
    void undoEnded() override { RefreshAfterUndo(); }
    void redoEnded() override { RefreshAfterUndo(); }
    void RefreshAfterUndo();
    void RenameItem(ui::EventArgs& args);
    void OnNewBuilding();
    void OnModifyBuilding();
    void OnDeleteBuilding();
    void OnImportFloorTable();

    CArchFloorTable floors_;
    const AcApDocument* document_ = nullptr;
};

// The one palette; null never. ReplaceArchInfoPalette makes a new one without a window.
CArchInfoDlg& ArchInfoPalette();
void ReplaceArchInfoPalette();

// Renames the building in its frames, letter case kept apart.
void RenameBuildingInFrames(const CString& oldName, const CString& newName);
// Deletes the record and every frame of that name, letter case ignored.
void DeleteBuildingAndFrames(const CString& name);
// Sets the shown flag of every frame of model space.
void ShowAllFloorFrames(bool show);
// The drawing titles that a frame holds: the texts of the attributes tagged 图名 of the blocks it crosses.
CString GetFloorNameInFrame(const OrmakGridData& data);

void ArchInfoCommand();
void NewFloorRectCommand();
