/*
 * Describes the dialogs for steps, balconies, ramps, handrails and lifts as trees of layout nodes
 * instead of fixed coordinates. Each template function returns a resource id, a caption and the
 * tree, and takes its control ids from the dialog class or control namespace concerned, so layout
 * and dialog code agree through those constants. Field sets that two dialogs share are built by
 * helper functions. The registration object at the end takes the template functions themselves.
 */
#include "host/ui/template.h"
#include "module/accessories/ascent_dlg.h"
#include "module/accessories/balcony_dlg.h"
#include "module/accessories/elevator_dlg.h"
#include "module/accessories/hand_rail_dlg.h"
#include "module/accessories/step_dlg.h"
#include "module/accessories/step_edit_dlg.h"

using namespace ui;

namespace {

// Separators split the tools into three sets: seven ways of placing the steps, ordinary or sunken,
// and which face the base is measured from. The template has no OK and Cancel pair, unlike the
// edit dialog.
Template StepNewTemplate() {
    using Dlg = CStepNew;
    const Toolbar tools{ToolRadio{Dlg::kToolOneSide, "step_one_side", L"矩形单面台阶"},
                        ToolRadio{Dlg::kToolThreeSides, "step_three_sides", L"矩形三面台阶"},
                        ToolRadio{Dlg::kToolInCorner, "step_corner", L"矩形阴角台阶"},
                        ToolRadio{Dlg::kToolArc, "step_arc", L"圆弧台阶"},
                        ToolRadio{Dlg::kToolAlongWall, "step_along_wall", L"沿墙偏移绘制"},
                        ToolRadio{Dlg::kToolFromPath, "step_from_path", L"选择已有路径绘制"},
                        ToolRadio{Dlg::kToolFree, "step_free", L"任意绘制"},
                        Separator{},
                        ToolRadio{Dlg::kToolOrdinary, "step_ordinary", L"普通台阶"},
                        ToolRadio{Dlg::kToolSunken, "step_sunken", L"下沉式台阶"},
                        Separator{},
                        ToolRadio{Dlg::kToolBasePlatform, "step_base_platform", L"基面为平台面"},
                        ToolRadio{Dlg::kToolBaseContour, "step_base_contour", L"基面为外轮廓面"}};
    const Form sizes{{L"台阶总高：", Edit{Dlg::kTotalHeight}.Width(7)},
                     {L"踏步数目：", Edit{Dlg::kCount}.WithSpin(Dlg::kCountSpin)},
                     {L"踏步高度：", Edit{Dlg::kStepHeight}},
                     {L"踏步宽度：", Edit{Dlg::kStepWidth}},
                     {Button{Dlg::kPickPlatformWidth, L"平台宽度<"}, Edit{Dlg::kPlatformWidth}},
                     {L"基面标高：", Edit{Dlg::kElevation}}};
    // This frame has an id of its own, so the dialog can address it as a control along with the
    // three radios in it.
    const Node layout =
        Group{Dlg::kLayGroup, L"布置方式",
              Column{Radio{Dlg::kLayAtEndRadio, L"端点定位"}, Radio{Dlg::kLayAtMiddleRadio, L"中点定位"},
                     Radio{Dlg::kLayAtOpeningRadio, L"门窗定位"}}};
    return {
        IDD_STEP_NEW, L"台阶",
        Column{
            tools.Id(Dlg::kToolbar),
            Row{sizes,
                Column{
                    layout, Form{{Button{Dlg::kPickExtendDistance, L"外延距离<"}, Edit{Dlg::kExtendDistance}.Width(6)}},
                    Check{Dlg::kLayOutside, L"布建筑外侧"}, Check{Dlg::kLayDoorSide, L"布门开启侧"},
                    Check{Dlg::kNoStepAtStart, L"起始无踏步"}, Check{Dlg::kNoStepAtEnd, L"终止无踏步"}, Stretch{}}}}};
}

// Sunken steps and the base face, which are toolbar buttons in the dialog for new steps, are a
// check box and a pair of radios here. The ids come from a different class, so the two templates
// can't exchange controls.
Template StepEditTemplate() {
    using Dlg = CStepDlg;
    return {IDD_STEP_EDIT, L"台阶",
            Column{Row{Form{{L"踏步宽度：", Edit{Dlg::kStepWidth}.Width(7)},
                            {L"踏步高度：", Edit{Dlg::kStepHeight}},
                            {L"踏步数目：", Edit{Dlg::kCount}.WithSpin(Dlg::kCountSpin)},
                            {L"台阶总高：", Edit{Dlg::kTotalHeight}},
                            {L"基面标高：", Edit{Dlg::kElevation}}},
                       Column{Group{L"基面设置", Column{Radio{Dlg::kPlatformFace, L"平台面"},
                                                        Radio{Dlg::kContourFace, L"外轮廓面"}}},
                              Check{Dlg::kSunken, L"下沉式台阶"}, Stretch{}}},
                   OkCancel{}}};
}

// The balcony's values without the projection, which only the drawing dialog has.
Form BalconyFields(bool withProjection) {
    using namespace balcony_controls;
    // The sign of the width chooses the side: 120 builds the panel inward from the baseline, -120
    // builds it outward.
    const Node railWidth =
        Label{kRailWidthLabel, L"栏板宽度:"}.Tip(L"为正值时拦板从基线向内侧生成，为负值时拦板向外侧生成。");
    // Zero is a valid height, not a missing value: it leaves the handrail and balusters for the
    // user to add.
    const Node railHeight =
        Label{kRailHeightLabel, L"栏板高度:"}.Tip(L"从室内地面到拦板顶面高度，为0时，可由用户自己添加扶手与栏杆。");
    // The edit is hidden rather than left out, so the control with this id is present in both
    // dialogs and code that reads or sets it finds it.
    const Node projection =
        withProjection ? Node(Edit{kProjection}.Width(7)) : Node(Edit{kProjection}.Width(7).Hidden());
    // Both branches are wrapped in Node because a string literal and a Label have no common type
    // for the conditional operator. The hidden label keeps the row at two cells when there is no
    // projection.
    return Form{{withProjection ? Node(L"伸出距离:") : Node(Label{ui::kNoId}.Hidden()), projection},
                {railWidth, Edit{kRailWidth}.Width(7)},
                {railHeight, Edit{kRailHeight}},
                {L"地面标高:", Edit{kElevation}},
                {L"阳台板厚:", Edit{kSlabThickness}},
                {Check{kGirder, L"阳台梁高:"}, Edit{kGirderHeight}}};
}

Template DrawBalconyTemplate() {
    using Dlg = CDarwBalconyDlg;
    // Ids are looked up by balcony mode, so a button stays tied to its mode whatever its position
    // in the toolbar. A new mode needs an entry in that table as well as a button here.
    const Toolbar tools{ToolRadio{Dlg::kModeTools[kBalconyRecessed], "balcony_recessed", L"凹阳台"},
                        ToolRadio{Dlg::kModeTools[kBalconyThreeSides], "balcony_three_sides", L"矩形三面阳台"},
                        ToolRadio{Dlg::kModeTools[kBalconyInCorner], "balcony_corner", L"阴角阳台"},
                        ToolRadio{Dlg::kModeTools[kBalconyAlongWall], "balcony_along_wall", L"沿墙偏移绘制"},
                        ToolRadio{Dlg::kModeTools[kBalconyFree], "balcony_free", L"任意绘制"},
                        ToolRadio{Dlg::kModeTools[kBalconyFromPath], "balcony_from_path", L"选择已有路径生成"}};
    return {IDD_DRAW_BALCONY, L"绘制阳台",
            Column{tools.Id(balcony_controls::kToolbar),
                   Row{BalconyFields(true), Canvas{balcony_controls::kPreview, 110, 110}}}};
}

// Shares the drawing dialog's fields and preview size, but has OK and Cancel in place of the
// toolbar.
Template BalconyTemplate() {
    return {IDD_BALCONY, L"阳台",
            Column{Row{BalconyFields(false), Canvas{balcony_controls::kPreview, 110, 110}}, OkCancel{}}};
}

// Used by both ramp dialogs, so a field added here appears when creating and when editing. A
// negative side slope width is meaningful, as the tip says: the main slope is then rectangular
// with slopes at its two sides.
Node AscentFields() {
    using namespace ascent_controls;
    return Row{
        Group{
            L"坡道参数",
            Column{Form{{L"坡道长度:", Edit{kLength}.Width(7)},
                        {L"坡道高度:", Edit{kHeight}},
                        {L"坡道宽度:", Edit{kWidth}},
                        {Label{kIdentLabel, L"边坡宽度:"}.Tip(L"可以为负值，表示矩形主坡，两侧的边坡。"), Edit{kIdent}},
                        {L"坡顶标高:", Edit{kElevation}}},
                   Check{kSlant, L"加防滑条"}, Check{kLeftFlush, L"左边平齐"}, Check{kRightFlush, L"右边平齐"}}},
        Group{L"预览", Canvas{CObjPreviewDlg::kPreview, 180, 180}}};
}

Template AscentCreateTemplate() {
    return {IDD_ASCENT_CREATE, L"坡道", AscentFields()};
}

Template AscentTemplate() {
    return {IDD_ASCENT, L"坡道", Column{AscentFields(), OkCancel{}}};
}

// The width and thickness captions are labels with ids, so the dialog can reach them at run time;
// the top height caption is plain text. The vertex buttons act on the drawing, apart from the
// value fields.
Template HandRailTemplate() {
    using Dlg = CHandRailDlg;
    return {
        IDD_HAND_RAIL, L"扶手",
        Column{Row{Group{L"形状", Column{Radio{Dlg::kSquare, L"方形"}, Radio{Dlg::kRound, L"圆形"},
                                         Radio{Dlg::kParapet, L"栏板"}}},
                   Form{{Label{Dlg::kWidthLabel, L"宽度："}, Edit{Dlg::kWidth}.Width(7)},
                        {Label{Dlg::kThicknessLabel, L"厚度："}, Edit{Dlg::kThickness}},
                        {L"顶高：", Edit{Dlg::kHeight}}},
                   Group{L"对齐", Column{Radio{Dlg::kMiddle, L"中间"}, Radio{Dlg::kLeft, L"左边"},
                                         Radio{Dlg::kRight, L"右边"}}}},
               Row{Check{Dlg::kHas2D, L"2D"}, Check{Dlg::kHas3D, L"3D"}, Stretch{}, Button{Dlg::kAddVertex, L"加顶点<"},
                   Button{Dlg::kDeleteVertex, L"删顶点<"}, Button{Dlg::kChangeVertex, L"改顶点<"}},
               OkCancel{}}};
}

// The three lists get no items here, so their contents have to come from the dialog. The check box
// switches the car size to being derived from the shaft.
Template ElevatorTemplate() {
    using Dlg = CElevatorDlg;
    return {IDD_ELEVATOR, L"电梯参数",
            Row{Column{Form{{L"电梯类别:", DropList{Dlg::kCategory}},
                            {L"载重量:", DropList{Dlg::kLoad}},
                            {L"门形式:", DropList{Dlg::kDoorForm}},
                            {L"A.轿厢宽:", Edit{Dlg::kCarWidth}.Width(7)},
                            {L"B.轿厢深:", Edit{Dlg::kCarDepth}},
                            {L"E.门宽:", Edit{Dlg::kDoorWidth}}},
                       Check{Dlg::kFromShaft, L"按井道决定轿厢尺寸"}},
                Canvas{Dlg::kPreview, 150, 150}}};
}

// The functions above are local to this file, so a template left out of this list can't be reached
// from elsewhere. Being a namespace-scope object, the list is built during static initialisation.
const Registration kTemplates{StepNewTemplate,      StepEditTemplate, DrawBalconyTemplate, BalconyTemplate,
                              AscentCreateTemplate, AscentTemplate,   HandRailTemplate,    ElevatorTemplate};

}  // namespace
