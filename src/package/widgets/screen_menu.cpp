#include "package/widgets/screen_menu.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>

#include "host/base/file.h"
#include "host/base/unreadable_files.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/ui/desktop.h"
#include "host/ui/peer.h"
#include "host/ui/window_settings.h"
#include "package/services/data_files.h"
#include "package/widgets/dialog_bases.h"

namespace {

constexpr int kWidth = 136;
constexpr int kCommandRole = Qt::UserRole;
constexpr int kLevels = 4;
constexpr int kIndentPerLevel = 2;  // blanks before a line of the menu file

QPointer<QDockWidget> g_dock;
std::vector<SpeedMenuCommand> g_listed;  // what the menu shows, for the right-click menu
std::function<bool(const CString&)> g_isAvailable;

QColor LevelColor(int level) {
    return ui::ToQColor(COLORREF(g_menuColors[std::clamp(level, 0, kLevels - 1)]));
}

int Indent(const CString& line) {
    int blanks = 0;
    while (blanks < line.GetLength() && line[blanks] == L' ')
        ++blanks;
    return blanks;
}

// A branch is shown once a command below it is.
void ShowWithBranches(QTreeWidgetItem* item) {
    for (; item; item = item->parent())
        item->setHidden(false);
}

// A line is "[branch]", or a command followed by its name; ";" starts a comment. A branch indented by two blanks more
// than the one before it lies inside that one, and a command belongs to the last branch indented as it is.
void Fill(QTreeWidget& tree, const std::vector<CString>& lines,
          const std::function<bool(const CString&)>& isAvailable) {
    std::vector<QTreeWidgetItem*> branches;  // the open branch of each level
    for (const CString& line : lines) {
        const std::vector<CString> words = line.Tokens();
        if (words.empty() || words[0].StartsWith(L";")) continue;
        const int level = std::min(Indent(line) / kIndentPerLevel, int(branches.size()));
        if (words[0].StartsWith(L"[")) {
            branches.resize(level);
            QTreeWidgetItem* parent = branches.empty() ? nullptr : branches.back();
            const QString title = ui::ToQt(line.Trimmed(L"[] \t"));
            auto* branch = parent ? new QTreeWidgetItem(parent, {title}) : new QTreeWidgetItem(&tree, {title});
            branch->setBackground(0, LevelColor(level));
            branch->setHidden(true);
            branches.push_back(branch);
            continue;
        }
        if (branches.empty() || words.size() < 2 || !isAvailable(words[0])) continue;
        const int below = std::min(level, int(branches.size()) - 1);
        QTreeWidgetItem* branch = branches[below];
        g_listed.push_back({ui::FromQt(branch->text(0)), words[1], words[0]});
        auto* item = new QTreeWidgetItem(branch, {ui::ToQt(words[1])});
        item->setData(0, kCommandRole, ui::ToQt(words[0]));
        item->setToolTip(0, ui::ToQt(words[0]));
        item->setBackground(0, LevelColor(below + 1));
        ShowWithBranches(branch);
    }
}

void Close(QTreeWidgetItem& branch) {
    branch.setExpanded(false);
    for (int i = 0; i < branch.childCount(); ++i)
        Close(*branch.child(i));
}

// When folding, one branch of a level is open at a time, and what lies inside a closed one is closed too; else
// each opens and closes by itself.
void Press(QTreeWidget& tree, QTreeWidgetItem& item) {
    if (item.childCount() > 0) {
        const bool open = !item.isExpanded();
        if (!g_bLimitHeight) {
            QTreeWidgetItem* parent = item.parent() ? item.parent() : tree.invisibleRootItem();
            for (int i = 0; i < parent->childCount(); ++i)
                if (parent->child(i) != &item) Close(*parent->child(i));
            if (!open) Close(item);
        }
        item.setExpanded(open);
        return;
    }
    if (item.data(0, kCommandRole).isNull()) return;
    if (IsCommandActive()) CModelessDialog::CancelCommand();
    SetTypedText({});
    QueueInput(ui::FromQt(item.data(0, kCommandRole).toString()) + L"\n");
    FocusDrawingView();
}

}  // namespace

void InstallScreenMenu(const std::function<bool(const CString&)>& isAvailable) {
    g_isAvailable = isAvailable;
    ReloadScreenMenu();
}

namespace {

// The menu's tree and its dock, made once: a menu built again keeps its place beside the palettes docked since.
QTreeWidget* MenuTree(QMainWindow& window) {
    if (g_dock) return static_cast<QTreeWidget*>(g_dock->widget());
    auto* tree = new QTreeWidget;
    tree->setObjectName("screenMenu");  // by which scripts find it
    tree->setHeaderHidden(true);
    tree->setFixedWidth(kWidth);
    constexpr int kIndentation = 8;  // pixels: four levels still leave room for six characters
    tree->setIndentation(kIndentation);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setFocusPolicy(Qt::NoFocus);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setExpandsOnDoubleClick(false);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(tree, &QTreeWidget::itemClicked, [tree](QTreeWidgetItem* item) { Press(*tree, *item); });
    g_dock = new QDockWidget("屏幕菜单", &window);
    g_dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    g_dock->setWidget(tree);
    window.addDockWidget(Qt::LeftDockWidgetArea, g_dock);
    return tree;
}

}  // namespace

void ReloadScreenMenu() {
    g_toggleScreenMenu = [] { ShowScreenMenu(!IsScreenMenuVisible()); };
    auto* window = qobject_cast<QMainWindow*>(ui::TheDesktop().mainWindow);
    const std::optional<CString> path = KyvExport::FindFileOrLink(L"ScreenMenu.txt");
    if (!window || !path) return RemoveScreenMenu();
    if (const CString damage = TextFileDamage(*path); !damage.IsEmpty()) {
        NoteUnreadableFile(*path, damage);
        return RemoveScreenMenu();
    }
    const auto lines = ReadTextLines(*path);
    if (!lines) return RemoveScreenMenu();

    QTreeWidget* tree = MenuTree(*window);
    tree->clear();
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
