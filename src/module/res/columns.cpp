#include "host/ui/template.h"
#include "module/columns/column_dlg.h"
#include "module/walls/wall_kinds.h"

using namespace ui;

namespace {

std::vector<CString> Numbers(int first, int last, int step) {
    std::vector<CString> numbers;
    for (int number = first; number != last + step; number += step) numbers.push_back(Format(L"%d", number));
    return numbers;
}

std::vector<CString> Rotations() {
    std::vector<CString> rotations = Numbers(45, -45, -5);
    rotations.insert(rotations.begin(), {L"90", L"60"});
    rotations.insert(rotations.end(), {L"-60", L"-90"});
    return rotations;
}

Template ColumnTemplate() {
    using Dlg = CColumnDlg;
    const Form sizes{{Label{Dlg::kWidthLabel, L"横向"}, Combo{Dlg::kWidth, Numbers(350, 1200, 50)}},
                     {Label{Dlg::kDepthLabel, L"纵向"}, Combo{Dlg::kDepth, Numbers(350, 1200, 50)}},
                     {L"柱高", Combo{Dlg::kHeight, HeightChoices()}}};
    const Form placing{{Label{Dlg::kOffsetXLabel, L"横轴"}, Edit{Dlg::kOffsetX}},
                       {Label{Dlg::kOffsetYLabel, L"纵轴"}, Edit{Dlg::kOffsetY}},
                       {Label{Dlg::kRotationLabel, L"转角"}, Combo{Dlg::kRotation, Rotations()}}};
    const Toolbar modes{ToolRadio{kColumnsAtPoints, "column_point", L"点选插入柱子"},
                        ToolRadio{kColumnsAlongAxis, "column_axis", L"沿着一根轴线布置柱子"},
                        ToolRadio{kColumnsInWindow, "column_window", L"指定的矩形区域内的轴线交点插入柱子"},
                        ToolRadio{kColumnsReplaced, "column_replace", L"替换图中已插入的柱子"},
                        ToolRadio{kColumnsFromPolylines, "column_polyline", L"选择PLine线创建异形柱"},
                        ToolRadio{kColumnShapeFromDrawing, "pick", L"在图中拾取柱子形状或已有柱子"}};
    return {IDD_COLUMN, L"标准柱",
            Column{Row{Column{Form{{L"材料：", DropList{Dlg::kMaterial, ColumnMaterialNames()}},
                                   {L"形状：", DropList{Dlg::kShape, ColumnShapeNames()}}},
                              Button{Dlg::kLibrary, L"标准构件库..."}},
                       Canvas{Dlg::kPreview, 120, 100}},
                   Row{Group{L"柱子尺寸", sizes}, Group{Dlg::kPlacingGroup, L"偏心转角", placing}},
                   modes.Id(Dlg::kToolbar), Buttons{Button{IDOK, L"确  定"}, Button{IDCANCEL, L"取  消"}}}};
}

const Registration kTemplates{ColumnTemplate};

}  // namespace
