// The Qt widget of each kind of control, wired to the events that it raises.
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeWidget>

#include "host/ui/internal.h"

namespace ui {
namespace {

// kFieldDigits, kListDigits and kListLines stand in where a node leaves its width or height at 0.
constexpr int kFieldDigits = 8;
constexpr int kListDigits = 16;
constexpr int kListLines = 5;
constexpr int kFieldHeight = 24;
constexpr int kFieldPadding = 12;
constexpr int kArrowWidth = 20;
constexpr int kLongestComboText = 180;  // pixels; longer entries show in full in the open list
constexpr int kToolIconSize = 20;
constexpr int kStandardButtonWidth = 76;

// Measures with the widget's own font, so the result follows the font that the widget has at the
// time of the call.
int DigitsWide(const QWidget& widget, int digits) {
    return widget.fontMetrics().horizontalAdvance('0') * digits;
}

// A widget that knows its peer, and asks for the size that the template gives instead of Qt's generous one.
template <class Base>
class Control : public Base {
public:
    // The peer must already be owned by a shared_ptr, or shared_from_this fails. Holding a share
    // keeps the peer valid for as long as the widget can raise events.
    explicit Control(Peer& peer) : peer_(peer.shared_from_this()) {}

    void Prefer(QSize size) { size_ = size; }
    QSize sizeHint() const override { return size_; }
    // Layouts may not squeeze the control below its preferred size. The call is virtual, so the
    // wider hint of a ComboWidget becomes its minimum too.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    const std::shared_ptr<Peer> peer_;
    QSize size_;
};

template <class Widget>
Widget* NewField(const Node& node, Peer& peer) {
    auto* field = new Widget(peer);
    // With a '0' of 7 pixels, a node of width 4 gets 4 * 7 + 12 = 40 pixels, and one without a
    // width gets 8 * 7 + 12 = 68.
    field->Prefer({DigitsWide(*field, node.width ? node.width : kFieldDigits) + kFieldPadding, kFieldHeight});
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return field;
}

template <class Widget>
Widget* NewBox(const Node& node, Peer& peer) {
    auto* box = new Widget(peer);
    // Two pixels of air for each line: a font 16 high gives lines of 18, and the default five
    // lines make a box of 5 * 18 + 6 = 96 pixels.
    const int lineHeight = box->fontMetrics().height() + 2;
    box->Prefer({DigitsWide(*box, node.width ? node.width : kListDigits) + kFieldPadding,
                 lineHeight * (node.height ? node.height : kListLines) + kFieldPadding / 2});
    return box;
}

// The handler takes no arguments, so it can be connected to signals with different parameters. It
// shares ownership of the peer, which therefore lives as long as the connection.
auto Raiser(Peer& peer, Event event) {
    return [held = peer.shared_from_this(), event] { Raise(*held, {event}); };
}

class ComboWidget : public Control<QComboBox> {
public:
    using Control::Control;

    QSize sizeHint() const override {
        // Entries widen the combo only up to the limit: a longest text of 250 pixels counts as
        // 180, which gives 180 + 12 + 20 = 212. A wider size from the template still wins.
        const int text = std::min(LongestEntry(), kLongestComboText) + kFieldPadding;
        return {std::max(size_.width(), text + kArrowWidth), size_.height()};
    }

    void showPopup() override {
        // Raised before measuring and opening, so that entries which a handler fills in now are
        // counted in the width and shown in the list.
        Raise(*peer_, {Event::DropDown});
        view()->setMinimumWidth(LongestEntry() + kArrowWidth + kFieldPadding);
        QComboBox::showPopup();
    }

private:
    int LongestEntry() const {
        int longest = 0;
        for (int i = 0; i < count(); ++i) {
            // An entry with a picture, such as a colour patch, needs room for it beside its text;
            // the arrow's width serves as the allowance.
            const int patch = itemData(i, Qt::DecorationRole).isValid() ? kArrowWidth : 0;
            longest = std::max(longest, fontMetrics().horizontalAdvance(itemText(i)) + patch);
        }
        return longest;
    }
};

class ListWidget : public Control<QListView> {
public:
    using Control::Control;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt handles the release first, so handlers see the final selection. Select also comes
        // when the user clicks a line that was selected already.
        QListView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && selectionModel()->hasSelection()) Raise(*peer_, {Event::Select});
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (indexAt(event->pos()).isValid()) Raise(*peer_, {Event::DoubleClick});
    }

    void keyPressEvent(QKeyEvent* event) override {
        const QItemSelection before = selectionModel()->selection();
        QListView::keyPressEvent(event);
        // Space can tick a line without moving the selection, so it counts by itself. Other keys
        // raise Select only when they changed something: Down on the last line stays silent.
        if (event->key() == Qt::Key_Space || selectionModel()->selection() != before) Raise(*peer_, {Event::Select});
    }

    void contextMenuEvent(QContextMenuEvent*) override { Raise(*peer_, {Event::ContextMenu}); }
};

// Qt never selects by itself here: every change goes through CTreeCtrl::SelectItem, where it can be vetoed.
class TreeWidget : public Control<QTreeWidget> {
public:
    using Control::Control;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&, const QEvent*) const override {
        return QItemSelectionModel::NoUpdate;
    }

    void mousePressEvent(QMouseEvent* event) override {
        // In a tree with columns a press beside an item's text goes no further than the focus.
        if (event->button() == Qt::LeftButton && IsColumnTree(*this) && !OnColumnTreeItemText(*this, event->pos()))
            return setFocus(Qt::MouseFocusReason);
        // Qt goes first, so that a press on the branch arrow opens or closes the item. Such a
        // press lies outside visualItemRect and therefore selects nothing. The button is not asked
        // for, so a right press also selects the line for the context menu.
        QTreeWidget::mousePressEvent(event);
        const QTreeWidgetItem* item = itemAt(event->pos());
        if (item && visualItemRect(item).contains(event->pos())) Select(item);
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (IsColumnTree(*this) && !OnColumnTreeItemText(*this, event->pos())) return;
        QTreeWidget::mouseMoveEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && IsColumnTree(*this) && !OnColumnTreeItemText(*this, event->pos()))
            return setFocus(Qt::MouseFocusReason);
        // Taken before Qt handles the double click, which may open or close the item and so move
        // other rows under the pointer.
        const HTREEITEM item = HandleOf(itemAt(event->pos()));
        QTreeWidget::mouseDoubleClickEvent(event);
        if (item) Raise(*peer_, {.event = Event::DoubleClick, .item = item});
    }

    void keyPressEvent(QKeyEvent* event) override {
        // As selectionCommand answers NoUpdate, the keys move only Qt's current item. A change of
        // it is passed on to SelectItem, which does the selecting.
        const QTreeWidgetItem* before = currentItem();
        QTreeWidget::keyPressEvent(event);
        if (currentItem() != before) Select(currentItem());
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        Raise(*peer_, {.event = Event::ContextMenu, .item = HandleOf(itemAt(event->pos()))});
    }

private:
    void Select(const QTreeWidgetItem* item) { HandleFor<CTreeCtrl>(*peer_).SelectItem(HandleOf(item)); }
};

class CanvasWidget : public Control<QWidget> {
public:
    using Control::Control;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The context lives only for this call, so a Draw handler must not keep the pointer. The
        // background is filled first, and handlers paint over it.
        CDC dc(painter, {0, 0, double(width()), double(height())});
        dc.FillRect(dc.Bounds(), DrawingBackground());
        Raise(*peer_, {.event = Event::Draw, .dc = &dc});
    }

    // A press only notes the buttons; Click waits for the release. The left button with Shift sets
    // both flags, the middle button sets panning_ alone.
    void mousePressEvent(QMouseEvent* event) override {
        pressed_ = event->button() == Qt::LeftButton;
        panning_ = event->button() == Qt::MiddleButton || (pressed_ && event->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent* event) override { RaiseAt(Event::MouseMove, event->position()); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { RaiseAt(Event::DoubleClick, event->position()); }
    void contextMenuEvent(QContextMenuEvent* event) override { RaiseAt(Event::ContextMenu, event->pos()); }

    // A move without a button held follows, so that a drag is seen to end.
    void mouseReleaseEvent(QMouseEvent* event) override {
        // pressed_ is cleared before anything is raised, so both events below report dragging as
        // false. Leaving the canvas before letting go cancels the click.
        const bool clicked = std::exchange(pressed_, false) && rect().contains(event->pos());
        panning_ = false;
        if (clicked) RaiseAt(Event::Click, event->position());
        RaiseAt(Event::MouseMove, event->position());
    }

    void wheelEvent(QWheelEvent* event) override {
        constexpr int kNotch = 120;  // eighths of a degree
        // Whole notches only: a delta of 240 gives 2, while 60 gives 0 and raises nothing.
        const int notches = event->angleDelta().y() / kNotch;
        if (notches == 0) return;
        const QPointF at = event->position();
        Raise(*peer_, {.event = Event::Wheel, .delta = notches, .point = {at.x(), at.y()}});
    }

private:
    void RaiseAt(Event event, QPointF at) {
        Raise(*peer_, {.event = event, .point = {at.x(), at.y()}, .dragging = pressed_, .panning = panning_});
    }

    bool pressed_ = false;
    bool panning_ = false;
};

class SlotWidget : public Control<QWidget> {
public:
    explicit SlotWidget(Peer& peer) : Control(peer) { (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0); }

    // A widget with a layout is asked for its size through that layout.
    void Reserve(QSize size) {
        Prefer(size);
        setMinimumSize(size);
    }
};

// Qt makes every push button wide enough for a word, which would bloat a row of one-character buttons.
class PushButton : public QPushButton {
public:
    QSize sizeHint() const override {
        const int picture = icon().isNull() ? 0 : iconSize().width() + 4;
        const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
        // A label 10 pixels wide without a picture makes a button of 10 + 2 * 12 = 34 pixels, at
        // least 26 high.
        return {label.width() + picture + 2 * kFieldPadding, std::max(kFieldHeight + 2, label.height() + 8)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QAbstractButton* NewButton(const Node& node) {
    // Tested before the kind, so flat checks and radios become tool buttons as well. They take no
    // focus, which leaves it with the control that the user was in.
    if (node.flat) {
        auto* tool = new QToolButton;
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setIconSize({kToolIconSize, kToolIconSize});
        return tool;
    }
    if (node.kind == Kind::Check && !node.pushLike) return new QCheckBox;
    if (node.kind == Kind::Radio && !node.pushLike) return new QRadioButton;
    auto* button = new PushButton;
    // In a QDialog an auto-default button takes over the Enter key as soon as it gets the focus.
    button->setAutoDefault(false);
    return button;
}

bool IsStandardButton(int id) {
    return id == IDOK || id == IDCANCEL || id == IDHELP;
}

void ButtonClicked(Peer& peer) {
    // The connection keeps the peer alive, but its widget may be gone already.
    if (!peer.widget) return;
    // With auto-exclusion off, Qt would switch a radio off when it is clicked a second time; this
    // puts it back on before the handlers hear of the click.
    if (peer.kind == Kind::Radio) CheckButton(peer, true);
    // OK, Cancel and Help go to the dialog and raise no Click from here.
    if (IsStandardButton(peer.id))
        RunHandler([&] { DialogAccess::PressStandardButton(*peer.dialog, peer.id); });
    else
        Raise(peer, {Event::Click});
}

QWidget* MakeButton(const Node& node, Peer& peer) {
    QAbstractButton* button = NewButton(node);
    button->setText(Caption(node.text));
    button->setCheckable(node.kind != Kind::Button);
    // Qt would group radios by their parent widget. Turning that off leaves the choice of the
    // group to CheckButton.
    button->setAutoExclusive(false);
    if (!node.icon.empty()) button->setIcon(LoadIcon(node.icon));
    // The template's width comes first, then the common width of the standard buttons. Either is
    // only a lower limit: a longer caption keeps its own width.
    const int least = node.width                  ? DigitsWide(*button, node.width)
                      : IsStandardButton(node.id) ? kStandardButtonWidth
                                                  : 0;
    if (least > button->sizeHint().width()) button->setMinimumWidth(least);
    QObject::connect(button, &QAbstractButton::clicked, [held = peer.shared_from_this()] { ButtonClicked(*held); });
    return button;
}

QWidget* MakeLabel(const Node& node, Peer& peer) {
    auto* label = new QLabel(Caption(node.text));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(node.wraps);
    const int least = DigitsWide(*label, node.width);
    // A wrapping label takes the template's width whatever its text, because its lines break to
    // fit. A label of one line uses it only as a lower limit.
    if (node.wraps || least > label->sizeHint().width()) label->setMinimumWidth(least);
    // The handle needs this: without a widget in the peer a CWnd counts as having no window.
    // MakeEdit, MakeCombo and MakeList set it early for the same reason.
    peer.widget = label;
    if (!node.icon.empty()) HandleFor<CWnd>(peer).SetIcon(node.icon);
    return label;
}

QWidget* MakeEdit(const Node& node, Peer& peer) {
    auto* edit = NewField<Control<QLineEdit>>(node, peer);
    edit->setText(ToQt(node.text));
    edit->setCursorPosition(0);
    // textEdited reports typing only. SetWindowText raises Change by itself, so textChanged would
    // deliver that event twice.
    QObject::connect(edit, &QLineEdit::textEdited, Raiser(peer, Event::Change));
    peer.widget = edit;
    if (node.readOnly) HandleFor<CEdit>(peer).SetReadOnly();
    return edit;
}

QWidget* MakeTextArea(const Node& node, Peer& peer) {
    auto* area = NewBox<Control<QPlainTextEdit>>(node, peer);
    area->setReadOnly(node.readOnly);
    area->setTabChangesFocus(true);
    // This signal also fires when code sets the text, which is why SetEditText blocks it and
    // raises Change itself.
    QObject::connect(area, &QPlainTextEdit::textChanged, Raiser(peer, Event::Change));
    return area;
}

QWidget* MakeCombo(const Node& node, Peer& peer) {
    constexpr int kVisibleEntries = 20;
    auto* combo = NewField<ComboWidget>(node, peer);
    combo->setMaxVisibleItems(kVisibleEntries);
    // Makes Qt ask for the size hint again when entries come or go; ComboWidget answers with the
    // new longest entry.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    if (node.kind == Kind::Combo) {
        combo->setEditable(true);
        // Enter must not add the typed text to the entries, and without a completer the text stays
        // exactly as typed.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
        // Otherwise leaving the field would count as choosing the entry that equals its text.
        QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
        QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, Raiser(peer, Event::Change));
    }
    // activated comes only from a choice by the user, so selecting an entry from code raises no
    // Select.
    QObject::connect(combo, &QComboBox::activated, Raiser(peer, Event::Select));
    peer.widget = combo;
    HandleFor<CComboBox>(peer).SetItems(node.items);
    return combo;
}

QWidget* MakeList(const Node& node, Peer& peer) {
    auto* list = NewBox<ListWidget>(node, peer);
    // The model must be set before the list is used, since selectionModel() is null without one
    // and ListWidget's handlers rely on it. The list owns the model as its parent.
    list->setModel(new QStandardItemModel(0, 1, list));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(false);
    constexpr int kSmallIcon = 16;  // pixels
    list->setIconSize({kSmallIcon, kSmallIcon});
    if (node.multiSelect) list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    peer.widget = list;
    HandleFor<CListBox>(peer).SetItems(node.items);
    // The frame becomes the outer widget that holds the column titles too. CWnd shows, hides and
    // enables the frame, so titles and list go together.
    if (!node.columns.empty()) peer.frame = PutUnderColumns(list, node.columns);
    if (node.headerCheck && node.kind == Kind::CheckList && !node.columns.empty()) PutCheckInHeader(peer);
    return list;
}

QWidget* MakeTree(const Node& node, Peer& peer) {
    auto* tree = NewBox<TreeWidget>(node, peer);
    tree->setHeaderHidden(node.columns.empty());
    if (node.columns.empty()) return tree;
    QStringList titles;
    for (const CString& title : node.columns)
        titles << ToQt(title);
    tree->setColumnCount(titles.size());
    tree->setHeaderLabels(titles);
    // Reached only with column titles; a plain tree has returned above with its single column and
    // hidden header.
    GuardFirstColumn(*tree);
    return tree;
}

QWidget* MakeCanvas(const Node& node, Peer& peer) {
    auto* canvas = new CanvasWidget(peer);
    // Width and height are pixels here, unlike the digits and lines of fields and boxes.
    canvas->Prefer({node.width, node.height});
    // Without tracking Qt sends moves only while a button is held, and MouseMove would not be
    // raised for a hovering pointer.
    canvas->setMouseTracking(true);
    return canvas;
}

QWidget* MakeSlot(const Node& node, Peer& peer) {
    auto* slot = new SlotWidget(peer);
    slot->Reserve({node.width, node.height});
    return slot;
}

}  // namespace

QWidget* MakeControl(const Node& node, Peer& peer) {
    switch (node.kind) {
        case Kind::Edit:
            return MakeEdit(node, peer);
        case Kind::TextArea:
            return MakeTextArea(node, peer);
        case Kind::Combo:
        case Kind::DropList:
            return MakeCombo(node, peer);
        case Kind::List:
        case Kind::CheckList:
            return MakeList(node, peer);
        case Kind::Tree:
            return MakeTree(node, peer);
        case Kind::Button:
        case Kind::Check:
        case Kind::Radio:
            return MakeButton(node, peer);
        case Kind::Canvas:
            return MakeCanvas(node, peer);
        case Kind::Slot:
            return MakeSlot(node, peer);
        default:
            return MakeLabel(node, peer);
    }
}

QWidget* MakeSpin(Peer& peer) {
    constexpr int kSpinWidth = 16;
    auto* spin = new QWidget;
    auto* box = new QVBoxLayout(spin);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    // The upper arrow is added first and steps by 1, the lower one by -1. Each is half a field
    // high, 12 pixels, so the pair lines up with a field of 24.
    for (const int delta : {1, -1}) {
        auto* arrow = new QToolButton;
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(kSpinWidth, kFieldHeight / 2);
        // Holding an arrow repeats the clicked signal, and each repeat is one more StepSpin.
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        QObject::connect(arrow, &QToolButton::clicked,
                         [held = peer.shared_from_this(), delta] { StepSpin(*held, delta); });
        box->addWidget(arrow);
    }
    return spin;
}

}  // namespace ui
