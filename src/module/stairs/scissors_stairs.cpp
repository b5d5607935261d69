// TDrawScissorsStair: a crossing stair from its dialog, dragged into place; and EditScissorsStair, its double-click
// editor.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/stairs/commands.h"
#include "module/stairs/scissors_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/cross_stairs.h"

void DrawScissorsStair() {
    const StairLayerUnlock unlocked;
    CScissorsStairDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    auto stair = MakeStair<TDbScissorsStair>(dialog);
    AnnotateNewStair(*stair);
    PlaceAndDragStair(std::move(stair), StairTurn::AlongUcsAndLayout);
}

int EditScissorsStair(AcDbObjectId id) {
    TAcDbObjectPtr<TDbScissorsStair> stair(id, AcDb::kForWrite);
    if (!stair) return RTERROR;
    const double rotation = stair->GetRotation();
    const double layoutRotation = stair->GetLayoutRotation();
    TDbScissorsStair unrotated(*stair);
    unrotated.SetRotation(0);
    unrotated.SetLayoutRotation(0);
    CScissorsStairDlg dialog;
    dialog.GetEntityData(unrotated);
    if (dialog.DoModal() == IDOK) dialog.SetEntityData(*stair);
    stair->SetRotation(rotation);
    stair->SetLayoutRotation(layoutRotation);
    return RTNORM;
}
