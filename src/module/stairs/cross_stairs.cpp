// TDrawCrossStair: a scissor stair from its dialog, dragged into place with the fire wall between its flights when
// asked; and EditCrossStair, its double-click editor.
#include <cmath>

#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/stairs/commands.h"
#include "module/stairs/cross_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/cross_stairs.h"
#include "package/services/pick_sets.h"

namespace {

// The stair at the pointer, its wall put before it into the dragged set; both stay only when the drag ends with a
// point, and then take the stair's elevation.
void PlaceWithFireWall(std::unique_ptr<TDbCrossStair> stair) {
    const AcGePoint3d pointer = PointerPosition();
    AcGePoint3d ucs = WcsToUcs(pointer);
    const double elevation = stair->GetElevation();
    ucs.z = elevation;
    stair->SetLocation(UcsToWcs(ucs));
    const AcGePoint3d xAxis = UcsToWcs(AcGePoint3d(1, 0, 0), true);
    stair->SetRotation(std::atan2(xAxis.y, xAxis.x));
    stair->SetLayoutRotation(UcsAngleToWcs(0));
    std::unique_ptr<TDbWall> wall = stair->MakeFireWall();
    const AcDbObjectId stairId = AddToMSpace(std::move(stair));
    TPickEntSet dragged;
    AcDbObjectId wallId;
    if (wall) {
        wallId = AddToMSpace(std::move(wall));
        dragged.Add(wallId);
    } else {
        acutPrintf(L"\n梯井宽度为0，不能加防火隔墙");
    }
    dragged.Add(stairId);
    if (KyvExport::DragPickSet(dragged, pointer) != RTNORM) {
        if (!wallId.isNull()) acdbEntDel(wallId);
        acdbEntDel(stairId);
        return;
    }
    if (TAcDbObjectPtr<TDbCrossStair> placed(stairId, AcDb::kForWrite); placed) placed->SetElevation(elevation);
    if (wallId.isNull()) return;
    if (TAcDbObjectPtr<TDbWall> placed(wallId, AcDb::kForWrite); placed) placed->ChangeElevation(elevation);
}

}  // namespace

void DrawCrossStair() {
    const StairLayerUnlock unlocked;
    CCrossStairDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    auto stair = MakeStair<TDbCrossStair>(dialog);
    AnnotateNewStair(*stair);
    auto& cross = static_cast<TDbCrossStair&>(*stair);
    cross.SetHasEvaRadius(dialog.IsEvaRadiusOn());
    std::unique_ptr<TDbCrossStair> owned(static_cast<TDbCrossStair*>(stair.release()));
    if (dialog.IsFireWallOn())
        PlaceWithFireWall(std::move(owned));
    else
        PlaceAndDragStair(std::move(owned), StairTurn::AlongUcsAndLayout);
}

int EditCrossStair(AcDbObjectId id) {
    return EditStairInDialog<TDbCrossStair, CCrossStairDlg, &CCrossStairDlg::LoadFromEntity>(id);
}
