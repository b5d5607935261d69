#include "host/ui/template.h"
#include "module/fire/evacuation_path_dlgs.h"
#include "module/fire/walkway_limit_dlg.h"

using namespace ui;

namespace {

using Dlg = CEvacuationPathDlg;

const std::vector<CString> kLineWidths = {L"100", L"150", L"200", L"250", L"300", L"350", L"400", L"450", L"500"};

Node PathValues() {
    // A box and its label stand together, across the form.
    return Form{{Row{Check{Dlg::kMarkPath, L""}, Label{Dlg::kMarkPathLabel, L"标注路径"}, Stretch{}}},
                {Row{Check{Dlg::kShowDistance, L""}, Label{Dlg::kShowDistanceLabel, L"标注距离"}, Stretch{}}},
                {Label{Dlg::kLineWidthLabel, L"路径线宽:"}, Combo{Dlg::kLineWidth, kLineWidths}},
                {Label{Dlg::kLimitLabel, L"规范限值:"},
                 Row{Edit{Dlg::kLimit}.Width(6), Label{Dlg::kLimitUnit, L"m"}, Button{Dlg::kPickLimit, L"..."}}}};
}

Template RoomPathTemplate() {
    return {IDD_ROOM_EVACUATION_PATH, L"房间疏散路径",
            Column{Row{Radio{Dlg::kAutomatic, L"自动计算"}.PushLike().Tip(
                           L"仅用于计算房间内任一点均可直达疏散门或安全出口且形状较规则的房间，需先设置房间疏散门或"
                           L"安全出口"),
                       Radio{Dlg::kManual, L"手动测量"}.PushLike()},
                   PathValues()}};
}

Template WalkwayPathTemplate() {
    return {IDD_WALKWAY_EVACUATION_PATH, L"走道疏散路径", PathValues()};
}

Template WalkwayLimitTemplate() {
    using D = CWalkwayStandardRangeDlg;
    return {
        IDD_WALKWAY_STANDARD_RANGE, L"规范限值选择",
        Column{Row{Label{kNoId, L"疏散门位置："}, DropList{D::kDoorPosition}.Width(24), Label{kNoId, L"自动灭火系统："},
                   Radio{D::kWithSystem, L"有"}, Radio{D::kWithoutSystem, L"无"}, Stretch{}},
               Slot{D::kGrid, 420, 320}},
        kResizable};
}

const Registration kTemplates{RoomPathTemplate, WalkwayPathTemplate, WalkwayLimitTemplate};

}  // namespace
