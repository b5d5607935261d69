// TConvKyv: an old plan of wall lines, axes, window and column blocks becomes walls, columns, doors and windows.
#include "host/editor/commands.h"
#include "host/editor/view.h"
#include "module/convert/commands.h"
#include "module/convert/convert_kyv_dlg.h"
#include "module/convert/line_drawing.h"
#include "package/services/layers.h"

void TConvKyv() {
    CConvertKyvDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    if (!IsWorldUcs()) acedCommandS(L"UCS", L"");

    LineDrawingParameters parameters;
    if (dialog.partOnly_) {
        TPickEntSet picked;
        if (SelectEntities(L"\n选择需要转化的图元<退出>", picked) != RTNORM) return;
        parameters.unconverted = KyvExport::GetEntByDxf(L"*");
        parameters.unconverted.Remove(picked);
        MakeVisible(parameters.unconverted, false);
    }
    parameters.floorHeight = dialog.wallHeight_.ToDouble();
    parameters.maxWallThickness = dialog.maxThickness_.ToDouble();
    parameters.doorHeight = dialog.doorHeight_.ToDouble();
    parameters.windowHeight = dialog.windowHeight_.ToDouble();
    parameters.windowSill = dialog.windowSill_.ToDouble();
    // Old plans keep their window blocks on the package's window layer too.
    parameters.cleanupLayers += L"," + CString(LAY_WIN);
    ConvertLineDrawing(parameters);
}
