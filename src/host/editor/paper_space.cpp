/*
 * Decides which tab, viewport and space of the current drawing are current, and holds the views
 * through which they are shown. TILEMODE in the drawing's header tells the model tab from the
 * layouts; the document's PaperSpaceState remembers the chosen layout and, by layout, the chosen
 * viewport and the view of the sheet. A floating viewport is shown through a working copy of its
 * view: LayoutView hands it out to be changed, and a later LayoutView or CommitLayoutView stores
 * it in the viewport. The copy counts as changed while state.view differs from state.shown.
 */
#include "host/editor/paper_space.h"

#include <algorithm>
#include <cmath>

#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"

namespace {

// The overview is a tenth higher than the sheet needs, which leaves a border around it.
constexpr double kSheetMargin = 1.1;
constexpr double kLeastViewHeight = 1e-4;
constexpr double kMostViewHeight = 1e12;
constexpr const wchar_t* kModelTab = L"Model";

// Needs an open document; callers test for one first, directly or through IsLayoutCurrent.
PaperSpaceState& State() {
    return curDoc()->paper;
}

AcDbObjectId ModelLayout(const AcDbDatabase& database) {
    const AcDbObjectIdArray layouts = Layouts(database);
    const auto model =
        std::ranges::find_if(layouts, [](AcDbObjectId id) { return TAcDbObjectPtr<AcDbLayout>(id)->isModel(); });
    return model == layouts.end() ? AcDbObjectId() : *model;
}

// Prefers the layout chosen in this document if the drawing still has it, then the one that owns
// the paper space block, then the first that is not the model's. Null when there is none.
AcDbObjectId SheetLayout(const AcDbDatabase& database) {
    const AcDbObjectIdArray layouts = Layouts(database);
    const PaperSpaceState& state = State();
    const auto isSheet = [](AcDbObjectId id) { return !TAcDbObjectPtr<AcDbLayout>(id)->isModel(); };
    if (std::ranges::count(layouts, state.layout) > 0 && isSheet(state.layout)) return state.layout;
    if (const AcDbObjectId own = LayoutOfBlock(database, database.paperSpaceId())) return own;
    const auto first = std::ranges::find_if(layouts, isSheet);
    return first == layouts.end() ? AcDbObjectId() : *first;
}

void RepaintAll() {
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

// Paper units for one pixel of the drawing area, and the area in pixels.
double SheetPixelsPerUnit(const View& sheet) {
    // An area 800 pixels high that shows 400 paper units gives 2 pixels for a unit.
    return DrawingAreaPixels().y / sheet.height;
}

// Opens the viewport for writing, so a caller that holds it open closes it first. A locked
// viewport keeps its stored view, without a message.
void WriteBack(AcDbObjectId id, const View& view) {
    TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
    if (!viewport || viewport->isLocked()) return;
    SetViewOfViewport(*viewport, view);
}

// Switching spaces changes nothing that is saved, though the tab shown and the default layout that a first switch
// makes are written with the drawing: a drawing without changes keeps none.
class KeepsUnmodified {
public:
    // Must be constructed before the first change, since it reads the modified state here and
    // restores it when the scope ends.
    KeepsUnmodified() : document_(curDoc()), unmodified_(document_ && !document_->isModified()) {}
    ~KeepsUnmodified() {
        if (unmodified_) document_->markUnmodified();
    }
    KeepsUnmodified(const KeepsUnmodified&) = delete;
    KeepsUnmodified& operator=(const KeepsUnmodified&) = delete;

private:
    AcApDocument* document_;
    bool unmodified_;
};

}  // namespace

bool IsLayoutCurrent() {
    return curDoc() && acdbCurDwg() && SysVarInt(L"TILEMODE") == 0;
}

// False inside a floating viewport, where the layout is current but work goes to model space.
bool IsPaperSpaceCurrent() {
    return IsLayoutCurrent() && CurrentViewportNumber() == AcDbViewport::kSheetNumber;
}

AcDbObjectId CurrentLayoutId() {
    if (!acdbCurDwg()) return {};
    return IsLayoutCurrent() ? SheetLayout(*acdbCurDwg()) : ModelLayout(*acdbCurDwg());
}

AcDbObjectId CurrentPaperBlock() {
    if (!IsLayoutCurrent()) return {};
    const TAcDbObjectPtr<AcDbLayout> layout(CurrentLayoutId());
    // Without a layout object the drawing's own paper space block serves.
    return layout ? layout->block : acdbCurDwg()->paperSpaceId();
}

AcDbObjectId CurrentSpaceId() {
    if (!acdbCurDwg()) return {};
    return IsPaperSpaceCurrent() ? CurrentPaperBlock() : acdbCurDwg()->modelSpaceId();
}

AcDbObjectId acedGetCurViewportObjectId() {
    if (!IsLayoutCurrent()) return {};
    return ViewportNumbered(CurrentPaperBlock(), CurrentViewportNumber());
}

std::vector<CString> LayoutTabNames() {
    std::vector<CString> names;
    if (acdbCurDwg())
        for (const AcDbObjectId id : Layouts(*acdbCurDwg()))
            names.push_back(TAcDbObjectPtr<AcDbLayout>(id)->name);
    // A drawing without layout objects still shows two tabs; SetCurrentLayout makes the missing
    // layouts when one is chosen.
    if (names.empty()) names = {kModelTab, L"Layout1"};
    return names;
}

CString CurrentLayoutName() {
    const TAcDbObjectPtr<AcDbLayout> layout(CurrentLayoutId());
    if (layout) return layout->name;
    return IsLayoutCurrent() ? CString(L"Layout1") : CString(kModelTab);
}

int SetCurrentLayout(const CString& name) {
    AcDbDatabase* database = acdbCurDwg();
    if (!database) return RTERROR;
    const std::vector<CString> names = LayoutTabNames();
    const auto named = std::ranges::find_if(names, [&](const CString& tab) { return tab.EqualsNoCase(name); });
    if (named == names.end()) return RTERROR;
    const KeepsUnmodified unchanged;
    // The first name is taken to be the model tab.
    if (named == names.begin()) return SetTileMode(1);
    EnsureLayouts(*database);
    // Set before SetTileMode, which makes the sheet viewport of whichever layout is then current.
    State().layout = FindLayout(*database, name);
    if (SysVarInt(L"TILEMODE") == 0) RepaintAll();
    return SetTileMode(0);
}

int SetTileMode(int mode) {
    AcDbDatabase* database = acdbCurDwg();
    if (!database || (mode != 0 && mode != 1)) return RTERROR;
    const KeepsUnmodified unchanged;
    if (mode == 0) EnsureLayouts(*database);
    // Also stores the value when the header lacks the variable, even if the number read for it
    // already agrees.
    if (database->headerInt(L"TILEMODE") != mode || !database->headerVar(L"TILEMODE"))
        database->setHeaderInt(L"TILEMODE", mode);
    // After the header is set, since CurrentLayoutId follows TILEMODE.
    if (mode == 0) EnsureSheetViewport(CurrentLayoutId());
    RepaintAll();
    return RTNORM;
}

// On a layout, a remembered viewport that has been erased or turned off counts as the sheet. The
// remembered number itself stays, so the viewport is current again once it is turned back on.
int CurrentViewportNumber() {
    if (!IsLayoutCurrent()) return curDoc()->layout.Current().number;
    const auto chosen = State().viewports.find(CurrentLayoutId());
    if (chosen == State().viewports.end() || chosen->second == AcDbViewport::kSheetNumber)
        return AcDbViewport::kSheetNumber;
    const TAcDbObjectPtr<AcDbViewport> viewport(ViewportNumbered(CurrentPaperBlock(), chosen->second));
    return viewport && viewport->isOn() ? chosen->second : AcDbViewport::kSheetNumber;
}

int SetLayoutViewport(int number) {
    if (number != AcDbViewport::kSheetNumber) {
        const TAcDbObjectPtr<AcDbViewport> viewport(ViewportNumbered(CurrentPaperBlock(), number));
        if (!viewport || !viewport->isOn()) return RTERROR;
    }
    State().viewports[CurrentLayoutId()] = number;
    // Going back to the sheet leaves this entry alone, so it still names the last floating
    // viewport entered.
    if (number != AcDbViewport::kSheetNumber) State().toEnter[CurrentLayoutId()] = number;
    RepaintAll();
    return RTNORM;
}

View SheetOverview(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbLayout> layout(id);
    const AcDbLayout sheet = layout ? *layout : AcDbLayout();
    const AcGePoint3d area = DrawingAreaPixels();
    View view;
    view.centerX = sheet.paperWidth / 2;
    view.centerY = sheet.paperHeight / 2;
    // The height must also make room for the width at the area's proportions. A 420 by 297 sheet
    // in a 1000 by 500 area needs max(297, 210) * 1.1 = 326.7; in a square area, 420 * 1.1 = 462.
    view.height = std::max(sheet.paperHeight, sheet.paperWidth * area.y / area.x) * kSheetMargin;
    return view;
}

View& CurrentSheetView() {
    const AcDbObjectId layout = CurrentLayoutId();
    // The overview is used only on a layout's first visit; afterwards the stored view returns,
    // with whatever callers changed through the reference.
    return State().sheetViews.try_emplace(layout, SheetOverview(layout)).first->second;
}

// Gives a reference that callers write to in order to pan or zoom. Such changes reach the viewport
// on the next call or through CommitLayoutView.
View& LayoutView() {
    PaperSpaceState& state = State();
    const AcDbObjectId id = acedGetCurViewportObjectId();
    TAcDbObjectPtr<AcDbViewport> viewport(id);
    if (!viewport || viewport->number() == AcDbViewport::kSheetNumber) return CurrentSheetView();
    // The id is compared so that one viewport's view is not written into another.
    if (state.shownViewport == id && !(state.view == state.shown)) {
        // Closed here because WriteBack opens the same object for writing.
        viewport.close();
        WriteBack(id, state.view);
    }
    // Read back instead of kept, so the height limits show in the view and changes to a locked
    // viewport are dropped.
    state.shown = ViewOfViewport(*TAcDbObjectPtr<AcDbViewport>(id));
    state.shownViewport = id;
    state.view = state.shown;
    return state.view;
}

View ViewOfViewport(const AcDbViewport& viewport) {
    View view;
    view.centerX = viewport.viewCenterX;
    view.centerY = viewport.viewCenterY;
    view.height = viewport.viewHeight();
    // A zero direction, like a lens length that is not positive below, leaves the default of View
    // in place.
    if (!viewport.viewDirection.isZeroLength()) view.direction = viewport.viewDirection;
    view.target = viewport.viewTarget;
    view.twist = viewport.twist;
    if (viewport.lensLength > 0) view.lens = viewport.lensLength;
    view.frontClip = viewport.frontClip;
    view.backClip = viewport.backClip;
    view.mode = viewport.viewMode;
    view.style = StyleOfRenderMode(viewport.renderMode);
    return view;
}

// The reverse of ViewOfViewport. The viewport must be open for writing; the height is held within
// the limits and a zero direction becomes the Z axis.
void SetViewOfViewport(AcDbViewport& viewport, const View& view) {
    viewport.assertWriteEnabled();
    viewport.setViewCenter(AcGePoint3d(view.centerX, view.centerY, 0));
    viewport.setViewHeight(std::clamp(view.height, kLeastViewHeight, kMostViewHeight));
    viewport.viewDirection = view.direction.isZeroLength() ? AcGeVector3d::kZAxis : view.direction;
    viewport.viewTarget = view.target;
    viewport.twist = view.twist;
    viewport.lensLength = view.lens;
    viewport.frontClip = view.frontClip;
    viewport.backClip = view.backClip;
    viewport.viewMode = view.mode;
    viewport.renderMode = RenderModeOf(view.style);
}

std::optional<View> FloatingViewportView(int number) {
    if (!IsLayoutCurrent() || number == AcDbViewport::kSheetNumber) return std::nullopt;
    const AcDbObjectId id = ViewportNumbered(CurrentPaperBlock(), number);
    const TAcDbObjectPtr<AcDbViewport> viewport(id);
    if (!viewport || !viewport->isOn()) return std::nullopt;
    const PaperSpaceState& state = State();
    // Changes not yet written back take precedence over what the viewport stores.
    const bool changing = state.shownViewport == id && !(state.view == state.shown);
    return changing ? state.view : ViewOfViewport(*viewport);
}

bool SetFloatingViewportView(int number, const View& view) {
    if (!IsLayoutCurrent() || number == AcDbViewport::kSheetNumber) return false;
    const AcDbObjectId id = ViewportNumbered(CurrentPaperBlock(), number);
    {
        TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (!viewport || !viewport->isOn()) return false;
        SetViewOfViewport(*viewport, view);
    }
    PaperSpaceState& state = State();
    // The working copy follows, or the next write-back would put the older view over this one.
    if (state.shownViewport == id) state.shown = state.view = view;
    RepaintAll();
    return true;
}

// Gives fractions of the drawing area, from 0 at the left and bottom to 1 at the right and top. A
// floating viewport that reaches past the visible part of the sheet gives values outside that
// range.
void CurrentViewportArea(double& left, double& bottom, double& right, double& top) {
    if (!IsLayoutCurrent()) {
        const Viewport& tiled = curDoc()->layout.Current();
        left = tiled.left, bottom = tiled.bottom, right = tiled.right, top = tiled.top;
        return;
    }
    left = bottom = 0;
    right = top = 1;
    const TAcDbObjectPtr<AcDbViewport> viewport(acedGetCurViewportObjectId());
    if (!viewport || viewport->number() == AcDbViewport::kSheetNumber) return;
    const View sheet = CurrentSheetView();
    const AcGePoint3d area = DrawingAreaPixels();
    const double scale = SheetPixelsPerUnit(sheet);
    // With the sheet centred at 210, 2 pixels to a unit and an area 1000 pixels wide, x = 310
    // gives 100 * 2 / 1000 + 0.5 = 0.7.
    const auto across = [&](double x) { return (x - sheet.centerX) * scale / area.x + 0.5; };
    const auto up = [&](double y) { return (y - sheet.centerY) * scale / area.y + 0.5; };
    const AcGePoint3d middle = viewport->centerPoint();
    left = across(middle.x - viewport->width() / 2);
    right = across(middle.x + viewport->width() / 2);
    bottom = up(middle.y - viewport->height() / 2);
    top = up(middle.y + viewport->height() / 2);
}

bool ZoomToPaperScale(double paperUnitsPerModelUnit) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!IsLayoutCurrent() || !(paperUnitsPerModelUnit > 0)) return false;
    TAcDbObjectPtr<AcDbViewport> viewport(acedGetCurViewportObjectId());
    if (!viewport || viewport->number() == AcDbViewport::kSheetNumber) return false;
    if (viewport->isLocked()) {
        acutPrintf(L"\n视口已锁定，其视图不变。\n");
        // True although nothing changed: the user has been told, so the request counts as handled.
        return true;
    }
    View& view = LayoutView();
    // A viewport 200 paper units high at 0.01 paper units to a model unit shows 200 / 0.01 = 20000
    // model units.
    view.height = viewport->height() / paperUnitsPerModelUnit;
    // Closed before CommitLayoutView, which opens it for writing.
    viewport.close();
    CommitLayoutView();
    RepaintAll();
    return true;
}

void CommitLayoutView() {
    if (!curDoc()) return;
    PaperSpaceState& state = State();
    if (state.shownViewport.isNull() || state.view == state.shown) return;
    WriteBack(state.shownViewport, state.view);
    // Marks the copy as written, so a second call does nothing until the view changes again.
    state.shown = state.view;
}

bool ShowsModel(const AcDbViewport& viewport) {
    return viewport.number() != AcDbViewport::kSheetNumber && viewport.isOn() && viewport.isVisible();
}

double ViewportPrintScale(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbViewport> viewport(id);
    if (!viewport) return 1;
    // A centre height from kLeastScaleMarker upwards is itself the scale; below that, the custom
    // scale is inverted, so 0.01 gives 100. A viewport that cannot be opened gives 1.
    if (viewport->centerPoint().z >= kLeastScaleMarker) return viewport->centerPoint().z;
    return 1 / viewport->customScale();
}

int ViewportNumberAt(const AcGePoint3d& sheetPoint) {
    // Stays 0 when no viewport lies there. The loop runs to the end, so where viewports overlap
    // the last one listed wins; a point on the border counts as inside.
    int found = 0;
    for (const AcDbObjectId id : ViewportsOf(CurrentPaperBlock())) {
        const TAcDbObjectPtr<AcDbViewport> viewport(id);
        if (!viewport || !ShowsModel(*viewport)) continue;
        const AcGePoint3d middle = viewport->centerPoint();
        if (std::abs(sheetPoint.x - middle.x) <= viewport->width() / 2 &&
            std::abs(sheetPoint.y - middle.y) <= viewport->height() / 2)
            found = viewport->number();
    }
    return found;
}
