/*
 * Turns presses, moves and releases on a list's viewport into a drag of its rows. A filter object,
 * a child of the list widget, notes the pressed row, collects the rows once the pointer has gone
 * far enough, and from then on works out which list and which gap lie under the pointer. As long
 * as rows_ is not empty, a drag goes on. The release clears that state before it hands the rows to
 * the owner's hook. A separate function plays such a drag between two given rows with the left
 * button.
 */
#include "host/ui/list_drag.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "host/ui/drawing_context.h"
#include "host/ui/internal.h"

using namespace ui;

namespace {

// EnableListDrag finds a list's filter by this name, and its cast to ListDrag relies on no other
// direct child of the list having it.
constexpr char kDragName[] = "varnelListDrag";

// The line between two rows where the dragged rows would land.
class DropLine : public QWidget {
public:
    explicit DropLine(QWidget* viewport) : QWidget(viewport) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void ShowAt(int y) {
        setGeometry(0, y - kThickness / 2, parentWidget()->width(), kThickness);
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), ToQColor(kSelectionColor)); }

private:
    static constexpr int kThickness = 2;  // pixels
};

bool IsList(const QListView* view) {
    const Peer* peer = PeerOf(view);
    return peer && (peer->kind == Kind::List || peer->kind == Kind::CheckList) && peer->widget == view;
}

// Where rows dropped at `at`, a point of the list's viewport, would go: before the row whose upper half holds it,
// after the one whose lower half does, after the last below them.
int InsertionRow(const QListView& list, QPoint at) {
    const QWidget& viewport = *list.viewport();
    // A point beyond an edge is first moved a pixel inside, so that it still meets a row. The
    // inner max keeps the upper limit from falling below the lower one in a tiny viewport, which
    // std::clamp does not allow.
    const QPoint inside(std::clamp(at.x(), 1, std::max(viewport.width() - 2, 1)),
                        std::clamp(at.y(), 1, std::max(viewport.height() - 2, 1)));
    const QModelIndex index = list.indexAt(inside);
    if (!index.isValid()) return list.model()->rowCount();
    // The unmoved y decides the half. If row 3 covers y 60 to 79, its centre is 69, so 65 gives 3
    // and 72 gives 4.
    return at.y() < list.visualRect(index).center().y() ? index.row() : index.row() + 1;
}

int LineHeightAt(const QListView& list, int before) {
    const int count = list.model()->rowCount();
    if (count == 0) return 1;
    if (before < count) return list.visualRect(list.model()->index(before, 0)).top();
    // Qt's bottom() is the last pixel inside the rectangle, so the gap below the row begins one
    // further.
    return list.visualRect(list.model()->index(count - 1, 0)).bottom() + 1;
}

class ListDrag : public QObject, MouseGesture {
public:
    ListDrag(QListView& list, ListDragHooks hooks) : QObject(&list), list_(list), hooks_(std::move(hooks)) {
        setObjectName(kDragName);
        list.setDragEnabled(true);  // a press on a selected row keeps the others selected until the release
        list.setDragDropMode(QAbstractItemView::NoDragDrop);
        list.viewport()->installEventFilter(this);
        scroll_.setInterval(kDragScrollTick);
        connect(&scroll_, &QTimer::timeout, this, [this] { ScrollTick(); });
    }

    void SetHooks(ListDragHooks hooks) { hooks_ = std::move(hooks); }

    bool eventFilter(QObject*, QEvent* event) override { return Take(*event); }

private:
    bool Press(const QMouseEvent& event) override {
        pressed_ = -1;
        if (event.button() != Qt::LeftButton) return false;
        pressAt_ = event.position().toPoint();
        const QModelIndex index = list_.indexAt(pressAt_);
        if (index.isValid()) pressed_ = index.row();
        return false;
    }

    bool Move(const QMouseEvent& event) override {
        if (!(event.buttons() & Qt::LeftButton) || pressed_ < 0) return false;
        global_ = event.globalPosition().toPoint();
        // Until rows_ is filled this is still a mere press, and a move shorter than Qt's drag
        // distance does not turn it into a drag.
        if (rows_.empty()) {
            if ((event.position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
                return true;
            Begin();
        }
        Track();
        return true;
    }

    bool Release(const QMouseEvent& event) override {
        pressed_ = -1;
        if (rows_.empty() || event.button() != Qt::LeftButton) return false;
        global_ = event.globalPosition().toPoint();
        // The button may go up at a point that no move reported, so the target is worked out once
        // more.
        Track();
        // What the hook needs is copied out first, because End forgets the target and the answer.
        // The hook then runs with no drag in progress, whatever it does to the lists.
        const std::vector<int> rows = std::exchange(rows_, {});
        const Peer* target = target_ ? PeerOf(target_) : nullptr;
        const bool accepted = accepted_;
        End();
        if (target && accepted && hooks_.drop) {
            const int id = target->id;
            const int before = before_;
            RunHandler([&] { hooks_.drop(rows, id, before); });
        }
        return true;
    }

    void Begin() {
        const std::vector<int> selected = HandleFor<CListBox>(*PeerOf(&list_)).GetSelItems();
        rows_ = std::ranges::find(selected, pressed_) != selected.end() ? selected : std::vector<int>{pressed_};
        scroll_.start();
    }

    void End() {
        scroll_.stop();
        // A QPointer goes null when its object is deleted, here or together with the viewport that
        // the line is a child of, so deleting through it again does nothing.
        delete line_;
        target_ = nullptr;
        accepted_ = false;
        list_.viewport()->unsetCursor();
    }

    // The list under the pointer; while the pointer is above or below the list that it was over, still that list.
    QListView* ListUnderPointer() const {
        for (QListView* list : list_.window()->findChildren<QListView*>()) {
            if (!IsList(list) || !IsShown(list)) continue;
            const QRect area(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
            if (area.contains(global_)) return list;
        }
        // Reached when no list holds the pointer. Only x is tested, so a pointer above or below
        // the last target keeps it, and that list can go on scrolling.
        if (!target_) return nullptr;
        const int x = target_->viewport()->mapFromGlobal(global_).x();
        return x >= 0 && x < target_->viewport()->width() ? target_.data() : nullptr;
    }

    void Track() {
        QListView* list = ListUnderPointer();
        if (list != target_) {
            delete line_;
            target_ = list;
            if (list) line_ = new DropLine(list->viewport());
        }
        accepted_ = false;
        if (!target_) return ShowRefusal();
        before_ = InsertionRow(*target_, target_->viewport()->mapFromGlobal(global_));
        const int id = PeerOf(target_)->id;
        accepted_ = true;
        if (hooks_.accepts) RunHandler([&] { accepted_ = hooks_.accepts(id, before_); });
        if (!accepted_) return ShowRefusal();
        line_->ShowAt(LineHeightAt(*target_, before_));
        // The cursor is set on the list where the press happened, as Qt keeps sending the mouse
        // there until the release.
        list_.viewport()->setCursor(Qt::ArrowCursor);
    }

    void ShowRefusal() {
        if (line_) line_->hide();
        list_.viewport()->setCursor(Qt::ForbiddenCursor);
    }

    void ScrollTick() {
        if (rows_.empty() || !target_) return;
        ++ticks_;
        // After a scroll other rows lie under a pointer that has not moved, so the gap is worked
        // out again.
        if (ScrollNearEdge(*target_, target_->viewport()->mapFromGlobal(global_).y(), ticks_)) Track();
    }

    QListView& list_;
    ListDragHooks hooks_;
    QPoint pressAt_;
    QPoint global_;
    int pressed_ = -1;
    std::vector<int> rows_;  // while a drag goes on
    QPointer<QListView> target_;
    QPointer<DropLine> line_;
    int before_ = 0;
    bool accepted_ = false;
    QTimer scroll_;
    int ticks_ = 0;
};

QPoint LocalOf(const QWidget& widget, const QWidget& other, QPoint at) {
    return widget.mapFromGlobal(other.mapToGlobal(at));
}

}  // namespace

void EnableListDrag(CListBox& list, ListDragHooks hooks) {
    Peer* peer = list.GetPeer();
    auto* widget = peer ? qobject_cast<QListView*>(peer->widget) : nullptr;
    if (!widget) return;
    if (QObject* drag = widget->findChild<QObject*>(kDragName, Qt::FindDirectChildrenOnly))
        return static_cast<ListDrag*>(drag)->SetHooks(std::move(hooks));
    new ListDrag(*widget, std::move(hooks));
}

void ui::DragListRows(Peer& source, int row, Peer& target, int onto, int place) {
    auto* from = qobject_cast<QListView*>(source.widget);
    auto* to = qobject_cast<QListView*>(target.widget);
    if (!from || !to) FailDirective(L"only a list's rows are dragged into a list");
    QWidget* viewport = from->viewport();
    const QModelIndex pressed = from->model()->index(row, 0);
    from->scrollTo(pressed);
    const QPoint start = from->visualRect(pressed).center();
    // Into an empty list: near its top left corner.
    constexpr int kEmptyListX = 40;
    constexpr int kEmptyListY = 3;
    QPoint end(std::min(to->viewport()->width() / 2, kEmptyListX), kEmptyListY);
    if (onto >= 0) {
        const QModelIndex index = to->model()->index(onto, 0);
        to->scrollTo(index);
        const QRect line = to->visualRect(index);
        // One pixel inside the row's upper or lower edge, so that InsertionRow answers `onto` for
        // a negative place and `onto` + 1 otherwise.
        end = {line.center().x(), place < 0 ? line.top() + 1 : line.bottom() - 1};
    }
    DragWithLeftButton(*viewport, start, [&] { return LocalOf(*viewport, *to->viewport(), end); });
}
