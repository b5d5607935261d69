/*
 * Lays out the dialog that repeats a unit object along a path, with the unit's width, first gap,
 * base point and alignment, and the view to be produced.
 */
#include "host/ui/template.h"
#include "module/roofs/rail_dlg.h"

using namespace ui;

namespace {

Template RailTemplate() {
    using Dlg = CRailDlg;
    // The choose button has a blank caption because its icon and tip explain it. Base point values
    // are offsets from the unit's centre. The radio buttons form two independent sets, two for
    // alignment and three for the view, so one of each can be chosen.
    return {IDD_RAIL, L"路径排列",
            Column{Row{L"重新选择单元对象", Button{Dlg::kChooseUnit, L""}.Icon("pick").Tip(L"选择作为排列单元的对象"),
                       Stretch{}},
                   Form{{Button{Dlg::kPickWidth, L"单元宽度 <"}, Edit{Dlg::kWidth}.Width(8)},
                        {Button{Dlg::kPickInitDist, L"初始间距 <"}, Edit{Dlg::kInitDist}.Width(8)}},
                   Group{L"单元基点（距单元中心）",
                         Row{Button{Dlg::kPickBase, L"单元基点>>"}, Form{{L"X:", Edit{Dlg::kBaseX}.Width(6)},
                                                                         {L"Y:", Edit{Dlg::kBaseY}.Width(6)},
                                                                         {L"Z:", Edit{Dlg::kBaseZ}.Width(6)}}}},
                   Row{Group{L"单元对齐", Column{Radio{Dlg::kCentred, L"中间对齐"}, Radio{Dlg::kLeft, L"左边对齐"}}},
                       Column{Radio{Dlg::kView2D, L"二维视图"}, Radio{Dlg::kView3D, L"三维视图"},
                              Radio{Dlg::kViewBoth, L"二维和三维"}}},
                   Row{Check{Dlg::kAutoWidth, L"自动调整单元宽度"}, Check{Dlg::kDeletePath, L"删除路径曲线"}},
                   OkCancel{{Button{Dlg::kPreview, L"预览<"}}}}};
}

const Registration kTemplates{RailTemplate};

}  // namespace
