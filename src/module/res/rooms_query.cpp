// The dialogs of the area query and of the household area.
#include "host/ui/template.h"
#include "module/rooms/query/house_area_dlg.h"
#include "module/rooms/query/search_area_dlg.h"

using namespace ui;

namespace {

// Builds the hatch settings used by both dialogs below. The angle and its spin button are passed
// in because each dialog has its own ids for them; the other ids come from RoomHatchPanel and must
// not clash with those of either dialog.
Node HatchControls(int angle, int spin) {
    using P = RoomHatchPanel;
    return Row{Column{Check{P::kShow, L"显示填充"}, Canvas{P::kPreview, 88, 66}},
               Form{{L"颜色：", DropList{P::kColor}.Width(12)},
                    {L"比例：", Edit{P::kScale}},
                    {L"转角：", Edit{angle}.WithSpin(spin)}}};
}

Template SearchAreaTemplate() {
    using D = CSearchAreaDlg;
    // Nine switches in three rows of three, which keeps the columns aligned.
    const Form switches{
        {Check{D::kCreateRoom, L"生成房间对象"}, Check{D::kShowArea, L"标注面积"}, Check{D::kFloor3D, L"三维地面"}},
        {Check{D::kShowName, L"显示房间名称"}, Check{D::kShowUnit, L"面积单位"}, Check{D::kMask, L"屏蔽背景"}},
        {Check{D::kShowCode, L"显示房间编号"}, Check{D::kHalfArea, L"计一半面积"},
         Check{D::kShowOutline, L"显示轮廓线"}}};
    // The boundary list holds wall faces as item 0 and wall centres as item 1. Its texts are named
    // constants, so their wording is kept in one place.
    const Form values{{L"名称：", Combo{D::kName}.Width(12)},
                      {L"面积边界：", DropList{D::kBoundary, {kAlongWallFaces, kAlongWallCenters}}},
                      {L"板厚：", Edit{D::kSlabThickness}}};
    // One of these seven tools is active at a time and sets what the query measures.
    const Toolbar modes{
        ToolRadio{D::kRoomTool, "area_room", L"房间面积查询"},
        ToolRadio{D::kAdvancedTool, "area_advanced",
                  L"高级房间面积查询：1支持外部参照或外参中的房间面积查询2支持由墙和柱围合而成的房间面积查询"},
        ToolRadio{D::kBalconyTool, "area_balcony", L"阳台面积查询"},
        ToolRadio{D::kCurveTool, "area_curve", L"封闭曲线面积查询"},
        ToolRadio{D::kHatchTool, "area_hatch", L"填充面积查询"},
        ToolRadio{D::kRectangleTool, "area_rectangle", L"绘制矩形面积查询"},
        ToolRadio{D::kPolygonTool, "area_polygon", L"绘制任意多边形面积查询"}};
    return {IDD_SEARCH_AREA, L"查询面积",
            Column{Row{switches, Separator{}, values, Separator{}, HatchControls(D::kAngle, D::kAngleSpin)},
                   Row{modes, Stretch{}, Check{D::kDeductColumns, L"扣减独立柱面积"},
                       Check{D::kIgnoreColumns, L"建筑面积忽略柱子"}}}};
}

Template HouseAreaTemplate() {
    using D = CHouseAreaDlg;
    // The half-area check is hidden but keeps its id and its place in the row, so code that reads
    // it still finds a control.
    const Form label{{Check{D::kShowNumber, L"户号："}, Edit{D::kNumber}, Check{D::kShowArea, L"标注面积"}},
                     {Check{D::kShowType, L"套型编号："}, Edit{D::kType}, Check{D::kShowUnit, L"面积单位"}},
                     {Check{D::kMask, L"屏蔽掉背景"}, Check{D::kHalfArea, L"按一半面积计算面积"}.Hidden(),
                      Check{D::kShowOutline, L"显示轮廓线"}}};
    return {IDD_HOUSE_AREA, L"套内面积", Row{label, Separator{}, HatchControls(D::kAngle, D::kAngleSpin)}};
}

// HatchControls is not listed, as it returns a part of a dialog and not a template.
const Registration kTemplates{SearchAreaTemplate, HouseAreaTemplate};

}  // namespace
