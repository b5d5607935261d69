// The statements of a sketch that make the package's own objects.
#pragma once

#include "host/geometry/poly2d.h"
#include "package/library/sketch.h"

// Null for another verb, and for arguments that make no sense.
std::unique_ptr<AcDbEntity> MakeSketchObject(const CString& verb, const std::vector<CString>& arguments,
                                             const StyleLoader& loadStyle);

// An irregular column whose insertion point is the origin.
std::unique_ptr<AcDbEntity> MakeSketchColumn(const TGGePoly2D& outline);
