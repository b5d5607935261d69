// 图纸文件选择: the drawings whose sheets go into the sheet list, the spaces to search and the table template;
// 生成目录 fills the template with one row for each sheet, in the order of the drawing numbers, and drags it into
// place.
#pragma once

#include "module/blocks/sheet_records.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

class TProjectItem;

// Rows come only from the program.
class DrawingFileWDGrid : public WDGrid {
protected:
    bool OnBeforeInsertRow(int, const WDGridRow&) override { return false; }
};

class CDrawingList : public ZudCAcUiDialog {
public:
    enum {
        IDD = 5057,
        kFiles = 5142,
        kPreview = 5036,
        kPickTemplate = 5189,
        kAddFiles = 5143,
        kRemoveFiles = 5144,
        kModelSpace = 5145,
        kPaperSpace = 5146,
    };
    CDrawingList();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void AddProjectDrawings(const TProjectItem& item);
    void AddChosenFiles();
    void RemoveFiles();
    void ToggleSpace(bool model);
    void RefreshCounts();
    void PickTemplate();
    void PaintTemplatePreview();
    CString FormatSheetCount(const TRowXData& row) const;
    SheetRecords CollectChosenSheets();
    // False, having said why, when the template makes no list.
    bool BuildSheetTable();

    bool model_ = true;
    bool paper_ = true;
    DrawingFileWDGrid files_;
    CString template_;
    CGsPreviewCtrl preview_;
};

// What goes into a sheet-list template: the data row repeated for each sheet. An empty text when it works, else the
// message for the user.
CString FillSheetTable(class TDbSheet& table, const SheetRecords& sheets);
// The name that the file grid shows: the file name when it lies in the start folder, else the path, without a
// trailing ".dwg".
CString DisplayName(const CString& path, const CString& startFolder);
