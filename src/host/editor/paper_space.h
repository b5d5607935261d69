// The layouts of the current document as the editor shows them: which one is current (TILEMODE, CTAB), whether the
// sheet itself or a viewport on it takes the input (CVPORT), the space that new objects go to, and the views of both.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/db/object_id.h"
#include "host/editor/view.h"

class AcDbViewport;

/// A document's own.
struct PaperSpaceState {
    AcDbObjectId layout;                      ///< the current one while TILEMODE is 0; null for the default
    std::map<AcDbObjectId, View> sheetViews;  ///< by layout
    std::map<AcDbObjectId, int> viewports;    ///< by layout: the viewport that takes the input, 1 for the sheet
    std::map<AcDbObjectId, int> toEnter;      ///< by layout: the viewport that MSPACE enters, the last made or entered
    AcDbObjectId shownViewport;               ///< whose view `shown` and `view` are
    View shown;                               ///< as last given out
    View view;                                ///< as callers may have changed it since
};

/// TILEMODE is 0: a layout's sheet is shown instead of the model.
bool IsLayoutCurrent();
/// A layout is current and its sheet itself takes the input (CVPORT 1).
bool IsPaperSpaceCurrent();
/// The block that the current layout shows; null on the model tab.
AcDbObjectId CurrentPaperBlock();
/// The layout object of the current tab, the model's one included; null when the drawing has no layouts yet.
AcDbObjectId CurrentLayoutId();
/// Where new objects go: the current layout's paper space, or the model space.
AcDbObjectId CurrentSpaceId();

/// The viewport entity that takes the input: a floating one, or the sheet's (number 1). Null on the model tab.
AcDbObjectId acedGetCurViewportObjectId();

/// Tab names in order, the model's first. A drawing without layouts shows "Model" and "Layout1".
std::vector<CString> LayoutTabNames();
CString CurrentLayoutName();
/// Makes a tab current, as CTAB does: RTNORM or RTERROR for an unknown name.
int SetCurrentLayout(const CString& name);

/// For TILEMODE, CVPORT and CTAB. The current layout's viewports: 1 is the sheet, another an on viewport.
int SetTileMode(int mode);
int CurrentViewportNumber();
int SetLayoutViewport(int number);

/// The view that the current viewport shows, tiled, sheet or floating. Changes to a floating viewport's view go back
/// into its entity, unless it is locked.
View& LayoutView();
/// The view of the current layout's sheet, whichever viewport takes the input.
View& CurrentSheetView();
/// The whole view that a floating viewport keeps, and the viewport given one: direction, target, twist, perspective,
/// lens, clip planes and visual style as well as what part of the model it shows.
View ViewOfViewport(const AcDbViewport& viewport);
void SetViewOfViewport(AcDbViewport& viewport, const View& view);
/// The view of the current layout's floating viewport of this CVPORT number, as a command may be changing it; none
/// when the layout has no such viewport that is on.
std::optional<View> FloatingViewportView(int number);
/// Gives the current layout's floating viewport of this CVPORT number a view, also a locked one, as a camera's photo
/// does. False when the layout has no such viewport that is on.
bool SetFloatingViewportView(int number, const View& view);
/// Puts a floating viewport's changed view into its entity now; the end of every command does.
void CommitLayoutView();
/// Where the current viewport lies in the drawing area, from 0 to 1 with Y up, as Viewport has it.
void CurrentViewportArea(double& left, double& bottom, double& right, double& top);

/// ZOOM nXP: the current floating viewport shows n paper units for one model unit. False outside one.
bool ZoomToPaperScale(double paperUnitsPerModelUnit);

/// The sheet view that shows the whole paper of a layout.
View SheetOverview(AcDbObjectId layout);

class AcDbViewport;
/// A floating viewport that shows the model: on, and not hidden.
bool ShowsModel(const AcDbViewport& viewport);
/// The CVPORT number of the current layout's floating viewport that shows the model at this point of the sheet, the
/// one drawn last where several do; 0 for none.
int ViewportNumberAt(const AcGePoint3d& sheetPoint);

/// A layout viewport's centre z from this up is the print scale that it was laid out at; below, it carries none.
inline constexpr double kLeastScaleMarker = 0.001;

/// The print scale that a layout's viewport carries: its centre's z when set, else the inverse of its custom scale.
double ViewportPrintScale(AcDbObjectId viewport);
