// A table in the drawing, with a title and merged cells. Its location is its upper left corner, title included.
// Sizes are millimetres of paper. Rows and columns count from 0, without the title; one that does not exist reads as
// empty and is not written.
#pragma once

#include "package/entities/annotation/text.h"

// Cells from the first to the last row and column, both included.
struct TSheetRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool operator==(const TSheetRange&) const = default;
    bool Overlaps(const TSheetRange& other) const;
    void Fields(FieldVisitor& fields);
};

// How all cells show their texts.
struct TSheetGridStyle {
    double textHeight = kStandardTextHeight;
    AcDbObjectId textStyle;  // also of the title
    int alignment = kAlignMiddleCenter;
    bool wrap = true;  // a text that still does not fit its cell is drawn smaller

    void Fields(FieldVisitor& fields);
};

struct TSheetTitle {
    CString text;  // empty for a table without a title
    double textHeight = 5;
    bool framed = false;

    void Fields(FieldVisitor& fields);
};

class TDbSheet : public AcDbClass<TDbSheet, TDbAnnotation> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SHEET";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    bool IsValid() const override { return RowCount() > 0 && ColumnCount() > 0; }
    CString GetDefaultLayer() const override;

    // Starts again with empty cells.
    void InitSheet(int rows, int columns, double rowHeight, double columnWidth);
    int RowCount() const { return static_cast<int>(rows_.size()); }
    int ColumnCount() const { return static_cast<int>(columnWidths_.size()); }
    void SetColumnWidth(int column, double width);
    double GetColumnWidth(int column) const {
        return column >= 0 && column < ColumnCount() ? columnWidths_[column] : 0;
    }
    void SetRowHeight(int row, double height);
    // Makes the rows from the first to the last at least as high as their wrapped texts need.
    void CalculateRowHeight(int firstRow, int lastRow);

    // An empty row that gets this index (RowCount appends), as high as the row before it.
    void AddRowAt(int row);
    // Gives a row the height and the texts of another.
    void CopyRow(int from, int to);
    void RemoveRow(int row);

    const TSheetGridStyle& GetGridStyle() const { return style_; }
    void SetGridStyle(const TSheetGridStyle& style) { style_ = style; }
    void SetTitle(const TSheetTitle& title) { title_ = title; }

    // Each cell keeps its own text; merged cells show that of their first.
    CString GetCellText(int row, int column) const;
    void SetCellText(int row, int column, const CString& text);

    // Splits any merged cells in the way. False, with no change, for a range that is not within the table.
    bool Merge(const TSheetRange& range);
    void Split(int row, int column);
    const std::vector<TSheetRange>& GetMerges() const { return merges_; }
    // The merged cells that a cell is one of, else the cell alone.
    TSheetRange GetCellRange(int row, int column) const;

    // The upper left corner of that range in the world, and its width (x) and height (y) in drawing units.
    AcGePoint3d GetCellPoint(int row, int column) const;
    AcGeVector3d GetCellSize(int row, int column) const;

private:
    struct Row {
        double height = 0;
        std::vector<CString> texts;

        void Fields(FieldVisitor& fields);
    };
    struct Grid;

    bool HasRow(int row) const { return row >= 0 && row < RowCount(); }
    bool HasCell(int row, int column) const { return HasRow(row) && column >= 0 && column < ColumnCount(); }
    bool Holds(const TSheetRange& range) const;
    Grid Measure() const;
    std::vector<TSheetRange> ShownCells() const;
    Lettering CellLettering(const TSheetRange& cell, double width) const;
    void DrawCell(DrawSink& sink, const TSheetRange& cell, const AcDbExtents& box) const;

    std::vector<double> columnWidths_;
    std::vector<Row> rows_;
    std::vector<TSheetRange> merges_;
    TSheetGridStyle style_;
    TSheetTitle title_;
};
