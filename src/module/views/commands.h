// The view tools: heights brought to zero, faces and their edges, hiding and showing, 3D extents, reversing, moves in
// 3D, layouts, drawing units, selection by a reference object and tips on objects.
#pragma once

#include <vector>

#include "host/db/object_id.h"
#include "host/ui/tip_window.h"

// Brings one object to elevation 0 in the XY plane; with `flatten`, also one that stands in a vertical plane.
void ResetEntityElevation(AcDbObjectId id, bool flatten);
void TModElev();
// The contents of every block but the 3D opening styles.
void TModElev1();
void TConvertReliefmap();

void TMkHide();
void TLocVis();
void TUnHide();
void TUpdView();
void TMaxVport();
void TResVport();

void TGetExtend();
void TRevPline();
// Erases in a range what is like a picked sample in type and layer. No command runs it.
void DeleteBySample();

void TSol2Face();
void TMergeFace();
void TLine2Face();
void TCurve2Face();
void THideEdge();
void TUnHideEdge();

void TDragCopy();
void TDragMove();
void TMove();
void TPasteClip();
void TUcsElev();
void T3DO();

// The rows that a tip shows of an object: a package object's own and its print scale, then its type, layer, colour
// and line type.
std::vector<TipRow> ObjectTipRows(AcDbObjectId id);
void TObjInfo();

void TElevOutline();
void TSeOutline();
void TCurvePoly();
void TBlockPoly();
void TClip();
void TPoly2Face();
