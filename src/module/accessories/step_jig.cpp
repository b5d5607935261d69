/*
 * Lets the user drag a step into place by two points and works out the outline that goes with the
 * pointer. DoIt() runs the two prompts; during each, sampler() stores the pointer in last_, and
 * update() has ShapeFor() build the outline and ApplyStepValues() put it into the step with the
 * dialog's sizes. The step thus already holds its shape when the drag ends. Keywords come back
 * from Drag() as positive numbers in the order of the list given to it.
 */
#include "module/accessories/step_jig.h"

#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "module/accessories/step_dlg.h"
#include "module/app/coordinates.h"
#include "package/services/drawing.h"

namespace {

constexpr double kPreviewLength = 1600;

// Only the direction in plan is kept: z is dropped and the rest brought back to length 1.
AcGeVector3d UcsAxis(int index) {
    const AcGeMatrix3d ucs = CurrentUcs();
    const AcGeVector3d axis = index == 0 ? ucs.XAxis() : ucs.YAxis();
    return AcGeVector3d(axis.x, axis.y).normal();
}

// The edge a to b moved to its left by `distance`.
TGGeLine Moved(const AcGePoint3d& a, const AcGePoint3d& b, double distance) {
    return TGGeLine(a, b).Parallel(distance).value_or(TGGeLine(a, b));
}

// The width is the rise of the arc over the edge: an edge of 1600 with a width of 800 gives a half
// circle, a bulge of size 1. Edge 0 is the arc and edge 1 the straight way back. If the three
// points lie on one line, as with a width of 0, edge 0 stays straight.
TGGePoly2D ArcOverEdge(const AcGePoint3d& a, const AcGePoint3d& b, double width) {
    const TGGeLine offset = Moved(a, b, width);
    const TGGeArc arc(a, offset.MidPoint(), b);
    TGGePoly2D outline({a, b}, true);
    if (arc.IsArc()) outline.SetBulge(0, arc.GetBulge());
    return outline;
}

}  // namespace

void ApplyStepValues(CStepNew& dialog, TGGePoly2D outline, const std::vector<int>& noSteps, TDbStep& step) {
    const StepValues& values = dialog.Values();
    outline.SetElevation(dialog.Elevation());
    step.SetPolyOutline(outline);
    step.SetStepWidth(values.SignedWidth());
    step.SetStepHeight(values.SignedHeight());
    step.SetStepNum(values.count);
    for (const int edge : noSteps)
        step.SetStepAt(edge, false);
}

TStepJig::Shape TStepJig::ShapeFor(int mode, int layType, double width, double extend, bool flipped,
                                   const AcGeVector3d& u, const AcGeVector3d& v, const AcGePoint3d* first,
                                   const AcGePoint3d& pointer) {
    const AcGePoint3d& c = pointer;
    const bool middle = layType == kLayAtMiddle;
    Shape shape;
    TGGePoly2D& outline = shape.outline;
    if (!first) {
        const AcGePoint3d start = middle ? c - u * (kPreviewLength / 2) : c - u * extend;
        if (mode == kStepInCorner) {
            outline = TGGePoly2D({c - v * width, c - v * width + u * kPreviewLength, c + u * kPreviewLength, c});
        } else if (mode == kStepArc) {
            outline = ArcOverEdge(start, start + u * kPreviewLength, width);
        } else {
            outline = TGGePoly2D(
                {start, start - v * width, start - v * width + u * kPreviewLength, start + u * kPreviewLength});
        }
    } else {
        AcGePoint3d a = *first;
        AcGePoint3d b = c;
        // The first point is the middle here, so the start is the pointer mirrored in it: first
        // point 0 and pointer 800 give an edge from -800 to 800. An extension of 100 makes that
        // -900 to 900. A corner step is extended at its far end only.
        if (mode != kStepInCorner && middle) a = *first + (*first - c);
        const AcGeVector3d along = AcGeVector3d((b - a).x, (b - a).y).normal();
        b += along * extend;
        if (mode != kStepInCorner) a -= along * extend;
        const TGGeLine moved = Moved(a, b, flipped ? -width : width);
        if (mode == kStepArc) {
            outline = ArcOverEdge(a, b, flipped ? -width : width);
        } else if (mode == kStepInCorner) {
            outline = TGGePoly2D({moved.StartPoint(), moved.EndPoint(), b, a});
        } else {
            outline = TGGePoly2D({a, moved.StartPoint(), moved.EndPoint(), b});
        }
    }
    if (mode == kStepArc) {
        // Edge 1 is the straight side against the building. Arcs must return here, as kNoSteps has
        // no row for them.
        shape.noSteps = {1};
        return shape;
    }
    const bool reversedEarly = outline.PathArea() > 0 && !first;
    if (outline.PathArea() > 0) outline.Reverse();
    // Which edges carry no steps, by shape: reversed before the first point, flipped, or as picked.
    static const std::vector<int> kNoSteps[3][3] = {
        {{3, 1, 0}, {0, 1, 3}, {0, 2, 3}},
        {{0}, {0}, {3}},
        {{1, 0}, {0, 1}, {2, 3}},
    };
    // Without a flip, an edge from (0,0) to (1000,0) and a width of 900 give (0,0), (0,900),
    // (1000,900), (1000,0), already clockwise. Edges 0 and 2 are the ends, 1 the front and 3 the
    // wall side, so {0, 2, 3} leaves a one-sided step its front alone. The other two columns are
    // for outlines that Reverse() has renumbered.
    shape.noSteps = kNoSteps[mode - 1][reversedEarly ? 0 : flipped ? 1 : 2];
    return shape;
}

AcEdJig::DragStatus TStepJig::sampler() {
    setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
    AcGePoint3d point;
    const DragStatus status = picked_.empty() ? acquirePoint(point) : acquirePoint(point, picked_.front());
    if (status != kNormal) return status;
    if (point == last_) return kNoChange;
    last_ = point;
    return kNormal;
}

bool TStepJig::update() {
    const StepValues& values = dialog_.Values();
    const Shape shape = ShapeFor(mode_, dialog_.GetLayType(), values.platformWidth, dialog_.ExtendDistance(), flipped_,
                                 UcsAxis(0), UcsAxis(1), picked_.empty() ? nullptr : &picked_.front(), last_);
    ApplyStepValues(dialog_, shape.outline, shape.noSteps, step_);
    if (mode_ == kStepOneSide) step_.SetEdgeSealingLine(g_bStepEdgeSealingLine);
    return true;
}

int TStepJig::Drag(const CString& prompt, const CString& keywordList) {
    setDispPrompt(prompt);
    setKeywordList(keywordList);
    return drag();
}

bool TStepJig::RunPickKeyword(int status) {
    if (status == kPickExtend) {
        dialog_.PickExtendDistance();
    } else if (status == kPickWidth) {
        dialog_.PickPlatformWidth();
    } else {
        return false;
    }
    return true;
}

int TStepJig::DoIt(int mode) {
    mode_ = mode;
    dialog_.Enable({CStepNew::kNoStepAtStart, CStepNew::kNoStepAtEnd}, false);
    dialog_.SetWaiting(true);
    const bool lettered = mode == kStepOneSide || mode == kStepArc;
    // A corner step starts at its first point whatever the layout.
    if (mode == kStepInCorner) firstPrompt = L"\n指定第一点 <退出>:";
    for (;;) {
        // Without the letters, P1 and P2 come first in the list.
        int status = Drag(firstPrompt, lettered ? keywords : CString(L"P1 P2"));
        // P1 arrives as 1 and P2 as 2; adding 4 makes them kPickExtend and kPickWidth.
        if (!lettered && status > 0) status += kPickExtend - 1;
        if (lettered && status == kCentre) {
            firstPrompt = L"\n指定中心点<退出>:";
        } else if (lettered && status == kDoor) {
            // The next step is laid at a door or window.
            dialog_.SetLayType(kLayAtOpening);
            // PlaceByJig() answers this with another pass, in which TStep() finds the new layout
            // and turns to the openings.
            return kDoorPlacing;
        } else if (lettered && status == kEnd) {
            firstPrompt = L"\n指定第一点<退出>:";
        } else if (!RunPickKeyword(status)) {
            if (status == kNormal) break;
            // A mode button ends the prompt through Esc, so a cancel with another mode checked
            // counts as a change of mode.
            if (status == kCancel || status == kNull)
                return dialog_.GetDrawType() != mode ? kModeChanged : status == kCancel ? RTCAN : RTNONE;
            if (status > 0) return kModeChanged;
            return RTERROR;
        }
    }
    picked_.push_back(last_);
    dialog_.EnableDrawTypeButtons(false);
    int status = kNormal;
    for (;;) {
        status = Drag(secondPrompt, keywords);
        if (status == kFlip) {
            flipped_ = !flipped_;
        } else if (!RunPickKeyword(status)) {
            break;
        }
    }
    dialog_.EnableDrawTypeButtons(true);
    if (status == kCancel || status == kNull)
        return dialog_.GetDrawType() != mode ? kModeChanged : status == kCancel ? RTCAN : RTNONE;
    return status == kNormal ? RTNORM : kModeChanged;
}
