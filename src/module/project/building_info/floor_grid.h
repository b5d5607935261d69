// The lower half of the building palette: one row per floor frame of the current building, with its number, height
// and name. Editing a row writes it into its frame at once; deleting it erases the frame.
#pragma once

#include "host/db/object_id.h"
#include "host/geometry/point.h"
#include "package/widgets/grid.h"

struct OrmakGridData : WRowData {
    AcDbObjectId frame;
    AcGePoint3d alignPoint;
    AcGePoint3d lower;
    AcGePoint3d upper;
    double height = 0;  // mm
    CString floorName;
    CString floorNumber;
    CString building;
    CString tower;
};

struct FloorRange {
    double low = 0;
    double high = 0;
};

// The lowest and highest number of a list such as "1-3,5" or "-2--1"; none for a text of other characters. A "-"
// at the start of a piece is a minus sign; an empty piece reads as nothing.
std::optional<FloorRange> ParseFloorNumberRange(const CString& text);
// Whether a comes before b: wholly below it, or around it.
bool FloorRangeLess(const FloorRange& a, const FloorRange& b);

class CArchFloorTable : public WDGrid {
public:
    enum Column { kNumber, kHeight, kName, kRemark };

    CArchFloorTable();

    void LoadFromFrames(const CString& building, const CString& tower);
    void SetRowData(const OrmakGridData* data, int row);
    // Null for a row outside the table or one whose three cells are empty.
    OrmakGridData* GetRowData(int row);
    // One above the highest number of the table, and at least 1.
    CString NextFloorNumber() const;
    // Writes every framed row into its frame.
    void WriteFrames();
    // Zooms to the row's frame, outlined for a moment while it is hidden.
    void ShowRowFrame(int row);

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    bool OnBeforeDeleteRow() override;
    // Rows stand for frames: the menu inserts, deletes and adds them, and copies none.
    void OnRClickRow(int row) override;
    CString OnRowTip(int) override { return L"双击此处查看楼层范围"; }
};
