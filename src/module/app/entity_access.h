// Short setters of window and dormer fields that the module's commands and edit tables share.
#pragma once

#include "host/geometry/curve.h"

class TDbCornerWin;
class TDbDormer;

// The start point of a wall's, opening's or column's base segment.
AcGePoint3d GetPointMember(const TGGeCurveSegment& segment);

// Of a corner or band window, opened for write.
void SetWindowSillHeight(TDbCornerWin& window, double sill);
// A label that the sizes gave follows the new height; one typed by the user stays.
void SetWindowHeight(TDbCornerWin& window, double height);
// A null label changes nothing.
void SetWindowLabel(TDbCornerWin& window, const wchar_t* label);
void SetDormerLabel(TDbDormer& dormer, const wchar_t* label);
