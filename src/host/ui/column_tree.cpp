// CColumnTreeCtrl.
#include "host/ui/column_tree.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>

#include "host/ui/internal.h"

using namespace ui;

namespace {

// Names a property of the tree that holds the least width. Its presence also marks a tree that
// GuardFirstColumn has already set up.
constexpr const char* kFirstMinWidth = "varnelFirstColumnMinWidth";
constexpr int kDefaultFirstMinWidth = 100;
// Holds the real highlight colour, because the tree's own palette has it replaced by the
// background.
constexpr const char* kSelectionColour = "varnelSelectionColour";
// From a further column's left edge to its text, as the common controls of the desktop place it.
constexpr int kTextIndent = 9;
// Beyond its text, the first column's label still takes a click so far.
constexpr int kTextReach = 6;

// In viewport coordinates, so the value moves as the tree scrolls sideways.
int FirstColumnRight(const QTreeWidget& tree) {
    return tree.header()->sectionViewportPosition(0) + tree.header()->sectionSize(0);
}

int LastColumnRight(const QTreeWidget& tree) {
    // The last section on the screen need not have the highest logical index, so the visual
    // position is translated first.
    const int last = tree.header()->logicalIndex(tree.header()->count() - 1);
    return tree.header()->sectionViewportPosition(last) + tree.header()->sectionSize(last);
}

// Draws the cells as a report does: the first column's text alone shows the selection, the further columns are plain
// texts aligned as their headings are, and sunken lines part the cells.
class ColumnTreeDelegate : public QStyledItemDelegate {
public:
    explicit ColumnTreeDelegate(QTreeWidget& tree) : QStyledItemDelegate(&tree), tree_(tree) {}

    // The option of an item of the first column, placed as the tree places it.
    QStyleOptionViewItem FirstColumnOption(const QModelIndex& index) const {
        // Hit tests run outside painting and get no option from the view. This one is filled by
        // hand so that the style answers with the same rectangles that it uses to paint the cell.
        QStyleOptionViewItem option;
        option.initFrom(&tree_);
        option.widget = &tree_;
        option.font = tree_.font();
        option.fontMetrics = tree_.fontMetrics();
        // An unset icon size is invalid in Qt, and the rectangles of the icon and of the text
        // after it depend on it.
        option.decorationSize = tree_.iconSize().isValid() ? tree_.iconSize() : QSize(16, 16);
        option.rect = tree_.visualRect(index);
        initStyleOption(&option, index);
        return option;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const override {
        if (given.rect.isEmpty()) return;
        QStyleOptionViewItem option = given;
        initStyleOption(&option, index);
        const QStyle* style = tree_.style();
        const bool enabled = option.state & QStyle::State_Enabled;
        const QColor background = option.palette.color(enabled ? QPalette::Base : QPalette::Button);
        painter->save();
        if (index.column() == 0)
            PaintFirstColumn(painter, option, background, *style);
        else
            PaintFurtherColumn(painter, option, enabled, index.column());
        // The lines are the light half of a sunken edge: on the right of each cell and under the row.
        painter->setPen(option.palette.color(QPalette::Midlight));
        const QRect& cell = option.rect;
        painter->drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
        // The line under the row ends with the last column. A last section at 200 with a width of
        // 100 covers the pixels 200 to 299, hence the 1 taken off.
        painter->drawLine(cell.left(), cell.bottom(), std::min(cell.right(), LastColumnRight(tree_) - 1),
                          cell.bottom());
        painter->restore();
    }

private:
    void PaintFirstColumn(QPainter* painter, const QStyleOptionViewItem& option, const QColor& background,
                          const QStyle& style) const {
        const QRect label = style.subElementRect(QStyle::SE_ItemViewItemText, &option, &tree_);
        // The whole label gets the plain background first, since the highlight below may cover
        // just a part of it.
        painter->fillRect(label, background);
        // The check box and the icon as the style draws them, without the text and the selection.
        QStyleOptionViewItem bare = option;
        bare.text.clear();
        // With these states left in, the style could paint its own selection, focus or hover look
        // over the cell, besides the one drawn here.
        bare.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        bare.backgroundBrush = Qt::NoBrush;
        style.drawControl(QStyle::CE_ItemViewItem, &bare, painter, &tree_);

        const int textWidth = option.fontMetrics.horizontalAdvance(option.text);
        QRect highlight = label;
        // The highlight ends 4 pixels past the text, but stays 4 short of the column's edge. With
        // the label at 40 and a text of 50, it ends at 94 in a column ending at 200, and at 76 in
        // one ending at 80.
        highlight.setRight(std::min(FirstColumnRight(tree_) - 4, label.left() + textWidth + 4));
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            // The palette's Highlight would be invisible here, as GuardFirstColumn sets it to the
            // background colour.
            painter->fillRect(highlight, tree_.property(kSelectionColour).value<QColor>());
            if (option.state & QStyle::State_HasFocus) {
                QStyleOptionFocusRect focus;
                // Assigns the part common to all style options, such as the state and the palette;
                // the rectangle is then narrowed to the highlight.
                focus.QStyleOption::operator=(option);
                focus.rect = highlight;
                style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, &tree_);
            }
        }
        const QRect inside = label.adjusted(2, 2, -2, -2);
        painter->setFont(option.font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(option.text, Qt::ElideRight, inside.width()));
    }

    void PaintFurtherColumn(QPainter* painter, const QStyleOptionViewItem& option, bool enabled, int column) const {
        if (option.text.isEmpty()) return;
        const QRect& cell = option.rect;
        // A cell from 100 to 179 has its text from 110 to 176. One from 100 to 111 would have it
        // from 110 to 108, and the test below leaves such a cell without text.
        const QRect text(QPoint(cell.left() + 1 + kTextIndent, cell.top() + 1),
                         QPoint(cell.right() - 3, cell.bottom() - 1));
        if (text.left() < 0 || text.right() < 0 || text.left() >= text.right()) return;
        // The heading's alignment decides, not the item's own. Right is tested before centre, and
        // a heading with neither gives left.
        const Qt::Alignment heading =
            Qt::Alignment(tree_.headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
        const Qt::Alignment along = heading & Qt::AlignRight     ? Qt::AlignRight
                                    : heading & Qt::AlignHCenter ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        painter->setFont(tree_.font());
        // The selected state plays no part here, so these texts look the same in a selected row.
        painter->setPen(option.palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter->drawText(text, along | Qt::AlignVCenter | Qt::TextSingleLine,
                          option.fontMetrics.elidedText(option.text, Qt::ElideRight, text.width()));
    }

    QTreeWidget& tree_;
};

// Null for a tree that GuardFirstColumn has not set up, or whose delegate has since been replaced;
// callers must test it.
ColumnTreeDelegate* DelegateOf(const QTreeWidget& tree) {
    return dynamic_cast<ColumnTreeDelegate*>(tree.itemDelegate());
}

// Where a point of the viewport meets the first column of its row.
enum class RowPart { Nothing, Indent, Button, Check, Icon, Label, RightOfLabel };

// Finds the row first and then narrows down the part, from the left edge to the right. `point` is
// in viewport coordinates, and `first` is set for every answer but Nothing.
RowPart PartAt(const QTreeWidget& tree, const QPoint& point, QModelIndex& first) {
    const QModelIndex index = tree.indexAt(point);
    if (!index.isValid()) {
        // The indent and the button lie left of the first column's cell.
        const QModelIndex row = tree.indexAt(QPoint(FirstColumnRight(tree) - 1, point.y()));
        if (!row.isValid()) return RowPart::Nothing;
        first = row.siblingAtColumn(0);
    } else {
        first = index.siblingAtColumn(0);
    }
    const QRect cell = tree.visualRect(first);
    if (point.x() < cell.left()) {
        // The button takes the last step of the indent. With the cell at 40 and an indentation of
        // 20, x from 20 to 39 is the button if the item has children; without children, or further
        // left, it is indent.
        const bool button = point.x() >= cell.left() - tree.indentation() && tree.model()->hasChildren(first);
        return button ? RowPart::Button : RowPart::Indent;
    }
    const ColumnTreeDelegate* delegate = DelegateOf(tree);
    // Without the delegate the parts cannot be placed, so the whole rest of the row counts as the
    // label.
    if (!delegate) return RowPart::Label;
    const QStyleOptionViewItem option = delegate->FirstColumnOption(first);
    const QStyle* style = tree.style();
    // The flags are tested first, so an item without a check box or an icon cannot answer with
    // that part.
    if (option.features & QStyleOptionViewItem::HasCheckIndicator &&
        style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree).contains(point))
        return RowPart::Check;
    if (option.features & QStyleOptionViewItem::HasDecoration &&
        style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, &tree).contains(point))
        return RowPart::Icon;
    const QRect label = style->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
    // The gaps around the check box and the icon count as indent.
    if (point.x() < label.left()) return RowPart::Indent;
    // With the label at 40 and a text 50 wide, the label reaches to 96, or to the column's right
    // edge if that comes first.
    const int reach =
        std::min(FirstColumnRight(tree), label.left() + tree.fontMetrics().horizontalAdvance(option.text) + kTextReach);
    return point.x() <= reach && point.y() >= label.top() && point.y() <= label.bottom() ? RowPart::Label
                                                                                         : RowPart::RightOfLabel;
}

QRect LabelOf(const QTreeWidget& tree, const QStyleOptionViewItem& option) {
    return tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
}

}  // namespace

// Gives a point in the middle of the visible text, in viewport coordinates. A label at 40 with a
// text of 50 gives x = 65; an empty text still gives a point 1 pixel inside the label.
QPoint ui::ColumnTreeTextSpot(const QTreeWidget& tree, const QModelIndex& index) {
    const QModelIndex first = index.siblingAtColumn(0);
    const ColumnTreeDelegate* delegate = DelegateOf(tree);
    if (!delegate) return tree.visualRect(first).center();
    const QStyleOptionViewItem option = delegate->FirstColumnOption(first);
    const QRect label = LabelOf(tree, option);
    const int width =
        std::min(tree.fontMetrics().horizontalAdvance(option.text), FirstColumnRight(tree) - label.left());
    return {label.left() + std::max(width, 2) / 2, label.center().y()};
}

// Once shown, the first column takes all the width that the further columns leave, then the whole change of the
// tree's width; the further columns keep their own widths.
class FirstColumnTakesWidth : public QObject {
public:
    explicit FirstColumnTakesWidth(QTreeWidget& tree) : QObject(&tree), tree_(tree) {}

    // Answers false throughout, so the tree still handles the event itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &tree_ || (event->type() != QEvent::Resize && event->type() != QEvent::Show)) return false;
        QHeaderView& header = *tree_.header();
        // Size changes before the tree is visible are not recorded, so `shownWidth_` stays -1 and
        // the first layout happens when it shows.
        if (!tree_.isVisible() || header.count() < 2) return false;
        // The first column takes the whole difference: a tree going from 300 to 340 turns a first
        // column of 120 into 160. Showing it again at the same width changes nothing, so widths
        // set by the user survive.
        int width = header.sectionSize(0) + tree_.width() - shownWidth_;
        // The first time there is no earlier width to compare with, so the column gets what the
        // frame, a visible scroll bar and the further columns leave over.
        if (shownWidth_ < 0) {
            // The viewport follows the tree only after this event.
            const QScrollBar& bar = *tree_.verticalScrollBar();
            width = tree_.contentsRect().width() - (bar.isVisible() ? bar.width() : 0);
            for (int column = 1; column < header.count(); ++column)
                width -= header.sectionSize(column);
        }
        shownWidth_ = tree_.width();
        header.resizeSection(0, std::max(width, tree_.property(kFirstMinWidth).toInt()));
        return false;
    }

private:
    QTreeWidget& tree_;
    int shownWidth_ = -1;
};

// The first column keeps its least width against the user's drag.
void ui::GuardFirstColumn(QTreeWidget& tree) {
    // A second call must change nothing: it would reset a least width set meanwhile and store the
    // already replaced highlight as the selection colour.
    if (tree.property(kFirstMinWidth).isValid()) return;
    tree.setProperty(kFirstMinWidth, kDefaultFirstMinWidth);
    tree.setItemDelegate(new ColumnTreeDelegate(tree));
    // The selection shows on the first column's text alone, which the cells paint: the row's indent keeps the
    // background where the view would fill it.
    QPalette palette = tree.palette();
    // Must be read before the next line overwrites it.
    tree.setProperty(kSelectionColour, palette.color(QPalette::Highlight));
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Base));
    tree.setPalette(palette);
    // A stretching last section would take the spare width that is meant for the first column.
    tree.header()->setStretchLastSection(false);
    tree.installEventFilter(new FirstColumnTakesWidth(tree));
    // The connection ends with the tree, which the lambda refers to. Setting the width back raises
    // the signal again, this time with the least width, so the test fails and the recursion stops.
    QObject::connect(tree.header(), &QHeaderView::sectionResized, &tree, [&tree](int section, int, int width) {
        const int least = tree.property(kFirstMinWidth).toInt();
        if (section == 0 && width < least) tree.header()->resizeSection(0, least);
        // The highlight, the elided texts and the lines all depend on the section sizes.
        tree.viewport()->update();
    });
}

bool ui::IsColumnTree(const QTreeWidget& tree) {
    return DelegateOf(tree) != nullptr;
}

// Takes a point of the viewport, not of the control. The indent and the space right of the label
// do not count, though they belong to the row.
bool ui::OnColumnTreeItemText(const QTreeWidget& tree, const QPoint& point) {
    QModelIndex first;
    switch (PartAt(tree, point, first)) {
        case RowPart::Button:
        case RowPart::Check:
        case RowPart::Icon:
        case RowPart::Label:
            return true;
        default:
            return false;
    }
}

namespace {

QTreeWidgetItem* HeaderItem(QTreeWidget& tree) {
    return tree.headerItem();
}

}  // namespace

int CColumnTreeCtrl::InsertColumn(int index, const CString& heading, Format format, int width) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree) return -1;
    // A tree widget has a column even before one is inserted here, so a hidden header stands for
    // "no columns yet". The first insertion takes over that column, and the count goes from 0 to
    // 1.
    const bool first = tree->isHeaderHidden();
    const int count = first ? 0 : tree->columnCount();
    // An index out of range is moved to the nearest end: with two columns, 7 becomes 2 and -1
    // becomes 0.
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
    // Counts the columns given by headings; behind a hidden header the widget's own column is not
    // one of them.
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
        // The guard comes first: it takes an existing least width as the sign that its work is
        // done, and would then install neither the delegate nor the event filter.
        GuardFirstColumn(*tree);
        // The new width is read at the next resize of the column or the tree; the column is not
        // widened at once.
        tree->setProperty(kFirstMinWidth, width);
    }
}

CString CColumnTreeCtrl::GetColumnText(HTREEITEM item, int column) const {
    const QTreeWidgetItem* found = TreeItemOf(item);
    // Column 0 can be read even in a tree without headings, where GetColumnCount answers 0.
    return found && column >= 0 && column < std::max(1, GetColumnCount()) ? FromQt(found->text(column)) : CString();
}

void CColumnTreeCtrl::SetColumnText(HTREEITEM item, int column, const CString& text) {
    QTreeWidgetItem* found = TreeItemOf(item);
    if (found && column >= 0 && column < std::max(1, GetColumnCount())) found->setText(column, ToQt(text));
}

HTREEITEM CColumnTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
    // "a\tb\tc" inserts an item "a" and puts "b" in column 1 and "c" in column 2. The columns must
    // exist by then, as SetColumnText ignores a column out of range.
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
    // The point counts from the control's corner, whereas the viewport begins below the header.
    const QPoint inView = tree->viewport()->mapFrom(tree, QPoint(x, y));
    QModelIndex first;
    const RowPart part = PartAt(*tree, inView, first);
    if (part == RowPart::Nothing) return 0;
    const HTREEITEM item = HandleOf(tree->itemFromIndex(first));
    // Indent, button, check box and icon all belong to column 0, whatever the widths of the
    // columns.
    if (part != RowPart::Label && part != RowPart::RightOfLabel) {
        column = 0;
        return item;
    }
    // Each column's span holds both its ends, so a border belongs to the column on its left.
    const int along = inView.x() + tree->header()->offset();
    int left = 0;
    // Walks the sections in the order shown and answers with the logical index, so the result also
    // holds for moved columns. With widths of 100 and 80, a point at 100 is in the first section
    // and one at 101 in the second.
    for (int index = 0; index < GetColumnCount(); ++index) {
        const int right = left + tree->header()->sectionSize(tree->header()->logicalIndex(index));
        if (along >= left && along <= right) {
            column = tree->header()->logicalIndex(index);
            return item;
        }
        left = right;
    }
    // Right of the last column the answer is no item, even though there is a row at this height.
    return 0;
}
