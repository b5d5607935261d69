// The page 楼层 of the project palette: the project's floors as a table of floor numbers, heights and drawings. A row
// stands for a whole drawing or for a frame in one ("<框选>"); editing the table rewrites the project's floor group
// and renumbers the frames that match its rows in the current drawing.
#pragma once

#include <functional>

#include "host/db/object_id.h"
#include "host/editor/commands.h"
#include "host/geometry/point.h"
#include "package/floors/project.h"
#include "package/widgets/grid.h"

inline constexpr wchar_t kFrameMark[] = L"<框选>";

struct TFloorGridData : WRowData {
    CString drawing;  // relative to the project folder
    CString floorNumber;
    double height = 0;
    bool inFrame = false;
    AcGePoint3d basePoint;
    AcGePoint3d lower;
    AcGePoint3d upper;
};

class TFloorGrid : public WDGrid, private AcEditorReactor {
public:
    enum Column { kNumber, kHeight, kDrawing };

    TFloorGrid();
    ~TFloorGrid() override;

    void FillFromGroup(TProjectGroupItem* group);
    TProjectGroupItem* Group() const { return group_; }
    void ShowRow(const TFloorGridData& data, int row);
    // Null for a row outside the table or one with three empty cells.
    TFloorGridData* RowToData(int row);
    // One above the highest floor number of the table; 1 for an empty table or one of basements only.
    CString NextFloorNumber() const;
    // Rewrites the project's floor group from the rows, and adds their drawings to the drawing tree.
    void WriteGroup();
    bool SpeedsUp() const { return speedUp_; }

    // Set by the palette: adds the floors' drawings to the drawing tree.
    std::function<void()> syncPlans;

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    void OnCellButton(WDGridCell& cell) override;
    bool OnBeforeDeleteRow() override;
    CString OnRowTip(int) override { return L"双击此处查看楼层范围"; }
    CString OnCellButtonTip(const WDGridCell&) override { return L"选楼层文件"; }

private:
    // The rows of the last deletion that erased frames of an open drawing: an undo that brings the frames back
    // brings the rows back too, and a redo that erases them again takes the rows away again.
    struct DeletedRow {
        int index;
        TFloorGridData data;
        std::vector<AcDbObjectId> frames;
    };
    void undoEnded() override;
    void redoEnded() override;

    TProjectGroupItem* group_ = nullptr;
    bool speedUp_ = false;
    std::vector<DeletedRow> deleted_;
    std::vector<DeletedRow> restored_;  // brought back by the last undo
};

// "3000", or the current floor height recorded in that drawing.
CString GetDwgFloorHeightText(const CString& path);
// The height as the table shows it: without trailing zeros, empty for none.
CString HeightText(double height);
// Why a typed floor height makes no floor, or nothing for a good one.
CString FloorHeightFault(const CString& text);
// Lets the user choose a floor's drawing, starting in the project folder. Empty when cancelled.
CString ChooseFloorDrawingFile();
