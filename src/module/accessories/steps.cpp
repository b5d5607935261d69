// TStep: outdoor steps, one after another, in the shape and mode that the dialog beside the drawing chooses.
#include <memory>

#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "module/accessories/commands.h"
#include "module/accessories/outline_clip.h"
#include "module/accessories/step_at_opening.h"
#include "module/accessories/step_dlg.h"
#include "module/accessories/step_jig.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/app/wall_set.h"
#include "package/entities/walls/wall.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

namespace {

// The user marks the edges that carry no steps, until Enter.
int PickEdgesWithoutSteps(const TGGePoly2D& outline, std::vector<int>& noSteps) {
    // Each point marks the edge nearest to it, and a further click on a marked edge does nothing.
    // Enter keeps the marks and gives RTNORM, while a cancel gives RTCAN and the caller drops the
    // step.
    for (;;) {
        const TPushAcadVar snaps(L"OSMODE", kOsnapNearest);
        AcGePoint3d point;
        const int status = acedGetPoint(nullptr, L"\n请点取没有踏步的边: ", point);
        if (status == RTNONE) return RTNORM;
        if (status == RTCAN) return RTCAN;
        if (status != RTNORM) continue;
        const int edge = outline.NearestSegment(UcsToWcs(point));
        if (edge < 0 || std::ranges::count(noSteps, edge)) continue;
        noSteps.push_back(edge);
        ShowEdge(outline.Nth(edge), 1);
    }
}

void ShowPath(const TGGePoly2D& path, int color) {
    for (const TGGeCurveSegment& segment : path.Segments())
        ShowEdge(segment, color);
}

// A closed path is the outline as it stands. An open one is closed against the walls, along which it has no steps.
int CloseStepPath(TGGePoly2D path, TGGePoly2D& outline, std::vector<int>& noSteps) {
    if (path.IsClosed()) {
        outline = path;
        // Outlines run clockwise, so one with a positive PathArea() is turned round. A closed path
        // that encloses nothing is refused below.
        if (outline.PathArea() > 0) outline.Reverse();
        return outline.Area() > 0 ? RTNORM : RTERROR;
    }
    ShowPath(path, 7);
    TGGePoly2D wallPart;
    if (ClipOutlineByAdjacentWalls(path, wallPart, outline) != RTNORM) {
        acedRedraw();
        return RTERROR;
    }
    // The clipped outline has edge numbers of its own, so the wall edges are found in it by their
    // middles. They stay highlighted until StepFromPath() redraws.
    for (const TGGeCurveSegment& segment : wallPart.Segments()) {
        const int edge = outline.NearestSegment(segment.MidPoint());
        if (edge < 0 || std::ranges::count(noSteps, edge)) continue;
        noSteps.push_back(edge);
        ShowEdge(outline.Nth(edge), 1);
    }
    return RTNORM;
}

int StepFromPath(CStepNew& dialog, TGGePoly2D path, TDbStep& step) {
    if (path.Length() < 2) return RTERROR;
    path.Compress(true);
    TGGePoly2D outline;
    std::vector<int> noSteps;
    if (CloseStepPath(path, outline, noSteps) != RTNORM) return RTERROR;
    path = outline;
    const int picked = PickEdgesWithoutSteps(path, noSteps);
    // The redraw comes before the result is looked at, so that the highlights go after a cancel
    // too.
    acedRedraw();
    if (picked != RTNORM) return picked;
    ApplyStepValues(dialog, path, noSteps, step);
    return RTNORM;
}

// The answer of a prompt that the dialog may have ended by a change of mode.
int ModeAware(CStepNew& dialog, int mode, int status) {
    // A mode button ends the prompt with Esc, which looks like a cancel. The checked button tells
    // the two apart, so it is compared with the mode the prompt was started in.
    if (status == RTNORM) return status;
    if (dialog.GetDrawType() != mode) return TStepJig::kModeChanged;
    return status == RTCAN || status == RTNONE ? status : RTERROR;
}

int DrawStepFreely(CStepNew& dialog, TDbStep& step) {
    dialog.Enable({CStepNew::kNoStepAtStart, CStepNew::kNoStepAtEnd}, false);
    dialog.EnableDrawTypeButtons(true);
    TGGePoly2D path;
    const int status = ModeAware(dialog, kStepFree, GetPolylineFromPoint(L"\n台阶平台轮廓线的起点<退出>:", path));
    if (status != RTNORM) return status;
    // The other modes are locked while edges are marked: PickEdgesWithoutSteps() does not go
    // through ModeAware() and would hand on their Esc as a plain cancel.
    dialog.EnableDrawTypeButtons(false);
    const int made = StepFromPath(dialog, path, step);
    dialog.EnableDrawTypeButtons(true);
    return made;
}

int DrawStepFromPath(CStepNew& dialog, TDbStep& step) {
    dialog.Enable({CStepNew::kNoStepAtStart, CStepNew::kNoStepAtEnd}, false);
    AcDbObjectId picked;
    const int status =
        ModeAware(dialog, kStepFromPath,
                  SelectEntity(L"\n请选择平台轮廓<退出>", picked, TRBList::Type(L"POLYLINE,LWPOLYLINE,LINE,ARC")));
    if (status != RTNORM) return status;
    const int made = StepFromPath(dialog, PathOfCurve(picked), step);
    // The curve is erased only once its outline has gone into the step; after a cancel or failure
    // it stays in the drawing.
    if (made == RTNORM) acdbEntDel(picked);
    return made;
}

// A wall point: RTNORM, or what ended the prompt. Points off the walls are asked again.
int AskWallPoint(CStepNew& dialog, const wchar_t* prompt, AcGePoint3d& point) {
    for (;;) {
        const int status = acedGetPoint(nullptr, prompt, point);
        if (status == RTCAN) return dialog.GetDrawType() == kStepAlongWall ? RTCAN : TStepJig::kModeChanged;
        if (status != RTNORM) return status == RTNONE ? RTNONE : RTERROR;
        point = UcsToWcs(point);
        if (GetEntFromPt(point, L"KYV_WALL,KYV_CURTAIN_WALL")) return RTNORM;
        acutPrintf(L"请在墙上获取点!");
    }
}

int DrawStepAlongWall(CStepNew& dialog, TDbStep& step) {
    dialog.EnableDrawTypeButtons(true);
    dialog.Enable({CStepNew::kNoStepAtStart, CStepNew::kNoStepAtEnd}, true);
    AcGePoint3d first;
    AcGePoint3d second;
    for (;;) {
        const int status = AskWallPoint(dialog, L"\n第一点<退出>:", first);
        if (status != RTNORM) return status;
        dialog.EnableDrawTypeButtons(false);
        const int next = AskWallPoint(dialog, L"\n第二点<取消>:", second);
        dialog.EnableDrawTypeButtons(true);
        if (next == RTNORM) break;
        // Enter at the second point gives up the first and asks for it again, while a cancel, a
        // change of mode or a failure leaves the method.
        if (next != RTNONE) return next;
    }
    TPickEntSet adjacent;
    if (SelectEntities(L"\n请选择邻接的墙(或门窗):", adjacent,
                       TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING")) != RTNORM)
        return RTERROR;
    PrepareWallSetForSpaceSearch(adjacent);
    TGGePoly2D path;
    if (!GetWallSidePath(first, second, adjacent, path)) {
        acutPrintf(L"请在墙上获取点!");
        return RTERROR;
    }
    const TAcDbObjectPtr<TDbWall> wall(WallAt(first, adjacent));
    if (!wall) return 0;
    const StepValues& values = dialog.Values();
    const TGGePoly2D ring = OutlineAlongWall(path, first, wall->GetBaseCurve(), values.platformWidth);

    // The wall side, then the two short ends if the dialog says so.
    const int pathEdges = path.TotalSegments();
    // The ring begins with the path along the wall, so edges 0 to pathEdges - 1 are the wall side,
    // the next one is the end and the last one the start. With a path of one edge and a ring of
    // four, the wall is 0, the end 1 and the start 3.
    std::vector<int> noSteps;
    for (int edge = 0; edge < pathEdges; ++edge)
        noSteps.push_back(edge);
    if (values.noStepAtEnd) noSteps.push_back(pathEdges);
    if (values.noStepAtStart) noSteps.push_back(ring.TotalSegments() - 1);
    // Outlines are kept clockwise, as every other mode keeps them: the edges are found again by their middles.
    TGGePoly2D outline = ring;
    if (outline.PathArea() > 0) {
        outline.Reverse();
        for (int& edge : noSteps)
            edge = outline.NearestSegment(ring.Nth(edge).MidPoint());
    }
    ApplyStepValues(dialog, outline, noSteps, step);
    return RTNORM;
}

int RunOutlineMode(int mode, CStepNew& dialog, TDbStep& step) {
    if (mode == kStepAlongWall) return DrawStepAlongWall(dialog, step);
    if (mode == kStepFree) return DrawStepFreely(dialog, step);
    if (mode == kStepFromPath) return DrawStepFromPath(dialog, step);
    return RTERROR;
}

std::unique_ptr<TDbStep> NewStep() {
    auto step = std::make_unique<TDbStep>();
    step->setLayer(InitLayer(step->GetDefaultLayer()));
    return step;
}

void AddStep(std::unique_ptr<TDbStep> step, int mode) {
    if (mode == kStepOneSide) step->SetEdgeSealingLine(g_bStepEdgeSealingLine);
    AddToMSpace(std::move(step));
    acedRedraw();
}

enum class Pass { Next, End };

// One step by the jig, or by the outline modes that the jig hands over to.
Pass PlaceByJig(CStepNew& dialog, int mode) {
    // The step is owned here until AddStep() takes it; on the other ways out it is deleted with
    // this pointer. The jig only borrows it.
    std::unique_ptr<TDbStep> step = NewStep();
    if (mode >= kStepAlongWall) {
        const int status = RunOutlineMode(mode, dialog, *step);
        if (status == RTNORM && step->IsValid()) AddStep(std::move(step), mode);
        // OnModeTool() cleared the flag for the one cancel it caused. It is set again here, so
        // that a later cancel of the opening selection ends the command.
        if (status == TStepJig::kModeChanged) g_bStepCancelEnds = true;
        if (status == RTCAN || status == RTNONE) return Pass::End;
        if (status == RTERROR && mode == kStepFromPath) return Pass::End;
        return Pass::Next;
    }
    TStepJig jig(dialog, *step);
    jig.firstPrompt = dialog.GetLayType() == kLayAtMiddle ? L"\n指定中心点<退出>:" : L"\n指定第一点<退出>:";
    jig.secondPrompt = L"\n第二点或 [翻转到另一侧(F)]<取消>:";
    // The order must be that of TStepJig::Keyword, since a keyword is answered by its place in
    // this list: F is 4 and P1 is 5.
    jig.keywords = L"C D R F P1 P2";
    const int status = jig.DoIt(mode);
    // DoIt() turns waiting on and leaves it on, so it is cleared here before any return. Otherwise
    // the pick buttons would go on typing P1 or P2 with no jig to answer them.
    dialog.SetWaiting(false);
    // A layout radio sends Esc, which arrives as RTCAN with the mode unchanged. This test must
    // come before the switch, or the command would end there.
    if (dialog.IsRestartSet() && status != RTNORM && status != RTNONE) {
        dialog.TakeRestart();
        return Pass::Next;
    }
    switch (status) {
        case RTNORM:
            // A second point on the first encloses nothing: the step is dropped and asked for again.
            if (step->IsValid()) AddStep(std::move(step), mode);
            return Pass::Next;
        case RTCAN:
            return Pass::End;
        case RTNONE:
            // Enter at the first point ends the command; at the second it drops this step and
            // starts another.
            return jig.HasPoints() ? Pass::Next : Pass::End;
        case TStepJig::kModeChanged:
            g_bStepCancelEnds = true;
            return Pass::Next;
        default:
            return Pass::Next;
    }
}

}  // namespace

// Mode and layout are read anew for each step, so a change in the dialog counts from the next
// pass. Leaving the function destroys the dialog, which saves its settings.
void TStep() {
    CStepNew dialog;
    dialog.Create();
    g_bStepCancelEnds = true;
    for (;;) {
        const int mode = dialog.GetDrawType();
        // Called for its UpdateData(): GetLayType() below returns the stored value without reading
        // the radios.
        dialog.GetLaySide();
        const bool atOpening = (mode == kStepOneSide || mode == kStepThreeSides || mode == kStepArc) &&
                               dialog.GetLayType() == kLayAtOpening;
        if (atOpening ? PlaceStepAtOpening(dialog, mode) == OpeningPass::End : PlaceByJig(dialog, mode) == Pass::End)
            break;
    }
}
