// TFullView: the model over the whole screen, to orbit, pan and zoom in any visual style.
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/views/commands.h"
#include "module/views/full_view_dlg.h"
#include "package/services/config.h"

void TFullView() {
    if (SysVarInt(L"TILEMODE") == 0) {
        acutPrintf(L"\n请切换到模型空间使用该命令!");
        return;
    }
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal();
    const int kept = config ? config->displayMode : kDisplayAuto;
    const bool solid = KyvExport::IsExplode3D();
    DocSetDisplayMode(solid ? kDisplay3D : kDisplay2D);
    CFullScreenDlg dialog(CurrentView(), solid);
    dialog.DoModal();
    // What the view changed goes back, and only that: the drawing is as it was before the command.
    if (!acdbCurDwg()->revertOpenGroup()) DocSetDisplayMode(kept);
}
