// The tree with columns: texts by column, widths, hit tests and what a script reads of it.
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include "host/ui/column_tree.h"
#include "host/ui/peer.h"
#include "support/dialog_bench.h"

using namespace ui;

namespace {
class ColumnTrees : public DialogBench {};
}  // namespace

TEST_F(ColumnTrees, ItemsShowTheirTextsInColumns) {
    TestDialog dialog(Column{Tree{10}.Columns({L"图块名", L"个数"}), OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CColumnTreeCtrl>(10);
    EXPECT_EQ(tree.GetColumnCount(), 2);
    const HTREEITEM door = tree.InsertItem(L"门\t3\t");
    const HTREEITEM leaf = tree.InsertItem(L"单扇", door);
    tree.SetColumnText(leaf, 1, L"2");
    EXPECT_EQ(tree.GetColumnText(door, 1), L"3");
    EXPECT_EQ(tree.GetColumnText(leaf, 0), L"单扇");
    EXPECT_EQ(tree.GetColumnText(door, 5), L"");  // no such column
    tree.Expand(door);
    EXPECT_EQ(Do(L"items 10"), "[10] 门/3(单扇/2)");
    tree.SetCheckBoxes();
    EXPECT_EQ(Do(L"check 10 门 on|items 10"), "[10] 门/3=on(单扇/2=off)");
    tree.SetCheckBoxes(false);
    EXPECT_FALSE(tree.HasCheckBoxes());
    EXPECT_EQ(Do(L"items 10"), "[10] 门/3(单扇/2)");

    tree.SetColumnWidth(1, 60);
    EXPECT_EQ(tree.GetColumnWidth(1), 60);
    EXPECT_EQ(tree.GetColumnWidth(2), 0);
    // The user cannot drag the first column below its least width.
    auto* widget = dialog.Item<CWnd>(10).GetPeer()->widget->findChild<QHeaderView*>();
    ASSERT_TRUE(widget);
    widget->resizeSection(0, 40);
    EXPECT_EQ(tree.GetColumnWidth(0), 100);
}

// The first column takes what the further columns leave, then every change of the tree's width; the further columns
// keep their widths.
TEST_F(ColumnTrees, TheFirstColumnTakesTheChangeOfWidth) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CColumnTreeCtrl>(10);
    tree.InsertColumn(0, L"名称", CColumnTreeCtrl::kLeft, 120);
    tree.InsertColumn(1, L"个数", CColumnTreeCtrl::kRight, 50);
    auto* widget = static_cast<QTreeWidget*>(dialog.Item<CWnd>(10).GetPeer()->widget);
    widget->resize(400, widget->height());
    EXPECT_EQ(tree.GetColumnWidth(0) + tree.GetColumnWidth(1), widget->viewport()->width());
    EXPECT_EQ(tree.GetColumnWidth(1), 50);
    const int first = tree.GetColumnWidth(0);
    widget->resize(480, widget->height());
    EXPECT_EQ(tree.GetColumnWidth(0), first + 80);
    EXPECT_EQ(tree.GetColumnWidth(1), 50);
    widget->resize(100, widget->height());
    EXPECT_EQ(tree.GetColumnWidth(0), 100);  // never below its least width
}

TEST_F(ColumnTrees, AHitTestTellsTheColumn) {
    TestDialog dialog(Column{Tree{10}, OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CColumnTreeCtrl>(10);
    tree.InsertColumn(0, L"名称", CColumnTreeCtrl::kLeft, 120);
    tree.InsertColumn(1, L"个数", CColumnTreeCtrl::kRight, 50);
    const HTREEITEM item = tree.InsertItem(L"窗\t4");
    auto* widget = static_cast<QTreeWidget*>(dialog.Item<CWnd>(10).GetPeer()->widget);
    const QRect row = widget->visualItemRect(widget->topLevelItem(0));
    const QPoint left = widget->viewport()->mapTo(widget, row.center() - QPoint(row.center().x() - 10, 0));
    int column = -1;
    EXPECT_EQ(tree.HitTest(left.x(), left.y(), column), item);
    EXPECT_EQ(column, 0);
    const QPoint right = widget->viewport()->mapTo(widget, QPoint(140, row.center().y()));
    EXPECT_EQ(tree.HitTest(right.x(), right.y(), column), item);
    EXPECT_EQ(column, 1);
    // A border belongs to the column on its left; beyond the last column there is no item.
    for (const auto& [x, expected] : {std::pair{120, 0}, {121, 1}, {170, 1}}) {
        const QPoint at = widget->viewport()->mapTo(widget, QPoint(x, row.center().y()));
        EXPECT_EQ(tree.HitTest(at.x(), at.y(), column), item) << x;
        EXPECT_EQ(column, expected) << x;
    }
    const QPoint beyond = widget->viewport()->mapTo(widget, QPoint(200, row.center().y()));
    EXPECT_EQ(tree.HitTest(beyond.x(), beyond.y(), column), 0);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(tree.HitTest(5, 1000, column), 0);
    EXPECT_EQ(column, -1);
}

namespace {

void Press(QTreeWidget& tree, const QPoint& at) {
    QWidget* viewport = tree.viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

}  // namespace

// A press takes an item only on its text: beside it, in the first column or in another, nothing is selected. The
// selection shows on the text alone, and lines part the cells.
TEST_F(ColumnTrees, OnlyTheTextOfAnItemTakesAPressAndShowsTheSelection) {
    TestDialog dialog(Column{Tree{10}.Columns({L"图块名", L"个数"}), OkCancel{}});
    dialog.Create();
    auto tree = dialog.Item<CColumnTreeCtrl>(10);
    tree.SetColumnWidth(0, 150);
    tree.SetColumnWidth(1, 60);
    const HTREEITEM first = tree.InsertItem(L"窗\t4\t");
    const HTREEITEM second = tree.InsertItem(L"门\t2\t");
    auto* widget = static_cast<QTreeWidget*>(dialog.Item<CWnd>(10).GetPeer()->widget);
    const QRect row = widget->visualItemRect(widget->topLevelItem(1));
    for (const int x : {140, 180}) {
        Press(*widget, {x, row.center().y()});
        EXPECT_NE(tree.GetSelectedItem(), second) << x;
    }
    EXPECT_EQ(Do(L"click 10 门"), "");
    EXPECT_EQ(tree.GetSelectedItem(), second);
    Press(*widget, {180, widget->visualItemRect(widget->topLevelItem(0)).center().y()});
    EXPECT_EQ(tree.GetSelectedItem(), second);
    (void)first;

    const QImage picture = widget->viewport()->grab().toImage();
    const QColor base = widget->palette().color(QPalette::Base);
    // The line right of the first column, and the one under the first row, across both columns.
    EXPECT_NE(picture.pixelColor(149, row.center().y()), base);
    const int under = widget->visualItemRect(widget->topLevelItem(0)).bottom();
    EXPECT_NE(picture.pixelColor(100, under), base);
    EXPECT_NE(picture.pixelColor(180, under), base);
    // Right of the selected text the row keeps the background.
    EXPECT_EQ(picture.pixelColor(140, row.center().y()), base);
}
