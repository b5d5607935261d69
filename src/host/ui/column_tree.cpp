// CColumnTreeCtrl.
#include "host/ui/column_tree.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "host/ui/internal.h"

using namespace ui;

namespace {

constexpr const char* kFirstMinWidth = "varnelFirstColumnMinWidth";
constexpr int kDefaultFirstMinWidth = 100;

}  // namespace

// The first column keeps its least width against the user's drag.
void ui::GuardFirstColumn(QTreeWidget& tree) {
    if (tree.property(kFirstMinWidth).isValid()) return;
    tree.setProperty(kFirstMinWidth, kDefaultFirstMinWidth);
    QObject::connect(tree.header(), &QHeaderView::sectionResized, &tree, [&tree](int section, int, int width) {
        const int least = tree.property(kFirstMinWidth).toInt();
        if (section == 0 && width < least) tree.header()->resizeSection(0, least);
    });
}

namespace {

QTreeWidgetItem* HeaderItem(QTreeWidget& tree) {
    return tree.headerItem();
}

}  // namespace

int CColumnTreeCtrl::InsertColumn(int index, const CString& heading, Format format, int width) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree) return -1;
    const bool first = tree->isHeaderHidden();
    const int count = first ? 0 : tree->columnCount();
    index = std::clamp(index, 0, count);
    QStringList titles;
    for (int column = 0; column < count; ++column)
        titles << HeaderItem(*tree)->text(column);
    titles.insert(index, ToQt(heading));
    tree->setColumnCount(count + 1);
    tree->setHeaderLabels(titles);
    tree->setHeaderHidden(false);
    const Qt::Alignment alignment = format == kRight    ? Qt::AlignRight
                                    : format == kCenter ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    HeaderItem(*tree)->setTextAlignment(index, alignment | Qt::AlignVCenter);
    tree->header()->setStretchLastSection(false);
    tree->header()->resizeSection(index, width);
    GuardFirstColumn(*tree);
    return index;
}

bool CColumnTreeCtrl::DeleteColumn(int index) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree || index < 0 || index >= GetColumnCount()) return false;
    QStringList titles;
    for (int column = 0; column < tree->columnCount(); ++column)
        if (column != index) titles << HeaderItem(*tree)->text(column);
    tree->setColumnCount(std::max(1, tree->columnCount() - 1));
    tree->setHeaderLabels(titles);
    return true;
}

int CColumnTreeCtrl::GetColumnCount() const {
    const auto* tree = WidgetOf<QTreeWidget>(peer_);
    return tree && !tree->isHeaderHidden() ? tree->columnCount() : 0;
}

int CColumnTreeCtrl::GetColumnWidth(int column) const {
    const auto* tree = WidgetOf<QTreeWidget>(peer_);
    return tree && column >= 0 && column < GetColumnCount() ? tree->header()->sectionSize(column) : 0;
}

void CColumnTreeCtrl::SetColumnWidth(int column, int width) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (tree && column >= 0 && column < GetColumnCount()) tree->header()->resizeSection(column, width);
}

void CColumnTreeCtrl::SetFirstColumnMinWidth(int width) {
    if (auto* tree = WidgetOf<QTreeWidget>(peer_)) {
        GuardFirstColumn(*tree);
        tree->setProperty(kFirstMinWidth, width);
    }
}

CString CColumnTreeCtrl::GetColumnText(HTREEITEM item, int column) const {
    const QTreeWidgetItem* found = TreeItemOf(item);
    return found && column >= 0 && column < std::max(1, GetColumnCount()) ? FromQt(found->text(column)) : CString();
}

void CColumnTreeCtrl::SetColumnText(HTREEITEM item, int column, const CString& text) {
    QTreeWidgetItem* found = TreeItemOf(item);
    if (found && column >= 0 && column < std::max(1, GetColumnCount())) found->setText(column, ToQt(text));
}

HTREEITEM CColumnTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
    const std::vector<CString> parts = text.Split(L'\t');
    const HTREEITEM item = CTreeCtrl::InsertItem(parts.empty() ? CString() : parts.front(), parent, after);
    for (int column = 1; column < static_cast<int>(parts.size()); ++column)
        SetColumnText(item, column, parts[column]);
    return item;
}

HTREEITEM CColumnTreeCtrl::HitTest(int x, int y, int& column) const {
    column = -1;
    const auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree) return 0;
    const QPoint inView = tree->viewport()->mapFrom(tree, QPoint(x, y));
    const QTreeWidgetItem* item = tree->itemAt(inView);
    if (!item) return 0;
    column = std::max(0, tree->header()->logicalIndexAt(inView.x()));
    return HandleOf(item);
}
