// The view tools: heights brought to zero, faces and their edges, hiding and showing, 3D extents, reversing, moves in
// 3D, layouts, drawing units, selection by a reference object, tips on objects, cameras, the flat map, pictures of
// views and walks.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"

class AcDbEntity;
class AcDbViewport;
#include "host/ui/tip_window.h"
#include "package/services/pick_sets.h"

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

void TSelObj();
// Selects objects of the type, and of the layer when one is given, adding what was selected before. RTNORM or RTERROR.
int SelectByTypeAndLayer(const CString& type, const std::optional<AcDbObjectId>& layer);
// Picks a reference and selects by its type and, while the switch C leaves it on, its layer. No command runs it.
void PickReferenceByTypeAndLayer();

// Locks or unlocks the view of a layout viewport; false for an object that is none.
bool SetViewportLock(AcDbObjectId viewport, bool locked);
void TMakeVP();
void TChScale();
void TLayoutRot();
void TSaveLayout();
// The settings that TSaveLayout kept on the viewport follow a change of the drawing's unit by the factor.
void ScaleLayoutRecord(AcDbViewport& viewport, double factor);
void TRestoreLayout();
// Asks for the objects whose texts, labels and print scales are to follow a new print scale; a negative previous
// scale is asked for.
void ChangeEntityScale(double scale, double previous);
void RescaleEntities(const TPickEntSet& objects, double previous, double scale);

// Scales an object about the world origin for a change of unit or size: a package object by its own UnionScale, with
// its print scale, a sheet's aside; any other by transformBy. False for a null entity.
bool ScaleEntityByUnit(AcDbEntity* entity, double factor);
// Sets the drawing's unit; when it changes, the drawing's print scale is multiplied by the factor.
void SetUnitAndScale(bool metres, double factor);
void TUnionScale();
// Cuts 3D objects by the upright plane through a picked line, or by a closed polyline (S). No command runs it.
void Cut3DObjects();

// Cameras: placing them, in front of a stretch or by their target, and their double-click editor.
void TCamera();
void TCamLocator();
// RTNORM when the user leaves the options, RTERROR when the object is no camera or cannot be changed.
int EditCameraDblClick(AcDbObjectId id);

// The model shown full screen.
void TFullView();

// The flat map: what the current view shows, as plain lines, arcs, circles and texts in a new drawing made from the
// package's template. Takes the picture of the current view, then goes on as IMap2DPrep.
void TMap2D();
// Asks for the new drawing's name, makes it from the template, remembers the view's window and opens the drawing,
// in which IMap2D then runs.
void IMap2DPrep();
// In the new drawing: draws the picture that TMap2D took into the remembered window, and removes duplicate curves
// when the user agrees.
void IMap2D();

// Pictures of the current view and of objects.
void TSaveView();
void TObjView();

// Walking one camera through the model with the arrow keys.
void TVRCamera();
