// TLStair: straight flights one after another, each following the pointer with the values of the dialog beside the
// drawing; and EditLineStair, the double-click editor of a straight flight.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/editor/view.h"
#include "module/app/input.h"
#include "module/stairs/commands.h"
#include "module/stairs/line_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/flights.h"

using namespace line_stair_controls;

namespace {

// Asks the width that the dialog's button stands for, while the dialog is hidden.
void PickLineStairWidth(CLineStairCreateDlg& dialog) {
    if (!dialog.pickWidth_) return;
    dialog.pickWidth_ = false;
    double width = 0;
    const int status = acedGetDist(nullptr, L"\n 请输入梯段宽度<取消>：", width);
    dialog.ShowWindow(true);
    if (status != RTNORM) return;
    // The field's own rule decides: a refused width leaves the remembered one.
    dialog.TakePicked(kWidth, FormatLength(width));
}

}  // namespace

void DrawLineStair() {
    const StairLayerUnlock unlocked;
    CLineStairCreateDlg dialog;
    if (!dialog.Create()) return;
    RunStairLoop({.open = [&dialog] { return !dialog.closed_ && dialog.IsWindow(); },
                  .picks = [&dialog] { PickLineStairWidth(dialog); },
                  .make = [&dialog] { return MakeStair<TDbLineStair>(dialog); },
                  .interrupts = {&dialog.cancelByChange_, &dialog.cancelByWidth_}});
}

int EditLineStair(AcDbObjectId id) {
    return EditStairInDialog<TDbLineStair, CLineStairCreateDlg>(id);
}
