// What the stair commands share: the stair layer kept usable while they run, and a new stair placed at the pointer
// and dragged into place.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "host/db/object_id.h"
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/ui/ids.h"

class TDbStairBase;

// Unlocks the stair layer for its lifetime when it is locked, and locks it again afterwards.
class StairLayerUnlock {
public:
    StairLayerUnlock();
    ~StairLayerUnlock();
    StairLayerUnlock(const StairLayerUnlock&) = delete;
    StairLayerUnlock& operator=(const StairLayerUnlock&) = delete;

private:
    AcDbObjectId layer_;
    bool wasLocked_ = false;
};

// How a new stair is turned: along the UCS x axis, also with the layout rotation of the UCS, or not at all.
enum class StairTurn { AlongUcs, AlongUcsAndLayout, None };

// Puts the stair where the pointer stands at its own elevation, adds it and lets the user drag it. Answers the drag's
// status; the stair stays only on RTNORM, with its elevation as set before the drag.
int PlaceAndDragStair(std::unique_ptr<TDbStairBase> stair, StairTurn turn);

// A modeless creation loop: a stair from the dialog's values after another, until the dialog is closed, the input ends
// or the user cancels a drag that no change of the dialog interrupted.
struct StairLoop {
    // Whether the dialog is still open.
    std::function<bool()> open;
    // The pick routines of the dialog's buttons, run at the start of each pass.
    std::function<void()> picks;
    // A stair filled from the dialog.
    std::function<std::unique_ptr<TDbStairBase>()> make;
    // Raised by the dialog with the Escape that ends a drag, in the order they are read.
    std::vector<bool*> interrupts;
    StairTurn turn = StairTurn::AlongUcs;
};
void RunStairLoop(const StairLoop& loop);

// Gives a new stair the layers of its texts, arrows, handrails and rails, and the stair text style.
void AnnotateNewStair(TDbStairBase& stair);

// A new stair of the kind, filled by the dialog.
template <class Stair, class Dialog>
std::unique_ptr<TDbStairBase> MakeStair(Dialog& dialog) {
    auto entity = dialog.CreateEntity();
    dialog.SetEntityData(*entity);
    return std::unique_ptr<TDbStairBase>(static_cast<Stair*>(entity.release()));
}

// A modal dialog, then one drag of the stair that it describes.
template <class Stair, class Dialog>
void DrawStairFromDialog() {
    const StairLayerUnlock unlocked;
    Dialog dialog;
    if (dialog.DoModal() != IDOK) return;
    auto stair = MakeStair<Stair>(dialog);
    AnnotateNewStair(*stair);
    PlaceAndDragStair(std::move(stair), StairTurn::AlongUcsAndLayout);
}

// How a kind's double-click editor differs from the others'.
struct StairEditing {
    // A stair first opened for read is opened for write once its dialog is left.
    AcDb::OpenMode firstOpen = AcDb::kForWrite;
    // Which of its rotations the dialog's copy loses, so that the preview shows it unturned.
    bool unturned = true;
    bool layoutUnturned = true;
    // Whether leaving the dialog with Cancel reports a failure.
    bool cancelFails = false;
};

// The double-click editor of every stair kind: the dialog is loaded (`Load`) from a copy without the rotations that
// the kind's preview drops, and, OK or Cancel, the stair keeps its rotations.
template <class Stair, class Dialog, auto Load = &Dialog::GetEntityData>
int EditStairInDialog(AcDbObjectId id, StairEditing editing = {}) {
    TAcDbObjectPtr<Stair> stair(id, editing.firstOpen);
    if (!stair) return RTERROR;
    const double rotation = stair->GetRotation();
    const double layoutRotation = stair->GetLayoutRotation();
    Stair shown(*stair);
    if (editing.unturned) shown.SetRotation(0);
    if (editing.layoutUnturned) shown.SetLayoutRotation(0);
    Dialog dialog;
    (dialog.*Load)(shown);
    const bool ok = dialog.DoModal() == IDOK;
    if (!ok && editing.cancelFails) return RTERROR;
    if (editing.firstOpen != AcDb::kForWrite && !stair.upgradeOpen()) return RTERROR;
    if (ok) dialog.SetEntityData(*stair);
    stair->SetRotation(rotation);
    stair->SetLayoutRotation(layoutRotation);
    return RTNORM;
}
