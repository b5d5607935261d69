#include "host/ui/tree_drag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTreeWidget>

#include "host/ui/internal.h"

using namespace ui;

namespace {

// Milliseconds between the press and the first move, by the times the window system gave the events: a quicker move
// is a click. A program busy when the events came still sees how long the button was really held.
constexpr quint64 kLeastPressTime = 60;
constexpr int kHoverTime = 800;    // milliseconds the pointer rests on an item before it is selected and opens
constexpr int kNoDropMargin = 20;  // pixels at the left of the rows where nothing is dropped
constexpr char kDragName[] = "varnelTreeDrag";

// Draws where the drop would go: a line between rows, or a frame round the row that would take the item.
class DropMark : public QWidget {
public:
    explicit DropMark(QWidget* viewport) : QWidget(viewport) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(viewport->size());
        hide();
    }

    void ShowAt(const QRect& row, DropPlace place) {
        row_ = row;
        place_ = place;
        resize(parentWidget()->size());
        raise();
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(QColor(kColor), kWidth));
        if (place_ == DropPlace::Into) return painter.drawRect(row_.adjusted(1, 1, -2, -2));
        const int y = place_ == DropPlace::Before ? row_.top() : row_.bottom();
        const int left = row_.left();
        const int right = row_.right() - kLineEndGap;
        painter.drawLine(left - kTick, y, right + kTick, y);
        // Each end is marked by two short strokes outward, one up and one down.
        for (const auto& [end, out] : {std::pair(left, -kTick), std::pair(right, kTick)}) {
            painter.drawLine(end, y, end + out, y - kTick);
            painter.drawLine(end, y, end + out, y + kTick);
        }
    }

private:
    static constexpr QRgb kColor = 0x7D7D7D;
    static constexpr int kWidth = 2;       // pixels
    static constexpr int kLineEndGap = 5;  // pixels between a line's end and the row's right edge
    static constexpr int kTick = 2;        // pixels of the strokes at a line's ends

    QRect row_;
    DropPlace place_ = DropPlace::Into;
};

class TreeDrag : public QObject, MouseGesture {
public:
    TreeDrag(QTreeWidget& tree, Peer& peer, TreeDragHooks hooks)
        : QObject(&tree),
          tree_(tree),
          peer_(peer.weak_from_this()),
          hooks_(std::move(hooks)),
          mark_(new DropMark(tree.viewport())) {
        setObjectName(kDragName);
        tree.viewport()->installEventFilter(this);
        scroll_.setInterval(kDragScrollTick);
        connect(&scroll_, &QTimer::timeout, this, [this] { ScrollTick(); });
        hover_.setSingleShot(true);
        hover_.setInterval(kHoverTime);
        connect(&hover_, &QTimer::timeout, this, [this] { HoverTick(); });
    }

    void SetHooks(TreeDragHooks hooks) { hooks_ = std::move(hooks); }

    bool eventFilter(QObject*, QEvent* event) override { return Take(*event); }

private:
    bool Press(const QMouseEvent& event) override {
        if (event.button() != Qt::LeftButton) return false;
        pressedAt_ = event.timestamp();
        pressAt_ = event.position().toPoint();
        candidate_ = HandleOf(tree_.itemAt(pressAt_));
        return false;
    }

    bool Move(const QMouseEvent& event) override {
        const QPoint at = event.position().toPoint();
        hover_.start();
        hoverAt_ = at;
        if (!dragged_) {
            const bool far = (at - pressAt_).manhattanLength() >= QApplication::startDragDistance();
            if (!(event.buttons() & Qt::LeftButton) || !candidate_ || !far) return false;
            if (event.timestamp() - pressedAt_ < kLeastPressTime) {
                candidate_ = 0;
                return false;
            }
            dragged_ = candidate_;
            ticks_ = 0;
            scroll_.start();
        }
        Classify(at);
        return true;
    }

    bool Release(const QMouseEvent& event) override {
        candidate_ = 0;
        if (!dragged_ || event.button() != Qt::LeftButton) return false;
        Classify(event.position().toPoint());
        const HTREEITEM dragged = std::exchange(dragged_, 0);
        const HTREEITEM target = std::exchange(target_, 0);
        scroll_.stop();
        hover_.stop();
        mark_->hide();
        const auto peer = peer_.lock();
        if (target && target != dragged && place_ && hooks_.drop && peer)
            RunHandler([&] { hooks_.drop(dragged, target, *place_); });
        return true;
    }

    void Classify(const QPoint& at) {
        QTreeWidgetItem* item = tree_.itemAt(at);
        target_ = 0;
        place_.reset();
        mark_->hide();
        if (!item || at.x() < kNoDropMargin || !hooks_.classify) return;
        const QRect row = tree_.visualItemRect(item);
        std::optional<DropPlace> place;
        RunHandler([&] { place = hooks_.classify(HandleOf(item), at.y() - row.top(), row.height()); });
        if (!place) return;
        target_ = HandleOf(item);
        place_ = place;
        mark_->ShowAt(row, *place);
    }

    // What a drop would do is asked again at the edge that the tree scrolled past.
    void ScrollTick() {
        if (!dragged_) return scroll_.stop();
        ++ticks_;
        const QPoint at = tree_.viewport()->mapFromGlobal(QCursor::pos());
        const int scrolled = ScrollNearEdge(tree_, at.y(), ticks_);
        if (scrolled) Classify(QPoint(at.x(), scrolled < 0 ? 1 : tree_.viewport()->height() - 2));
    }

    void HoverTick() {
        if (!dragged_) return;
        QTreeWidgetItem* item = tree_.itemAt(hoverAt_);
        const auto peer = peer_.lock();
        if (!item || !peer) return;
        // Selected as a click selects it, which the tree's owner may refuse.
        CTreeCtrl tree;
        tree.Attach(*peer);
        RunHandler([&] { tree.SelectItem(HandleOf(item)); });
        item->setExpanded(true);
    }

    QTreeWidget& tree_;
    std::weak_ptr<Peer> peer_;
    TreeDragHooks hooks_;
    DropMark* mark_;
    quint64 pressedAt_ = 0;
    QPoint pressAt_;
    QPoint hoverAt_;
    HTREEITEM candidate_ = 0;
    HTREEITEM dragged_ = 0;
    HTREEITEM target_ = 0;
    std::optional<DropPlace> place_;
    QTimer scroll_;
    QTimer hover_;
    int ticks_ = 0;
};

}  // namespace

void EnableTreeDrag(CTreeCtrl& tree, TreeDragHooks hooks) {
    Peer* peer = tree.GetPeer();
    auto* widget = peer ? qobject_cast<QTreeWidget*>(peer->widget) : nullptr;
    if (!widget) return;
    // Without a meta-object of its own, the drag is known by its name.
    if (QObject* drag = widget->findChild<QObject*>(kDragName, Qt::FindDirectChildrenOnly))
        return static_cast<TreeDrag*>(drag)->SetHooks(std::move(hooks));
    new TreeDrag(*widget, *peer, std::move(hooks));
}

void ui::DragTreeItem(Peer& tree, const QModelIndex& from, const QModelIndex& to, int place) {
    auto* widget = qobject_cast<QTreeWidget*>(tree.widget);
    if (!widget) FailDirective(L"only a tree's items are dragged");
    QWidget* viewport = widget->viewport();
    widget->scrollTo(from);
    const QPoint start = widget->visualRect(from).center();
    // The button is held as long as a person holds it for a drag.
    constexpr quint64 kHeld = kLeastPressTime + 10;
    DragWithLeftButton(
        *viewport, start,
        [&] {
            widget->scrollTo(to);
            const QRect target = widget->visualRect(to);
            const int y = place < 0 ? target.top() + 1 : place > 0 ? target.bottom() - 1 : target.center().y();
            return QPoint(std::max(target.center().x(), kNoDropMargin + 1), y);
        },
        kHeld);
}
