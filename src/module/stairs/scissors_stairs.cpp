// TDrawScissorsStair: a crossing stair from its dialog, dragged into place; and EditScissorsStair, its double-click
// editor.
#include "module/stairs/commands.h"
#include "module/stairs/scissors_stair_dlg.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/cross_stairs.h"

void DrawScissorsStair() {
    DrawStairFromDialog<TDbScissorsStair, CScissorsStairDlg>();
}

int EditScissorsStair(AcDbObjectId id) {
    return EditStairInDialog<TDbScissorsStair, CScissorsStairDlg>(id);
}
