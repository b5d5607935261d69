// Finds the walls in a plan drawn as plain wall lines: each pair of faces becomes a centre line or arc on "TDOTE" that
// carries its left and right width, and the face lines it used move to "TDWALL".
#pragma once

#include "host/base/wide_string.h"

inline constexpr wchar_t kCentreLayer[] = L"TDOTE";
inline constexpr wchar_t kUsedLayer[] = L"TDWALL";
// The application of the widths on a centre line, and of scale and rotation on a converted opening.
inline constexpr wchar_t kCentreApp[] = L"TDOTE";
inline constexpr wchar_t kWallThicknessApp[] = L"WTHICK";
inline constexpr wchar_t kCurvedWindowApp[] = L"WPLINE";

// The layer lists of the source conventions, as selection filters.
CString WallLayerFilter();    // "WALL*," and the wall layer
CString AxisLayerFilter();    // "DOTE," and the axis layer
CString WindowLayerFilter();  // "WINDOW," and the window layer

// Works on model space of the current drawing, in its unit. The faces of one wall lie at most `maxThickness` apart.
// Only what lies on the layers that the filter `layers` names is read, as if every other layer were frozen; an empty
// filter reads every layer.
void CleanupConvertedLines(double maxThickness, const CString& layers = L"");
// Reduces every family of coinciding, contained or overlapping collinear centre lines to one.
void MergeDuplicateCentreLines();
