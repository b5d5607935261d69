// TCStair: a flight between two picked side lines or arcs; and EditCurveStair, the double-click editor of such a
// flight.
#include "host/db/curves.h"
#include "host/db/object_ptr.h"
#include "module/stairs/commands.h"
#include "module/stairs/curve_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/flights.h"
#include "package/services/pick_sets.h"

std::unique_ptr<AcDbEntity> CCurveStairDlg::CreateEntity() {
    return std::make_unique<TDbCurveStair>();
}

// The group's state is a global, so it outlives the dialog and the next one opens with it.
void CCurveStairDlg::DoDataExchange(CDataExchange& dx) {
    DDX_GroupStatus(dx, curve_stair_controls::kOtherGroup, g_nCurveOtherGroup);
    CBaseStairDlg::DoDataExchange(dx);
}

// The side curves have no box in the dialog. They pass through curveLeft_ and curveRight_, which
// have to be set before the first call.
void CCurveStairDlg::SetEntityData(AcDbEntity& entity) {
    CBaseStairDlg::SetEntityData(entity);
    static_cast<TDbCurveStair&>(entity).SetSideCurve2d(curveLeft_, curveRight_);
}

void CCurveStairDlg::GetEntityData(const AcDbEntity& entity) {
    CBaseStairDlg::GetEntityData(entity);
    const auto& stair = static_cast<const TDbCurveStair&>(entity);
    LoadRampSteps(stair);
    // Index 0 is the left side and 1 the right one, the order in which SetSideCurve2d takes them.
    curveLeft_ = stair.GetSideCurve2d(0);
    curveRight_ = stair.GetSideCurve2d(1);
}

namespace {

// Empty when the pick is cancelled, the entity cannot be opened or it has no segment. A line or an
// arc is a single segment, so the first one is the whole side.
std::optional<TGGeDirectionCurve> PickSide(const CString& prompt) {
    AcDbObjectId id;
    if (SelectEntity(prompt, id, TRBList::Type(L"LINE,ARC")) != RTNORM) return std::nullopt;
    const TAcDbObjectPtr<AcDbCurve> curve(id);
    if (!curve) return std::nullopt;
    const std::vector<TGGeCurveSegment> segments = curve->segments();
    if (segments.empty()) return std::nullopt;
    return segments.front();
}

}  // namespace

void DrawCurveStair() {
    std::optional<TGGeDirectionCurve> left = PickSide(L"\n请点取梯段左侧边线(LINE/ARC): ");
    if (!left) return;
    std::optional<TGGeDirectionCurve> right = PickSide(L"\n请点取梯段右侧边线(LINE/ARC): ");
    if (!right) return;
    // Each side runs up the flight with the other on its own side of it.
    const TGGeDirectionCurve pickedLeft = *left;
    // Reversing a curve swaps its sides but not its midpoint. A left line drawn from (0,0) to
    // (0,10) has a right line at x = 5 on its right and stays; drawn downwards it has it on its
    // left and is turned.
    if (left->OnWhichSide(right->MidPoint()) != kRightSide) left->Reverse();
    if (right->OnWhichSide(pickedLeft.MidPoint()) != kLeftSide) right->Reverse();
    CCurveStairDlg dialog;
    dialog.noElevation_ = true;
    dialog.curveLeft_ = *left;
    dialog.curveRight_ = *right;
    if (dialog.DoModal() != IDOK) return;
    // The flight is made after OK, so a cancelled pick or dialog adds nothing to the drawing.
    auto stair = dialog.CreateEntity();
    dialog.SetEntityData(*stair);
    AddToMSpace(std::move(stair));
}

int EditCurveStair(AcDbObjectId id) {
    return EditStairInDialog<TDbCurveStair, CCurveStairDlg>(
        id, {.firstOpen = AcDb::kForRead, .unturned = false, .layoutUnturned = false, .cancelFails = true});
}
