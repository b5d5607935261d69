// How every new column enters the drawing.
#pragma once

#include "module/columns/column_values.h"

// Adds it with its layers and breaks one wall at it. False for a column that is not valid, and, with a message, for
// one that overlaps another.
bool AddColumnToDrawing(std::unique_ptr<TDbColumn> column);

// The same for an irregular column.
bool CreateColumnFromOutline(const TGGePoly2D& outline, const ColumnMaterial& material, const AcGePoint3d& location,
                             double height);
