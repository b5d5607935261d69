// TAscent: ramps one after another, each following the pointer with the values of the dialog beside the drawing; and
// EditAscent, the double-click editor of a ramp.
#include "host/editor/input.h"
#include "host/editor/view.h"
#include "module/accessories/ascent_dlg.h"
#include "module/accessories/commands.h"
#include "module/app/coordinates.h"
#include "package/entities/accessories/ascent.h"
#include "package/services/pick_sets.h"

namespace {

// Each new ramp runs along the UCS x axis.
double UcsDirection() {
    const AcGeVector3d x = CurrentUcs().XAxis();
    return std::atan2(x.y, x.x);
}

enum class Placed { Next, End };

// The ramp enters the drawing before it is dragged, so every outcome other than a placed one has
// to delete it again.
Placed PlaceRamp(CAscentCreateDlg& dialog) {
    auto fresh = std::make_unique<TDbAscent>();
    dialog.SetEntityData(*fresh);
    const AcGePoint3d base = PointerPosition();
    fresh->SetLocation(AcGePoint3d(base.x, base.y, fresh->GetElevation()));
    fresh->SetRotation(UcsDirection());
    const AcDbObjectId id = AddToMSpace(std::move(fresh));
    TPickEntSet dragged;
    dragged.Add(id);
    const int status = KyvExport::DragPickSet(dragged, base);
    if (status == RTNORM) {
        if (TAcDbObjectPtr<TDbAscent> ramp(id, AcDb::kForWrite); ramp) {
            // Writes the dialog's elevation once more after the drag, so that the ramp ends at
            // that height whatever the drag did to it.
            ramp->SetElevation(dialog.GetText(ascent_controls::kElevation).ToDouble());
        }
        return Placed::Next;
    }
    acdbEntDel(id);
    // A cancel with the restart flag set means a new ramp, not the end. The flag is cleared at
    // once, so that the next plain cancel ends the command.
    if (status == RTCAN && g_bAscentRestart) {
        g_bAscentRestart = false;
        return Placed::Next;
    }
    return status == RTCAN || status == RTNONE ? Placed::End : Placed::Next;
}

}  // namespace

void TAscent() {
    CAscentCreateDlg dialog;
    if (!dialog.Create()) return;
    g_pAscentCreateDlg = &dialog;
    g_bAscentRestart = false;
    // The pointer is tested before each ramp, so the loop also stops once it has become null.
    while (g_pAscentCreateDlg && PlaceRamp(dialog) == Placed::Next) {
    }
    g_pAscentCreateDlg = nullptr;
}

int EditAscent(AcDbObjectId id) {
    TAcDbObjectPtr<TDbAscent> ramp(id);
    if (!ramp) return RTERROR;
    CAscentDlg dialog;
    dialog.GetEntityData(*ramp);
    // The ramp is made writable only after OK; a cancelled dialog leaves it unchanged.
    if (dialog.DoModal() != IDOK || !ramp.upgradeOpen()) return RTERROR;
    dialog.SetEntityData(*ramp);
    return RTNORM;
}
