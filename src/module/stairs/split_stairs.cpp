// TDrawParallelStair, TDrawCornerStair and TDrawDoubleMulStair: a double-split stair from its dialog, dragged into
// place; and their double-click editors.
#include "package/entities/stairs/split_stairs.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/stairs/commands.h"
#include "module/stairs/split_stair_dlg.h"
#include "module/stairs/stair_command.h"

namespace {

template <class Stair, class Dialog>
void DrawSplitStair() {
    const StairLayerUnlock unlocked;
    Dialog dialog;
    if (dialog.DoModal() != IDOK) return;
    auto stair = MakeStair<Stair>(dialog);
    AnnotateNewStair(*stair);
    PlaceAndDragStair(std::move(stair), StairTurn::AlongUcsAndLayout);
}

// The dialog shows the stair unrotated; OK or Cancel, it keeps its rotations.
template <class Stair, class Dialog>
int EditSplitStair(AcDbObjectId id) {
    TAcDbObjectPtr<Stair> stair(id, AcDb::kForWrite);
    if (!stair) return RTERROR;
    const double rotation = stair->GetRotation();
    const double layoutRotation = stair->GetLayoutRotation();
    Stair unrotated(*stair);
    unrotated.SetRotation(0);
    unrotated.SetLayoutRotation(0);
    Dialog dialog;
    dialog.GetEntityData(unrotated);
    if (dialog.DoModal() == IDOK) dialog.SetEntityData(*stair);
    stair->SetRotation(rotation);
    stair->SetLayoutRotation(layoutRotation);
    return RTNORM;
}

}  // namespace

void DrawParallelStair() {
    DrawSplitStair<TDbParallelStair, CParallelStairDlg>();
}

int EditParallelStair(AcDbObjectId id) {
    return EditSplitStair<TDbParallelStair, CParallelStairDlg>(id);
}

void DrawCornerStair() {
    DrawSplitStair<TDbCornerStair, CCornerStairDlg>();
}

int EditCornerStair(AcDbObjectId id) {
    return EditSplitStair<TDbCornerStair, CCornerStairDlg>(id);
}

void DrawDoubleMulStair() {
    DrawSplitStair<TDbDoubleMulStair, CDoubleMulStairDlg>();
}

int EditDoubleMulStair(AcDbObjectId id) {
    return EditSplitStair<TDbDoubleMulStair, CDoubleMulStairDlg>(id);
}
