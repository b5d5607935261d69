/*
 * Asks for points and builds walls through them until the user quits. DrawWalls shows the dialog
 * and hands it to a loop that asks for a start point and gives each one to a WallRun. A run asks
 * for one point a step, and each step's result says whether to ask again. The draw mode is a
 * global read anew at each step, so a change of mode takes effect at the next prompt. Points
 * picked for straight and arc walls are paired with undo marks, which is what lets one step be
 * taken back.
 */
#include "module/walls/commands.h"

#include "host/editor/graphics.h"
#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "module/walls/draw_wall_dlg.h"
#include "module/walls/wall_jigs.h"
#include "module/walls/wall_segment.h"
#include "package/services/globals.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"

namespace {

// The keyword that the dialog's pick button types.
constexpr wchar_t kPickKeyword[] = L"`";

// One radius is handed to the arc prompt in all runs, and starting a new run doesn't reset it.
double g_dArcWallRadius = 5000;  // millimetres

// A chain of walls from one start point. Each step asks once and returns whether the run goes on.
class WallRun {
public:
    // The start point goes in at once and is never taken out, so Start and Tail have a point to
    // return at any moment.
    WallRun(CDrawWallDlg& dialog, const AcGePoint3d& start) : dialog_(dialog), points_{start} {}

    void Draw() {
        // The guard puts the old value back when the run ends, by whichever step.
        const TPushValue prompting(dialog_.promptActive, true);
        while (Step())
            OrmakCmdReactor::UpdateCorners();
    }

private:
    bool Step() {
        // Copied from the dialog before each prompt, so widths changed during a run count from the
        // next segment on.
        GetCurDocData()->leftWidth = dialog_.GetLeftWidth();
        GetCurDocData()->rightWidth = dialog_.GetRightWidth();
        if (g_nWallDrawMode == kDrawArc) return ArcStep();
        return g_nWallDrawMode == kDrawRectangle ? RectangleStep() : StraightStep();
    }

    bool StraightStep() {
        // The values follow the order of the keyword list below, counted from 1. The pick key
        // stands fifth there and falls to the default case.
        enum { kArc = 1, kRectangle, kClose, kBack };
        AcGePoint3d point;
        int keyword = 0;
        bool onWall = false;
        const int status =
            DragWallNextPoint(&dialog_, Tail(), L"\n直墙下一点或 [弧墙(A)/矩形画墙(R)/闭合(C)/回退(U)]<另一段>: ",
                              point, L"A R C U `", &keyword, &onWall);
        // Runs before the status is looked at, so the settings are saved even when the prompt is
        // cancelled.
        dialog_.SaveSettings();
        if (status == RTNORM) {
            // The height comes from the start point, so a point picked at another elevation
            // doesn't tilt the wall.
            GoStraightTo(point.WithZ(Start().z));
            // A point on an existing wall ends the run, after the segment up to it has been tried.
            return !onWall;
        }
        if (status != RTKWORD) return false;
        switch (keyword) {
            case kArc:
                return SwitchTo(kDrawArc);
            case kRectangle:
                return SwitchTo(kDrawRectangle);
            case kClose:
                // With the tail already at the start there is nothing to close, and the prompt
                // comes again. Otherwise a closing wall that is built ends the run, and a refused
                // one lets it go on.
                return Tail() == Start() || !Create({Tail(), Start()});
            case kBack:
                return TakeBackLast();
            default:
                return PickReference();
        }
    }

    bool ArcStep() {
        enum { kStraight = 1, kRectangle };
        AcGePoint3d end;
        int keyword = 0;
        bool onWall = false;
        const int status =
            PickWallPoint(&Tail(), L"\n弧墙终点或[直墙(L)/矩形画墙(R)]<取消>:", end, L"L R `", &keyword, &onWall);
        if (status == RTKWORD && keyword == kStraight) return SwitchTo(kDrawStraight);
        if (status == RTKWORD) return keyword == kRectangle ? SwitchTo(kDrawRectangle) : PickReference();
        if (status != RTNORM) return false;

        end.z = Start().z;
        // While the arc itself is being asked for, the mode keywords would answer the wrong
        // prompt. The flag turns true again when the step returns.
        const TPushValue prompting(dialog_.promptActive, false);
        const std::optional<TGGeCurveSegment> arc = AskWallArc(&dialog_, Tail(), end, g_dArcWallRadius);
        if (!arc) return false;
        dialog_.SaveSettings();
        // The mark and the point are both added whatever Create returns, so an arc also counts as
        // one mark for one point.
        acedCommandS(L"UNDO", L"MARK");
        Create(*arc);
        points_.push_back(end);
        return !onWall;
    }

    bool RectangleStep() {
        enum { kStraight = 1, kArc };
        AcGePoint3d corner;
        int keyword = 0;
        const int status =
            PickRectCornerPoint(Start(), L"\n另一个角点或 [直墙(L)/弧墙(A)]<取消>:", corner, L"L A `", &keyword);
        if (status == RTKWORD && keyword == kStraight) return SwitchTo(kDrawStraight);
        if (status == RTKWORD) return keyword == kArc ? SwitchTo(kDrawArc) : PickReference();
        if (status != RTNORM) return false;

        dialog_.SaveSettings();
        // The corners are taken to the UCS so that the sides run along the user's axes, and the
        // finished outline is turned back to the WCS.
        TGGePoly2D rectangle = TGGeRectAngle(WcsToUcs(Start()), WcsToUcs(corner.WithZ(Start().z))).AsPoly2D();
        rectangle.TransformBy(CurrentUcs());
        // Values that give no wall are refused once, not for each side. Any other refused side, such as the null
        // sides of a flat rectangle, leaves the others to be built.
        for (const TGGeCurveSegment& side : rectangle.Segments())
            if (!Create(side) && side.GetLength() >= ShortestWall() && !GivesWallBody(side, Values())) break;
        // A rectangle is complete in itself, so the loop goes back to asking for a start point.
        return false;
    }

    // There is one undo mark for each point after the first.
    void GoStraightTo(const AcGePoint3d& point) {
        // Compared in plan: a second click on the tail adds neither a wall nor a mark.
        if (point.IsEqual2d(Tail())) return;
        // The mark must come before the wall. When the wall is refused, BACK removes the mark
        // again, so a run of three points has two marks.
        acedCommandS(L"UNDO", L"MARK");
        if (Create({Tail(), point}))
            points_.push_back(point);
        else
            acedCommandS(L"UNDO", L"BACK");
    }

    bool TakeBackLast() {
        // Without this check BACK would reach past the marks of this run and undo earlier work.
        if (!HasSegments()) return true;
        acedCommandS(L"UNDO", L"BACK");
        points_.pop_back();
        return true;
    }

    // A rectangle needs a start point of its own.
    bool SwitchTo(int mode) {
        // The mode is set even when the run then ends, so after A, B and a switch to rectangles
        // the next start point begins a rectangle.
        dialog_.SetMode(mode);
        return mode != kDrawRectangle || !HasSegments();
    }

    bool PickReference() {
        dialog_.PickReferenceWall();
        return true;
    }

    WallValues Values() const {
        return {dialog_.GetLeftWidth(),     dialog_.GetRightWidth(),    dialog_.GetWallHeight(),
                dialog_.GetBaseElevation(), dialog_.GetMaterialStyle(), dialog_.GetUsageAndCatalog()};
    }

    bool Create(const TGGeCurveSegment& segment) { return CreateWallSegment(segment, Values()); }

    const AcGePoint3d& Start() const { return points_.front(); }
    const AcGePoint3d& Tail() const { return points_.back(); }
    bool HasSegments() const { return points_.size() > 1; }

    CDrawWallDlg& dialog_;
    std::vector<AcGePoint3d> points_;
};

// In the UCS.
std::optional<AcGePoint3d> AskPlainPoint(CDrawWallDlg& dialog, const AcGePoint3d* base, const CString& prompt) {
    // The pick keyword takes a reference wall in the loop's step and asks again. Enter and Esc
    // both give no point.
    for (AcGePoint3d point;; dialog.PickReferenceWall()) {
        // Must be repeated for each prompt, because the host forgets the keywords after one input
        // call.
        KyvExport::InitGetBegin(0, kPickKeyword);
        const int status = acedGetPoint(base, prompt, point);
        if (status == RTNORM) return point;
        if (status != RTKWORD) return std::nullopt;
    }
}

std::optional<AcGePoint3d> AskStartFromReference(CDrawWallDlg& dialog) {
    const std::optional<AcGePoint3d> reference = AskPlainPoint(dialog, nullptr, L"\n参考点<退出>:");
    const auto start = reference ? AskPlainPoint(dialog, &*reference, L"\n起点<退出>:") : std::nullopt;
    return start ? std::optional(UcsToWcs(*start)) : std::nullopt;
}

std::optional<AcGePoint3d> AskRunStart(CDrawWallDlg& dialog) {
    constexpr int kReferencePoint = 2;
    for (AcGePoint3d point;; dialog.PickReferenceWall()) {
        int keyword = 0;
        const int status = PickWallPoint(nullptr, L"\n起点或 [参考点(R)]<退出>: ", point, L"` R", &keyword);
        if (status == RTNORM) return point;
        if (status != RTKWORD) return std::nullopt;
        if (keyword == kReferencePoint) return AskStartFromReference(dialog);
    }
}

void DrawWallLoop(CDrawWallDlg& dialog) {
    // The suppressing bit is added to the user's snap modes, which therefore survive, and the
    // guard restores the variable when the loop ends.
    const TPushAcadVar snaps(L"OSMODE", SysVarInt(L"OSMODE") | (g_bWallSnap ? kOsnapSuppressed : 0));
    while (const std::optional<AcGePoint3d> start = AskRunStart(dialog))
        WallRun(dialog, *start).Draw();
    acedRedraw();
}

}  // namespace

void DrawWalls() {
    // Keeps the UNDO commands sent during the runs from echoing on the command line. Declared
    // before the dialog, it is restored after the dialog is gone.
    const TPushAcadVar echo(L"CMDECHO", 0);
    CDrawWallDlg dialog;
    dialog.Create();
    DrawWallLoop(dialog);
}
