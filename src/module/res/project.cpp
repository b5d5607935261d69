// The project palette.
#include "host/ui/template.h"
#include "module/project/assembly/group_floor.h"
#include "module/project/building_info/arch_info.h"
#include "module/project/building_info/building_dialogs.h"
#include "module/project/palette/project_bar.h"

using namespace ui;

namespace {

// The palette stacks a title list over three folding pages for drawings, floors and attributes.
// The list, the tree and the floor grid's slot get no contents here; the template only reserves
// their room and ids.
Template ProjectBarTemplate() {
    using D = TProjectBar;
    // Several tools share a picture: project_group_floors serves the 3D assembly, the elevation
    // and the section, and project_sheet_list serves both the sheet list and the opening table.
    // Only id and tip tell such tools apart, and replacing one picture changes each button that
    // uses it.
    return {
        IDD_PROJECT_BAR, L"工程管理",
        Column{DropList{D::kTitle}.Width(16),
               FoldGroup{D::kDrawingPage, L"图纸",
                         Column{Toolbar{Tool{D::kSheetList, "project_sheet_list", L"生成图纸目录"}},
                                Tree{D::kDrawingTree}.Lines(10)}},
               FoldGroup{D::kFloorPage, L"楼层",
                         Column{Toolbar{Tool{D::kChooseFloorDrawing, "project_floor_drawing", L"选择标准层文件"},
                                        Tool{D::kSelectFloor, "project_select_floor",
                                             L"在当前图中框选楼层范围,同一文件中可布置多个楼层平面"},
                                        Separator{}, Tool{D::kShowFrames, "project_show_frames", L"显示、刷新楼层框"},
                                        Tool{D::kHideFrames, "project_hide_frames", L"关闭楼层框"},
                                        Tool{D::kGroupFloors, "project_group_floors", L"三维组合建筑模型"},
                                        Tool{D::kElevation, "project_group_floors", L"建筑立面"},
                                        Tool{D::kSection, "project_group_floors", L"建筑剖面"},
                                        Tool{D::kCheckOpenings, "project_check_openings", L"门窗检查"},
                                        Tool{D::kDoorWindowTable, "project_sheet_list", L"门窗总表"}},
                                Slot{D::kFloorGrid, 180, 160}}},
               FoldGroup{D::kAttributePage, L"属性", Canvas{D::kPreview, 180, 150}}},
        kResizable};
}

Template GroupFloorTemplate() {
    using D = CGroupFloorDlg;
    // The two radio buttons offer the ways to break walls down, into ACIS solids or into faces.
    // The template marks neither as chosen.
    return {IDD_GROUP_FLOOR, L"楼层组合",
            Column{Check{D::kReference, L"以外部参照方式组合三维"}, Check{D::kExcludeInnerWalls, L"排除内墙"},
                   Group{L"墙体分解方法",
                         Column{Radio{D::kAsSolids, L"分解成实体模型(ACIS)"}, Radio{D::kAsFaces, L"分解成面模型"}}},
                   Check{D::kRemoveFloorLines, L"消除层间线"}, OkCancel{}}};
}

Template ArchInfoTemplate() {
    using D = CArchInfoDlg;
    // The tools stand in a plain column at the left edge, and the closing Stretch keeps them at
    // the top when the dialog grows. Buildings and towers share the pictures for new and delete,
    // and the floor frame tools reuse those of the project palette.
    return {IDD_ARCH_INFO, L"建筑信息",
            Row{Column{Tool{D::kNewBuilding, "building_new", L"新建建筑"},
                       Tool{D::kModifyBuilding, "building_modify", L"修改建筑"},
                       Tool{D::kDeleteBuilding, "building_delete", L"删除建筑"},
                       Tool{D::kNewTower, "building_new", L"新建塔楼"},
                       Tool{D::kDeleteTower, "building_delete", L"删除塔楼"}, Separator{},
                       Tool{D::kImportFloorTable, "building_import", L"导入楼层表"},
                       Tool{D::kRefreshFloorGrid, "building_refresh", L"更新楼层表"}, Separator{},
                       Tool{D::kNewFloorFrame, "project_select_floor", L"新建楼层框"},
                       Tool{D::kShowFloorFrames, "project_show_frames", L"显示楼层框"},
                       Tool{D::kHideFloorFrames, "project_hide_frames", L"关闭楼层框"},
                       Tool{D::kFloorPrefix, "building_refresh", L"设置不计入自然楼层的楼层编号前缀"}, Stretch{}},
                Column{Row{Column{L"建筑名称:", Tree{D::kTree}.Lines(8)},
                           Column{L"建筑概况:", List{D::kInfoList}.Lines(8)}},
                       Slot{D::kFloorGrid, 240, 220}}},
            kResizable};
}

// The building record of each edition: the common fields, with the city and climate zone after the name, or the
// footprint area (and the crowded flag) after the others.
Template BuildingRecordTemplate(int id) {
    using D = CCreateArchInfo;
    // Holds the seven common rows. It is a Node so that the steps below can add rows to its
    // children according to the id.
    Node form = Form{{L"建筑名称:", Edit{D::kName}.Width(16)},
                     {L"建筑用途:", DropList{D::kUse}},
                     {L"建筑类别:", DropList{D::kCategory}},
                     {L"耐火等级:", DropList{D::kFireRating}},
                     {L"地上层数:", Edit{D::kFloors}},
                     {L"建筑高度:", Edit{D::kHeight}, L"m"},
                     {L"室内外高差:", Edit{D::kHeightDifference}, L"m"}};
    // Position 1 is just after the name. The form grows from seven rows to nine, with the city at
    // index 1, the climate zone at 2 and the use pushed to 3.
    if (id == IDD_BUILDING_RECORD_CLIMATE)
        form.children.insert(form.children.begin() + 1,
                             {Row{L"所在城市:", DropList{D::kCity}}, Row{L"所属气候区:", DropList{D::kClimate}}});
    // Two editions ask for the footprint, which becomes the eighth row.
    if (id == IDD_BUILDING_RECORD_CROWDING || id == IDD_BUILDING_RECORD_FOOTPRINT)
        form.children.push_back(Row{L"占地面积", Edit{D::kFootprintArea}, L"m2"});
    // The form must be complete by now, as the steps after this one add to the column only.
    Node column = Column{form};
    // Only the crowding edition gets the flag. It goes into the column rather than the form, so it
    // stands below all the rows.
    if (id == IDD_BUILDING_RECORD_CROWDING) column.children.push_back(Check{D::kCrowded, L"人口密集建筑"});
    // Children appear in the order they are added, so the buttons come last to stay at the bottom.
    // The crowding edition ends with three children (form, flag, buttons), the others with two.
    column.children.push_back(OkCancel{});
    return {id, L"建筑概况", column};
}

Template DeleteBuildingsTemplate() {
    using D = CDeleteArchInfo;
    // A check list lets several buildings be ticked and deleted in one go.
    return {IDD_DELETE_BUILDINGS, L"删除建筑", Column{L"选择建筑：", CheckList{D::kList}.Lines(10), OkCancel{}}};
}

// The list takes functions without arguments, so each record edition is wrapped in a lambda that
// fixes its id. A new edition needs its own lambda here as well as its branches in
// BuildingRecordTemplate.
const Registration kTemplates{ProjectBarTemplate,
                              GroupFloorTemplate,
                              ArchInfoTemplate,
                              [] { return BuildingRecordTemplate(IDD_BUILDING_RECORD); },
                              [] { return BuildingRecordTemplate(IDD_BUILDING_RECORD_CROWDING); },
                              [] { return BuildingRecordTemplate(IDD_BUILDING_RECORD_CLIMATE); },
                              [] { return BuildingRecordTemplate(IDD_BUILDING_RECORD_FOOTPRINT); },
                              DeleteBuildingsTemplate};

}  // namespace
