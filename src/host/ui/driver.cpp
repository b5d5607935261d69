#include "host/ui/driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>
#include <map>

#include "host/ui/desktop.h"
#include "host/ui/internal.h"

namespace ui {
namespace {

using Words = std::vector<CString>;
using PeerPtr = std::shared_ptr<Peer>;

[[noreturn]] void Refuse(const Peer& control, const CString& why) {
    FailDirective(Format(L"control %d %s", control.id, why));
}

// The words from `first` on, as one text.
CString TextFrom(const Words& words, std::size_t first) {
    return first < words.size() ? Join(Words(words.begin() + first, words.end()), L" ") : CString();
}

bool SwitchArgument(const CString& word) {
    if (!word.EqualsNoCase(L"on") && !word.EqualsNoCase(L"off")) FailDirective(L"expected on or off");
    return word.EqualsNoCase(L"on");
}

// ---- Finding a control

// The dialogs that a person could reach, the first to be searched first.
std::vector<CDialog*> ReachableDialogs() {
    const OpenWindow* blocking = BlockingWindow();
    std::vector<CDialog*> dialogs;
    for (const OpenWindow& window : WindowStack()) {
        if (window.answer || !IsShown(window.widget)) continue;
        if (&window == blocking) dialogs.clear();
        dialogs.insert(dialogs.begin(), PeerOf(window.widget)->dialog);
    }
    return dialogs;
}

// A page's control comes before its sheet's own of the same number, so the page in front is searched first.
void CollectControls(const CDialog& dialog, int id, std::vector<PeerPtr>& found) {
    for (const CDialog* child : DialogAccess::Children(dialog))
        CollectControls(*child, id, found);
    if (Peer* own = dialog.Item(id).GetPeer()) found.push_back(own->shared_from_this());
}

// Turns to a page that has not been shown yet and has the control.
void OpenPageWith(const CDialog& dialog, int id) {
    for (const PeerPtr& tabs : dialog.GetPeer()->controls) {
        for (std::size_t i = 0; i < tabs->pages.size(); ++i) {
            if (tabs->pages[i] && HasControl(tabs->pages[i]->GetTemplate().content, id))
                return static_cast<QTabWidget*>(tabs->widget)->setCurrentIndex(int(i));
        }
    }
}

// :click sheet ID and the like: the top dialog's own control, where a page of it repeats the id.
PeerPtr FindOwnControl(int id) {
    const std::vector<CDialog*> dialogs = ReachableDialogs();
    Peer* own = dialogs.empty() ? nullptr : dialogs.front()->Item(id).GetPeer();
    if (!own) FailDirective(Format(L"the top dialog has no control %d of its own", id));
    return own->shared_from_this();
}

PeerPtr FindControl(int id) {
    std::vector<PeerPtr> found;
    for (const CDialog* dialog : ReachableDialogs())
        CollectControls(*dialog, id, found);
    for (const PeerPtr& control : found) {
        if (IsShown(control->widget)) return control;
    }
    for (const CDialog* dialog : ReachableDialogs()) {
        if (!found.empty()) break;
        OpenPageWith(*dialog, id);
        CollectControls(*dialog, id, found);
    }
    if (found.empty()) FailDirective(Format(L"no control %d in the open dialogs", id));
    return found.front();
}

void TurnToPageOf(const Peer& control) {
    for (QWidget* above = control.widget; above; above = above->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(above);
        for (int i = 0; tabs && i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(control.widget)) tabs->setCurrentIndex(i);
        }
    }
    Settle();
}

// ---- What hands do

// False when a handler of the control that was left has closed the dialog, or has refused what that control held and
// taken the focus back: the hand that reached for this control then does nothing, as a click is lost to the message.
bool Enter(const Peer& control) {
    QApplication::setActiveWindow(control.widget->window());
    if (!control.widget) return false;
    const bool takesFocus = control.widget->focusPolicy() != Qt::NoFocus || control.widget->focusProxy();
    if (!takesFocus || PeerOf(QApplication::focusWidget()) == &control) return true;
    // The window's own focus, as a message may leave the window inactive for a while.
    const QPointer<QWidget> window = control.widget->window();
    const QPointer<QWidget> left = window->focusWidget();
    control.widget->setFocus(Qt::OtherFocusReason);
    if (!control.widget) return false;
    return !(left && left != control.widget && window && window->focusWidget() == left);
}

void Leave(const Peer& control) {
    if (control.widget && PeerOf(QApplication::focusWidget()) == &control) control.widget->window()->setFocus();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, keys);
    QApplication::sendEvent(widget, &event);
}

// A place to click, and the widget that takes the click.
struct Spot {
    QWidget* widget;
    QPoint at;
};

Spot SpotOf(QAbstractItemView* view, const QModelIndex& index) {
    view->scrollTo(index);
    if (const auto* tree = qobject_cast<const QTreeWidget*>(view); tree && IsColumnTree(*tree))
        return {view->viewport(), ColumnTreeTextSpot(*tree, index)};
    const QRect line = view->visualRect(index) & view->viewport()->rect();
    return {view->viewport(), {line.right() - 1, line.center().y()}};  // clear of a check box
}

// An entry is named by its text or by #INDEX.
int EntryIndex(const Peer& control, const Words& entries, const CString& name) {
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        if (entries[i] == name) return i;
    }
    // A row of a list with columns is also named by its first column.
    for (int i = 0; i < count; ++i) {
        if (const int tab = entries[i].Find(L'\t'); tab >= 0 && entries[i].Left(tab) == name) return i;
    }
    const int index = name.StartsWith(L"#") ? name.Mid(1).ParseInt().value_or(-1) : -1;
    if (index < 0 || index >= count) Refuse(control, L"has no entry " + name);
    return index;
}

Words EntriesOf(const PeerPtr& control) {
    Words entries = HandleFor<CItemsCtrl>(*control).GetItems();
    if (const auto* tabs = WidgetOf<QTabWidget>(control)) {
        for (int i = 0; i < tabs->count(); ++i)
            entries.push_back(FromQt(tabs->tabText(i)));
    }
    return entries;
}

// The entry of a list, or the item of a tree by the names of its levels.
QModelIndex IndexOfPath(const PeerPtr& control, const Words& names) {
    const QAbstractItemModel& model = *WidgetOf<QAbstractItemView>(control)->model();
    QModelIndex index;
    for (const CString& name : names) {
        Words entries;
        for (int row = 0; row < model.rowCount(index); ++row)
            entries.push_back(FromQt(model.index(row, 0, index).data().toString()));
        index = model.index(EntryIndex(*control, entries, name), 0, index);
    }
    return index;
}

// Arguments: the path of a tree item, the entry of a list, or X Y on a canvas. Without them: the selection or middle.
Spot FindSpot(const PeerPtr& control, const Words& words) {
    auto* view = WidgetOf<QAbstractItemView>(control);
    if (!view && words.size() > 1) return {control->widget, {NumberArgument(words, 1), NumberArgument(words, 2)}};
    if (!view) return {control->widget, control->widget->rect().center()};
    if (words.size() == 1) return SpotOf(view, view->currentIndex());
    // "-": the empty space below the last row.
    if (words.size() == 2 && words[1] == L"-") {
        const QRect area = view->viewport()->rect();
        const QModelIndex last = view->indexAt(area.bottomLeft() + QPoint(1, -1));
        if (last.isValid()) Refuse(*control, L"has no space below its rows");
        return {view->viewport(), {area.left() + 1, area.bottom() - 1}};
    }

    return SpotOf(view, IndexOfPath(control, control->kind == Kind::Tree ? Words(words.begin() + 1, words.end())
                                                                         : Words{TextFrom(words, 1)}));
}

// :drag ID X1 Y1 X2 Y2 [middle] in a canvas: the pointer goes from one pixel to the other in steps, a button held.
void DragOnCanvas(const PeerPtr& control, const Words& words) {
    constexpr int kSteps = 8;
    if (words.size() < 5 || words.size() > 6 || (words.size() == 6 && words[5] != L"middle"))
        FailDirective(L"expected :drag ID X1 Y1 X2 Y2 [middle]");
    const QPoint from(NumberArgument(words, 1), NumberArgument(words, 2));
    const QPoint to(NumberArgument(words, 3), NumberArgument(words, 4));
    const Qt::MouseButton button = words.size() == 6 ? Qt::MiddleButton : Qt::LeftButton;
    QWidget* widget = control->widget;
    SendMouse(widget, QEvent::MouseButtonPress, from, button, Qt::NoModifier);
    for (int step = 1; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, button, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    SendMouse(widget, QEvent::MouseButtonRelease, to, button, Qt::NoModifier);
}

// :wheel ID X Y NOTCHES in a canvas; positive notches turn the wheel away from the user.
void Wheel(const PeerPtr& control, const Words& words) {
    constexpr int kNotch = 120;
    if (control->kind != Kind::Canvas || words.size() != 4) FailDirective(L"expected :wheel ID X Y NOTCHES");
    const QPointF at(NumberArgument(words, 1), NumberArgument(words, 2));
    QWheelEvent event(at, control->widget->mapToGlobal(at), {}, {0, NumberArgument(words, 3) * kNotch}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control->widget, &event);
}

bool IsList(const Peer& control) {
    return control.kind == Kind::List || control.kind == Kind::CheckList;
}

// :drag ID ROW before|after ROW inside a list, or :drag ID ROW to ID2 [before|after ROW] into another one, at its end
// without a row.
void DragRows(const PeerPtr& control, const Words& words) {
    const auto fail = [] { FailDirective(L"expected :drag ID ROW [to ID] before|after ROW"); };
    if (words.size() < 3) fail();
    const int row = EntryIndex(*control, EntriesOf(control), words[1]);
    PeerPtr target = control;
    std::size_t next = 2;
    if (words[2] == L"to") {
        target = FindControl(NumberArgument(words, 3));
        if (!IsList(*target) || !IsShown(target->widget)) Refuse(*target, L"is no list that is shown");
        next = 4;
    }
    const bool atEnd = next == words.size() && target != control;
    if (!atEnd && (words.size() != next + 2 || (words[next] != L"before" && words[next] != L"after"))) fail();
    const int count = HandleFor<CListBox>(*target).GetCount();
    const int onto = atEnd ? count - 1 : EntryIndex(*target, EntriesOf(target), words[next + 1]);
    DragListRows(*control, row, *target, onto, !atEnd && words[next] == L"before" ? -1 : 1);
}

// :drag ID SOURCE... before|into|after TARGET..., each a tree path.
void Drag(const PeerPtr& control, const Words& words) {
    if (control->kind == Kind::Canvas) return DragOnCanvas(control, words);
    if (IsList(*control)) return DragRows(control, words);
    const auto isPlace = [](const CString& word) { return word == L"before" || word == L"into" || word == L"after"; };
    const auto place = std::find_if(words.begin() + 1, words.end(), isPlace);
    if (control->kind != Kind::Tree || place == words.end())
        FailDirective(L"expected :drag ID ITEM before|into|after ITEM");
    const QModelIndex from = IndexOfPath(control, Words(words.begin() + 1, place));
    const QModelIndex to = IndexOfPath(control, Words(place + 1, words.end()));
    DragTreeItem(*control, from, to, *place == L"before" ? -1 : *place == L"after" ? 1 : 0);
}

// The item of a tree at the path that the words after the directive's name give.
HTREEITEM TreeItemAt(const PeerPtr& control, const Words& words) {
    const auto tree = HandleFor<CTreeCtrl>(*control);
    HTREEITEM item = 0;
    for (auto name = words.begin() + 1; name != words.end(); ++name) {
        Words entries;
        const auto children = tree.GetChildren(item);
        for (const HTREEITEM child : children)
            entries.push_back(tree.GetItemText(child));
        item = children[EntryIndex(*control, entries, *name)];
    }
    if (!item) Refuse(*control, L"has no such item");
    return item;
}

// The field of an edit or combo, or a tree's open label editor.
QLineEdit* LineOf(const PeerPtr& control) {
    if (auto* edit = WidgetOf<QLineEdit>(control)) return edit;
    for (QLineEdit* inner : control->widget->findChildren<QLineEdit*>()) {
        if (IsShown(inner)) return inner;
    }
    return nullptr;
}

// ---- Directives on a control. The words are the directive's name and what follows the id.

void Point(const PeerPtr& control, const Words& words) {
    const Spot spot = FindSpot(control, words);
    UseMouse(spot.widget, {double(spot.at.x()), double(spot.at.y())}, words.front());
}

// :select ID ROW...: clicks the first row and Ctrl+clicks the others.
void SelectRows(const PeerPtr& control, const Words& words) {
    auto* list = WidgetOf<QListView>(control);
    if (!list || words.size() < 2) Refuse(*control, L"has no rows to select");
    if (words.size() > 2 && list->selectionMode() != QAbstractItemView::ExtendedSelection)
        Refuse(*control, L"takes one row at a time");
    for (std::size_t i = 1; i < words.size(); ++i) {
        const int row = EntryIndex(*control, EntriesOf(control), words[i]);
        const Spot spot = SpotOf(list, list->model()->index(row, 0));
        UseMouse(spot.widget, {double(spot.at.x()), double(spot.at.y())}, i == 1 ? L"click" : L"ctrlclick");
    }
}

void Choose(const PeerPtr& control, const Words& words) {
    if (WidgetOf<QAbstractItemView>(control)) return Point(control, words);
    if (auto* tabs = WidgetOf<QTabWidget>(control))
        return tabs->setCurrentIndex(EntryIndex(*control, EntriesOf(control), TextFrom(words, 1)));
    auto* combo = WidgetOf<QComboBox>(control);
    if (!combo) Refuse(*control, L"has no entries");
    Raise(*control, {Event::DropDown});
    const int index = EntryIndex(*control, EntriesOf(control), TextFrom(words, 1));
    HandleFor<CComboBox>(*control).SetCurSel(index);
    Q_EMIT combo->activated(index);
}

void Type(const PeerPtr& control, const Words& words) {
    QString text = ToQt(TextFrom(words, 1));
    if (auto* area = WidgetOf<QPlainTextEdit>(control); area && !area->isReadOnly()) {
        area->selectAll();
        return area->insertPlainText(text.replace("\\n", "\n"));
    }
    QLineEdit* line = LineOf(control);
    if (!line || line->isReadOnly()) Refuse(*control, L"takes no text");
    line->selectAll();
    line->insert(text);
}

void Set(const PeerPtr& control, const Words& words) {
    if (control->kind == Kind::DropList)
        Choose(control, words);
    else
        Type(control, words);
    if (control->widget && control->kind == Kind::Tree) return PressKey(LineOf(control), L"enter");
    Leave(*control);
}

void Click(const PeerPtr& control, const Words& words) {
    if (auto* button = WidgetOf<QAbstractButton>(control); button && words.front() == L"click") return button->click();
    Point(control, words);
}

void Check(const PeerPtr& control, const Words& words) {
    const bool wanted = SwitchArgument(words.back());
    if (control->kind == Kind::CheckList) {
        const Words entry(words.begin(), words.end() - 1);
        const int index = EntryIndex(*control, EntriesOf(control), TextFrom(entry, 1));
        auto list = HandleFor<CCheckListBox>(*control);
        if (list.GetCheck(index) == wanted) return;
        list.SetCurSel(index);
        return PressKey(control->widget, L"space");
    }
    if (control->kind == Kind::Tree) {
        const Words path(words.begin(), words.end() - 1);
        auto tree = HandleFor<CTreeCtrl>(*control);
        if (!tree.HasCheckBoxes()) Refuse(*control, L"has no check boxes");
        const HTREEITEM item = TreeItemAt(control, path);
        // A partly ticked box takes two clicks to clear, as it does for a person.
        if (!wanted && tree.GetCheckState(item) == CTreeCtrl::CheckState::Partly) tree.ToggleCheckAsClicked(item);
        if (tree.GetCheck(item) != wanted) tree.ToggleCheckAsClicked(item);
        return;
    }
    auto* button = WidgetOf<QAbstractButton>(control);
    if (!button || !button->isCheckable()) Refuse(*control, L"cannot be checked");
    if (button->isChecked() != wanted) button->click();
}

// Clicks the box in a check list's header, if its state differs.
void Header(const PeerPtr& control, const Words& words) {
    const bool wanted = SwitchArgument(words.back());
    auto list = HandleFor<CCheckListBox>(*control);
    if (control->kind != Kind::CheckList || !list.HasHeaderCheck()) Refuse(*control, L"has no box in its header");
    if (list.GetHeaderCheck() != wanted) list.ClickHeaderCheck();
}

void Spin(const PeerPtr& control, const Words& words) {
    const CString way = TextFrom(words, 1);
    if (control->kind != Kind::Spin || (way != L"up" && way != L"down")) Refuse(*control, L"cannot spin " + way);
    control->widget->findChildren<QAbstractButton*>().at(way == L"up" ? 0 : 1)->click();
}

void NoCells(const PeerPtr& control, const Words&) {
    Refuse(*control, L"is no grid");
}

CString Get(const PeerPtr& control) {
    const auto* button = WidgetOf<QAbstractButton>(control);
    if (button && button->isCheckable()) return button->isChecked() ? L"on" : L"off";
    CString text = HandleFor<CWnd>(*control).GetWindowText();
    text.Replace(L"\r\n", L"\\n");
    return text;
}

// The further columns of a tree's item follow its label, parted by "/".
CString ColumnsAfterLabel(HTREEITEM item) {
    const QTreeWidgetItem* found = TreeItemOf(item);
    CString text;
    for (int column = 1; found && found->treeWidget() && !found->treeWidget()->isHeaderHidden() &&
                         column < found->treeWidget()->columnCount();
         ++column)
        text += L"/" + FromQt(found->text(column));
    return text;
}

// Children follow their parent in brackets.
CString TreeText(const CTreeCtrl& tree, HTREEITEM parent) {
    Words items;
    for (const HTREEITEM item : tree.GetChildren(parent)) {
        const CString below = TreeText(tree, item);
        const auto state = tree.GetCheckState(item);
        const CString check = !tree.HasCheckBoxes()                     ? CString()
                              : state == CTreeCtrl::CheckState::Checked ? L"=on"
                              : state == CTreeCtrl::CheckState::Partly  ? L"=part"
                                                                        : L"=off";
        items.push_back(tree.GetItemText(item) + ColumnsAfterLabel(item) + check +
                        (below.IsEmpty() ? CString() : L"(" + below + L")"));
    }
    return Join(items, L"|");
}

CString Items(const PeerPtr& control) {
    if (control->kind == Kind::Tree) return TreeText(HandleFor<CTreeCtrl>(*control), 0);
    Words entries = EntriesOf(control);
    for (CString& entry : entries)
        entry.Replace(L"\t", L"/");  // the columns of a row
    for (int i = 0; control->kind == Kind::CheckList && i < int(entries.size()); ++i)
        entries[i] += HandleFor<CCheckListBox>(*control).GetCheck(i) ? L"=on" : L"=off";
    return Join(entries, L"|");
}

CString Selected(const PeerPtr& control) {
    const auto list = HandleFor<CListBox>(*control);
    if (!WidgetOf<QListView>(control)) Refuse(*control, L"is no list");
    Words texts;
    for (const int row : list.GetSelItems())
        texts.push_back(list.GetText(row));
    return Join(texts, L"|");
}

CString State(const PeerPtr& control) {
    if (!IsShown(control->widget)) return L"hidden";
    return control->widget->isEnabled() ? L"enabled" : L"disabled";
}

const std::map<CString, void (*)(const PeerPtr&, const Words&)> kActions = {
    {L"set", Set},         {L"type", Type},      {L"choose", Choose},    {L"click", Click},
    {L"ctrlclick", Click}, {L"dblclick", Click}, {L"rclick", Click},     {L"check", Check},
    {L"spin", Spin},       {L"cell", NoCells},   {L"focus", nullptr},    {L"drag", Drag},
    {L"header", Header},   {L"wheel", Wheel},    {L"shiftclick", Click}, {L"select", SelectRows}};
const std::map<CString, CString (*)(const PeerPtr&)> kQueries = {
    {L"get", Get}, {L"shown", Get}, {L"items", Items}, {L"state", State}, {L"selected", Selected}};

CString DriveControl(Words words) {
    const bool own = words.size() > 2 && words[1] == L"sheet";
    if (own) words.erase(words.begin() + 1);
    const PeerPtr control = own ? FindOwnControl(NumberArgument(words, 1)) : FindControl(NumberArgument(words, 1));
    words.erase(words.begin() + 1);
    const CString& name = words.front();
    TurnToPageOf(*control);
    if (!control->widget) Refuse(*control, L"is gone");
    if (name != L"state" && !IsShown(control->widget)) Refuse(*control, L"is hidden");
    const auto drive = name == L"state" || name == L"focus" ? nullptr : control->drive;
    if (const auto query = kQueries.find(name); query != kQueries.end())
        return Format(L"[%d] %s", control->id, drive ? drive(words) : query->second(control));

    if (!control->widget->isEnabled()) Refuse(*control, L"is disabled");
    if (!Enter(*control)) return {};
    if (drive) return drive(words);
    if (const auto action = kActions.at(name)) action(control, words);
    return {};
}

// ---- Directives on the top window

QWidget* TopDialogWindow() {
    const std::vector<CDialog*> dialogs = ReachableDialogs();
    if (dialogs.empty()) FailDirective(L"no dialog is open");
    return dialogs.front()->GetPeer()->widget;
}

// :key NAME goes to the focus of the top window, :key ID NAME to that control, :key drawing NAME to the drawing as
// when the pointer is over it.
void Key(const Words& words) {
    if (words.size() < 2) FailDirective(L"expected a key");
    if (words.size() > 2 && words[1].EqualsNoCase(L"drawing")) {
        QWidget* view = TheDesktop().drawingView ? TheDesktop().drawingView() : nullptr;
        if (!view) FailDirective(L"no drawing is shown");
        return PressKey(view, words.back());
    }
    const OpenWindow* blocking = BlockingWindow();
    QWidget* window = blocking && blocking->answer ? blocking->widget : TopDialogWindow();
    if (words.size() > 2) {
        DriveControl({L"focus", words[1]});
        window = FindControl(NumberArgument(words, 1))->widget->window();
    }
    PressKey(window->focusWidget() ? window->focusWidget() : window, words.back());
}

// :fields prints the top dialog's template, whether it is modal, and the fields that a person can type into now: the
// edits and the combos that take typed text, shown, enabled and writable, its pages' included.
void CollectTypedFields(const CDialog& dialog, std::vector<int>& ids) {
    for (const PeerPtr& control : dialog.GetPeer()->controls) {
        const bool typed = control->kind == Kind::Edit || control->kind == Kind::Combo;
        const auto* edit = qobject_cast<const QLineEdit*>(control->widget);
        if (typed && IsShown(control->widget) && control->widget->isEnabled() && !(edit && edit->isReadOnly()))
            ids.push_back(control->id);
    }
    for (const CDialog* child : DialogAccess::Children(dialog))
        CollectTypedFields(*child, ids);
}

CString TypedFields() {
    const std::vector<CDialog*> dialogs = ReachableDialogs();
    if (dialogs.empty()) return L"[fields] none";
    std::vector<int> ids;
    CollectTypedFields(*dialogs.front(), ids);
    CString text = Format(L"[fields] %d %s", dialogs.front()->GetTemplate().id,
                          dialogs.front()->IsModeless() ? L"modeless" : L"modal");
    for (const int id : ids)
        text += Format(L" %d", id);
    return text;
}

bool IsAnswer(const CString& name) {
    return name == L"answer" || name == L"file" || name == L"folder" || name == L"menu";
}

}  // namespace

void FailDirective(const CString& reason) {
    throw DriveError(reason.Utf8());
}

int NumberArgument(const Words& words, std::size_t index) {
    const std::optional<int> number = index < words.size() ? words[index].ParseInt() : std::nullopt;
    if (!number) FailDirective(L"expected a number after :" + words.front());
    return *number;
}

void PressKey(QWidget* widget, const CString& name) {
    const QString portable = name.EqualsNoCase(L"enter")  ? "Return"
                             : name.EqualsNoCase(L"ctrl") ? "Control"
                                                          : ToQt(name);
    const QKeySequence keys(portable, QKeySequence::PortableText);
    if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) FailDirective(L"no such key: " + name);
    const QString typed = name.GetLength() == 1 ? ToQt(name) : keys[0].key() == Qt::Key_Space ? " " : "";
    QKeyEvent press(QEvent::KeyPress, keys[0].key(), keys[0].keyboardModifiers(), typed);
    QApplication::sendEvent(widget, &press);
    // What a lone Shift or Ctrl does shows only once it is let go.
    if (keys[0].key() != Qt::Key_Shift && keys[0].key() != Qt::Key_Control) return;
    QKeyEvent release(QEvent::KeyRelease, keys[0].key(), Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void UseMouse(QWidget* widget, CPoint at, const CString& directive) {
    const QPoint pixel(int(at.x), int(at.y));
    const Qt::MouseButton button = directive == L"rclick" ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers keys = directive == L"ctrlclick"    ? Qt::ControlModifier
                                       : directive == L"shiftclick" ? Qt::ShiftModifier
                                                                    : Qt::NoModifier;
    SendMouse(widget, QEvent::MouseButtonPress, pixel, button, keys);
    SendMouse(widget, QEvent::MouseButtonRelease, pixel, button, keys);
    if (directive == L"dblclick") SendMouse(widget, QEvent::MouseButtonDblClick, pixel, button, keys);
    if (button == Qt::LeftButton) return;
    QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, widget->mapToGlobal(pixel));
    QApplication::sendEvent(widget, &event);
}

bool IsDialogDirective(const CString& name) {
    return kActions.contains(name) || kQueries.contains(name) || IsAnswer(name) || name == L"key" || name == L"close" ||
           name == L"fields";
}

CString Drive(const Words& words) {
    if (words.empty() || !IsDialogDirective(words.front())) FailDirective(L"unknown directive");
    Settle();
    const CString& name = words.front();
    const OpenWindow* blocking = BlockingWindow();
    if (name == L"fields") return TypedFields();
    if (name == L"key")
        Key(words);
    else if (blocking && blocking->answer)
        std::function(blocking->answer)(words);
    else if (IsAnswer(name))
        FailDirective(L"nothing is waiting for :" + name);
    else if (name == L"close")
        TopDialogWindow()->close();
    else
        return DriveControl(words);
    return {};
}

}  // namespace ui
