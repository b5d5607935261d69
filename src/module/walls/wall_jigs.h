// The drags by which walls are drawn. Points are in world coordinates. Each gives RTNORM, RTNONE, RTCAN, or RTKWORD
// with the keyword's position, from 1, in `keyword`; results change on RTNORM only.
#pragma once

#include <optional>

#include "host/base/status.h"
#include "host/base/wide_string.h"
#include "host/geometry/curve.h"

class CDrawWallDlg;

// A plain point, with a rubber band when there is a base. `onWall` says whether it lies on a wall's base line.
int PickWallPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& point, const CString& keywords = {},
                  int* keyword = nullptr, bool* onWall = nullptr);
int PickRectCornerPoint(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& point,
                        const CString& keywords = {}, int* keyword = nullptr);

// These show the wall to be, with the dialog's widths or, without a dialog, the document's current ones.
int DragWallNextPoint(CDrawWallDlg* dialog, const AcGePoint3d& base, const CString& prompt, AcGePoint3d& point,
                      const CString& keywords = {}, int* keyword = nullptr, bool* onWall = nullptr);
int DragArcWallMidPoint(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end, const CString& prompt,
                        AcGePoint3d& point, const CString& keywords = {}, int* keyword = nullptr);
int DragArcWallRadius(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end, const CString& prompt,
                      double& radius);

// The anticlockwise arc of at most half a circle; nothing when the radius is too small for the chord.
std::optional<TGGeCurveSegment> ArcOfRadius(const AcGePoint3d& start, const AcGePoint3d& end, double radius);

// Asks for the bow of an arc wall between two points, by a point on it or by its radius, for which `millimetres` is
// the default and takes the answer; the prompt shows and takes it in the drawing's unit. The arc runs from the start
// to the end. Nothing when the user gives up.
std::optional<TGGeCurveSegment> AskWallArc(CDrawWallDlg* dialog, const AcGePoint3d& start, const AcGePoint3d& end,
                                           double& millimetres);
