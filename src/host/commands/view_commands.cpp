/*
 * Changes what the current viewport shows and how the drawing window is divided. Window, centre
 * and factor zooms, PLAN and VPOINT compute a View and hand it to ChangeView, which first stores
 * the present view in a history kept with the drawing; ZOOM Previous takes views back from there.
 * Views of the whole drawing are fitted to its extents before that. The viewport commands edit the
 * document's layout and MSLIDE writes the current view to a file, both without touching the
 * history.
 */
#include "host/commands/view_commands.h"

#include <algorithm>

#include "host/commands/file_commands.h"
#include "host/commands/host_commands.h"
#include "host/db/database.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/ui/paint/slide.h"

namespace {

struct PreviousViews {
    static constexpr size_t kMost = 10;
    std::vector<View> views;
};

std::vector<View>& ViewHistory() {
    return curDoc()->database()->attachment<PreviousViews>().views;
}

// Each side counts as at least one pixel, so a window of 800 by 0 gives 800 and not a division by
// zero.
double ViewportAspect() {
    const AcGePoint3d pixels = ViewportPixels();
    return std::max(pixels.x, 1.0) / std::max(pixels.y, 1.0);
}

void RepaintDrawing() {
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void ChangeView(const View& view) {
    std::vector<View>& history = ViewHistory();
    // With ten views stored, the oldest, at the front, goes before the next is added.
    if (history.size() == PreviousViews::kMost) history.erase(history.begin());
    // This must come before the assignment below, which overwrites the view being left.
    history.push_back(CurrentView());
    CurrentView() = view;
    RepaintDrawing();
}

void ShowAllFrom(View view) {
    const AcDbObjectId space = CurrentSpaceId();
    view.style = CurrentView().style;  // a viewport keeps its visual style from view to view
    // The extents are measured along the axes of the new view, not of the one on screen, so the
    // fit holds after a change of direction.
    ChangeView(FittedView(view, DisplayExtents(*curDoc()->database(), view, space), ViewportAspect()));
}

AcGePoint3d ToDisplay(const AcGePoint3d& ucsPoint) {
    return acedTrans(ucsPoint, CoordSystem::User, CoordSystem::Display);
}

// Assigns the view directly and not through ChangeView: the view being left is not stored, so
// repeated calls step further back instead of swapping two views.
void ZoomPrevious() {
    if (ViewHistory().empty()) return acutPrintf(L"\n没有上一个视图。\n");
    CurrentView() = ViewHistory().back();
    ViewHistory().pop_back();
    RepaintDrawing();
}

void ZoomWindowFrom(const AcGePoint3d& first) {
    AcGePoint3d second;
    acedInitGet(RSG_NONULL);
    if (acedGetCorner(first, L"\n指定对角点: ", second) != RTNORM) return;
    // The corners are answered in user coordinates, while the fit works in those of the display.
    ChangeView(FittedView(CurrentView(), {ToDisplay(first), ToDisplay(second)}, ViewportAspect(), 1));
}

void ZoomWindow() {
    AcGePoint3d first;
    if (acedGetPoint(nullptr, L"\n指定第一个角点: ", first) == RTNORM) ZoomWindowFrom(first);
}

void ZoomCenter() {
    AcGePoint3d center;
    if (acedGetPoint(nullptr, L"\n指定中心点: ", center) != RTNORM) return;
    View view = CurrentView();
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    // Only a cancel stops here. Any other status goes on with what view.height holds, which starts
    // as the current height shown in the prompt.
    if (acedGetDist(nullptr, Format(L"\n输入高度 <%g>: ", view.height), view.height) == RTCAN) return;
    view.centerX = ToDisplay(center).x;
    view.centerY = ToDisplay(center).y;
    view.height = LimitedViewHeight(view.height);
    ChangeView(view);
}

// False when the text is no factor such as "0.5X".
bool ZoomByFactor(const CString& text) {
    // "XP" is looked for first and cut off as two characters, so "2XP" leaves "2"; otherwise only
    // the X is trimmed, and "0.5x" leaves "0.5".
    const bool ofPaper = text.Upper().EndsWith(L"XP");
    const auto factor = (ofPaper ? text.Left(text.GetLength() - 2) : text).Trimmed(L"xX").ParseDouble();
    if (ofPaper) {
        if (!factor || *factor <= 0) return false;
        // The text was a proper factor even when the viewport cannot take it, so the answer is
        // still true and Zoom does not ask again.
        if (!ZoomToPaperScale(*factor)) acutPrintf(L"\n只有在布局的浮动视口中才能相对图纸缩放。\n");
        return true;
    }
    if (!factor || *factor <= 0) return false;
    View view = CurrentView();
    // A larger factor shows less: at a height of 100, 2X gives 50 and 0.5X gives 200, before the
    // limits are applied.
    view.height = LimitedViewHeight(view.height / *factor);
    ChangeView(view);
    return true;
}

void Zoom() {
    const CString prompt = L"\n指定窗口的角点, 输入比例 (nX) 或 [全部(A)/中心(C)/范围(E)/上一个(P)/窗口(W)]: ";
    for (;;) {
        AcGePoint3d first;
        // RSG_OTHER lets text that is no keyword through as RTKWORD, which is how a factor reaches
        // ZoomByFactor below. Keywords must be compared first, and text that is neither leads to
        // the message and another round.
        acedInitGet(RSG_OTHER, L"All Center Extents Previous Window");
        const int status = acedGetPoint(nullptr, prompt, first);
        if (status == RTNORM) return ZoomWindowFrom(first);
        if (status != RTKWORD) return;
        const CString word = acedGetInput();
        if (word == L"All" || word == L"Extents") return ZoomExtents();
        if (word == L"Center") return ZoomCenter();
        if (word == L"Previous") return ZoomPrevious();
        if (word == L"Window") return ZoomWindow();
        if (ZoomByFactor(word)) return;
        acutPrintf(L"\n需要点、正的比例或选项。\n");
    }
}

void Regenerate() {
    // The database is told that its graphics changed before the redraw; REDRAW does the redraw
    // alone.
    curDoc()->database()->graphicsChanged();
    acedRedraw();
}

void Plan() {
    CString choice;
    acedInitGet(0, L"Current World");
    if (acedGetKword(L"\n输入选项 [当前 UCS(C)/世界(W)] <当前>: ", choice) == RTCAN) return;
    // Enter leaves choice empty and so means the current UCS. A default matrix is the world
    // system.
    const AcGeMatrix3d system = choice == L"World" ? AcGeMatrix3d() : CurrentUcs();
    View view;
    view.direction = system.ZAxis();
    // The view's direction must be set by now, since WorldToDisplay depends on it. The twist
    // cancels the angle at which the system's X axis would appear: an axis seen at 30 degrees
    // gives a twist of -30, and X runs level.
    view.twist = -(view.WorldToDisplay() * system.XAxis()).Angle();
    ShowAllFrom(view);
}

void Viewpoint() {
    AcGePoint3d eye(-1, -1, 1);
    // Only a cancel ends the loop without a view; with Enter, eye still holds the default that the
    // prompt shows.
    while (acedGetPoint(nullptr, L"\n指定视点 <-1,-1,1>: ", eye) != RTCAN) {
        if (!eye.asVector().isZeroLength()) {
            View view;
            // The eye is taken as a direction from the UCS origin, so only the axes of the UCS
            // matter and not where it lies.
            view.direction = CurrentUcs() * eye.asVector();
            return ShowAllFrom(view);
        }
        acutPrintf(L"\n视点不能是原点。\n");
        // The refused zero point has overwritten the default, which must be back before the prompt
        // offers it again.
        eye = {-1, -1, 1};
    }
}

// The current viewport keeps the first piece, and new ones with its view take the others.
void SplitViewport(int columns, int rows) {
    ViewportLayout& layout = curDoc()->layout;
    // A copy is needed: the first piece overwrites the current viewport, while later pieces are
    // still measured from the whole.
    const Viewport whole = layout.Current();
    const double width = (whole.right - whole.left) / columns;
    const double height = (whole.top - whole.bottom) / rows;
    // New numbers follow the highest in use, not the count, so they cannot meet a number already
    // in the layout.
    int number = std::ranges::max(layout.viewports, {}, &Viewport::number).number;
    for (int piece = 0; piece < columns * rows; ++piece) {
        // Pieces run row by row from the top left. With two columns and two rows, piece 3 has
        // column 3 % 2 = 1 and row 3 / 2 = 1, the lower right one.
        const double left = whole.left + piece % columns * width;
        const double top = whole.top - piece / columns * height;
        const Viewport part{piece == 0 ? whole.number : ++number, left, top - height, left + width, top, whole.view};
        if (piece == 0) {
            layout.Current() = part;
        } else {
            layout.viewports.push_back(part);
        }
    }
}

void SplitViewportInTwo() {
    CString choice;
    acedInitGet(0, L"Horizontal Vertical");
    if (acedGetKword(L"\n输入配置选项 [水平(H)/垂直(V)] <垂直>: ", choice) == RTCAN) return;
    if (choice == L"Horizontal") return SplitViewport(1, 2);
    SplitViewport(2, 1);
}

void KeepCurrentViewportAlone() {
    // Starts from a default layout and takes over nothing but the current view; the numbers and
    // borders of the old viewports are dropped.
    ViewportLayout single;
    single.Current().view = CurrentView();
    curDoc()->layout = single;
}

void UseNamedLayout(const CString& action) {
    CString name;
    if (acedGetString(false, L"\n输入视口配置名: ", name) != RTNORM || name.IsEmpty()) return;
    // Names are stored and looked up in capitals, so they ignore case.
    name.MakeUpper();
    AcApDocument& document = *curDoc();
    // Save comes before the test for a known name, because it may create the name or replace the
    // layout stored under it.
    if (action == L"Save") {
        document.savedLayouts[name] = document.layout;
    } else if (!document.savedLayouts.contains(name)) {
        acutPrintf(L"\n找不到视口配置 %s。\n", name);
    } else if (action == L"Restore") {
        document.layout = document.savedLayouts[name];
    } else {
        document.savedLayouts.erase(name);
    }
}

void Viewports() {
    CString choice;
    acedInitGet(0, L"Save Restore Delete SIngle 2 4");
    // Enter has no default here and ends the command like a cancel.
    if (acedGetKword(L"\n输入选项 [保存(S)/恢复(R)/删除(D)/单一(SI)/2/4]: ", choice) != RTNORM) return;
    if (choice == L"SIngle") {
        KeepCurrentViewportAlone();
    } else if (choice == L"2") {
        SplitViewportInTwo();
    } else if (choice == L"4") {
        SplitViewport(2, 2);
    } else {
        UseNamedLayout(choice);
    }
    RepaintDrawing();
}

void MakeSlideFile() {
    const auto path = AskFilePath({L"创建幻灯片文件", L"幻灯片 (*.sld)|*.sld||", {}, L".sld"}, FileUse::Save);
    if (!path) return;
    const FileResult result = WriteSlide(MakeSlide(*curDoc()->database(), CurrentView(), ViewportAspect()), *path);
    if (!result) ReportFailure(result.error);
}

}  // namespace

void ZoomExtents() {
    ShowAllFrom(CurrentView());
}

void RegisterViewCommands() {
    AcEdCommandStack& stack = acedRegCmds();
    // Transparent commands may run while another command waits for input; the modal ones below may
    // not.
    stack.addCommand(kHostCommandGroup, L"ZOOM", ACRX_CMD_TRANSPARENT, Zoom);
    stack.addCommand(kHostCommandGroup, L"REDRAW", ACRX_CMD_TRANSPARENT, acedRedraw);
    stack.addCommand(kHostCommandGroup, L"REGEN", ACRX_CMD_MODAL, Regenerate);
    stack.addCommand(kHostCommandGroup, L"PLAN", ACRX_CMD_MODAL, Plan);
    stack.addCommand(kHostCommandGroup, L"VPOINT", ACRX_CMD_MODAL, Viewpoint);
    stack.addCommand(kHostCommandGroup, L"-VPORTS", ACRX_CMD_MODAL, Viewports);
    stack.addCommand(kHostCommandGroup, L"MSLIDE", ACRX_CMD_MODAL, MakeSlideFile);
}
