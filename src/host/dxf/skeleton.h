// What every file of R2000 and later must hold, whether or not the drawing uses it.
#pragma once

#include <optional>

#include "host/db/saved_views.h"
#include "host/dxf/kept.h"

namespace dxf {

enum BlockFlag { kAnonymousBlock = 1, kBlockWithAttributes = 2, kExternalBlock = 4, kOverlaidBlock = 8 };
// The group of a BLOCK that describes it to people.
constexpr int kBlockDescription = 4;

struct TableKind {
    std::string_view name;
    std::string_view subclass;         // of its records
    std::optional<SymbolTable> table;  // when the database holds them
};

// In the order of a file.
std::span<const TableKind> TableKinds();
const TableKind* FindTableKind(std::string_view name);

// Adds to the drawing's KeptFile the layouts, the plot style and the dimension style that it lacks.
void CompleteFile(AcDbDatabase& database);

// The size of the sheet that CompleteFile gives the layout of the paper space block: the paper space limits of the
// file where they name one, else an A3 sheet lying.
struct Paper {
    double width, height;
};
Paper SheetOfFile(const AcDbDatabase& database);

// The handle of the plot style for a layer that has none.
Handle DefaultPlotStyle(const KeptFile& file);

// The VPORT record with which other programs open on the whole drawing.
std::string ViewportRecord(const AcDbExtents& extents);
// A viewport record named "*Active" of the view.
std::string ViewportRecord(const SavedViewport& view);
// The viewports that the editor saved in place of those of the file, or the file's, or one that shows everything.
std::string ViewportRecords(const AcDbDatabase& database, const std::string& keptText);

}  // namespace dxf
