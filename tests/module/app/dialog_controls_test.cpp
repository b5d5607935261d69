/*
 * Drives the module's dialog controls and dialog bases with scripted input, and checks both the
 * text that comes back and the state of the Qt widget behind a control. A test builds a dialog
 * from a template and attaches its control object with DDX_Control in the exchange callback.
 * Create must come first, since the tests read the peer widget and send input only once the window
 * stands. Do plays steps parted by | and returns what they answered, message texts included.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "host/db/curves.h"
#include "host/ui/peer.h"
#include "module/app/input_controls.h"
#include "module/app/preview_dlg.h"
#include "module/app/select_filter_dlg.h"
#include "module/app/tooltip_dlg.h"
#include "package/services/scoped.h"
#include "support/dialog_bench.h"

using namespace ui;
using testing::HasSubstr;

namespace {

using ModuleControls = DialogBench;

// Typing 1 completes to 120, the first item that begins so. Typing 2 replaces the selected "20"
// and Enter leaves 12, not 120, and puts it at the head of the list. A text that is set rather
// than typed is not completed: 24 stays 24 although 240 is listed.
TEST_F(ModuleControls, TheInputComboCompletesAndLearns) {
    TestDialog dialog(Column{Combo{10, {L"120", L"240"}}, OkCancel{}});
    CInputCombo combo;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, combo); };
    dialog.Create();
    EXPECT_EQ(Do(L"key 10 1|get 10"), "[10] 120");
    // The completed part is selected, so that the next key replaces it.
    EXPECT_EQ(static_cast<QComboBox*>(combo.GetPeer()->widget)->lineEdit()->selectedText(), "20");
    EXPECT_EQ(Do(L"key 10 2|key 10 enter|get 10|items 10"), "[10] 12 [10] 12|120|240");
    EXPECT_EQ(Do(L"set 10 24|get 10"), "[10] 24");
}

// Without a help keyword the button clicks like any other. With one, the answer holds the help
// message alone; had the handler run as well, "clicked" would stand in it too.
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

TEST_F(ModuleControls, AnIconButtonLightsUpUnderThePointerOnlyWhileEnabled) {
    TestDialog dialog(Row{Tool{10, "help", L"帮助"}, Button{11, L"其他"}});
    CIconButton button;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, button); };
    dialog.Create();
    auto* tool = static_cast<QToolButton*>(button.GetPeer()->widget);
    button.SetInactiveBgColor(RGB(0, 0, 255));
    button.SetActiveBgColor(RGB(255, 0, 0));
    const auto shownBack = [&] { return tool->palette().color(QPalette::Active, QPalette::Button); };
    // sendEvent delivers at once, so the colour can be checked on the next line without a real
    // pointer or an event loop.
    const auto send = [&](QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(tool, &event);
    };
    EXPECT_EQ(shownBack(), QColor(0, 0, 255));
    send(QEvent::Enter);
    EXPECT_EQ(shownBack(), QColor(255, 0, 0));
    Shoot("icon_button_hovered");
    send(QEvent::Leave);
    EXPECT_EQ(shownBack(), QColor(0, 0, 255));
    // The pointer has left by now, so the Enter sent next would light the button up again if it
    // were still enabled.
    button.EnableWindow(false);
    send(QEvent::Enter);
    EXPECT_EQ(shownBack(), QColor(0, 0, 255));
}

TEST_F(ModuleControls, AnIconButtonPlacesItsIconAndFrameAsAsked) {
    TestDialog dialog(Row{Tool{10, "help", L"帮助"}});
    CIconButton button;
    dialog.exchange = [&](CDataExchange& dx) { DDX_Control(dx, 10, button); };
    dialog.Create();
    auto* tool = static_cast<QToolButton*>(button.GetPeer()->widget);
    button.SetWindowText(L"帮助");
    button.SetIcon("help", {}, 24, 24);
    EXPECT_EQ(tool->iconSize(), QSize(24, 24));
    EXPECT_TRUE(tool->autoRaise());
    EXPECT_EQ(tool->focusPolicy(), Qt::NoFocus);
    button.SetAlign(CIconButton::kIconAbove);
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    button.SetShowText(false);
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // Without its border a flat button shows no frame even under the pointer.
    button.SetDrawBorder(false);
    EXPECT_THAT(tool->styleSheet().toStdString(), HasSubstr("border: none"));
    button.SetFlatFocus(true);
    EXPECT_EQ(tool->focusPolicy(), Qt::StrongFocus);
    // Leaving the flat style also clears the style sheet that switching the border off had set.
    button.SetFlat(false);
    EXPECT_FALSE(tool->autoRaise());
    EXPECT_TRUE(tool->styleSheet().isEmpty());
    EXPECT_TRUE(button.SetCursorId(CIconButton::kHandCursor));
    EXPECT_EQ(tool->cursor().shape(), Qt::PointingHandCursor);
    // An unknown cursor id is reported by false and brings the arrow back; the hand set before
    // does not stay.
    EXPECT_FALSE(button.SetCursorId(7));
    EXPECT_EQ(tool->cursor().shape(), Qt::ArrowCursor);
}

// The smallest concrete preview dialog. radius_ stands between the two sides: DDX_Text exchanges
// it with field 10, while SetEntityData and GetEntityData carry it to and from the circle.
class CircleDlg : public CObjPreviewDlg {
public:
    // The preview is renewed when the field loses the focus, not at each key.
    CircleDlg() : CObjPreviewDlg({kNoId, L"圆", Column{Edit{10}, Canvas{kPreview}, OkCancel{}}}) {
        OnKillFocus(10, [this] { UpdatePreview(); });
    }
    bool ShowsEntity() const { return !preview_.Primitives().empty(); }

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 10, radius_); }
    std::unique_ptr<AcDbEntity> CreateEntity() override { return std::make_unique<AcDbCircle>(); }
    void SetEntityData(AcDbEntity& entity) override { static_cast<AcDbCircle&>(entity).radius = radius_; }
    void GetEntityData(const AcDbEntity& entity) override { radius_ = static_cast<const AcDbCircle&>(entity).radius; }
    // The limit is strict, so a radius of 100 is already refused; there is no lower limit.
    bool IsValidEntity(const AcDbEntity& entity) const override {
        return static_cast<const AcDbCircle&>(entity).radius < 100;
    }

    double radius_ = 1;
};

// 500 fails IsValidEntity: OK answers with the message, the preview stays empty and the dialog
// stays open for the second script. 50 passes, so OK closes the window, and the primitives of the
// preview can still be read afterwards.
TEST_F(ModuleControls, AnInvalidEntityIsNeitherPreviewedNorAccepted) {
    CircleDlg dialog;
    dialog.Create();
    EXPECT_EQ(Do(L"set 10 500|click 1"), "对话窗输入的数据不合适,请检查!");
    EXPECT_FALSE(dialog.ShowsEntity());
    EXPECT_EQ(Do(L"set 10 50|click 1"), "");
    EXPECT_TRUE(dialog.ShowsEntity());
    EXPECT_FALSE(dialog.IsWindow());
}

// A control that carries a tip shows it by its blue text, and by the usual grey while disabled.
TEST_F(ModuleControls, TheTippedControlsOfATooltipDialogAreBlueWhileEnabled) {
    struct TipDialog : CUIDlg {
        TipDialog()
            : CUIDlg(Template{kNoId, L"测试",
                              Form{{Label{10, L"出挑长1"}.Tip(L"到窗台板外侧的距离"), Edit{11}},
                                   {Label{12, L"挡板厚"}, Edit{13}}}}) {}
        void OnInitDialog() override {
            CUIDlg::OnInitDialog();
            // Here a control without a tip, 12, still counts as found; false is the answer for 99,
            // an id that the dialog does not have.
            found = AddToolTip(10) && AddToolTip(12) && AddToolTip(11, L"输入数值") && !AddToolTip(99);
        }
        bool found = false;
    } dialog;
    dialog.Create();
    const auto shown = [&](int id) {
        const QWidget& widget = *dialog.Item(id).GetPeer()->widget;
        return widget.palette().color(widget.isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      widget.foregroundRole());
    };
    EXPECT_TRUE(dialog.found);
    const QColor blue(0, 0, 200);
    EXPECT_EQ(shown(10), blue);
    EXPECT_EQ(shown(11), blue);
    EXPECT_EQ(dialog.Item(11).GetToolTip(), CString(L"输入数值"));
    EXPECT_NE(shown(12), blue) << "a label without a tip keeps its colour";
    dialog.Enable(11, false);
    // Field 13 has no tip and serves as the measure: once both are disabled, 11 must look just
    // like it, whatever grey the style uses.
    dialog.Enable(13, false);
    EXPECT_EQ(shown(11), shown(13));
    EXPECT_NE(shown(11), blue);
}

// The modal base wants a tip for each control that it is asked to mark.
TEST_F(ModuleControls, AModalTooltipDialogRefusesAControlWithoutATip) {
    struct TipDialog : CToolTipDialog {
        TipDialog()
            : CToolTipDialog(
                  Template{kNoId, L"测试", Row{Label{10, L"方位角"}.Tip(L"0~360度"), Label{12, L"俯仰角"}}}) {}
        void OnInitDialog() override {
            CToolTipDialog::OnInitDialog();
            // The elements of a braced list are evaluated in order, so 12 is refused while it has
            // no tip and accepted when the next call brings one.
            found = {AddToolTip(10), AddToolTip(12), AddToolTip(12, L"-90 ~ 90度")};
        }
        std::array<bool, 3> found{};
    } dialog;
    dialog.Create();
    EXPECT_THAT(dialog.found, testing::ElementsAre(true, false, true));
    const QWidget& widget = *dialog.Item(12).GetPeer()->widget;
    EXPECT_EQ(widget.palette().color(QPalette::Active, widget.foregroundRole()), QColor(0, 0, 255));
}

// The options outlive the dialog, and include or exclude answers at once while it is open.
TEST_F(ModuleControls, TheMatchOptionsAnswerAtOnceAndAreShownAgainAsTheyWereLeft) {
    const TPushValue<SelectFilterOptions> kept(g_selectFilter, {});
    {
        CSelectFilterDlg dialog;
        dialog.canMatchName = false;
        ASSERT_TRUE(dialog.Create());
        EXPECT_TRUE(dialog.IsIncludeMode());
        EXPECT_FALSE(dialog.Item(CSelectFilterDlg::kName).IsWindowEnabled());
        // 5486 chooses exclude and 5485 include. IsIncludeMode follows each click while the window
        // is still open.
        Do(L"click 5486|check 5086 on|check 5085 off");
        EXPECT_FALSE(dialog.IsIncludeMode());
        Do(L"click 5485");
        EXPECT_TRUE(dialog.IsIncludeMode());
        Do(L"click 5486");
        // The dialog is destroyed without OK, yet the exclude mode chosen last is kept.
        dialog.DestroyWindow();
    }
    CSelectFilterDlg again;
    // The mode is known before the window exists. canMatchName, by contrast, belongs to one dialog
    // object, so the name box is enabled again below.
    EXPECT_FALSE(again.IsIncludeMode());
    ASSERT_TRUE(again.Create());
    EXPECT_TRUE(again.Item(CSelectFilterDlg::kName).IsWindowEnabled());
    EXPECT_EQ(Do(L"get 5086|get 5085|get 5088|get 5486"), "[5086] on [5085] off [5088] on [5486] on");
    again.DestroyWindow();
}

}  // namespace
