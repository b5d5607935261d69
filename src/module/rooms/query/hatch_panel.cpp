/*
 * Keeps a RoomHatch in step with the controls that edit it and copies it to rooms. The constructor
 * registers the handlers, and Init then ties the controls to the dialog's items and loads the
 * stored values. The handlers hold the panel's address, and the panel refers to the dialog and the
 * hatch, so it must stay in place and both must outlive it.
 */
#include "module/rooms/query/hatch_panel.h"

#include "package/entities/rooms/space.h"
#include "package/library/browser.h"

void RoomHatch::ApplyTo(TDbSpace& room) const {
    room.Set(kSpaceShowHatch, show);
    room.hatchPattern = pattern;
    room.SetHatchTrueColor(color);
    room.hatchScale = scale;
    room.hatchAngle = ToRadians(angle);
}

RoomHatchPanel::RoomHatchPanel(CDialog& dialog, RoomHatch& hatch, int angleId, int spinId)
    : dialog_(dialog), hatch_(hatch), angleId_(angleId), spinId_(spinId) {
    dialog.OnClick(kPreview, [this] {
        if (PickHatchPattern(hatch_.pattern)) UpdatePreview();
    });
    dialog.OnSelect(kColor, [this] {
        hatch_.color = AcCmColor(color_.GetCurrentColorIndex());
        UpdatePreview();
    });
    dialog.OnChange(angleId, [this] {
        hatch_.angle = dialog_.GetInt(angleId_);
        UpdatePreview();
    });
    dialog.OnChange(kScale, [this] {
        // An empty or half-typed scale does not reach the hatch. If 0 is typed over 100, the hatch
        // keeps 100, and leaving the field shows 100 again.
        if (const double scale = dialog_.GetNumber(kScale); scale > 0) hatch_.scale = scale;
    });
    dialog.OnKillFocus(kScale, [this] { dialog_.SetNumber(kScale, hatch_.scale); });
}

void RoomHatchPanel::Init() {
    constexpr int kFullTurn = 360;
    preview_.SubclassDlgItem(kPreview, &dialog_);
    preview_.SetHandCursor();
    color_.SubclassDlgItem(kColor, &dialog_);
    color_.SetCurrentColorIndex(hatch_.color.colorIndex());
    dialog_.Item<CSpinButtonCtrl>(spinId_).SetRange(0, kFullTurn);
    dialog_.SetNumber(angleId_, hatch_.angle);
    dialog_.SetNumber(kScale, hatch_.scale);
    UpdatePreview();
}

void RoomHatchPanel::Enable(bool on) {
    // kShow is left out, so the user can still switch the hatch back on.
    dialog_.Enable({kPreview, kColor, kScale, angleId_, spinId_}, on);
}

void RoomHatchPanel::UpdatePreview() {
    // An empty pattern falls back to the default of RoomHatch, SOLID.
    if (hatch_.pattern.IsEmpty()) hatch_.pattern = RoomHatch().pattern;
    preview_.pattern = hatch_.pattern;
    preview_.hatchColor = hatch_.color;
    preview_.angle = hatch_.angle;
    preview_.UpdatePreview();
}
