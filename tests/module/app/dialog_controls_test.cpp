#include "host/db/curves.h"
#include "module/app/input_controls.h"
#include "module/app/preview_dlg.h"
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

class CircleDlg : public CObjPreviewDlg {
public:
    CircleDlg() : CObjPreviewDlg({kNoId, L"圆", Column{Edit{10}, Canvas{kPreview}, OkCancel{}}}) {
        OnKillFocus(10, [this] { UpdatePreview(); });
    }
    bool ShowsEntity() const { return !m_preview.Primitives().empty(); }

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 10, radius_); }
    std::unique_ptr<AcDbEntity> CreateEntity() override { return std::make_unique<AcDbCircle>(); }
    void SetEntityData(AcDbEntity& entity) override { static_cast<AcDbCircle&>(entity).radius = radius_; }
    void GetEntityData(const AcDbEntity& entity) override { radius_ = static_cast<const AcDbCircle&>(entity).radius; }
    bool IsValidEntity(const AcDbEntity& entity) const override {
        return static_cast<const AcDbCircle&>(entity).radius < 100;
    }

    double radius_ = 1;
};

TEST_F(ModuleControls, AnInvalidEntityIsNeitherPreviewedNorAccepted) {
    CircleDlg dialog;
    dialog.Create();
    EXPECT_EQ(Do(L"set 10 500|click 1"), "对话窗输入的数据不合适,请检查!");
    EXPECT_FALSE(dialog.ShowsEntity());
    EXPECT_EQ(Do(L"set 10 50|click 1"), "");
    EXPECT_TRUE(dialog.ShowsEntity());
    EXPECT_FALSE(dialog.IsWindow());
}

}  // namespace
