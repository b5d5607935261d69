// The compartment check window and its settings.
#include "host/ui/template.h"
#include "module/fire/check_settings.h"
#include "module/fire/zone_check_window.h"

using namespace ui;

namespace {

Template CheckTemplate() {
    using F = NFireZoneCheck::CFireZoneFrame;
    return {IDD_FIRE_ZONE_CHECK, L"分区校核",
            Column{CheckPanes(F::kTree, F::kGrid),
                   Row{TextArea{F::kStatus}.ReadOnly().Width(60).Lines(3).KeepsHeight(),
                       Column{Row{Button{F::kSettings, L"设置..."}, Button{F::kExtract, L"提取图纸"}},
                              Row{Stretch{}, Button{F::kAnnotate, L"标注结果"}}}}},
            kResizable};
}

Template SettingsTemplate() {
    using D = NFireZoneCheck::CFireZoneSetDlg;
    return {IDD_FIRE_ZONE_CHECK_SET, L"设置",
            Column{Group{L"检查内容", Column{Radio{D::kDwgMode, L"检查本DWG中防火分区"},
                                             Radio{D::kProjectMode, L"检查本工程中防火分区"}}},
                   Row{Check{D::kByFloor, L"分层显示"}, Check{D::kZoom, L"放大显示"}}, OkCancel{}}};
}

const Registration kTemplates{CheckTemplate, SettingsTemplate};

}  // namespace
