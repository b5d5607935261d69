// A list whose entries are rows of columns under a header. An entry's text holds its columns parted by tabs; the
// first column carries the entry's check box, if it has one.
#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "host/ui/internal.h"

namespace ui {
namespace {

constexpr int kCellPadding = 4;

// Paints an entry as the list does, its check box included, then its columns at the places of the header's sections.
class ColumnDelegate : public QStyledItemDelegate {
public:
    ColumnDelegate(QHeaderView* header, QObject* parent) : QStyledItemDelegate(parent), header_(header) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QStringList columns = row.text.split('\t');
        // With the text gone, the style paints the background, the selection and the check box;
        // the columns are drawn over that below.
        row.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, view);

        const int textLeft = style->subElementRect(QStyle::SE_ItemViewItemText, &row, view).left();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Texts beyond the header's last section are dropped, and sections for which the entry has
        // no text stay blank.
        for (int column = 0; column < columns.size() && column < header_->count(); ++column) {
            const int start = option.rect.left() + header_->sectionViewportPosition(column);
            // The first column starts after the check box where there is one. In a row starting at
            // 0, a further section at 100 with a width of 80 has its text from 104 to 176.
            const int left = column == 0 ? std::max(start + kCellPadding, textLeft) : start + kCellPadding;
            const int right = start + header_->sectionSize(column) - kCellPadding;
            // A section no wider than its two paddings has no room for text.
            if (right <= left) continue;
            const QRect cell(left, option.rect.top(), right - left, option.rect.height());
            const QString text = option.fontMetrics.elidedText(columns[column], Qt::ElideRight, cell.width());
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        painter->restore();
    }

private:
    QHeaderView* header_;
};

}  // namespace

// The caller gets a frame without a parent and must place or delete it. The frame takes over the
// list through the layout and already owns the header, the header owns its model, and the list
// owns the delegate, which keeps a plain pointer to the header.
QWidget* PutUnderColumns(QListView* list, const std::vector<CString>& titles) {
    auto* frame = new QWidget;
    auto* box = new QVBoxLayout(frame);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);

    auto* header = new QHeaderView(Qt::Horizontal, frame);
    auto* names = new QStandardItemModel(0, int(titles.size()), header);
    for (int column = 0; column < int(titles.size()); ++column)
        names->setHorizontalHeaderItem(column, new QStandardItem(ToQt(titles[column])));
    header->setModel(names);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setFixedHeight(header->fontMetrics().height() + 2 * kCellPadding);
    // The delegate reads the section sizes as it paints, so the rows must be painted again when a
    // section changes.
    QObject::connect(header, &QHeaderView::sectionResized, list->viewport(), qOverload<>(&QWidget::update));

    list->setItemDelegate(new ColumnDelegate(header, list));
    box->addWidget(header);
    box->addWidget(list, 1);
    // The frame stands in an outer layout where the list would, so it must stretch as the list
    // does.
    frame->setSizePolicy(list->sizePolicy());
    return frame;
}

}  // namespace ui
