/*
 * Lays out the roof dialogs, from the free-form sloped roof to the dormer. Each function returns a
 * template made of an id, a caption and a tree of controls whose ids come from the dialog class
 * aliased as Dlg. The two gable roof dialogs get their content from one helper, so a change there
 * reaches both. The Registration object at the end takes all six functions.
 */
#include "host/ui/template.h"
#include "module/roofs/cusp_roof_dlg.h"
#include "module/roofs/dormer_dlg.h"
#include "module/roofs/gable_roof_dlg.h"
#include "module/roofs/mount_roof_dlg.h"
#include "module/roofs/slope_roof_dlg.h"

using namespace ui;

namespace {

Template SlopeRoofTemplate() {
    using Dlg = CSlopeRoofDlg;
    // Slot only reserves an area of 260 by 180 under the grid's id. The two extra buttons join OK
    // and Cancel in the bottom row.
    return {IDD_SLOPE_ROOF, L"任意坡顶",
            Column{Slot{Dlg::kGrid, 260, 180}, Row{L"底标高:", Edit{Dlg::kElevation}.Width(8), Stretch{}},
                   OkCancel{{Button{Dlg::kAllEqual, L"全部等坡"}, Button{Dlg::kApply, L"应用"}}}}};
}

// Builds the content of both gable roof dialogs, which also share the ids of one dialog class. The
// flag decides only whether the wall top button can be seen.
Node GableRoofContent(bool wallTopButton) {
    using Dlg = CDuanSlopeRoofDlg;
    Node wallTop = Button{Dlg::kWallTop, L"参考墙顶标高<"};
    // The button is hidden rather than left out, so kWallTop exists in both dialogs and code
    // looking it up need not know which one is open.
    if (!wallTopButton) wallTop = wallTop.Hidden();
    // The captions of the two slope angles carry ids and can be changed at run time; the ridge
    // elevation's caption is plain text.
    return Column{Row{Form{{L"屋脊标高：", Edit{Dlg::kElevation}.Width(8)},
                           {Check{Dlg::kHeightLimited, L"限定高度"}, Edit{Dlg::kHeight}.Width(8)},
                           {Label{Dlg::kLeftLabel, L"左坡角："}, Edit{Dlg::kLeftAngle}.Width(8)},
                           {Label{Dlg::kRightLabel, L"右坡角："}, Edit{Dlg::kRightAngle}.Width(8)}},
                      Canvas{Dlg::kPreview, 220, 160}},
                  OkCancel{{wallTop}}};
}

Template GableRoofTemplate() {
    return {IDD_GABLE_ROOF, L"人字坡顶", GableRoofContent(true)};
}

Template PlainGableRoofTemplate() {
    return {IDD_GABLE_ROOF_PLAIN, L"人字屋顶", GableRoofContent(false)};
}

Template CuspRoofTemplate() {
    using Dlg = CCuspRoofDlg;
    // WithSpin ties the spin button to the edit for the number of sides. In the last row the blank
    // text and the Stretch fill the first two cells, so the eaves field lines up under the height
    // and the radius.
    return {IDD_CUSP_ROOF, L"攒尖屋顶",
            Column{Form{{L"边数：", Edit{Dlg::kSides}.WithSpin(Dlg::kSidesSpin).Width(6), L"屋顶高：",
                         Edit{Dlg::kHeight}.Width(8)},
                        {L"基点标高：", Edit{Dlg::kElevation}.Width(6), L"半径：", Edit{Dlg::kRadius}.Width(8)},
                        {L"", Stretch{}, L"出檐长：", Edit{Dlg::kEaves}.Width(8)}},
                   OkCancel{}}};
}

Template MountRoofTemplate() {
    using Dlg = CMountRoofDlg;
    // Roof types take list positions 0 to 3 in the order written: hip-and-gable, hipped, gable,
    // pyramid. The last three rows have captions with ids, so a caption can be shown, hidden or
    // disabled together with its edit.
    return {IDD_MOUNT_ROOF, L"矩形屋顶",
            Column{Form{{L"类  型", DropList{Dlg::kType, {L"歇山屋顶", L"四坡屋顶", L"人字屋顶", L"攒尖屋顶"}}},
                        {L"基点标高", Edit{Dlg::kElevation}.Width(8)},
                        {L"屋顶高", Edit{Dlg::kHeight}.Width(8)},
                        {L"出檐长", Edit{Dlg::kEaves}.Width(8)},
                        {Label{Dlg::kGabletLabel, L"歇山高"}, Edit{Dlg::kGablet}.Width(8)},
                        {Label{Dlg::kOverhangLabel, L"出山长"}, Edit{Dlg::kOverhang}.Width(8)},
                        {Label{Dlg::kSideAngleLabel, L"侧坡角"}, Edit{Dlg::kSideAngle}.Width(8)}},
                   OkCancel{}}};
}

Template DormerTemplate() {
    using Dlg = CDormerDlg;
    // These two helpers fix the kind and width of the fields: layers are combos and sizes are
    // plain edits. One change here reaches all six layer fields or all ten size fields.
    const auto layer = [](int id) { return Combo{id}.Width(8); };
    const auto size = [](int id) { return Edit{id}.Width(8); };
    // The check for opening a window in the wall sits in the button row, apart from the window
    // sizes it relates to.
    return {
        IDD_DORMER, L"加老虎窗",
        Column{Row{Column{Form{{L"型式：", DropList{Dlg::kType, {L"三角坡", L"双坡", L"三坡", L"梯形坡", L"平顶窗"}}},
                               {L"编号：", Combo{Dlg::kLabel}}},
                          Canvas{Dlg::kPreview, 200, 150}},
                   Group{L"尺寸", Form{{L"坡度：", size(Dlg::kGrade), L"坡顶高：", size(Dlg::kSlopeHeight)},
                                       {L"檐板厚：", size(Dlg::kBoardThickness), L"出檐长：", size(Dlg::kEaves)},
                                       {L"出山长：", size(Dlg::kGableOverhang), L"墙宽：", size(Dlg::kWallWidth)},
                                       {L"墙高：", size(Dlg::kWallHeight), L"墙厚：", size(Dlg::kWallThickness)},
                                       {L"窗宽：", size(Dlg::kWindowWidth), L"窗高：", size(Dlg::kWindowHeight)}}}},
               Group{L"图层", Form{{L"坡顶：", layer(Dlg::kRoofLayer), L"坡底：", layer(Dlg::kFloorLayer), L"檐板：",
                                    layer(Dlg::kEavesLayer)},
                                   {L"墙面：", layer(Dlg::kWallLayer), L"玻璃：", layer(Dlg::kGlassLayer), L"窗框：",
                                    layer(Dlg::kWindowLayer)}}},
               OkCancel{{Check{Dlg::kShowWindow, L"墙上开窗"}}}}};
}

// The plain gable roof is listed separately from the full one because each has a dialog id of its
// own.
const Registration kTemplates{SlopeRoofTemplate, GableRoofTemplate, PlainGableRoofTemplate,
                              CuspRoofTemplate,  MountRoofTemplate, DormerTemplate};

}  // namespace
