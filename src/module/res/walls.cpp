/*
 * Lays out the dialogs for drawing walls, editing them, turning lines into walls, and band
 * windows. The builders share their lists: heights, base heights, materials and purposes come from
 * common functions, so the wall dialogs offer the same choices. The drawing and editing dialogs
 * also share the width panel, each passing in its own pair of width ids. Lists particular to one
 * dialog are written as a string of numbers and split by a small helper.
 */
#include "host/ui/template.h"
#include "module/openings/insert/band_window_dlg.h"
#include "module/walls/draw_wall_dlg.h"
#include "module/walls/line_wall_dlg.h"
#include "module/walls/wall_dlg.h"

using namespace ui;

namespace {

Template DrawWallTemplate() {
    using Dlg = CDrawWallDlg;
    // The toolbar mixes three kinds of button: ToolRadio for the way of drawing, where one of
    // straight, arc and rectangle applies, Tool for the single action of picking parameters, and
    // ToolCheck for the two on and off switches.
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
    // The stretch check and its pick button are handed to OkCancel, so they share its row, and
    // both are hidden in this layout.
    return {IDD_EDIT_WALL, L"墙体编辑",
            Column{Row{values, WallWidthPanel::Layout(Dlg::kLeftWidth, Dlg::kRightWidth), Canvas{Dlg::kPreview}},
                   FoldGroup{Dlg::kInsulationGroup, L"保温层", insulation},
                   OkCancel{Check{Dlg::kByStretch, L"分段编辑"}.Hidden(),
                            Button{Dlg::kPickStretch, L"选择墙段<"}.Hidden()}}};
}

// Splits at the blanks, so L"600 900 1200" gives the three entries 600, 900 and 1200; an entry
// therefore cannot contain a blank itself.
std::vector<CString> Choices(const CString& words) {
    return words.Tokens();
}

Template LineWallTemplate() {
    using Dlg = CLineWallDlg;
    const Form outer{{L"外侧宽：", Edit{Dlg::kOuterSide}.WithSpin(Dlg::kOuterSpin)},
                     {L"内侧宽：", Edit{Dlg::kInnerSide}.WithSpin(Dlg::kInnerSpin)}};
    const Form inner{
        {Label{Dlg::kThicknessLabel, L"内墙宽："},
         Combo{Dlg::kThickness, Choices(L"0 60 100 120 150 180 200 240 250 300 350 360 400 420 450 480")}}};
    const Form values{{L"高度：", Combo{Dlg::kHeight, HeightChoices()}},
                      {L"底高：", Combo{Dlg::kBaseHeight, BaseHeightChoices()}},
                      {L"材料：", DropList{Dlg::kMaterial, WallMaterialNames()}}};
    // The outer group and the inner width label have ids of their own, unlike the group of wall
    // values, so code can address them as well as the fields inside. The check for keeping the
    // base lines sits in the row of the single line radio.
    return {IDD_LINE_WALL, L"单线变墙",
            Column{Group{Dlg::kOuterGroup, L"外墙宽", outer}, inner, Group{L"墙参数", values},
                   Radio{Dlg::kMultiAxis, L"多轴生墙"}, Radio{Dlg::kAxisGrid, L"轴网生墙"},
                   Row{Radio{Dlg::kSingleLine, L"单线变墙"}, Check{Dlg::kKeepLines, L"保留基线"}}}};
}

Template BandWindowTemplate() {
    using Dlg = CBanOpeningDlg;
    // The label combo gets no entries here, unlike the two below it, and the layout has no
    // OkCancel row.
    return {IDD_BAND_WINDOW, L"带形窗",
            Form{{L"编  号:", Combo{Dlg::kLabel}.Width(12)},
                 {L"窗户高:", Combo{Dlg::kHeight, Choices(L"600 900 1200 1400 1500 1800 2100 2400 2700 3000")}},
                 {L"窗台高:", Combo{Dlg::kSill, Choices(L"0 300 400 500 600 700 800 900 1000 1200")}}}};
}

const Registration kTemplates{DrawWallTemplate, EditWallTemplate, LineWallTemplate, BandWindowTemplate};

}  // namespace
