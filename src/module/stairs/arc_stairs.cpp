// TAStair: arc flights one after another, each centred on the pointer with the values of the dialog beside the
// drawing; and EditArcStair, the double-click editor of an arc flight.
#include <numbers>

#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/stairs/arc_stair_dlg.h"
#include "module/stairs/commands.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/flights.h"

using namespace arc_stair_controls;

namespace {

struct RadiusPick {
    bool& ask;
    int field;
    int other;
    const wchar_t* prompt;
    const wchar_t* zeroMessage;
    const wchar_t* wrongSideMessage;
    bool inner;
};

// Asks a radius until it lies on the right side of the other one; Enter or Esc leave the radius as it was.
void PickRadius(CArcStairCreateDlg& dialog, const RadiusPick& pick) {
    if (!pick.ask) return;
    pick.ask = false;
    for (;;) {
        double distance = dialog.GetText(pick.field).ToDouble();
        if (GetDistWithDefault(pick.prompt, distance) != RTNORM) break;
        const double other = dialog.GetText(pick.other).ToDouble();
        if (distance == 0) {
            AfxMessageBox(pick.zeroMessage);
        } else if (pick.inner ? distance >= other : distance <= other) {
            AfxMessageBox(pick.wrongSideMessage);
        } else {
            dialog.TakePicked(pick.field, FormatLength(distance));
            break;
        }
    }
    dialog.ShowWindow(true);
}

void PickStartAngle(CArcStairCreateDlg& dialog) {
    if (!dialog.pickAngle_) return;
    dialog.pickAngle_ = false;
    double angle = 0;
    if (acedGetAngle(nullptr, L"", angle) == RTNORM)
        dialog.TakePicked(kStartAngle, FormatAngleByAuprec(angle * 180 / std::numbers::pi));
    dialog.ShowWindow(true);
}

}  // namespace

void DrawArcStair() {
    const StairLayerUnlock unlocked;
    CArcStairCreateDlg dialog;
    if (!dialog.Create()) return;
    RunStairLoop({.open = [&dialog] { return !dialog.closed_ && dialog.IsWindow(); },
                  .picks =
                      [&dialog] {
                          PickRadius(dialog, {dialog.pickInner_, kInnerRadius, kOuterRadius, L"\n内圆半径",
                                              L"内圆半径不能为零", L"内圆半径应当小于外圆半径", true});
                          PickRadius(dialog, {dialog.pickOuter_, kOuterRadius, kInnerRadius, L"\n外圆半径",
                                              L"外圆半径不能为零", L"外圆半径应当大于内圆半径", false});
                          PickStartAngle(dialog);
                      },
                  .make = [&dialog] { return MakeStair<TDbArcStair>(dialog); },
                  .interrupts = {&dialog.cancelByAngle_, &dialog.cancelByChange_, &dialog.cancelByInner_,
                                 &dialog.cancelByOuter_},
                  .turn = StairTurn::None});
}

int EditArcStair(AcDbObjectId id) {
    return EditStairInDialog<TDbArcStair, CArcStairCreateDlg>(id, {.unturned = false});
}
