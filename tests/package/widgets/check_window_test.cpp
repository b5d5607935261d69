/*
 * Checks a window that stays up beside the drawing: showing it turns document activation off, and
 * closing hides it and turns activation on again. A small subclass counts the calls of the focus
 * hook and puts a grid beside the tree. The tests drive the controls with command strings through
 * Do and compare the text that comes back.
 */
#include "package/widgets/check_window.h"

#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {

constexpr int kTemplate = 9901;
constexpr int kTree = 10;
constexpr int kGrid = 11;
constexpr int kRead = 12;

Template CheckTemplate() {
    return {kTemplate, L"检查", Column{CheckPanes(kTree, kGrid), Buttons{Button(kRead, L"提取")}}, kResizable};
}
const Registration kTemplates{CheckTemplate};

// Writes through the reference when destroyed, so the counter has to outlive the tree nodes; the
// test clears the tree before its local goes.
struct Count : WRowData {
    explicit Count(int& deleted) : deleted(deleted) {}
    ~Count() override { ++deleted; }
    int& deleted;
};

class Window : public CCheckWindow {
public:
    Window() : CCheckWindow(kTemplate, kTree) {}
    int told = 0;
    WDGrid grid;

protected:
    // The base class sets up first; the grid gets its column and row before it is attached to its
    // control.
    void OnInitDialog() override {
        CCheckWindow::OnInitDialog();
        grid.AppendCol(L"编号");
        grid.AppendRow({L"M1021"});
        grid.Create(this, kGrid);
    }
    void OnFocusRegained() override { ++told; }
};

class CheckWindow : public DialogBench {
protected:
    // Activation is state of the document manager, not of the window, so a test that ends with the
    // window shown must not leave it off for the next.
    ~CheckWindow() override { acDocManagerPtr()->enableDocumentActivation(); }
    Window window;
};

TEST_F(CheckWindow, ShownItKeepsTheDrawingCurrentAndClosingOnlyHidesIt) {
    ASSERT_TRUE(window.ShowCheckWindow(480, 600));
    EXPECT_FALSE(acDocManagerPtr()->isDocumentActivationEnabled());
    // No narrower than its title bar needs.
    const double width = window.GetWindowRect().Width();
    EXPECT_GE(width, 480);
    EXPECT_LT(width, 500);
    EXPECT_EQ(Do(L"close"), "");
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_TRUE(window.IsWindow());
    EXPECT_TRUE(acDocManagerPtr()->isDocumentActivationEnabled());

    // The size asked for is ignored the second time; the window keeps its earlier one.
    window.ShowCheckWindow(300, 300);  // as it was
    EXPECT_EQ(window.GetWindowRect().Width(), width);
    EXPECT_FALSE(acDocManagerPtr()->isDocumentActivationEnabled());
    EXPECT_EQ(Do(L"get 11"), "[11] M1021");
    Shoot("check_window");
}

TEST_F(CheckWindow, TheKeyboardComingBackIsToldOnce) {
    window.ShowCheckWindow(480, 600);
    const int before = window.told;
    // Moving between the window's own controls adds no further call.
    Do(L"focus 12|focus 10|click 12");
    EXPECT_EQ(window.told, before + 1);
    QApplication::focusWidget()->clearFocus();  // the keyboard went elsewhere
    Do(L"focus 12");
    EXPECT_EQ(window.told, before + 2);
}

TEST_F(CheckWindow, AnUndoIsToldWhileTheWindowIsShown) {
    window.ShowCheckWindow(480, 600);
    const int before = window.told;
    NotifyUndoEnded();
    EXPECT_EQ(window.told, before + 1);
    window.HideCheckWindow();
    // A hidden window is not told.
    NotifyUndoEnded();
    EXPECT_EQ(window.told, before + 1);
}

TEST_F(CheckWindow, TheTreeOwnsWhatItsNodesCarry) {
    window.ShowCheckWindow(480, 600);
    int deleted = 0;
    const HTREEITEM root = window.AddNode(L"全部", 0, std::make_unique<Count>(deleted));
    const HTREEITEM leaf = window.AddNode(L"M1021[2]", root, std::make_unique<Count>(deleted));
    window.Tree().Expand(root);
    EXPECT_NE(window.NodeData(leaf), nullptr);
    EXPECT_EQ(Do(L"items 10"), "[10] 全部(M1021[2])");
    window.ClearTree();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(window.NodeData(leaf), nullptr);
    EXPECT_EQ(Do(L"items 10"), "[10] ");
}

}  // namespace
