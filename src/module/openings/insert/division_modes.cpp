// The modes that work an opening's place out from the wall: by filling or dividing a stretch, at a distance from its
// end, or by an angle.
#include <algorithm>

#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/mode_steps.h"
#include "package/entities/openings/placement.h"
#include "package/entities/walls/wall.h"
#include "package/services/prompting.h"
#include "package/topology/command_reactor.h"

using KyvGeLib::_DIST_SNAP;

namespace {

constexpr const wchar_t* kPlacePrompt = L"\n点取门窗大致的位置和开向(Shift－左右开)<退出>: ";

bool g_bEqualDivMultiWall = false;
bool g_bAxesDivMultiWall = false;
int g_nEqualDivGroups = 1;
int g_nAxesDivGroups = 1;

// What follows an insertion.
enum class Next { AskAgain, RestartMode, EndCommand };

double GroupWidth(const TDbOpening& opening) {
    return opening.GetWidth() * GroupSize(opening);
}

void InsertGroupNear(const TDbWall& wall, const TDbOpening& opening, const AcGePoint3d& point, RowLayout layout) {
    if (const auto location = GetOpeningLocation(wall, point, opening.GetKind(), opening.GetWidth()))
        InsertGroup(wall, opening, *location, layout);
    else
        acutPrintf(L"\n不能插到该墙上!");
}

void InsertEvenlySpaced(const TDbWall& wall, const TDbOpening& opening, const TGGeCurveSegment& stretch, int groups) {
    const double gap = (stretch.GetLength() - groups * GroupWidth(opening)) / (groups + 1);
    if (gap < -_DIST_SNAP) return acutPrintf(L"\n不能插入指定个数的门窗(洞)!");
    for (int group = 0; group < groups; ++group) {
        const double firstSide = group * GroupWidth(opening) + (group + 1) * gap;
        InsertGroupNear(wall, opening, stretch.PointAt(firstSide + opening.GetWidth() / 2), RowLayout::Ahead);
    }
}

void FillPier(const TDbWall& wall, TDbOpening& opening, const AcGePoint3d& point) {
    if (wall.GetBaseCurve().IsLine() == (opening.GetKind() == OpeningKind::ArcWindow))
        return acutPrintf(L"\n门窗和墙不匹配!");
    const auto pier = GetSubSegmentByPierAt(wall, point);
    if (!pier) return acutPrintf(L"\n点取的位置不能插入!");
    ReadyForWall(opening, wall);
    opening.SetWidth(pier->GetLength());
    opening.label = g_pOpeningDlg->UpdateAutoLabel(opening);
    PlaceOpening(wall, opening, pier->MidPoint());
    OrmakCmdReactor::ResetAll();
}

using StretchFinder = std::optional<TGGeCurveSegment> (*)(const TDbWall&, const AcGePoint3d&);

// `least` keeps the opening off the pier or axis that the distance counts from.
bool InsertAtDistance(InsertMode mode, StretchFinder stretchAt, double least) {
    for (;;) {
        BeginMode();
        const DraggedOpening dragged = DragOpeningOnWall(kPlacePrompt, OpeningDrag::Plain);
        const TAcDbObjectPtr<TDbWall> wall(dragged.wall);
        if (!wall) return HasLeftMode(mode);
        TDbOpening& opening = *dragged.opening;
        if (!AcceptDragged(opening, *wall)) continue;
        const auto stretch = stretchAt(*wall, opening.position);
        if (!stretch || stretch->GetLength() < opening.GetWidth() - _DIST_SNAP) {
            acutPrintf(L"\n点取的位置不能插入门窗(洞)!");
            continue;
        }
        const bool fromStart = stretch->PathDistance(opening.position) <= stretch->GetLength() / 2;
        const double offset = std::max(g_pOpeningDlg->GetDistance(), least) + opening.GetWidth() / 2;
        // The first of the row must fit where it goes; further ones that do not are skipped one by one.
        const auto location =
            GetOpeningLocation(*wall, stretch->Polar(offset, fromStart), opening.GetKind(), opening.GetWidth());
        const bool roundHole = opening.GetKind() == OpeningKind::Hole && !g_pOpeningDlg->IsRectHole();
        if (!location || (!roundHole && !FitsAt(*wall, opening, *location))) {
            acutPrintf(L"\n不能插入门窗!");
            continue;
        }
        InsertGroup(*wall, opening, *location, RowLayout::IntoTheGap);
    }
}

Next DividePier(const TDbWall& wall, const TDbOpening& opening) {
    const auto pier = GetSubSegmentByPierAt(wall, opening.position);
    const int most = pier ? static_cast<int>(std::lround(pier->GetLength() / GroupWidth(opening))) : 0;
    if (most < 1) {
        acutPrintf(L"\n点取的位置不能等分!");
        return Next::AskAgain;
    }
    if (g_nEqualDivGroups > most) g_nEqualDivGroups = 1;
    acedInitGet(RSG_NOZERO | RSG_NONEG);
    if (acedGetInt(Format(L"\n门窗\\门窗组个数(1~%d)<%d>: ", most, g_nEqualDivGroups), g_nEqualDivGroups) == RTCAN)
        return Next::RestartMode;
    if (g_nEqualDivGroups > most)
        acutPrintf(L"\n不能按指定的数目等分!");
    else
        InsertEvenlySpaced(wall, opening, *pier, g_nEqualDivGroups);
    return Next::AskAgain;
}

Next DivideBetweenAxes(const TDbWall& wall, const TDbOpening& opening) {
    TGGeCurveSegment stretch;
    double division = 0;
    const int status =
        GetIsoParameters(wall, GroupWidth(opening), opening.position, stretch, g_nAxesDivGroups, division);
    if (status == RTCAN) return Next::EndCommand;
    if (status != RTNORM)
        acutPrintf(L"\n不能插入门窗!");
    else if (GroupWidth(opening) > division + _DIST_SNAP)
        acutPrintf(L"\n轴线间距小于门窗总宽，不能插入门窗!");
    else
        for (int index = 0; index < g_nAxesDivGroups; ++index)
            InsertGroupNear(wall, opening, stretch.PointAt((index + 0.5) * division), RowLayout::Centred);
    return Next::AskAgain;
}

// A mode that divides the wall under a dragged opening or, after Q, centres one group in each of several walls.
struct DivisionMode {
    InsertMode id;
    bool& onSeveralWalls;
    Next (*divide)(const TDbWall&, const TDbOpening&);
    TGGeCurveSegment (*spanOf)(const TDbWall&);
};

void CentreInWalls(const DivisionMode& mode, const TPickEntSet& walls) {
    bool anyTooShort = false;
    for (const TDbWall* wall : EntitiesOf<TDbWall>(walls.Ids())) {
        const std::unique_ptr<TDbOpening> opening = g_pOpeningDlg->NewOpening();
        if (IsArcWindowOnStraightWall(*opening, *wall)) continue;
        const TGGeCurveSegment span = mode.spanOf(*wall);
        if (span.GetLength() < GroupWidth(*opening) - _DIST_SNAP) {
            anyTooShort = true;
            continue;
        }
        ReadyForWall(*opening, *wall);
        InsertEvenlySpaced(*wall, *opening, span, 1);
        g_pOpeningDlg->SaveSettings();
        g_pOpeningDlg->FillLabelCombo();
    }
    if (anyTooShort)
        acutPrintf(walls.size() > 1 ? L"\n部分墙体不能插入指定个数门窗(洞)!" : L"\n不能插入指定个数门窗(洞)!");
}

int AskSeveralWalls(const DivisionMode& mode) {
    TPickEntSet walls;
    wchar_t letter = 0;
    const int status =
        SelectEntitiesRepeatedWithKeyword(L"请选择需要插门窗的墙体或[单墙插入(Q)] <退出>:", L"请选择需要插门窗的墙体:",
                                          TRBList::Type(L"KYV_WALL"), walls, L"Q", letter);
    if (status == RTNORM && StoreDialogData()) CentreInWalls(mode, walls);
    FreePickSetAndRedraw(walls);
    return status;
}

bool RunDivisionMode(const DivisionMode& mode) {
    for (;;) {
        BeginMode();
        const DraggedOpening dragged =
            mode.onSeveralWalls ? DraggedOpening{.status = AskSeveralWalls(mode)}
                                : DragOpeningOnWall(L"\n点取门窗大致的位置和开向(Shift－左右开)或[多墙插入(Q)]<退出>: ",
                                                    OpeningDrag::WithQ);
        if (dragged.status == RTKWORD)
            mode.onSeveralWalls = !mode.onSeveralWalls;
        else if (dragged.status != RTNORM)
            return HasLeftMode(mode.id);
        const TAcDbObjectPtr<TDbWall> wall(dragged.wall);
        if (!wall || !AcceptDragged(*dragged.opening, *wall)) continue;
        const DialogFreeze freeze;
        if (const Next next = mode.divide(*wall, *dragged.opening); next != Next::AskAgain)
            return next == Next::RestartMode;
    }
}

bool IsArcWall(const AcDbEntity& entity) {
    const TDbWall* wall = TDbWall::cast(&entity);
    return wall && !wall->GetBaseCurve().IsLine();
}

}  // namespace

bool InsertOpeningFillSegment() {
    for (;;) {
        BeginMode(true);
        const DraggedOpening dragged = DragOpeningOnWall(kPlacePrompt, OpeningDrag::Plain);
        const TAcDbObjectPtr<TDbWall> wall(dragged.wall);
        if (!wall) return HasLeftMode(kModeFillSegment);
        // The pointer chooses the pier: the dragged width plays no part here, and may have pushed the opening off it.
        FillPier(*wall, *dragged.opening, dragged.cursor);
    }
}

bool InsertOpeningEqualDivision() {
    return RunDivisionMode({kModeEqualDivision, g_bEqualDivMultiWall, DividePier, GetWallClearSpan});
}

bool InsertOpeningBetweenAxes() {
    return RunDivisionMode({kModeBetweenAxes, g_bAxesDivMultiWall, DivideBetweenAxes, GetWallAxisSpan});
}

bool InsertOpeningPierDistance() {
    return InsertAtDistance(kModePierDistance, GetSubSegmentByPierAt, 1e-9);
}

bool InsertOpeningAxisDistance() {
    return InsertAtDistance(kModeAxisDistance, GetSubSegmentByAxisAt, 0.1 * DocGetUnitFactor());
}

bool InsertOpeningOnArcByAngle() {
    for (;;) {
        BeginMode(true);
        AcDbObjectId picked;
        const int status = SelectEntity(L"\n点取弧墙<退出>:", picked, TRBList::Where(IsArcWall));
        if (status != RTNORM) return status != RTCAN && HasLeftMode(kModeArcAngle);
        if (!StoreDialogData()) continue;

        const DialogFreeze freeze;
        const TAcDbObjectPtr<TDbWall> wall(picked);
        const TGGeCurveSegment& arc = wall->GetBaseCurve();
        const AcGePoint3d center = WcsToUcs(arc.GetCenterPt());
        double angle = 0;
        if (acedGetAngle(&center, L"\n门窗中心的角度<退出>:", angle) != RTNORM) return false;
        InsertFromDialog(*wall, arc.GetCenterPt().Polar(UcsAngleToWcs(angle), arc.GetRadius()));
    }
}
