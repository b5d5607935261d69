// TDrawTriangleStair: a triangular stair from its dialog, dragged into place; and EditTriangleStair, its double-click
// editor.
#include "module/stairs/commands.h"
#include "module/stairs/stair_command.h"
#include "module/stairs/triangle_stair_dlg.h"
#include "package/entities/stairs/corner_stairs.h"

void DrawTriangleStair() {
    DrawStairFromDialog<TDbTriangleStair, CTriangleStairDlg>();
}

int EditTriangleStair(AcDbObjectId id) {
    return EditStairInDialog<TDbTriangleStair, CTriangleStairDlg>(id);
}
