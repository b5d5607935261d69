// TDrawRectCornerStair: a rectangular corner stair described in a modal dialog, then placed with one drag; and
// EditRectCornerStair, the double-click editor of such a stair.
#include "package/entities/stairs/corner_stairs.h"
#include "host/db/object_ptr.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "module/app/input.h"
#include "module/stairs/commands.h"
#include "module/stairs/corner_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/services/config.h"
#include "package/services/scoped.h"

using namespace corner_stair_controls;

namespace {

CString PickPrompt(int id) {
    switch (id) {
        case kLength:
            return L"\n楼梯间长度";
        case kWidth:
        case kSpaceWidth:
            return L"\n楼梯间宽度";
        default:
            return L"\n楼梯宽度";
    }
}

}  // namespace

void PickCornerStairValue(CRectCornerStairDlg& dialog, int id) {
    double distance = dialog.GetText(id).ToDouble();
    int status = RTNONE;
    {
        // The user's running snaps stay on for the pick, with the nearest point added.
        const TPushAcadVar snaps(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | kOsnapNearest);
        status = GetDistWithDefault(PickPrompt(id), distance, RSG_NOZERO | RSG_NONEG | RSG_2D);
    }
    if (status != RTNORM) return;
    if (id == kWidth3 && !dialog.Params().FitsThirdFlight(distance)) {
        AfxMessageBox(L"输入的梯段宽度过大");
        dialog.RestoreThirdWidth();
        return;
    }
    // The field's rule decides: a refused pick keeps the value the field had.
    dialog.TakePicked(id, FormatNumberByLuprec(distance));
}

void DrawRectCornerStair() {
    DrawStairFromDialog<TDbRectCornerStair, CRectCornerStairDlg>();
}

int EditRectCornerStair(AcDbObjectId id) {
    return EditStairInDialog<TDbRectCornerStair, CRectCornerStairDlg>(id, {.firstOpen = AcDb::kForRead});
}
