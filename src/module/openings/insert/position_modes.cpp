// The modes that insert where the user points: on a wall, along it, or at an opening that is there.
#include <algorithm>

#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_snap.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/mode_steps.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/prompting.h"
#include "package/topology/command_reactor.h"

namespace {

// Paper size: multiplied by an opening's GetPScale before it is used as a distance in the drawing.
constexpr double kLabelRowPitch = 4;  // millimetres of paper

// Outlives a command: the choice made with Q in one run is the one the next run starts with.
bool g_bCentredByWallLine = true;
// Kept in millimetres whatever the drawing's unit: AskSpacing divides by the unit factor and
// InsertNext multiplies by it. With a factor of 0.001, a typed 1.2 is kept as 1200.
double g_dAlongWallSpacing = 1200;  // millimetres

// ---- Centred

DraggedOpening DragIntoGap() {
    for (;;) {
        // Each prompt names the rule in force and offers the other, so Q flips the flag and the
        // drag begins again with the other gap. Any other status, cancelling included, goes back
        // to the caller.
        DraggedOpening dragged =
            g_bCentredByWallLine
                ? DragAptOpeningOnWall(L"\n点取门窗的大致位置或[设为轴线定距(Q)，当前：墙线定距]<退出>:",
                                       GapBasis::WallLines)
                : DragAptOpeningOnWall(L"\n点取门窗的大致位置或[设为墙线定距(Q)，当前：轴线定距]<退出>:",
                                       GapBasis::Axes);
        if (dragged.status != RTKWORD) return dragged;
        g_bCentredByWallLine = !g_bCentredByWallLine;
    }
}

// In an outer third of the gap at the dialog's distance from that end, else in the middle.
void InsertByThird(const TDbWall& wall, const TDbOpening& opening, const TGGeCurveSegment& gap,
                   const AcGePoint3d& cursor) {
    // In a gap of 3000, a cursor 600 from the start has share 0.2 and takes the start, one at 1500
    // has 0.5 and takes the middle, and one at 2400 has 0.8 and takes the far end.
    const double share = gap.PathDistance(cursor) / gap.GetLength();
    const bool nearStart = share < 1.0 / 3;
    if (!nearStart && share < 2.0 / 3) return InsertGroup(wall, opening, gap.MidPoint(), RowLayout::Centred);
    // Measured to the middle of the opening, hence the half width: a distance of 200 and a width
    // of 900 give 650 from the chosen end.
    const double offset = g_pOpeningDlg->GetDistance() + opening.GetWidth() / 2;
    InsertGroup(wall, opening, gap.Polar(offset, nearStart), RowLayout::IntoTheGap);
}

// ---- Along a wall

// Openings that follow each other along a stretch, away from its end that is nearer to the pick.
class OpeningSequence {
public:
    // The path is turned round when the pick lies in its second half, so distances always grow
    // away from the picked end.
    OpeningSequence(const TGGeCurveSegment& stretch, const AcGePoint3d& picked)
        : path_(stretch.PathDistance(picked) > stretch.GetLength() / 2 ? stretch.Reversed() : stretch) {
        // The end of the stretch is the base unless an axis crosses the path nearer to the pick.
        AcGePoint3d base = path_.StartPoint();
        // A stretch parallel to X or Y has a box of no height or no width, so the box is grown
        // before axes are looked up in it.
        for (const TGGeCurveSegment& axis : AxisCurvesIn(path_.GetExtend().Grown(KyvGeLib::_DIST_SNAP))) {
            // An axis on the same carrier as the path runs along it and marks no point to measure
            // from.
            if (!axis.IsLine() || axis.SharesCarrier(path_)) continue;
            for (const AcGePoint3d& crossing : path_.Intersection(axis))
                if (crossing.Distance2d(picked) < base.Distance2d(picked)) base = crossing;
        }
        base_ = path_.PathDistance(base);
    }

    // RTNONE or RTCAN.
    int Run() {
        for (;;) {
            // A typed distance and the keyword L both lead to an insertion. L leaves the stored
            // spacing as it is, so it repeats the last one.
            const int status = AskSpacing();
            if (status != RTNORM && status != RTKWORD) return status;
            const CString keyword = status == RTKWORD ? acedGetInput() : CString();
            if (keyword == L"S")
                FlipLast(FlipDirection::LeftRight);
            else if (keyword == L"D")
                FlipLast(FlipDirection::InsideOutside);
            else if (StoreDialogData())
                InsertNext();
        }
    }

private:
    int AskSpacing() const {
        const wchar_t* measure = path_.IsLine() ? L"距离" : L"弧长";
        const CString spacing = ShownLength(g_dAlongWallSpacing);  // in the drawing's unit
        const CString prompt =
            last_
                ? Format(L"\n输入从基点到门窗侧边的%s或 [左右翻转(S)/内外翻转(D)/取间距%s(L)]<退出>:", measure, spacing)
                : Format(L"\n输入从基点到门窗侧边的%s或 [取间距%s(L)] <退出>:", measure, spacing);
        const AcGePoint3d base = WcsToUcs(path_.PointAt(base_));
        double typed = 0;
        // S and D are offered only once something has been inserted, so FlipLast has an opening to
        // work on.
        const int status = GetDistWithin(&base, prompt, typed, RSG_NONEG | RSG_2D, last_ ? L"S D L" : L"L");
        if (status == RTNORM) g_dAlongWallSpacing = typed / DocGetUnitFactor();
        return status;
    }

    // With the base at 0, a spacing of 1200, a width of 900 and a count of 2, the near side is at
    // 1200, the first middle at 1650 and the next base at 3000.
    void InsertNext() {
        const double width = g_pOpeningDlg->GetWidth();
        const double nearSide = base_ + g_dAlongWallSpacing * DocGetUnitFactor();
        const AcGePoint3d target = path_.PointAt(nearSide + width / 2);
        // Looked up again for each insertion, as the target moves on along the path and may have
        // no wall.
        const TAcDbObjectPtr<TDbWall> wall(FindWallAtPoint(target));
        if (!wall) return acutPrintf(L"\n给定的位置没有墙体!");
        const AcDbObjectId inserted = InsertFromDialog(*wall, target, path_.Tangent(target));
        if (!inserted) return;
        // The base and the last opening change only after a successful insertion, so after a
        // failure the user can give another spacing from the same base.
        last_ = inserted;
        base_ = nearSide + width * g_pOpeningDlg->GetCount();
    }

    void FlipLast(FlipDirection flip) const {
        if (const TAcDbObjectPtr<TDbOpening> opening(last_, AcDb::kForWrite); opening) opening->Flip(flip);
    }

    TGGeCurveSegment path_;
    double base_ = 0;  // the distance along the path that the next spacing counts from
    AcDbObjectId last_;
};

// An empty result has already been explained to the user, so the caller only has to ask for
// another wall.
std::optional<TGGeCurveSegment> SequenceStretch(const TDbWall& wall, const AcGePoint3d& picked) {
    const bool straight = wall.GetBaseCurve().IsLine();
    if (straight && g_pOpeningDlg->GetOpeningKind() == OpeningKind::ArcWindow) {
        acutPrintf(L"当前门窗类型是弧窗，请点取弧墙!");
        return std::nullopt;
    }
    const auto stretch = straight ? GetSubSegmentOnSideAt(wall, picked) : GetSubSegmentAt(wall, picked);
    if (!stretch) acutPrintf(L"\n请正确点取!");
    return stretch;
}

// ---- Above and within openings

void InsertAbove(const TDbOpening& lower, const TDbWall& wall) {
    // A lower opening with sill 900 and height 1500, and a distance of 300, give a sill of 2700.
    const double sill = lower.GetSill() + lower.GetHeight() + g_pOpeningDlg->GetDistance();
    const AcDbObjectId id =
        g_pOpeningDlg->InsertIntoWall(wall, lower.position, GivenOpeningSize{lower.GetWidth(), sill});
    const TAcDbObjectPtr<TDbOpening> upper(id, AcDb::kForWrite);
    if (!upper) return acutPrintf(L"\n不能插到该墙上!");
    const AcGePoint3d below = lower.GetLabelPos();
    // The sign tells on which side of the wall's centre line the lower label lies. The upper label
    // goes one row further: 400 at a plot scale of 100.
    const double outwards = wall.OffsetGeomCenter().SignedDistance(below) < 0 ? -kHalfPi : kHalfPi;
    upper->labelPos = below.Polar(lower.direction + outwards, kLabelRowPitch * upper->GetPScale());
}

// Openings that touch each other in one wall.
struct OpeningRun {
    // Not owned. The whole run takes its height from this opening, and its depth unless that is
    // zero.
    const TDbOpening* model;  // the first along the wall
    AcGePoint3d start;
    AcGePoint3d end;
};

std::vector<OpeningRun> RunsIn(const TDbWall& wall, const TPickEntSet& selected, OpeningKind kind) {
    std::vector<const TDbOpening*> openings = EntitiesOf<TDbOpening>(wall.GetOpeningIdList());
    std::erase_if(openings, [&](auto* one) { return one->GetKind() != kind || !selected.Contains(one->objectId()); });
    // The merge below compares an opening's start with the ends of runs found so far, so it needs
    // wall order. Taken as A, C, B, three touching openings would leave C in a run of its own.
    std::ranges::stable_sort(openings, {}, [&](auto* one) { return wall.GetBaseCurve().PathDistance(one->position); });
    std::vector<OpeningRun> runs;
    for (const TDbOpening* opening : openings) {
        OpeningRun own{opening, {}, {}};
        opening->GetSidePoints(own.start, own.end);
        // Openings at 0 to 900, 900 to 1800 and 2400 to 3300 give two runs, 0 to 1800 and 2400 to
        // 3300.
        const auto touched = std::ranges::find(runs, own.start, &OpeningRun::end);
        if (touched == runs.end())
            runs.push_back(own);
        else
            touched->end = own.end;
    }
    return runs;
}

// A fill narrower than this a piece would make openings that nobody can draw, label or pick: it is refused.
constexpr double kNarrowestFilledOpening = 1;  // millimetres

void FillHoleWithOpenings(const OpeningRun& run, int count) {
    const TDbOpening& model = *run.model;
    // A straight line between the side points, so in a curved wall the fill stands on the chord.
    const TGGeLine span(run.start, run.end);
    const double width = span.GetLength() / count;
    if (width < kNarrowestFilledOpening * DocGetUnitFactor()) {
        acutPrintf(L"\n洞口宽度放不下%d个门窗!", count);
        return;
    }
    for (int index = 0; index < count; ++index) {
        std::unique_ptr<TDbOpening> opening = model.clone();
        // The dialog's values come first; the width, height and depth that the hole dictates then
        // replace them.
        g_pOpeningDlg->ApplyToOpening(*opening, true);
        opening->SetWidth(width);
        opening->SetHeight(model.GetHeight());
        if (model.depth >= 1e-6) opening->depth = model.depth;  // else the dialog's
        opening->wallId = {};
        // A run of 3000 filled with 3 gives widths of 1000 and middles at 500, 1500 and 2500.
        opening->position = span.PointAt((index + 0.5) * width).WithZ(model.position.z);
        opening->direction = span.Direction();
        opening->SetLoneOpening(true);
        // Label place and text are worked out only once size, position and direction are final.
        opening->UpdateLabelPos();
        opening->label = g_pOpeningDlg->UpdateAutoLabel(*opening);
        DressNewOpening(*opening);
        AddToMSpace(std::move(opening));
    }
}

void FillSelectedOpenings(const TPickEntSet& selected) {
    const OpeningKind kind = g_pOpeningDlg->GetOpeningKind();
    if (kind != OpeningKind::Door && kind != OpeningKind::Window) return;
    TPickEntSet walls;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(selected.Ids()))
        walls.Add(opening->wallId);
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids()))
        for (const OpeningRun& run : RunsIn(*wall, selected, kind))
            FillHoleWithOpenings(run, g_pOpeningDlg->GetCount());
}

}  // namespace

bool InsertOpeningFree() {
    bool insertedRoundHole = false;
    for (;;) {
        BeginMode();
        const DraggedOpening dragged = DragOpeningOnWall(L"\n点取门窗插入位置(Shift-左右开)<退出>:", OpeningDrag::Free);
        const TAcDbObjectPtr<TDbWall> wall(dragged.wall);
        // A drag that yields no wall ends the loop.
        if (!wall) return HasLeftMode(kModeFree);
        TDbOpening& opening = *dragged.opening;
        if (!AcceptDragged(opening, *wall)) continue;
        if (!g_pOpeningDlg->IsRectHole()) {
            // A round hole that cannot be placed ends the mode; the result then tells whether an
            // earlier one went in.
            if (!PlaceOpening(*wall, opening, opening.position, HoleShape::Round)) return insertedRoundHole;
            insertedRoundHole = true;
            OrmakCmdReactor::ResetAll();
        } else if (CheckOpeningFits(*wall, opening)) {
            InsertGroup(*wall, opening, opening.position, RowLayout::Centred);
        }
    }
}

bool InsertOpeningCentred() {
    BeginMode();
    const DraggedOpening dragged = DragIntoGap();
    const TAcDbObjectPtr<TDbWall> wall(dragged.wall);
    if (!wall) return HasLeftMode(kModeCentred);
    TDbOpening& opening = *dragged.opening;
    // A refused opening ends this call too, with true only for an arc window on a straight wall.
    if (!AcceptDragged(opening, *wall)) return IsArcWindowOnStraightWall(opening, *wall);
    // Without a gap from the drag, the wall's whole base curve is divided into thirds.
    InsertByThird(*wall, opening, dragged.gap.value_or(wall->GetBaseCurve()), dragged.cursor);
    return true;
}

bool InsertOpeningAlongWall() {
    BeginMode();
    for (;;) {
        PickedEntity picked;
        int status = SelectEntity(L"\n点取墙体<退出>:", picked, TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL"));
        // The dialog may be gone by the time the pick returns, so it is tested before
        // SequenceStretch reads it.
        if (status == RTNORM && g_pOpeningDlg) {
            const AcGePoint3d point = UcsToWcs(picked.point);
            const auto stretch = SequenceStretch(*TAcDbObjectPtr<TDbWall>(picked.id), point);
            if (!stretch) continue;
            status = OpeningSequence(*stretch, point).Run();
        }
        // Cancelling, at the pick or within the sequence, gives false without asking HasLeftMode.
        return status != RTCAN && HasLeftMode(kModeAlongWall);
    }
}

bool InsertUpperOpening() {
    BeginMode();
    AcDbObjectId picked;
    while (SelectEntity(L"\n选择下层门窗<退出>: ", picked, OpeningFilter()) == RTNORM) {
        const TAcDbObjectPtr<TDbOpening> lower(picked);
        // Stored at each pick, so that changes made in the dialog between two picks count.
        if (!lower || !StoreDialogData()) continue;
        if (const TAcDbObjectPtr<TDbWall> wall(lower->wallId); wall)
            InsertAbove(*lower, *wall);
        else
            acutPrintf(L"\n下层门窗必须在墙体内!");
        OrmakCmdReactor::ResetAll();
    }
    StoreDialogData();
    return HasLeftMode(kModeUpper);
}

bool InsertOpeningsInHole() {
    BeginMode();
    ForEachOpeningSelection(L"选择已有门窗<退出>:", FillSelectedOpenings);
    return HasLeftMode(kModeInHole);
}
