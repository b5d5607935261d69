// TDrawParallelStair, TDrawCornerStair and TDrawDoubleMulStair: a double-split stair from its dialog, dragged into
// place; and their double-click editors.
#include "package/entities/stairs/split_stairs.h"
#include "module/stairs/commands.h"
#include "module/stairs/split_stair_dlg.h"
#include "module/stairs/stair_command.h"

void DrawParallelStair() {
    DrawStairFromDialog<TDbParallelStair, CParallelStairDlg>();
}

int EditParallelStair(AcDbObjectId id) {
    return EditStairInDialog<TDbParallelStair, CParallelStairDlg>(id);
}

void DrawCornerStair() {
    DrawStairFromDialog<TDbCornerStair, CCornerStairDlg>();
}

int EditCornerStair(AcDbObjectId id) {
    return EditStairInDialog<TDbCornerStair, CCornerStairDlg>(id);
}

void DrawDoubleMulStair() {
    DrawStairFromDialog<TDbDoubleMulStair, CDoubleMulStairDlg>();
}

int EditDoubleMulStair(AcDbObjectId id) {
    return EditStairInDialog<TDbDoubleMulStair, CDoubleMulStairDlg>(id);
}
