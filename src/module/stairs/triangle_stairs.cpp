// TDrawTriangleStair: a triangular stair from its dialog, dragged into place; and EditTriangleStair, its double-click
// editor.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/stairs/commands.h"
#include "module/stairs/stair_command.h"
#include "module/stairs/triangle_stair_dlg.h"
#include "package/entities/stairs/corner_stairs.h"

void DrawTriangleStair() {
    const StairLayerUnlock unlocked;
    CTriangleStairDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    auto stair = MakeStair<TDbTriangleStair>(dialog);
    AnnotateNewStair(*stair);
    PlaceAndDragStair(std::move(stair), StairTurn::AlongUcsAndLayout);
}

int EditTriangleStair(AcDbObjectId id) {
    TAcDbObjectPtr<TDbTriangleStair> stair(id, AcDb::kForWrite);
    if (!stair) return RTERROR;
    const double rotation = stair->GetRotation();
    const double layoutRotation = stair->GetLayoutRotation();
    TDbTriangleStair unrotated(*stair);
    unrotated.SetRotation(0);
    unrotated.SetLayoutRotation(0);
    CTriangleStairDlg dialog;
    dialog.GetEntityData(unrotated);
    if (dialog.DoModal() == IDOK) dialog.SetEntityData(*stair);
    stair->SetRotation(rotation);
    stair->SetLayoutRotation(layoutRotation);
    return RTNORM;
}
