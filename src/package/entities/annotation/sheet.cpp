/*
 * A table is kept as column widths, rows with one text per column, and a list of merged ranges.
 * Measure turns the sizes into line positions on paper, and ShownCells reduces the cells to those
 * that are seen, each merged range counting once. Drawing and the fitting of row heights both go
 * through these two and CellLettering, so they agree on how a text wraps. Whatever changes rows or
 * columns must keep the number of texts in each row equal to that of the columns, and the merges
 * within the table.
 */
#include "package/entities/annotation/sheet.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "host/db/fields.h"
#include "package/entities/annotation/cell_block.h"
#include "package/services/layers.h"

namespace {

// Millimetres of paper.
constexpr double kCellPadding = 1;
constexpr double kFrameWidth = 0.35;
constexpr double kNewRowHeight = 7;

constexpr double kTitleRowInTextHeights = 2;

// The point of a box that a TextAlignment names.
AcGePoint3d AlignedPoint(const AcDbExtents& box, int alignment) {
    // Middle right is 6, so 5 divided by 3 gives row 1 and column 2: the right edge at half
    // height.
    const std::div_t place = std::div(alignment - kAlignTopLeft, kAlignTopRight);
    return {box.minPoint().x + box.Width() * place.rem / 2, box.maxPoint().y - box.Height() * place.quot / 2};
}

void DrawWithin(DrawSink& sink, Lettering lettering, const AcDbExtents& cell) {
    // The padding is at most a quarter of either side, so that at least half of a tiny cell is
    // left as room.
    const double padding = std::min({kCellPadding, cell.Width() / 4, cell.Height() / 4});
    const AcDbExtents room = cell.Grown(-padding);
    const AcDbExtents needed = lettering.Box();
    // Without any width there is nothing to draw, and the division below would fail.
    if (!(needed.Width() > 0)) return;
    // Texts only shrink, they never grow. One 36 wide in a cell 20 wide has 18 of room and is
    // drawn at half its height. The line breaks stay as they were made for the full size.
    lettering.height *= std::min({1.0, room.Width() / needed.Width(), room.Height() / needed.Height()});
    // The move to this cell must end with it, or the next cell would be placed relative to it.
    const DrawScope scope(sink);
    sink.Transform(PlacedAt(AlignedPoint(room, lettering.alignment), 0));
    lettering.Draw(sink);
}

}  // namespace

// The places of the lines between columns and rows, on paper.
struct TDbSheet::Grid {
    // Both lists have one entry more than there are columns or rows, so `last + 1` is the far edge
    // of a range. The y values fall from row to row, since the table hangs down from its location.
    std::vector<double> x;
    std::vector<double> y;

    AcDbExtents BoxOf(const TSheetRange& range) const {
        return {{x[range.firstColumn], y[range.firstRow]}, {x[range.lastColumn + 1], y[range.lastRow + 1]}};
    }
};

bool TSheetRange::Overlaps(const TSheetRange& other) const {
    // Ends are included, so rows 0 to 1 and rows 1 to 2 overlap. Against a range of one cell this
    // tests whether the cell lies within.
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
           other.firstColumn <= lastColumn;
}

void TSheetRange::Fields(FieldVisitor& fields) {
    fields("firstRow", firstRow);
    fields("firstColumn", firstColumn);
    fields("lastRow", lastRow);
    fields("lastColumn", lastColumn);
}

void TSheetGridStyle::Fields(FieldVisitor& fields) {
    fields.Positive("textHeight", textHeight);
    fields("textStyle", textStyle);
    fields("alignment", alignment, int{kAlignTopLeft}, int{kAlignBottomRight});
    fields("wrap", wrap);
}

void TSheetTitle::Fields(FieldVisitor& fields) {
    fields("text", text);
    fields.Positive("textHeight", textHeight);
    fields("framed", framed);
}

void TDbSheet::Row::Fields(FieldVisitor& fields) {
    fields.Positive("height", height);
    fields("texts", texts);
}

void TDbSheet::Fields(FieldVisitor& fields) {
    TDbAnnotation::Fields(fields);
    fields("title", title_);
    fields("style", style_);
    fields("columnWidths", columnWidths_);
    fields("rows", rows_);
    fields("merges", merges_);
    if (!fields.IsLoading()) return;
    // A file may hold anything. There are no more columns than most rows fill, and every row has a text for each.
    std::map<std::size_t, int> filled;
    for (const Row& row : rows_)
        ++filled[row.texts.size()];
    // With rows of 3, 3 and 5 texts and 6 widths, the columns are cut to 3. On a tie the smaller
    // size wins, as the map is in ascending order. Columns are never added: surplus texts are
    // dropped below, and missing ones become empty.
    const auto most = std::ranges::max_element(filled, {}, &std::pair<const std::size_t, int>::second);
    if (most != filled.end() && most->first < columnWidths_.size()) {
        columnWidths_.resize(most->first);
        fields.Reset("columnWidths");
    }
    bool cut = false;
    for (Row& row : rows_) {
        cut = cut || row.texts.size() != columnWidths_.size();
        row.texts.resize(columnWidths_.size());
    }
    if (cut) fields.Reset("rows.texts");
    // This comes last because Holds judges by the final number of rows and columns.
    if (std::erase_if(merges_, [this](const TSheetRange& range) { return !Holds(range); }) > 0) fields.Reset("merges");
}

CString TDbSheet::GetDefaultLayer() const {
    return LAY_SHEET;
}

void TDbSheet::InitSheet(int rows, int columns, double rowHeight, double columnWidth) {
    columnWidths_.assign(std::max(columns, 0), columnWidth);
    // Negative counts are taken as 0, which leaves a table that is not valid and draws nothing.
    rows_.assign(std::max(rows, 0), {rowHeight, std::vector<CString>(columnWidths_.size())});
    merges_.clear();
}

void TDbSheet::SetColumnWidth(int column, double width) {
    if (column >= 0 && column < ColumnCount()) columnWidths_[column] = width;
}

void TDbSheet::SetRowHeight(int row, double height) {
    if (HasRow(row)) rows_[row].height = height;
}

void TDbSheet::CalculateRowHeight(int firstRow, int lastRow) {
    // Only the widths are read from this grid, so it stays good while the loop changes heights.
    const Grid grid = Measure();
    for (const TSheetRange& cell : ShownCells()) {
        if (cell.lastRow < firstRow || cell.lastRow > lastRow) continue;
        if (TCellBlockInsert::Parse(GetCellText(cell.firstRow, cell.firstColumn))) continue;  // fitted to the cell
        double missing = CellLettering(cell, grid.BoxOf(cell).Width()).Box().Height() + 2 * kCellPadding;
        for (int row = cell.firstRow; row <= cell.lastRow; ++row)
            missing -= rows_[row].height;
        rows_[cell.lastRow].height += std::max(missing, 0.0);
    }
}

void TDbSheet::AddRowAt(int row) {
    if (row < 0 || row > RowCount()) return;
    // A row inserted at the top has none before it and takes the height of the one it pushes down.
    const double height = rows_.empty() ? kNewRowHeight : rows_[std::max(row - 1, 0)].height;
    rows_.insert(rows_.begin() + row, {height, std::vector<CString>(columnWidths_.size())});
    // A new row inside merged cells joins them, while one at their first row pushes them down.
    // Rows 1 to 3 become 1 to 4 when row 2 is inserted, and 2 to 4 when row 1 is.
    for (TSheetRange& range : merges_) {
        if (range.firstRow >= row) ++range.firstRow;
        if (range.lastRow >= row) ++range.lastRow;
    }
}

void TDbSheet::CopyRow(int from, int to) {
    // Merges are left alone, both those of the source and those of the target.
    if (HasRow(from) && HasRow(to)) rows_[to] = rows_[from];
}

void TDbSheet::RemoveRow(int row) {
    if (!HasRow(row)) return;
    // This must run before the row is erased, as it still uses the old indices. When merged cells
    // lose their first row, the text they show moves to the next one. For rows 2 to 4 without row
    // 2 it goes to row 3, which the erasure makes row 2, and the range becomes 2 to 3.
    for (TSheetRange& range : merges_) {
        if (range.firstRow == row && range.lastRow > row)
            SetCellText(row + 1, range.firstColumn, GetCellText(row, range.firstColumn));
        if (range.firstRow > row) --range.firstRow;
        if (range.lastRow >= row) --range.lastRow;
    }
    rows_.erase(rows_.begin() + row);
    // Merged cells that lay wholly in the removed row now end before they begin, and are dropped
    // here.
    std::erase_if(merges_, [this](const TSheetRange& range) { return !Holds(range); });
}

CString TDbSheet::GetCellText(int row, int column) const {
    return HasCell(row, column) ? rows_[row].texts[column] : CString();
}

void TDbSheet::SetCellText(int row, int column, const CString& text) {
    if (HasCell(row, column)) rows_[row].texts[column] = text;
}

bool TDbSheet::Holds(const TSheetRange& range) const {
    return HasCell(range.firstRow, range.firstColumn) && HasCell(range.lastRow, range.lastColumn) &&
           range.firstRow <= range.lastRow && range.firstColumn <= range.lastColumn;
}

bool TDbSheet::Merge(const TSheetRange& range) {
    if (!Holds(range)) return false;
    // Merges never overlap each other, so GetCellRange may take the first that it finds. A range
    // of one cell is not stored, and thus merely splits what was there.
    std::erase_if(merges_, [range](const TSheetRange& old) { return old.Overlaps(range); });
    if (range.lastRow > range.firstRow || range.lastColumn > range.firstColumn) merges_.push_back(range);
    return true;
}

void TDbSheet::Split(int row, int column) {
    // For a cell that is not merged, the range is the cell alone, which matches no merge, so
    // nothing changes.
    std::erase(merges_, GetCellRange(row, column));
}

TSheetRange TDbSheet::GetCellRange(int row, int column) const {
    const TSheetRange cell{row, column, row, column};
    const auto merged = std::ranges::find_if(merges_, [&](const TSheetRange& range) { return range.Overlaps(cell); });
    return merged == merges_.end() ? cell : *merged;
}

AcGePoint3d TDbSheet::GetCellPoint(int row, int column) const {
    if (!HasCell(row, column)) return GetLocation();
    return PaperToWorld() * AlignedPoint(Measure().BoxOf(GetCellRange(row, column)), kAlignTopLeft);
}

AcGeVector3d TDbSheet::GetCellSize(int row, int column) const {
    if (!HasCell(row, column)) return {};
    const AcDbExtents box = Measure().BoxOf(GetCellRange(row, column));
    return AcGeVector3d(box.Width(), box.Height()) * PaperScale(*this);
}

TDbSheet::Grid TDbSheet::Measure() const {
    // With a title 5 high the first row starts at -10, and without one at 0.
    Grid grid{{0}, {title_.text.IsEmpty() ? 0 : -title_.textHeight * kTitleRowInTextHeights}};
    std::partial_sum(columnWidths_.begin(), columnWidths_.end(), std::back_inserter(grid.x));
    for (const Row& row : rows_)
        grid.y.push_back(grid.y.back() - row.height);
    return grid;
}

std::vector<TSheetRange> TDbSheet::ShownCells() const {
    std::vector<TSheetRange> cells;
    for (int row = 0; row < RowCount(); ++row) {
        for (int column = 0; column < ColumnCount(); ++column) {
            const TSheetRange cell = GetCellRange(row, column);
            // A range is listed when its last cell is reached, which happens once. The order is
            // therefore by last row, on which CalculateRowHeight depends.
            if (cell.lastRow == row && cell.lastColumn == column) cells.push_back(cell);
        }
    }
    return cells;
}

Lettering TDbSheet::CellLettering(const TSheetRange& cell, double width) const {
    // The wrapping width leaves the padding free on both sides; 0 turns wrapping off, so that only
    // line ends break the text.
    const double wrapAt = style_.wrap ? width - 2 * kCellPadding : 0;
    return {.lines = BreakIntoLines(GetCellText(cell.firstRow, cell.firstColumn), style_.textHeight, wrapAt),
            .height = style_.textHeight,
            .alignment = style_.alignment,
            .style = style_.textStyle};
}

// A cell draws the lines on its right and below it.
void TDbSheet::DrawCell(DrawSink& sink, const TSheetRange& cell, const AcDbExtents& box) const {
    const AcGePoint3d corner = AlignedPoint(box, kAlignBottomRight);
    // The last column and the last row leave out their outer lines, which belong to the frame that
    // Draw puts round the table.
    if (cell.lastColumn + 1 < ColumnCount()) sink.Line(box.maxPoint(), corner);
    if (cell.lastRow + 1 < RowCount()) sink.Line(box.minPoint(), corner);
    if (const auto picture = TCellBlockInsert::Parse(GetCellText(cell.firstRow, cell.firstColumn))) {
        // Without a database the picture is left out, and its code is not shown as text either.
        if (database()) picture->Draw(sink, *database(), box);
        return;
    }
    DrawWithin(sink, CellLettering(cell, box.Width()), box);
}

void TDbSheet::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const Grid grid = Measure();
    sink.Transform(PaperToWorld());
    sink.Outline(TGGeRectAngle(grid.BoxOf({0, 0, RowCount() - 1, ColumnCount() - 1})).AsPoly2D(), 0, kFrameWidth);
    if (!title_.text.IsEmpty()) {
        // The title takes the strip from the location down to the first row, across all columns.
        const TGGeRectAngle box(AcGePoint3d::kOrigin, AcGePoint3d(grid.x.back(), grid.y.front()));
        if (title_.framed) sink.Outline(box.AsPoly2D(), 0, kFrameWidth);
        const Lettering title{.lines = {title_.text},
                              .height = title_.textHeight,
                              .alignment = kAlignMiddleCenter,
                              .style = style_.textStyle};
        DrawWithin(sink, title, box);
    }
    for (const TSheetRange& cell : ShownCells())
        DrawCell(sink, cell, grid.BoxOf(cell));
}
