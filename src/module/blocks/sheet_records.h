// The sheets of a set of drawings: the title bars on the frame layer of each space, with their drawing number, name
// and frame size. Drawings are read as side databases and never changed.
#pragma once

#include <vector>

#include "host/db/block_reference.h"
#include "package/widgets/grid.h"

struct TDrawing {
    CString number;  // of the attribute 图号
    CString name;    // the name attributes, joined with ";"
    CString size;    // the frame size tag; empty when there is none
};
using SheetRecords = std::vector<TDrawing>;

// Of one drawing file, on its row of the file grid.
class TRowXData : public WRowData {
public:
    int modelCount = 0;
    int paperCount = 0;
    CString path;
    SheetRecords modelSheets;
    SheetRecords paperSheets;
    SheetRecords chosen;
};

// Nothing when the reference has no attribute 图号.
std::optional<TDrawing> ReadTitleBlockAttributes(const AcDbBlockReference& reference);
// The sheets among the references of a space that lie on the frame layer.
void CollectFrameSheets(AcDbObjectId space, SheetRecords& sheets);
// The sheets of model space and of every layout's paper space. A file that cannot be read has none.
void ReadDrawingSheets(const CString& path, SheetRecords& model, SheetRecords& paper);
std::unique_ptr<TRowXData> LoadFileSheets(const CString& path);

namespace KyvExport {
// Like a string comparison, with runs of digits compared as numbers: 建施-2 comes before 建施-10.
int UCmpLabel(const CString& first, const CString& second);
}  // namespace KyvExport

int CompareSheetNumbers(const TDrawing& first, const TDrawing& second);
// Ordered by their numbers.
SheetRecords OrderSheets(SheetRecords sheets);
