// What the source files of the dialog layer share among themselves.
#pragma once

#include "host/ui/dialog.h"
#include "host/ui/driver.h"
#include "host/ui/peer.h"

class QAbstractItemView;
class QEvent;
class QFileDialog;
class QListView;
class QModelIndex;
class QMouseEvent;
class QPoint;
class QStandardItemModel;
class QTreeWidget;
class QTreeWidgetItem;

// Reaches the protected operations of a dialog on behalf of its widgets.
struct DialogAccess {
    static std::vector<ui::EventHandler> Handlers(CDialog& dialog, int id, ui::Event event);
    // The dialog's handlers for the button, else OnOK, OnCancel or OnHelp.
    static void PressStandardButton(CDialog& dialog, int id);
    static void Enter(CDialog& dialog) { dialog.OnEnter(); }
    static void Escape(CDialog& dialog) { dialog.OnEscape(); }
    static void Close(CDialog& dialog) { dialog.OnClose(); }
    static void SetActive(CDialog& dialog) { dialog.OnSetActive(); }
    static bool KillActive(CDialog& dialog) { return dialog.OnKillActive(); }
    static void CreateInside(CDialog& dialog, CDialog& parent, QWidget* holder);
    static std::vector<CDialog*> Children(const CDialog& dialog);
};

namespace ui {

// ---- Events

// No control raises an event, but Draw, while one of these lives; `quiet` false lifts that for a nested wait.
class QuietScope {
public:
    explicit QuietScope(bool quiet = true);
    ~QuietScope();

private:
    bool previous_;
};

// A field that takes typed text remembers, as it is entered, whether it holds a number within the bound; as it is left,
// a number beyond the bound is refused with a message, the remembered text comes back and the field is entered again.
// True when it was refused.
void NoteEnteredText(Peer& field);
bool RefuseBeyondBound(Peer& field);

void RegisterPeer(Peer& peer);
void ForgetPeer(Peer& peer);
// The peer of the widget or of its nearest ancestor that has one.
Peer* PeerOf(const QWidget* widget);
// Deletes a widget later, when none of its signals can be running.
void Discard(QWidget* widget);
void DeleteDiscarded();

// ---- Widgets

// Fills the dialog's widget with the controls of the template.
void BuildControls(Peer& dialog, const Node& content);
QWidget* MakeControl(const Node& node, Peer& peer);
QWidget* MakeSpin(Peer& peer);
// Shows the list's entries as rows of these columns, under a header; a tab parts an entry's columns. Returns the frame
// that holds the header and the list.
QWidget* PutUnderColumns(QListView* list, const std::vector<CString>& titles);
// Puts the box of Node::HeaderCheck into the first section of the header that PutUnderColumns made for the check list.
void PutCheckInHeader(Peer& list);
QString Caption(const CString& text);

template <class Widget>
Widget* WidgetOf(const std::shared_ptr<Peer>& peer) {
    return peer ? dynamic_cast<Widget*>(peer->widget) : nullptr;
}

// The radios of this one's group, in template order.
std::vector<Peer*> RadioGroup(const Peer& radio);
void CheckButton(Peer& button, bool checked);
// Creates the tab's dialog if need be, and shows the tab.
void ShowPage(Peer& tabs, int index);
void StepSpin(Peer& spin, int delta);
HTREEITEM HandleOf(const QTreeWidgetItem* item);
// Null for an item that no longer exists.
QTreeWidgetItem* TreeItemOf(HTREEITEM item);
// Makes a tree a tree with columns: the first column keeps its least width, grid lines part the cells, only the first
// column's text shows the selection, and a press takes an item only on its text.
void GuardFirstColumn(QTreeWidget& tree);
bool IsColumnTree(const QTreeWidget& tree);
// Whether a point of the viewport lies on an item's text in the first column, its check box, icon or button.
bool OnColumnTreeItemText(const QTreeWidget& tree, const QPoint& point);
// The middle of an item's text in the first column, where a person clicks it.
QPoint ColumnTreeTextSpot(const QTreeWidget& tree, const QModelIndex& index);
// A handle for a peer.
template <class Control>
Control HandleFor(const Peer& peer) {
    Control control;
    control.Attach(const_cast<Peer&>(peer));
    return control;
}

// ---- Dragging the rows of a list or the items of a tree

inline constexpr int kDragScrollTick = 40;  // milliseconds between the steps of scrolling near an edge

// The mouse on a view's viewport, as a drag watches it. Each answers whether the view is kept from seeing the event.
class MouseGesture {
public:
    // A press, move or release of the mouse goes to its handler; any other event to none, and the view sees it.
    bool Take(QEvent& event);

protected:
    ~MouseGesture() = default;
    virtual bool Press(const QMouseEvent& event) = 0;
    virtual bool Move(const QMouseEvent& event) = 0;
    virtual bool Release(const QMouseEvent& event) = 0;
};

// On the `tick`th step of a drag while the pointer is `y` pixels below the top of the view's viewport: near its top or
// bottom edge the view scrolls a line every few steps, the more often the further the pointer is past the edge's zone.
// The lines it scrolled: -1 up, 1 down, else 0.
int ScrollNearEdge(QAbstractItemView& view, int y, int tick);

// Drags on a viewport as a person does with the left button: a press at `start`, a move past the drag distance, then to
// the point that `end` answers once the button is down, and the release there. By the events' times the button is held
// `held` milliseconds before the first move.
void DragWithLeftButton(QWidget& viewport, const QPoint& start, const std::function<QPoint()>& end,
                        unsigned long long held = 0);

// Drags a tree's item as the left button does: onto the upper edge (-1), the middle (0) or the lower edge (1) of the
// other's row.
void DragTreeItem(Peer& tree, const QModelIndex& from, const QModelIndex& to, int place);
// Drags a list's row as the left button does, onto the upper (-1) or lower (1) edge of the row `onto` of the target
// list, or into the target while it is empty (`onto` -1).
void DragListRows(Peer& source, int row, Peer& target, int onto, int place);

// ---- Open windows

struct OpenWindow {
    QWidget* widget;
    Blocker blocker;
    // Of a question or menu: takes :answer, :file or :menu with its words.
    std::function<void(const std::vector<CString>& words)> answer{};
};

// Oldest first.
const std::vector<OpenWindow>& WindowStack();
void PushWindow(OpenWindow window);
void RemoveWindow(const QWidget* widget);
// The newest window that holds the input, or null.
const OpenWindow* BlockingWindow();
// The window that a new dialog or box belongs over.
QWidget* TopWindow();
// Shown on the screen; while a script plays, what lies in the main window counts when it would be shown there.
bool IsShown(const QWidget* widget);
// Keeps the program alive until `done` holds; false when the input ended first.
bool WaitForWindow(const std::function<bool()>& done);
// Lets pending layout, activation and focus changes happen.
void Settle();
// Installs, once for the application, the rule of where a typed key goes.
void RouteTypingToCommandLine();

// The file and folder choosers alike: dates written the Chinese way, and columns wide enough for size, kind and date.
void ShowWholeColumns(QFileDialog& chooser);

}  // namespace ui
