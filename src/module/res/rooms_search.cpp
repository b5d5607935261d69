#include "host/ui/template.h"
#include "module/rooms/search/search_room_dlg.h"
#include "module/rooms/search/space_property.h"

using namespace ui;

namespace {

Template SearchRoomTemplate() {
    using Dlg = CSearchRoomDlg;
    return {IDD_SEARCH_ROOM, L"搜索房间",
            Column{Form{{Check{Dlg::kShowName, L"显示房间名称"}, Check{Dlg::kShowArea, L"标注面积"},
                         Check{Dlg::kFloor3D, L"三维地面"}, L"板厚：", Edit{Dlg::kSlabThickness}},
                        {Check{Dlg::kShowCode, L"显示房间编号"}, Check{Dlg::kShowUnit, L"面积单位"},
                         Check{Dlg::kMask, L"屏蔽背景"}, L"起始编号：", Edit{Dlg::kStartCode}},
                        {Check{Dlg::kBuildingArea, L"生成建筑面积"}, Check{Dlg::kIgnoreColumns, L"建筑面积忽略柱子"},
                         Check{Dlg::kIdentifyInOut, L"识别内外"}, Check{Dlg::kShowOutline, L"显示轮廓线"}},
                        {Check{Dlg::kBalconyArea, L"生成阳台面积"}, Check{Dlg::kDeductColumns, L"扣减独立柱面积"},
                         Check{Dlg::kSmallAsHole, L"面积小于"}, Edit{Dlg::kHoleLimit}.Width(5), L"㎡设为洞口"}},
                   Radio{Dlg::kNameOnly, L"显示房间名称"}.Hidden().Disabled(),
                   Radio{Dlg::kCodeOnly, L"显示房间编号"}.Hidden().Disabled()}};
}

Template UpdateRoomTemplate() {
    using Dlg = CSearchRoomDlg;
    return {IDD_UPDATE_ROOM, L"搜索房间",
            Column{Form{{Radio{Dlg::kNameOnly, L"显示房间名称"}, Check{Dlg::kShowArea, L"标注面积"},
                         Check{Dlg::kFloor3D, L"三维地面"}, L"板      厚：", Edit{Dlg::kSlabThickness}},
                        {Radio{Dlg::kCodeOnly, L"显示房间编号"}, Check{Dlg::kShowUnit, L"面积单位"},
                         Check{Dlg::kMask, L"屏蔽背景"}, L"起始编号：", Edit{Dlg::kStartCode}},
                        {Check{Dlg::kBuildingArea, L"生成外墙轮廓"}}},
                   Check{Dlg::kIgnoreColumns, L"建筑面积忽略柱子"}.Hidden(),
                   Check{Dlg::kShowName, L"显示房间名称"}.Hidden(), Check{Dlg::kShowCode, L"显示房间编号"}.Hidden(),
                   Check{Dlg::kIdentifyInOut, L"识别内外"}.Hidden()}};
}

Template SpacePropertyTemplate() {
    using Dlg = CSpaceProperty;
    const DropList types{Dlg::kAreaType,
                         {L"房间面积", L"套内面积", L"建筑轮廓面积", L"洞口面积", L"公摊面积", L"阳台面积"}};
    const Form values{{Label{Dlg::kCodeLabel, L"编号："}, Edit{Dlg::kCode}},
                      {Label{Dlg::kNameLabel, L"名称："}, Edit{Dlg::kName}},
                      {L"类型：", types},
                      {Label{Dlg::kStuccoLabel, L"粉刷层厚："}, Edit{Dlg::kStucco}},
                      {L"板厚：", Edit{Dlg::kSlabThickness}}};
    const Form switches{{Check{Dlg::kShowCode, L"显示房间编号"}, Check{Dlg::kShowName, L"显示房间名称"}},
                        {Check{Dlg::kShowArea, L"标注面积"}, Check{Dlg::kShowUnit, L"面积单位"}},
                        {Check{Dlg::kFloor3D, L"封三维地面"}, Check{Dlg::kHalfArea, L"按一半面积计算"}},
                        {Check{Dlg::kShowOutline, L"显示轮廓线"}, Check{Dlg::kMask, L"屏蔽掉背景"}}};
    const Row hatch{Form{{Check{Dlg::kShowHatch, L"显示填充"}},
                         {L"颜色：", DropList{Dlg::kColor}},
                         {L"比例：", Edit{Dlg::kScale}},
                         {L"转角：", Edit{Dlg::kAngle}.WithSpin(Dlg::kAngleSpin)}},
                    Canvas{Dlg::kPreview, 140, 105}.Tip(L"点击选择图案")};
    return {IDD_SPACE_PROPERTY, L"编辑房间",
            Column{Row{Column{values, switches},
                       Column{List{Dlg::kPickList}.Width(16), Button{Dlg::kEditNames, L"编辑名称..."}}},
                   Group{L"填充", hatch}, OkCancel{}}};
}

const Registration kTemplates{SearchRoomTemplate, UpdateRoomTemplate, SpacePropertyTemplate};

}  // namespace
