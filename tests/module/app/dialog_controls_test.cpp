#include "module/app/input_controls.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {

using ModuleControls = DialogBench;

TEST_F(ModuleControls, TheInputComboCompletesAndLearns) {
    TestDialog dialog(Column{Combo{10, {L"120", L"240"}}, OkCancel{}});
    CInputCombo combo;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, combo); };
    dialog.Create();
    EXPECT_EQ(Do(L"key 10 1|get 10|key 10 2|key 10 enter|get 10|items 10"), "[10] 120 [10] 12 [10] 12|120|240");
    EXPECT_EQ(Do(L"set 10 24|get 10"), "[10] 24");
}

TEST_F(ModuleControls, AHelpLinkNeverClicks) {
    TestDialog dialog(Tool{10, "help", L"帮助"});
    CIconButton link;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, link); };
    dialog.OnClick(10, [this] { Note("clicked"); });
    dialog.Create();
    EXPECT_EQ(Do(L"click 10"), "clicked");
    link.SetHelpKeyword(L"无此页");
    EXPECT_EQ(Do(L"click 10"), "没有“无此页”的帮助页面。");
}

}  // namespace
