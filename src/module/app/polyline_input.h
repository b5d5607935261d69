// Lets the user draw an open path of lines and arcs, point by point.
#pragma once

#include "host/base/wide_string.h"
#include "host/geometry/poly2d.h"

// Goes on from a world point until Enter; the path lies at z 0. RTNORM with at least two vertices, else RTERROR (also
// for Esc) with the result untouched.
int GetPolylineByJig(const AcGePoint3d& start, TGGePoly2D& result);
// The same with the rubber band on that layer, which is made usable first.
int GetPolylineByJigOnLayer(const AcGePoint3d& start, TGGePoly2D& result, const CString& layer);
// Asks for the start point first (null: "曲线起点<退出>:"), which is in the UCS; any answer but a point is returned as
// it came.
int GetPolylineFromPoint(const wchar_t* prompt, TGGePoly2D& result);

inline constexpr int kLongestInputText = 511;
// The text of the last keyword or other answer; RTERROR for no buffer.
int GetInputText(CString* text);
