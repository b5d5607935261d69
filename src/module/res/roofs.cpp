#include "host/ui/template.h"
#include "module/roofs/slope_roof_dlg.h"

using namespace ui;

namespace {

Template SlopeRoofTemplate() {
    using Dlg = CSlopeRoofDlg;
    return {IDD_SLOPE_ROOF, L"任意坡顶",
            Column{Slot{Dlg::kGrid, 260, 180}, Row{L"底标高:", Edit{Dlg::kElevation}.Width(8), Stretch{}},
                   OkCancel{{Button{Dlg::kAllEqual, L"全部等坡"}, Button{Dlg::kApply, L"应用"}}}}};
}

const Registration kTemplates{SlopeRoofTemplate};

}  // namespace
