#include "host/ui/template.h"
#include "module/rooms/boundary/boundary_tool.h"
#include "module/rooms/from_text/text_dlgs.h"

using namespace ui;

namespace {

Template BoundaryToolTemplate() {
    using Dlg = CModifySpaceEdge;
    const auto tool = [](int mode, const char* icon, const CString& tip) {
        return ToolRadio{Dlg::kFirstTool + mode, icon, tip};
    };
    return {IDD_MODIFY_SPACE_EDGE, L"修改边界",
            Column{Toolbar{tool(Dlg::kRectangle, "edge_rectangle", L"绘制矩形区域"),
                           tool(Dlg::kPolygon, "edge_polygon", L"绘制任意多边形区域"),
                           tool(Dlg::kObject, "edge_object", L"选择已有多段线、圆、柱子或墙体造型"),
                           tool(Dlg::kSplit, "edge_split", L"拆分房间"), tool(Dlg::kMerge, "edge_merge", L"合并房间")},
                   Row{Radio{Dlg::kEnlarge, L"增大面积"}, Radio{Dlg::kReduce, L"减小面积"},
                       Check{Dlg::kDeleteObjects, L"删除运算对象"}}}};
}

Template TextToRoomTemplate() {
    using Dlg = CTextConvertToRoomDlg;
    return {IDD_TEXT_TO_ROOM, L"字转房间",
            Form{{Check{Dlg::kShowName, L"显示房间名称"}, Check{Dlg::kShowArea, L"标注面积"},
                  Check{Dlg::kFloor3D, L"三维地面"}, L"板        厚：", Edit{Dlg::kThickness}},
                 {Check{Dlg::kShowCode, L"显示房间编号"}, Check{Dlg::kShowUnit, L"面积单位"},
                  Check{Dlg::kMask, L"屏蔽背景"}, L"起始编号：", Edit{Dlg::kStartCode}},
                 {Check{Dlg::kShowOutline, L"显示轮廓线"}, Check{Dlg::kEraseText, L"删除原文字"},
                  Check{Dlg::kByLayer, L"识别指定图层文字"}, Button{Dlg::kLayerFilter, L"图层过滤..."}}}};
}

Template TextLayerTemplate() {
    using Dlg = CTextLayerMaskDlg;
    return {IDD_TEXT_LAYER_MASK, L"图层过滤设置",
            Column{Row{TextArea{Dlg::kLayers}.Lines(8),
                       Column{Button{Dlg::kPick, L"图中选取<"}, Button{Dlg::kPickInBlocks, L"块内选取<"},
                              Radio{Dlg::kWholeWord, L"全字匹配"}, Radio{Dlg::kKeyword, L"关键字匹配"}, Stretch{}}},
                   OkCancel{}},
            kResizable};
}

const Registration kTemplates{BoundaryToolTemplate, TextToRoomTemplate, TextLayerTemplate};

}  // namespace
