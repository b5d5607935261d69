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
    dialog.SetText(kWidth, Format(L"%.2f", width));
    dialog.OnValueChanged(kWidth, true);
    // The new width is taken by the next flight of this pass; no drag is to be cancelled for it.
    g_bLineCancelByChange = false;
}

// Whether the Escape that ended the drag came from the dialog, which then wants a new flight.
bool TakeInterrupt() {
    for (bool* flag : {&g_bLineCancelByChange, &g_bLineCancelByWidth}) {
        if (*flag) {
            *flag = false;
            return true;
        }
    }
    return false;
}

}  // namespace

void DrawLineStair() {
    const StairLayerUnlock unlocked;
    CLineStairCreateDlg dialog;
    g_bPickLineWidth = g_bLineCancelByChange = g_bLineCancelByWidth = false;
    if (!dialog.Create()) return;
    g_pLineStairDlg = &dialog;
    while (g_pLineStairDlg && dialog.IsWindow()) {
        PickLineStairWidth(dialog);
        if (!g_pLineStairDlg) break;
        auto stair = dialog.CreateEntity();
        dialog.SetEntityData(*stair);
        const int status =
            PlaceAndDragStair(std::unique_ptr<TDbStairBase>(static_cast<TDbStairBase*>(stair.release())), false);
        if (status == RTNORM) continue;
        if (status == RTNONE) break;
        if (status == RTCAN && !TakeInterrupt()) break;
    }
    g_pLineStairDlg = nullptr;
    g_bPickLineWidth = g_bLineCancelByChange = g_bLineCancelByWidth = false;
}

int EditLineStair(AcDbObjectId id) {
    TAcDbObjectPtr<TDbLineStair> stair(id, AcDb::kForWrite);
    if (!stair) return RTERROR;
    const double rotation = stair->GetRotation();
    const double layoutRotation = stair->GetLayoutRotation();
    TDbLineStair unrotated(*stair);
    unrotated.SetRotation(0);
    unrotated.SetLayoutRotation(0);
    CLineStairCreateDlg dialog;
    dialog.GetEntityData(unrotated);
    const bool ok = dialog.DoModal() == IDOK;
    if (ok) dialog.SetEntityData(*stair);
    stair->SetRotation(rotation);
    stair->SetLayoutRotation(layoutRotation);
    return RTNORM;
}
