#include "host/ui/template.h"
#include "module/accessories/step_dlg.h"
#include "module/accessories/step_edit_dlg.h"

using namespace ui;

namespace {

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

const Registration kTemplates{StepNewTemplate, StepEditTemplate};

}  // namespace
