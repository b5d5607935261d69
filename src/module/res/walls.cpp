#include "host/ui/template.h"
#include "module/walls/draw_wall_dlg.h"
#include "module/walls/wall_dlg.h"

using namespace ui;

namespace {

Template DrawWallTemplate() {
    using Dlg = CDrawWallDlg;
    return {IDD_DRAW_WALL, L"绘制墙体",
            Column{Form{{L"高度：", Combo{Dlg::kHeight, HeightChoices()}},
                        {L"底高：", Combo{Dlg::kBaseHeight, BaseHeightChoices()}},
                        {L"材料：", DropList{Dlg::kMaterial, WallMaterialNames()}},
                        {L"用途：", DropList{Dlg::kUsage, WallPurposeNames()}}},
                   WallWidthPanel::Layout(Dlg::kLeftWidth, Dlg::kRightWidth),
                   Toolbar{ToolRadio{Dlg::kStraightTool, "wall_straight", L"绘制直墙"},
                           ToolRadio{Dlg::kArcTool, "wall_arc", L"绘制弧墙"},
                           ToolRadio{Dlg::kRectangleTool, "wall_rectangle", L"矩形绘墙"}, Separator{},
                           Tool{Dlg::kPickTool, "pick", L"拾取墙体参数"}, Separator{},
                           ToolCheck{Dlg::kSnapTool, "wall_snap", L"自动捕捉"},
                           ToolCheck{Dlg::kModuleTool, "wall_module", L"模数开关"}}}};
}

Template EditWallTemplate() {
    using Dlg = CWallDlg;
    const Form values{{L"墙高：", Combo{Dlg::kHeight, HeightChoices()}},
                      {L"底高：", Combo{Dlg::kBaseHeight, BaseHeightChoices()}},
                      {L"半径：", Edit{Dlg::kRadius}},
                      {L"材料：", DropList{Dlg::kMaterial, WallMaterialNames()}},
                      {L"用途：", DropList{Dlg::kUsage, WallPurposeNames()}}};
    const Row insulation{Check{Dlg::kLeftInsulated, L"左侧保温"},  L"厚：", Edit{Dlg::kLeftInsulation}.Width(5),
                         Check{Dlg::kRightInsulated, L"右侧保温"}, L"厚：", Edit{Dlg::kRightInsulation}.Width(5),
                         Check{Dlg::kEndsInsulated, L"墙端保温"}};
    return {IDD_EDIT_WALL, L"墙体编辑",
            Column{Row{values, WallWidthPanel::Layout(Dlg::kLeftWidth, Dlg::kRightWidth), Canvas{Dlg::kPreview}},
                   FoldGroup{Dlg::kInsulationGroup, L"保温层", insulation},
                   OkCancel{Check{Dlg::kByStretch, L"分段编辑"}.Hidden(),
                            Button{Dlg::kPickStretch, L"选择墙段<"}.Hidden()}}};
}

const Registration kTemplates{DrawWallTemplate, EditWallTemplate};

}  // namespace
