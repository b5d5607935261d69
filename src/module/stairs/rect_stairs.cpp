// TRStair: double-flight stairs one after another, each following the pointer with the values of the dialog beside
// the drawing; EditRectStair, the double-click editor of such a stair; and TChangeRStair, which sets the widths of
// its two flights.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/stairs/commands.h"
#include "module/stairs/rect_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"

using namespace rect_stair_controls;

namespace {

// Asks a width until the stair's rule takes it; Enter or Esc leave the dialog's value as it was.
void PickRectWidth(CRectStairCreateDlg& dialog, bool& ask, const CString& prompt, int field,
                   CString (*format)(double)) {
    if (!ask) return;
    ask = false;
    double distance = 0;
    while (acedGetDist(nullptr, prompt, distance) == RTNORM) {
        const RectStairParams params = dialog.Params();
        const StairRefusal refusal =
            field == kSpaceWidth ? params.PickStairwell(distance, false) : params.PickFlightWidth(distance, false);
        if (!refusal) {
            dialog.TakePicked(field, format(distance));
            break;
        }
        AfxMessageBox(*refusal);
    }
    dialog.ShowWindow(true);
}

void PickRectStairValues(CRectStairCreateDlg& dialog) {
    PickRectWidth(dialog, dialog.pickSpaceWidth_, L"\n 请输入梯间宽度<取消>：", kSpaceWidth, FormatLength);
    PickRectWidth(dialog, dialog.pickStairWidth_, L"\n 请输入梯段宽度<取消>：", kWidth, FormatWholeMillimetres);
}

}  // namespace

void DrawRectStair() {
    const StairLayerUnlock unlocked;
    CRectStairCreateDlg dialog;
    if (!dialog.Create()) return;
    RunStairLoop({.open = [&dialog] { return !dialog.closed_ && dialog.IsWindow(); },
                  .picks = [&dialog] { PickRectStairValues(dialog); },
                  .make =
                      [&dialog] {
                          // The preview's annotation gives way to the full one of a placed stair.
                          auto stair = MakeStair<TDbRectStair>(dialog);
                          AnnotateNewStair(*stair);
                          return stair;
                      },
                  .interrupts = {&dialog.cancelBySpace_, &dialog.cancelByWidth_, &dialog.cancelByChange_},
                  .turn = StairTurn::AlongUcsAndLayout});
}

int EditRectStair(AcDbObjectId id) {
    return EditStairInDialog<TDbRectStair, CRectStairCreateDlg>(id, {.firstOpen = AcDb::kForRead});
}

void ChangeRectStairWidth() {
    AcDbObjectId id;
    if (SelectEntity(L"\n请选择需要更改梯段宽的双跑楼梯", id, TRBList::Type(TDbRectStair::kDxfName)) != RTNORM) return;
    double spaceWidth = 0;
    if (const TAcDbObjectPtr<TDbRectStair> stair(id); stair)
        spaceWidth = stair->GetSpaceWidth();
    else
        return;
    for (;;) {
        double first = 0;
        double second = 0;
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        if (acedGetDist(nullptr, L"\n请输入一跑楼梯宽度", first) != RTNORM) return;
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        if (acedGetDist(nullptr, L"\n请输入二楼楼梯宽度", second) != RTNORM) return;
        if (first + second <= spaceWidth) {
            if (TAcDbObjectPtr<TDbRectStair> stair(id, AcDb::kForWrite); stair) {
                stair->SetStairWidth(first);
                stair->SetStairWidth2(second);
            }
            return;
        }
        acutPrintf(L"\n输入的总楼梯宽度大于楼间宽，请重新输入");
    }
}
