/*
 * Builds the main window and keeps it in step with the editor. Build makes the widgets on first
 * need; from then on Refresh copies the editor's state into the tabs, toolbars, status bar and
 * layer panel. The other way, menus, tabs and buttons mostly store one action in request_, and
 * AdvanceRequest, which has to be called again and again, presses Esc until the command prompt is
 * free and then runs it. The rest places modeless dialogs beside the drawing and works out what
 * part of it they leave free, also for a window that is not shown.
 */
#include "host/shell/main_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "host/base/file.h"
#include "host/base/path.h"
#include "host/base/settings.h"
#include "host/commands/file_commands.h"
#include "host/commands/menu_groups.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"
#include "host/editor/input.h"
#include "host/editor/modules.h"
#include "host/editor/paper_space.h"
#include "host/editor/progress_meter.h"
#include "host/editor/sysvars.h"
#include "host/shell/drag_keys.h"
#include "host/shell/drawing_view.h"
#include "host/shell/recent_drawings.h"
#include "host/ui/desktop.h"
#include "host/ui/driver.h"
#include "host/ui/message_box.h"
#include "host/ui/peer.h"
#include "host/ui/window_settings.h"
#include "version.h"

namespace {

constexpr int kCommandLineHeight = 112;
// How often one request may press Esc before AdvanceRequest gives it up.
constexpr int kMostEscapes = 10;
// A modeless dialog's title bar, the gap round it, and how far from its place it still counts as lying there.
constexpr int kTitleRoom = 30;
constexpr int kDialogGap = 8;
constexpr int kDialogSlack = 48;
// A dynamic property that marks the dialogs placed by PlaceBesideDrawing, so that they follow the
// window when it moves and are placed anew when a hidden window is laid out.
constexpr char kBesideDrawing[] = "besideDrawing";

constexpr char kTabStyle[] =
    "QTabBar::tab { background: #DDE2E9; color: #39424F; padding: 5px 8px 5px 14px; margin-right: 1px;"
    "  border-top-left-radius: 4px; border-top-right-radius: 4px; }"
    "QTabBar::tab:selected { background: #212830; color: white; }"
    "QToolButton { border: none; color: #8C98A9; }"
    "QToolButton:hover { color: #E5736F; }";
constexpr char kLayoutTabStyle[] =
    "QTabBar::tab { background: #DDE2E9; color: #39424F; padding: 1px 10px; margin-right: 1px; border: none; }"
    "QTabBar::tab:selected { background: #212830; color: white; }";

constexpr char kStatusStyle[] =
    "QStatusBar::item { border: none; }"
    "QToolButton { border: none; border-radius: 3px; padding: 2px 10px; color: #66707E; }"
    "QToolButton:checked { background: #D3E5FB; color: #1559B0; }";

// The top-level window. It never closes by itself, but passes the wish on, and it takes the
// dialogs beside the drawing along when it moves.
class Frame : public QMainWindow {
public:
    explicit Frame(std::function<void()> closeAsked) : closeAsked_(std::move(closeAsked)) {}

protected:
    // Once the docks have been laid out, after a dock was shown, moved or widened or the window resized.
    bool event(QEvent* event) override {
        const bool handled = QMainWindow::event(event);
        if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) && !sharing_) {
            sharing_ = true;
            // One timer serves a burst of events, and runs once they have been handled. sharing_
            // is cleared before the room is shared, so that a layout request that this causes can
            // start another round. With this as context, the timer is dropped if the window goes
            // first.
            QTimer::singleShot(0, this, [this] {
                sharing_ = false;
                ui::ShareDockRoom(*this);
            });
        }
        return handled;
    }

    void closeEvent(QCloseEvent* event) override {
        // The event is refused each time; the handler given by MainWindow asks for QUIT instead,
        // so the command decides whether the program ends.
        event->ignore();
        closeAsked_();
    }

    // Dialogs that lie beside the drawing stay there.
    void moveEvent(QMoveEvent* event) override {
        for (QWidget* dialog : ui::OpenWindows()) {
            if (isVisible() && dialog->property(kBesideDrawing).toBool()) {
                // Moves by the same step as the window: from (100, 100) to (130, 90) shifts a
                // dialog by 30 and -10, wherever the user had put it.
                dialog->move(dialog->pos() + event->pos() - event->oldPos());
            }
        }
    }

private:
    std::function<void()> closeAsked_;
    bool sharing_ = false;
};

// Wider than twice its height: 600 x 200 is flat, 400 x 200 is not. Flat dialogs lie along the
// drawing's top edge, others at its side.
bool IsFlat(const QWidget& dialog) {
    constexpr double kFlatRatio = 2;
    return dialog.width() > kFlatRatio * dialog.height();
}

QRect GlobalRect(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

// Moves the window's contents, whatever frame it has.
void PutAt(QWidget& dialog, const QPoint& topLeft) {
    dialog.setGeometry({topLeft, dialog.size()});
}

// A window that is not shown follows no change of its contents; taking a picture makes it apply its layouts.
void LayOutHidden(QWidget& window) {
    for (QLayout* layout : window.findChildren<QLayout*>()) {
        // findChildren also reaches into dialogs that are children of the window; their layouts
        // belong to another window and are left alone.
        if (layout->parentWidget() && layout->parentWidget()->window() == &window) layout->invalidate();
    }
    window.grab(QRect(0, 0, 1, 1));
}

QString TitleOf(const AcApDocument& document) {
    return ui::ToQt(PathFileName(document.fileName())) + (document.isModified() ? "*" : "");
}

// Exclusive or changes the one bit and keeps the variable's others.
void ToggleBit(const CString& variable, int bit) {
    acedSetVar(variable, SysVarInt(variable) ^ bit);
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
}

bool IsSnapping() {
    const int modes = SysVarInt(L"OSMODE");
    return modes != 0 && !(modes & kOsnapSuppressed);
}

// With OSMODE 0 there is nothing to suppress, so the usual modes are switched on, as 0 ^
// kUsualSnaps is kUsualSnaps. Otherwise only the suppressing bit flips, and the chosen modes are
// still there when snapping comes back.
void ToggleSnapping() {
    constexpr int kUsualSnaps = kOsnapEnd | kOsnapMid | kOsnapCenter | kOsnapIntersection;
    ToggleBit(L"OSMODE", SysVarInt(L"OSMODE") == 0 ? kUsualSnaps : kOsnapSuppressed);
}

void AddEntry(QMenu& menu, const char* text, const char* keys, std::function<void()> action) {
    menu.addAction(text, QKeySequence(keys), std::move(action));
}

}  // namespace

// Writes a Markdown page from the screen menu's file: a line that starts with "[" opens a section
// with a table, and a line whose first word is a known command becomes a row with its second word
// as the caption. Other lines are left out, so the page lists no command that cannot be run. If
// the file cannot be read, the introduction stands alone.
CString CommandsPage() {
    CString page =
        L"# 命令一览\n\n在命令行输入命令名（不分大小写）后回车，或从左侧的屏幕菜单中选取。"
        L"回车或右键结束一步，Esc 取消提示（画墙等连续绘制时退回起点，再按一次结束），双击对象可以编辑它。\n";
    const auto lines = ReadTextLines(ui::FromQt(ui::SharedFile("SYS/ScreenMenu.txt")));
    if (!lines) return page;
    // The module's functions that can be typed as commands run from the menu as its commands do.
    const std::vector<CString> functions = FunctionCommandNames();
    const auto isRegistered = [&](const CString& name) {
        const auto named = [&](const CString& other) { return other.EqualsNoCase(name); };
        return std::ranges::any_of(acedRegCmds().commands(),
                                   [&](const auto& command) { return named(command.name); }) ||
               std::ranges::any_of(functions, named);
    };
    for (const CString& line : *lines) {
        const std::vector<CString> words = line.Tokens();
        if (words.empty() || words[0].StartsWith(L";")) continue;
        if (words[0].StartsWith(L"["))
            page += L"\n## " + line.Trimmed(L"[] \t") + L"\n\n| 命令 | 菜单 |\n|---|---|\n";
        else if (words.size() >= 2 && isRegistered(words[0]))
            page += L"| " + words[0] + L" | " + words[1] + L" |\n";
    }
    return page;
}

// Makes the bare frame only; view_ is still null. The drag keys therefore get a function that
// looks view_ up when it is needed, not its present value.
MainWindow::MainWindow() : window_(std::make_unique<Frame>([this] { RequestCommand(L".QUIT"); })) {
    window_->resize(kWidth, kHeight);
    PassDragKeysToDrawing(*window_, [this] { return view_; });
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::Widget() const {
    return window_.get();
}

void MainWindow::ShowOnDesktop() {
    if (!view_) Build();
    // A window manager adds a title bar and borders to the window's size: a window that would not fit with them takes
    // the whole screen, else its status bar would lie below the screen's edge.
    constexpr QSize kFrameAllowance(8, 40);
    const QSize available = window_->screen()->availableSize();
    window_->resize(window_->size().boundedTo(available));
    // boundedTo takes the smaller width and height, so the sizes are equal only if both fit. With
    // 1366 x 728 available, a window of 1280 x 720 needs 1288 x 760 with its frame: too high, so
    // it is maximized.
    if ((window_->size() + kFrameAllowance).boundedTo(available) == window_->size() + kFrameAllowance)
        window_->show();
    else
        window_->showMaximized();
    FocusDrawing();
}

QWidget* MainWindow::DrawingView() {
    if (!view_) Build();
    return view_;
}

// Unlike UncoveredArea, which puts the earlier size back, this makes the laid out view's pixels
// the size of the drawing area.
void MainWindow::LayOutUnseen() {
    LayOutHiddenWindow();
    SetDrawingAreaSize(view_->width(), view_->height());
}

// The order matters: the contents are refreshed first, since they decide the sizes; then the
// layouts run, a second time if the docks gave up room; the dialogs come last, because their
// places follow from the view's final rectangle.
void MainWindow::LayOutHiddenWindow() {
    if (!view_) Build();
    Refresh();
    LayOutHidden(*window_);
    // The docks laid out give up room to the drawing as they do in a window on the screen.
    if (ui::ShareDockRoom(*window_)) LayOutHidden(*window_);
    for (QWidget* dialog : ui::OpenWindows()) {
        if (dialog->property(kBesideDrawing).toBool()) PlaceBesideDrawing(dialog);
    }
}

void MainWindow::FocusDrawing() {
    if (!window_->isVisible()) return;
    window_->activateWindow();
    view_->setFocus();
}

// Needs Build to have run, since the view, tabs and status bar are used without a test.
void MainWindow::Refresh() {
    commandLine_.Refresh();
    RefreshTabs();
    RefreshLayoutTabs();
    RefreshStatusBar();
    RefreshMenuToolbars();
    if (layers_) layers_->Refresh();
    view_->update();
}

namespace {}  // namespace

// Rebuilds the toolbars as a whole, but only when the menu groups' revision has moved on, so that
// calling it at each Refresh costs little.
void MainWindow::RefreshMenuToolbars() {
    if (menuRevision_ == MenuGroupsRevision()) return;
    menuRevision_ = MenuGroupsRevision();
    for (QToolBar* toolbar : menuToolbars_)
        delete toolbar;
    menuToolbars_.clear();
    constexpr int kIconSize = 16;  // pixels
    for (const MenuGroup& group : LoadedMenuGroups()) {
        auto* toolbar = new QToolBar(ui::ToQt(group.toolbar));
        toolbar->setFocusPolicy(Qt::NoFocus);
        toolbar->setIconSize(QSize(kIconSize, kIconSize));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // No higher than the tabs, which the row's height follows.
        toolbar->setFixedHeight(tabs_->sizeHint().height());
        for (const MenuButton& button : group.buttons) {
            // A button without an icon file shows its name alone.
            const bool drawn = QFile::exists(ui::SharedFile("icons/" + ui::ToQt(button.icon) + ".svg"));
            QAction* action =
                toolbar->addAction(ui::ToQt(button.name), [this, line = button.command] { RequestCommand(line); });
            if (drawn) action->setIcon(ui::LoadIcon(button.icon.Utf8()));
            action->setToolTip(ui::ToQt(button.help.IsEmpty() ? button.name : button.help));
            action->setStatusTip(ui::ToQt(button.help));
        }
        toolbarRow_->addWidget(toolbar);
        menuToolbars_.push_back(toolbar);
    }
}

void MainWindow::PaintNow() {
    // repaint draws before it returns, where update would wait for the event loop.
    window_->repaint();
}

// Flat dialogs start at the area's upper left corner, others at its upper right, and each moves
// down below those already there. For a view at (100, 100) of 1000 x 700 the area runs from (108,
// 138) to (1091, 791), so a dialog of 300 x 400 lands at (792, 138). Without a view only the mark
// is set, and LayOutHiddenWindow can place the dialog later.
void MainWindow::PlaceBesideDrawing(QWidget* dialog) {
    dialog->setProperty(kBesideDrawing, true);
    if (!view_) return;
    // The frame's lower edge stays above the command line too.
    const QRect area = GlobalRect(*view_).adjusted(kDialogGap, kDialogGap + kTitleRoom, -kDialogGap, -kDialogGap);
    QRect place(area.topLeft(), dialog->size());
    if (!IsFlat(*dialog)) place.moveRight(area.right());
    for (const QWidget* other : ui::OpenWindows()) {
        // Only windows listed before this one are avoided; later ones make way for it in their
        // turn, so placing all of them in order gives a steady result.
        if (other == dialog) break;
        if (other->property(kBesideDrawing).toBool() && other->geometry().intersects(place)) {
            // Under a dialog whose last row is 537 the next one starts at 537 + 8 + 30 = 575,
            // which leaves room for its title bar.
            place.moveTop(other->geometry().bottom() + kDialogGap + kTitleRoom);
        }
    }
    // Pulls the dialog up if it would pass the lower edge: in the area ending at 791, one 400 high
    // starts at 391 at the latest, even if it then covers another. The upper bound is applied
    // last, so a dialog higher than the area keeps its top in view.
    place.moveTop(std::max(area.top(), std::min(place.top(), area.bottom() - place.height())));
    PutAt(*dialog, place.topLeft());
}

// Gives the left, top, right and bottom edges of the part of the drawing that dialogs leave free,
// in the editor's pixels. Each dialog counts against one edge at most, and one lying in the middle
// counts against none.
AreaRect MainWindow::UncoveredArea() {
    // A script's window is laid out only when asked, and its dialogs placed then; the script goes on counting in the
    // pixels that it had.
    const AcGePoint3d pixels = DrawingAreaPixels();
    if (!window_->isVisible()) {
        LayOutHiddenWindow();
        SetDrawingAreaSize(int(pixels.x), int(pixels.y));
    }
    const QRect area = GlobalRect(*view_);
    QMargins covered;
    for (const QWidget* dialog : ui::OpenWindows()) {
        const QRect place = dialog->frameGeometry();
        // Modal dialogs and popups are passed over, as are windows that lie wholly off the
        // drawing.
        if (dialog->isModal() || dialog->windowType() == Qt::Popup || !place.intersects(area)) continue;
        if (IsFlat(*dialog) && place.top() < area.top() + kTitleRoom + kDialogSlack) {
            covered.setTop(std::max(covered.top(), place.bottom() + 1 - area.top()));
        } else if (place.right() > area.right() - kDialogSlack) {
            // QRect's right is the last pixel inside, hence the + 1: with a right of 1099, a
            // dialog that starts at 792 covers 1100 - 792 = 308 pixels.
            covered.setRight(std::max(covered.right(), area.right() + 1 - place.left()));
        } else if (place.left() < area.left() + kDialogSlack) {
            covered.setLeft(std::max(covered.left(), place.right() + 1 - area.left()));
        }
    }
    // A third of the drawing counts as seen whatever the dialogs cover.
    const int mostWide = area.width() * 2 / 3;
    covered.setTop(std::min(covered.top(), area.height() * 2 / 3));
    covered.setRight(std::min(covered.right(), mostWide));
    // Left and right share one limit: in a view 900 wide they may cover 600 together, so 500 on
    // the right leaves at most 100 for the left.
    covered.setLeft(std::min(covered.left(), mostWide - covered.right()));
    // The editor may count the drawing area in other pixels than the view has, as a script does.
    const double sx = pixels.x / std::max(1, area.width());
    const double sy = pixels.y / std::max(1, area.height());
    return {covered.left() * sx, covered.top() * sy, (area.width() - covered.right()) * sx, area.height() * sy};
}

// Takes the pending request one step further and tells whether there was one. At a free command
// prompt the action runs; inside a command one Esc is fed per call; when a dialog blocks, or after
// kMostEscapes presses, the request is dropped rather than left to run at some later, unexpected
// moment.
bool MainWindow::AdvanceRequest() {
    if (!request_) return false;
    const bool blocked = ui::CurrentBlocker() != ui::Blocker::Nothing;
    if (!blocked && IsAtCommandPrompt()) {
        SetTypedText({});
        // request_ is emptied before the action runs, so that a request made by the action itself
        // is kept.
        std::exchange(request_, {})();
    } else if (!blocked && escapesLeft_-- > 0) {
        FeedKey(kKeyEscape);
    } else {
        request_ = {};
    }
    return true;
}

// LayerPanel must exist before BuildMenus, because the view menu takes its entry from the panel's
// dock. The tabs come before any RefreshMenuToolbars, which needs their height and their row.
void MainWindow::Build() {
    view_ = MakeDrawingView(commandLine_);
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(2);
    splitter->setStyleSheet("QSplitter::handle { background: #48515F; }");
    splitter->addWidget(view_);
    splitter->addWidget(commandLine_.MakeWidget());
    // The drawing has the stretch, so it takes the height that a taller window gains.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({kCommandLineHeight, kCommandLineHeight});

    auto* center = new QWidget;
    auto* column = new QVBoxLayout(center);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(BuildTabs());
    column->addWidget(splitter, 1);
    window_->setCentralWidget(center);
    layers_ = std::make_unique<LayerPanel>(*window_, [this](const CString& line) { RequestCommand(line); });
    BuildMenus();
    BuildStatusBar();
}

QWidget* MainWindow::BuildTabs() {
    tabs_ = new QTabBar;
    tabs_->setStyleSheet(kTabStyle);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(tabs_, &QTabBar::currentChanged, [this](int tab) { RequestDocument(tab, {}); });
    // The menu groups' toolbars stand at the row's right end, so that the drawing keeps its place and size.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The tabs take the room that the toolbars leave, so that many drawings' tabs show side by side.
    layout->addWidget(tabs_, 1);
    toolbarRow_ = new QHBoxLayout;
    toolbarRow_->setSpacing(0);
    layout->addLayout(toolbarRow_);
    return row;
}

void MainWindow::BuildMenus() {
    QMenuBar& bar = *window_->menuBar();
    BuildFileMenu(*bar.addMenu("文件(&F)"));
    BuildEditMenu(*bar.addMenu("编辑(&E)"));
    BuildViewMenu(*bar.addMenu("视图(&V)"));
    BuildHelpMenu(*bar.addMenu("帮助(&H)"));
    // A menu closed with Esc leaves the menu bar holding the keyboard for a second Esc; the drawing takes it back.
    for (QMenu* each : bar.findChildren<QMenu*>()) {
        QObject::connect(each, &QMenu::aboutToHide, window_.get(), [this] {
            // aboutToHide comes while the menu is still closing. One turn later it is known
            // whether another menu has opened or a dialog blocks, and then the focus is left where
            // it is.
            QTimer::singleShot(0, window_.get(), [this] {
                if (!QApplication::activePopupWidget() && ui::CurrentBlocker() == ui::Blocker::Nothing) FocusDrawing();
            });
        });
    }
}

std::function<void()> MainWindow::Runs(const CString& line) {
    return [this, line] { RequestCommand(line); };
}

void MainWindow::BuildFileMenu(QMenu& menu) {
    AddEntry(menu, "新建(&N)", "Ctrl+N", Runs(L".NEW"));
    AddEntry(menu, "打开(&O)...", "Ctrl+O", Runs(L".OPEN"));
    AddEntry(menu, "保存(&S)", "Ctrl+S", Runs(L".QSAVE"));
    AddEntry(menu, "另存为(&A)...", "Ctrl+Shift+S", Runs(L".SAVEAS"));
    menu.addSeparator();
    QMenu* recent = menu.addMenu("最近的图形(&R)");
    // Filled each time it opens, so drawings noted since then are listed.
    QObject::connect(recent, &QMenu::aboutToShow, recent, [this, recent] { FillRecentMenu(*recent); });
    menu.addSeparator();
    AddEntry(menu, "页面设置(&G)...", "", Runs(L".PAGESETUP"));
    AddEntry(menu, "打印(&P)...", "Ctrl+P", Runs(L".PLOT"));
    menu.addSeparator();
    AddEntry(menu, "关闭(&C)", "Ctrl+W", Runs(L".CLOSE"));
    AddEntry(menu, "退出(&X)", "Ctrl+Q", Runs(L".QUIT"));
}

void MainWindow::FillRecentMenu(QMenu& recent) {
    recent.clear();
    const std::vector<CString> paths = RecentDrawings();
    if (paths.empty()) recent.addAction("（无）")->setEnabled(false);
    for (size_t place = 0; place < paths.size(); ++place) {
        // A single & would be swallowed as a shortcut mark, so those in the name are doubled; the
        // one before the number makes the digit the shortcut key.
        const QString name = ui::ToQt(PathFileName(paths[place])).replace("&", "&&");
        QAction* action = recent.addAction(QString("&%1 %2").arg(place + 1).arg(name));
        action->setToolTip(ui::ToQt(paths[place]));
        QObject::connect(action, &QAction::triggered, [this, path = paths[place]] {
            // The path goes straight to OpenDrawing instead of being typed, so blanks in it do no
            // harm. Whether the drawing may be changed is asked when the request runs, not at the
            // click.
            Request([path] {
                if (MayChangeCurrentDrawing()) OpenDrawing(path);
            });
        });
    }
}

void MainWindow::BuildEditMenu(QMenu& menu) {
    AddEntry(menu, "放弃(&U)", "Ctrl+Z", Runs(L".U"));
    AddEntry(menu, "重做(&R)", "Ctrl+Y", Runs(L".REDO"));
    menu.addSeparator();
    AddEntry(menu, "删除(&D)", "Del", [this] {
        // The prompt is tested first, because a request would otherwise cancel the running command
        // with Esc; here the key does nothing then.
        if (IsAtCommandPrompt()) RequestCommand(L".ERASE");
    });
    menu.addSeparator();
    // Text chosen in the command line's transcript, else the drawing's objects.
    AddEntry(menu, "复制(&C)", "Ctrl+C", [this] {
        if (!commandLine_.Copy() && IsAtCommandPrompt()) RequestCommand(L".COPYCLIP");
    });
    AddEntry(menu, "粘贴到命令行(&P)", "Ctrl+V",
             [] { FeedText(QApplication::clipboard()->text().remove('\r').toStdWString()); });
}

void MainWindow::BuildViewMenu(QMenu& menu) {
    AddEntry(menu, "范围缩放(&E)", "", Runs(L".ZOOM E"));
    AddEntry(menu, "平面视图(&P)", "", Runs(L".PLAN C"));
    AddEntry(menu, "轴测视图(&I)", "", Runs(L".VPOINT -1,-1,1"));
    AddEntry(menu, "屏幕菜单(&M)", "Ctrl++", [] {
        if (g_toggleScreenMenu) g_toggleScreenMenu();
    });
    AddEntry(menu, "文档标签(&T)", "Ctrl+-", [this] {
        HideTabBar(g_bDwgTabBar);
        RefreshTabs();
    });
    // The sheets: a new layout, its viewports, and the model through a viewport or the sheet itself.
    menu.addSeparator();
    AddEntry(menu, "新建布局(&N)", "", Runs(L".LAYOUT N"));
    AddEntry(menu, "视口(&W)", "", Runs(L".MVIEW"));
    AddEntry(menu, "模型空间(&O)", "", Runs(L".MSPACE"));
    AddEntry(menu, "图纸空间(&A)", "", Runs(L".PSPACE"));
    menu.addSeparator();
    // Qt keeps this action's tick in step with the dock. Using it signals visibilityChanged,
    // through which LayerPanel notes the new wish, so its next Refresh does not undo the choice.
    QAction* layerPanel = layers_->Dock()->toggleViewAction();
    layerPanel->setText("图层面板(&L)");
    menu.addAction(layerPanel);
}

void MainWindow::BuildHelpMenu(QMenu& menu) {
    // After the menu has closed: the pages are dialogs that wait for their answer.
    const auto later = [this](std::function<void()> show) {
        return [this, show] { QTimer::singleShot(0, window_.get(), show); };
    };
    AddEntry(menu, "命令一览(&C)", "", later([] { ShowPage(L"命令一览", CommandsPage()); }));
    AddEntry(menu, "关于 Varnel(&A)", "", later([] {
                 MessageBox(Format(L"Varnel %s\n绘制中国建筑平面图：墙体、门窗、柱子与房间面积。",
                                   CString::FromUtf8(kVarnelVersion)),
                            L"关于 Varnel", MB_ICONINFORMATION);
             }));
}

void MainWindow::BuildStatusBar() {
    QStatusBar* bar = window_->statusBar();
    bar->setStyleSheet(kStatusStyle);
    bar->setSizeGripEnabled(false);
    // The model and the layouts, at the left end of the bar below the drawing; as low as the bar, so that the
    // drawing keeps its size.
    layoutTabs_ = new QTabBar;
    layoutTabs_->setObjectName("layoutTabs");
    layoutTabs_->setStyleSheet(kLayoutTabStyle);
    layoutTabs_->setShape(QTabBar::RoundedSouth);
    layoutTabs_->setExpanding(false);
    layoutTabs_->setDrawBase(false);
    layoutTabs_->setFocusPolicy(Qt::NoFocus);
    layoutTabs_->setUsesScrollButtons(false);
    // The first tab added becomes current and signals it; it is added before the handler is
    // connected, so building the bar asks for no layout change.
    layoutTabs_->addTab("Model");
    // A name may hold blanks, so it is not typed.
    QObject::connect(layoutTabs_, &QTabBar::currentChanged, [this](int tab) {
        // Undoes the doubling of & in RefreshLayoutTabs, to get the layout's real name back.
        const CString name = ui::FromQt(layoutTabs_->tabText(tab).replace("&&", "&"));
        Request([name] { RunAsCommand(L"CTAB", [name] { SetCurrentLayout(name); }); });
    });
    bar->addWidget(layoutTabs_);
    coordinates_ = new QLabel;
    coordinates_->setIndent(kDialogGap);
    // With the width ignored, a long text neither widens the window nor pushes the other parts of
    // the bar about.
    coordinates_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(coordinates_, 1);
    // A long command's meter, beside its caption, which stands where the coordinates do.
    constexpr int kMeterWidth = 240;
    meter_ = new QProgressBar;
    meter_->setRange(0, 100);
    meter_->setFixedWidth(kMeterWidth);
    meter_->hide();
    bar->addWidget(meter_);
    docStatus_ = new QLabel;
    bar->addPermanentWidget(docStatus_);
    // The action belongs to the window, so its key works without a menu, and the button only
    // mirrors it.
    const auto addSwitch = [&](const QString& text, const QString& key, std::function<void()> toggle) {
        QAction* action = window_->addAction(text + " " + key, QKeySequence(key), std::move(toggle));
        action->setCheckable(true);
        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::NoFocus);
        bar->addPermanentWidget(button);
        return action;
    };
    ortho_ = addSwitch("正交", "F8", [] { ToggleBit(L"ORTHOMODE", 1); });
    snap_ = addSwitch("对象捕捉", "F3", ToggleSnapping);
}

// Tab n stands for document n. Tabs are added and removed at the end only, and the titles are then
// written anew, so closing the first of three drawings removes the third tab and moves the titles
// up.
void MainWindow::RefreshTabs() {
    // Without this, setCurrentIndex and the adding or removing of tabs would signal currentChanged
    // and ask for a change of document.
    const QSignalBlocker quiet(tabs_);
    tabs_->setVisible(g_bDwgTabBar != 0);
    const std::vector<AcApDocument*> documents = acDocManagerPtr()->documents();
    while (tabs_->count() > std::ssize(documents))
        tabs_->removeTab(tabs_->count() - 1);
    while (tabs_->count() < std::ssize(documents)) {
        const int tab = tabs_->addTab({});
        auto* close = new QToolButton;
        close->setText("×");
        close->setFocusPolicy(Qt::NoFocus);
        // The number captured here stays right, since a tab never changes its place.
        QObject::connect(close, &QToolButton::clicked, [this, tab] { RequestDocument(tab, L".CLOSE"); });
        tabs_->setTabButton(tab, QTabBar::RightSide, close);
    }
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        const QString title = TitleOf(*documents[tab]);
        const QString label = QString(title).replace("&", "&&");
        if (tabs_->tabText(tab) != label) tabs_->setTabText(tab, label);
        if (documents[tab] != curDoc()) continue;
        tabs_->setCurrentIndex(tab);
        window_->setWindowTitle(title + " - Varnel");
    }
}

// lastDrawing_ keeps repeated calls from noting the same drawing again; going to another drawing
// and back does note it anew. Untitled drawings are passed over.
void MainWindow::NoteCurrentDrawing() {
    if (!curDoc() || !curDoc()->isTitled() || curDoc()->fileName() == lastDrawing_) return;
    lastDrawing_ = curDoc()->fileName();
    NoteRecentDrawing(lastDrawing_);
}

// Works as RefreshTabs does, by place and with signals blocked; without a drawing no tab is left.
void MainWindow::RefreshLayoutTabs() {
    const QSignalBlocker quiet(layoutTabs_);
    const std::vector<CString> names = curDoc() ? LayoutTabNames() : std::vector<CString>();
    while (layoutTabs_->count() > std::ssize(names))
        layoutTabs_->removeTab(layoutTabs_->count() - 1);
    while (layoutTabs_->count() < std::ssize(names))
        layoutTabs_->addTab({});
    layoutTabs_->updateGeometry();
    const CString current = curDoc() ? CurrentLayoutName() : CString();
    for (int tab = 0; tab < layoutTabs_->count(); ++tab) {
        const QString label = ui::ToQt(names[tab]).replace("&", "&&");
        if (layoutTabs_->tabText(tab) != label) layoutTabs_->setTabText(tab, label);
        if (names[tab].EqualsNoCase(current)) layoutTabs_->setCurrentIndex(tab);
    }
}

// Without a drawing the bar keeps what it last showed. While a meter runs, its caption and
// percentage take the place of the coordinates, which are otherwise given in the user coordinate
// system.
void MainWindow::RefreshStatusBar() {
    if (!curDoc()) return;
    const Overlay& overlay = CurrentOverlay();
    const AcGePoint3d world = overlay.cursor == Overlay::Cursor::Crosshair ? overlay.point : PointerPosition();
    const AcGePoint3d point = acedTrans(world, CoordSystem::World, CoordSystem::User);
    const std::optional<ProgressMeter>& meter = CurrentProgressMeter();
    if (meter) {
        const QString caption = ui::ToQt(meter->label);
        const QString hint = meter->stopped ? "  已中断" : meter->escStops ? "  (Esc 中断)" : "";
        // Only the number goes through asprintf, so a % in the caption is not read as a format.
        coordinates_->setText(caption + QString::asprintf("  %d%%", meter->Percent()) + hint);
        meter_->setValue(meter->Percent());
    } else {
        coordinates_->setText(QString::asprintf("%.2f,  %.2f,  %.2f", point.x, point.y, point.z));
    }
    meter_->setVisible(meter.has_value());
    RefreshDocStatus();
    // The variable decides, since it can also be changed by typing. setChecked does not signal
    // triggered, so this does not toggle it back.
    ortho_->setChecked(SysVarInt(L"ORTHOMODE") != 0);
    snap_->setChecked(IsSnapping());
}

// The text comes from the g_docStatus hook, and is blank without a hook or a drawing. docStatus_
// is null until the status bar is built.
void MainWindow::RefreshDocStatus() {
    if (!docStatus_) return;
    const QString status = g_docStatus && curDoc() ? ui::ToQt(g_docStatus()) : QString();
    if (docStatus_->text() != status) docStatus_->setText(status);
}

// Holds one request: a newer one replaces one still waiting and gets the full count of Esc
// presses. The action does not run here, but in a later AdvanceRequest.
void MainWindow::Request(std::function<void()> action) {
    request_ = std::move(action);
    escapesLeft_ = kMostEscapes;
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
}

// The added newline enters the line; newlines within it answer further prompts, as the layer
// panel's switches use them.
void MainWindow::RequestCommand(const CString& line) {
    Request([line] { QueueInput(line + L"\n"); });
}

void MainWindow::RequestDocument(int tab, const CString& line) {
    Request([this, tab, line] {
        // Looked up when the request runs: the documents may have changed since the click, and a
        // tab number that no longer fits is ignored.
        const std::vector<AcApDocument*> documents = acDocManagerPtr()->documents();
        if (tab < 0 || tab >= std::ssize(documents)) return;
        // Closing a drawing makes another one current too.
        const bool changes = documents[tab] != curDoc() || line == L".CLOSE";
        // A click has already moved the tab bar to the new tab; on a refusal RefreshTabs sets it
        // back to the drawing that stays current.
        if (changes && !MayChangeCurrentDrawing()) return RefreshTabs();
        acDocManagerPtr()->activateDocument(documents[tab]);
        if (!line.IsEmpty()) QueueInput(line + L"\n");
    });
}
