/*
 * Describes the dialog for converting old drawings: the largest wall thickness to accept, the
 * heights for walls, doors, windows and sills, and a switch that limits the conversion to part of
 * the drawing.
 */
#include "host/ui/template.h"
#include "module/convert/convert_kyv_dlg.h"

using namespace ui;

namespace {

Template ConvertKyvTemplate() {
    using Dlg = CConvertKyvDlg;
    return {IDD_CONVERT_KYV, L"旧图转换",
            Column{Form{{L"墙最大厚度:", Edit{Dlg::kMaxThickness}.Width(8)},
                        {L"墙高:", Edit{Dlg::kWallHeight}},
                        {L"门高:", Edit{Dlg::kDoorHeight}},
                        {L"窗高:", Edit{Dlg::kWindowHeight}},
                        {L"窗台高:", Edit{Dlg::kWindowSill}}},
                   Check{Dlg::kPartOnly, L"局部转换"}, OkCancel{}}};
}

const Registration kTemplates{ConvertKyvTemplate};

}  // namespace
