#include "host/ui/template.h"
#include "module/openings/edit/casing_dlg.h"
#include "module/openings/edit/door_line_dlg.h"
#include "module/openings/edit/equipment_dlg.h"
#include "module/openings/edit/poly_hole_dlg.h"

using namespace ui;

namespace {

Node Numbers(int id, const CString& numbers) {
    return Combo{id, numbers.Tokens()};
}

Template CasingTemplate() {
    using enum COpSlotDlg::Control;
    const Node materialLabel =
        Label{kMaterialLabel, L"材料:"}.Tip(L"采用保温材料的门窗套只有在墙体对应侧有保温时才可显示。");
    return {
        IDD_OPENING_CASING, L"门窗套",
        Row{Canvas{kPreview, 160, 120},
            Column{Form{{L"伸出墙长度A:", Edit{kProjection}},
                        {L"门窗套宽度W:", Edit{kWidth}},
                        {materialLabel, DropList{kMaterial, {L"同相邻墙体", L"钢筋混凝土", L"轻质材料", L"保温材料"}}}},
                   Row{Radio{kAdd, L"加门窗套"}, Radio{kRemove, L"消门窗套"}}}}};
}

Template DoorLineTemplate() {
    using enum CDoorLineDlg::Control;
    return {IDD_DOOR_LINE, L"门口线",
            Column{Row{Radio{kAdd, L"加门口线"}, Radio{kRemove, L"消门口线"}, Stretch{}},
                   Group{kPositionGroup, L"门口线位置",
                         Row{Radio{kCentred, L"居中"}, Radio{kOneSide, L"单侧"}, Radio{kBothSides, L"双侧"},
                             Radio{kEverywhere, L"所有位置"},
                             Label{kOffsetLabel, L"偏移距离: "}.Tip(L"表示门口线偏移墙边线的距离"),
                             Numbers(kOffset, L"0 10 20 30 40 50 60 70 80 90 100")}}}};
}

Template EquipmentTemplate() {
    using enum CEquipmentOpeningDlg::Control;
    using enum CEquipmentOpeningDlg::Mode;
    const Form values{
        {L"长度", Numbers(kLength, L"500 600 650 700 750 900 950 1000 1150"), L"距地高度",
         Numbers(kElevation, L"0 85 100 135 150 185 200 450 600 750 850 880 920 960 1000 1300 1400 1500")},
        {L"宽度", Numbers(kBreadth, L"160 180 200 210 240 280 300 320"), Label{kEmbedLabel, L"嵌入深度"},
         Numbers(kEmbedDepth, L"0 50 80 100 120 150 180 200 240 300")},
        {L"高度", Numbers(kHeight, L"650 800 950 1000 1150 1200 1350 1600 1700 1800 1900 2000"),
         Label{kPierLabel, L"垛宽距离"},
         Numbers(kPierDistance, L"0 60 100 120 180 200 240 300 360 400 500 600 700 800 900 1000")},
        {Label{kLayerLabel, L"图层"}, Combo{kLayer}.Sorted()}};
    const Row options{Toolbar{ToolRadio{kFree, "opening_free", L"自由插入，在鼠标点取的位置插入"},
                              ToolRadio{kCentred, "opening_centred", L"沿点取的墙段或柱边居中插入"},
                              ToolRadio{kByPier, "opening_pier", L"垛宽定距插入"}}
                          .Id(kToolbar),
                      Check{kBreakWall, L"打断墙体"}.Tip(L"暗装、半暗装设备箱通过此项控制其是否打断墙线"),
                      Check{kFlipLeftRight, L"左右翻转"}, Check{kFlipInsideOutside, L"内外翻转"}, Stretch{}};
    return {IDD_EQUIPMENT_BOX, L"布设备箱",
            Column{Row{Canvas{kPreview, 130, 110}, values}, options, OkCancel{}.Id(kEditorButtons)}};
}

Template PolyHoleTemplate() {
    using enum CPolyHoleDlg::Control;
    return {
        IDD_POLY_HOLE, L"异形洞",
        Column{Row{Column{Form{{L"编号", Combo{kLabel}}, {L"洞深", Numbers(kDepth, L"50 80 100 120 150 180 200 240")}},
                          Check{kThrough, L"穿透墙体"}, Stretch{}},
                   Column{L"表示方法(点取切换)：", Canvas{kPreview, 150, 100}}},
               OkCancel{}}};
}

const Registration kTemplates{PolyHoleTemplate, CasingTemplate, DoorLineTemplate, EquipmentTemplate};

}  // namespace
