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
    if (!g_bPickLineWidth) return;
    g_bPickLineWidth = false;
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
    g_bPickLineWidth = false;
    if (!dialog.Create()) return;
    g_pLineStairDlg = &dialog;
    RunStairLoop({.open = [&dialog] { return g_pLineStairDlg && dialog.IsWindow(); },
                  .picks = [&dialog] { PickLineStairWidth(dialog); },
                  .make = [&dialog] { return MakeStair<TDbLineStair>(dialog); },
                  .interrupts = {&g_bLineCancelByChange, &g_bLineCancelByWidth}});
    g_pLineStairDlg = nullptr;
    g_bPickLineWidth = false;
}

int EditLineStair(AcDbObjectId id) {
    return EditStairInDialog<TDbLineStair, CLineStairCreateDlg>(id);
}
