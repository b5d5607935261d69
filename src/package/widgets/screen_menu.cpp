#include "package/widgets/screen_menu.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>

#include "host/base/file.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/ui/desktop.h"
#include "host/ui/window_settings.h"
#include "package/services/data_files.h"
#include "package/widgets/dialog_bases.h"

namespace {

constexpr int kWidth = 136;
constexpr int kCommandRole = Qt::UserRole;
enum Level { kGroupLevel, kCommandLevel };

QPointer<QDockWidget> g_dock;
std::vector<SpeedMenuCommand> g_listed;  // what the menu shows, for the right-click menu
std::function<bool(const CString&)> g_isAvailable;

QColor LevelColor(int level) {
    const auto bgr = std::uint32_t(g_menuColors[level]);
    return QColor(bgr & 0xFF, bgr >> 8 & 0xFF, bgr >> 16 & 0xFF);
}

void Shape(QTreeWidgetItem& item, int level) {
    item.setBackground(0, LevelColor(level));
}

QString ToQt(const CString& text) {
    return QString::fromStdWString(text.Str());
}

QTreeWidgetItem* AddGroup(QTreeWidget& tree, const CString& title) {
    auto* group = new QTreeWidgetItem(&tree, {ToQt(title)});
    Shape(*group, kGroupLevel);
    group->setHidden(true);
    return group;
}

// A line is "[group]", or a command followed by its name; ";" starts a comment.
void Fill(QTreeWidget& tree, const std::vector<CString>& lines,
          const std::function<bool(const CString&)>& isAvailable) {
    QTreeWidgetItem* group = nullptr;
    for (const CString& line : lines) {
        const std::vector<CString> words = line.Tokens();
        if (words.empty() || words[0].StartsWith(L";")) continue;
        if (words[0].StartsWith(L"[")) group = AddGroup(tree, line.Trimmed(L"[] \t"));
        if (!group || words.size() < 2 || !isAvailable(words[0])) continue;
        g_listed.push_back({group->text(0).toStdWString(), words[1], words[0]});
        auto* item = new QTreeWidgetItem(group, {ToQt(words[1])});
        item->setData(0, kCommandRole, ToQt(words[0]));
        item->setToolTip(0, ToQt(words[0]));
        Shape(*item, kCommandLevel);
        group->setHidden(false);
    }
}

// When folding, one group is open at a time; else each opens and closes by itself.
void Press(QTreeWidget& tree, QTreeWidgetItem& item) {
    if (!item.parent()) {
        const bool open = !item.isExpanded();
        if (!g_bLimitHeight) tree.collapseAll();
        item.setExpanded(open);
        return;
    }
    if (IsCommandActive()) CModelessDialog::CancelCommand();
    SetTypedText({});
    QueueInput(CString(item.data(0, kCommandRole).toString().toStdWString()) + L"\n");
    FocusDrawingView();
}

}  // namespace

void InstallScreenMenu(const std::function<bool(const CString&)>& isAvailable) {
    g_isAvailable = isAvailable;
    ReloadScreenMenu();
}

void ReloadScreenMenu() {
    RemoveScreenMenu();
    g_toggleScreenMenu = [] { ShowScreenMenu(!IsScreenMenuVisible()); };
    auto* window = qobject_cast<QMainWindow*>(ui::TheDesktop().mainWindow);
    const std::optional<CString> path = KyvExport::FindFile(L"ScreenMenu.txt");
    const auto lines = window && path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) return;

    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setFixedWidth(kWidth);
    constexpr int kIndentation = 14;  // pixels
    tree->setIndentation(kIndentation);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setExpandsOnDoubleClick(false);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without the bar the wheel still scrolls a menu higher than the window.
    tree->setVerticalScrollBarPolicy(g_bScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    tree->setStyleSheet(QString("QTreeView::item { padding: 0px 2px; height: %1px } "
                                "QTreeView::item:hover { background: #cfe2fa; color: black }")
                            .arg(std::max(g_iMenuRowHeight, 1)));
    const auto everything = [](const CString&) { return true; };
    g_listed.clear();
    if (g_isAvailable)
        Fill(*tree, *lines, g_isAvailable);
    else
        Fill(*tree, *lines, everything);
    g_speedMenuCommands = [] { return g_listed; };
    if (g_bDefaultOpenFirst && tree->topLevelItemCount() > 0) tree->topLevelItem(0)->setExpanded(true);
    QObject::connect(tree, &QTreeWidget::itemClicked, [tree](QTreeWidgetItem* item) { Press(*tree, *item); });

    g_dock = new QDockWidget("屏幕菜单", window);
    g_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    g_dock->setWidget(tree);
    window->addDockWidget(Qt::LeftDockWidgetArea, g_dock);
    g_dock->setVisible(g_bScreenMenuShown != 0);
}

void ShowScreenMenu(bool show) {
    g_bScreenMenuShown = show ? 1 : 0;
    if (g_dock) g_dock->setVisible(show);
}

bool IsScreenMenuVisible() {
    return g_dock ? !g_dock->isHidden() : g_bScreenMenuShown != 0;
}

void RemoveScreenMenu() {
    delete g_dock;
    g_speedMenuCommands = nullptr;
}
