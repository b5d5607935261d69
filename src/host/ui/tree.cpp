// CTreeCtrl.
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <unordered_map>

#include "host/ui/internal.h"

using namespace ui;

namespace {

// An item that can be found by its handle for as long as it exists.
class TreeItem : public QTreeWidgetItem {
public:
    explicit TreeItem(QTreeWidgetItem* parent) : QTreeWidgetItem(parent), handle(++lastHandle_) {
        All()[handle] = this;
    }
    // The handle is registered before the item goes into the tree, so that whatever the insertion
    // sets off can already find it.
    TreeItem(QTreeWidgetItem* parent, int index) : handle(++lastHandle_) {
        All()[handle] = this;
        parent->insertChild(index, this);
    }
    // Deleting an item deletes its children too, so the handles of a whole branch leave the map
    // with it.
    ~TreeItem() override { All().erase(handle); }

    static TreeItem* Find(HTREEITEM item) {
        const auto found = All().find(item);
        return found == All().end() ? nullptr : found->second;
    }

    const HTREEITEM handle;
    std::intptr_t userData = 0;
    // The check as the program last knew it, which tells a click on the box from other changes of the item.
    bool checked = false;
    bool partly = false;  // shown as partly ticked, and not checked

private:
    static std::unordered_map<HTREEITEM, TreeItem*>& All() {
        static auto* const items = new std::unordered_map<HTREEITEM, TreeItem*>;  // outlives every widget
        return *items;
    }

    // Counts up from 1 and is shared by the trees: 0 stands for no item, and the handle of a
    // deleted item is not given out again but finds nothing.
    static inline HTREEITEM lastHandle_ = 0;
};

// A line edit laid over an item's label. Enter or a loss of focus hands in the text, Escape an
// empty label, and whichever comes first ends the edit.
class LabelEditor : public QLineEdit {
public:
    LabelEditor(QWidget* viewport, Peer& tree, HTREEITEM item)
        : QLineEdit(viewport), tree_(tree.shared_from_this()), item_(item) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            Finish({});
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            Finish(FromQt(text()));
        else
            QLineEdit::keyPressEvent(event);
        // Qt offers an ignored key event to the parent widget, so without this a key that ends the
        // edit or that the line edit has no use for could act on the tree or the dialog as well.
        event->accept();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // The edit stays open while another window is active or a popup, such as the line edit's
        // context menu, has the focus.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            Finish(FromQt(text()));
    }

private:
    void Finish(const CString& label) {
        // Discarding the editor, or a handler that moves the focus, can lead back here through
        // focusOutEvent; EndRename must still be raised once only.
        if (std::exchange(finished_, true)) return;
        Discard(this);
        // The program hears of an empty label too, but the item then keeps its text, as it does
        // when the handler refuses. The item is named by its handle, so a handler may delete it.
        const bool accepted = Raise(*tree_, {.event = Event::EndRename, .item = item_, .text = label});
        if (accepted && !label.IsEmpty()) HandleFor<CTreeCtrl>(*tree_).SetItemText(item_, label);
    }

    // Shared, so that the peer is still there when Finish raises its event.
    std::shared_ptr<Peer> tree_;
    HTREEITEM item_;
    bool finished_ = false;
};

// A property of the widget rather than a field of CTreeCtrl, so that the handles attached to one
// tree agree on whether it has boxes.
constexpr const char* kCheckBoxes = "varnelCheckBoxes";

bool HasBoxes(const QTreeWidget& tree) {
    return tree.property(kCheckBoxes).toBool();
}

void GiveBox(TreeItem& item) {
    item.setFlags(item.flags() | Qt::ItemIsUserCheckable);
    // Qt draws a box only for an item that has a check state, so an unticked item is given one
    // too.
    item.setCheckState(0, item.checked ? Qt::Checked : item.partly ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Visits an item before its children. The cast requires that the tree holds nothing but TreeItems.
void ForEachItem(QTreeWidgetItem* above, const std::function<void(TreeItem&)>& visit) {
    for (int i = 0; i < above->childCount(); ++i) {
        visit(*static_cast<TreeItem*>(above->child(i)));
        ForEachItem(above->child(i), visit);
    }
}

// Handle 0 means the invisible root, whose children are the top-level items. A handle that is no
// longer known gives null, not the root, so nothing lands at the top level by mistake.
QTreeWidgetItem* ItemOrRoot(const std::shared_ptr<Peer>& peer, HTREEITEM item) {
    const auto* tree = WidgetOf<QTreeWidget>(peer);
    if (!tree) return nullptr;
    return item ? TreeItem::Find(item) : tree->invisibleRootItem();
}

}  // namespace

// The item must be a TreeItem or null. The invisible root is neither, but Qt gives null as the
// parent of a top-level item, so GetParentItem returns 0 there and does not meet the root.
HTREEITEM ui::HandleOf(const QTreeWidgetItem* item) {
    return item ? static_cast<const TreeItem*>(item)->handle : 0;
}

QTreeWidgetItem* ui::TreeItemOf(HTREEITEM item) {
    return TreeItem::Find(item);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after) {
    QTreeWidgetItem* above = ItemOrRoot(peer_, parent);
    if (!above) return 0;
    // The place is last unless `after` is kFirst or a child of the same parent. With children A,
    // B, C and `after` naming B, the index is 1 + 1 = 2, between B and C; if B sits under another
    // parent, the item goes after C.
    int index = after == kFirst ? 0 : above->childCount();
    // A top-level item's parent is null, not the root.
    TreeItem* before = after > 0 ? TreeItem::Find(after) : nullptr;
    if (before && (before->parent() ? before->parent() : before->treeWidget()->invisibleRootItem()) == above)
        index = above->indexOfChild(before) + 1;
    auto* item = new TreeItem(above, index);
    item->setText(0, ToQt(text));
    if (HasBoxes(*above->treeWidget())) GiveBox(*item);
    return item->handle;
}

void CTreeCtrl::DeleteItem(HTREEITEM item) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree) return;
    const HTREEITEM selected = GetSelectedItem();
    delete TreeItem::Find(item);
    // The selected item was the deleted one or lay below it. Qt may by then have moved the
    // selection to a neighbour that nobody chose, so it is cleared.
    if (!TreeItem::Find(selected)) tree->selectionModel()->clear();
}

void CTreeCtrl::DeleteAllItems() {
    if (auto* tree = WidgetOf<QTreeWidget>(peer_)) tree->clear();
}

// The handles are a copy, so a caller may insert or delete items while going through them. An
// unknown parent gives an empty list.
std::vector<HTREEITEM> CTreeCtrl::GetChildren(HTREEITEM parent) const {
    std::vector<HTREEITEM> children;
    const QTreeWidgetItem* above = ItemOrRoot(peer_, parent);
    for (int i = 0; above && i < above->childCount(); ++i)
        children.push_back(HandleOf(above->child(i)));
    return children;
}

HTREEITEM CTreeCtrl::FindChild(HTREEITEM parent, const CString& text) const {
    for (const HTREEITEM child : GetChildren(parent)) {
        if (GetItemText(child) == text) return child;
    }
    return 0;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    return found ? HandleOf(found->parent()) : 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    return found ? FromQt(found->text(0)) : CString();
}

void CTreeCtrl::SetItemText(HTREEITEM item, const CString& text) {
    if (TreeItem* found = TreeItem::Find(item)) found->setText(0, ToQt(text));
}

std::intptr_t CTreeCtrl::GetItemData(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    return found ? found->userData : 0;
}

void CTreeCtrl::SetItemData(HTREEITEM item, std::intptr_t data) {
    if (TreeItem* found = TreeItem::Find(item)) found->userData = data;
}

void CTreeCtrl::Expand(HTREEITEM item, bool expand) {
    if (TreeItem* found = TreeItem::Find(item)) found->setExpanded(expand);
}

bool CTreeCtrl::IsExpanded(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    return found && found->isExpanded();
}

void CTreeCtrl::SetItemIcon(HTREEITEM item, const std::string& name) {
    if (TreeItem* found = TreeItem::Find(item)) found->setIcon(0, LoadIcon(name));
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    const auto* tree = WidgetOf<QTreeWidget>(peer_);
    return tree ? HandleOf(tree->selectedItems().value(0)) : 0;
}

// Asks the program through Event::Selecting, then selects, then raises Event::Select. On a refusal
// the item that was selected is made current again and the result is false.
bool CTreeCtrl::SelectItem(HTREEITEM item) {
    if (!IsWindow()) return false;
    // Selecting what is already selected succeeds without asking or telling the program.
    if (item == GetSelectedItem()) return true;
    const bool allowed = Raise(*peer_, {.event = Event::Selecting, .item = item});
    // The handler may close the window or delete items, so the widget and the item are looked up
    // only after it has run.
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (!tree) return false;
    TreeItem* shown = TreeItem::Find(allowed ? item : GetSelectedItem());
    tree->setCurrentItem(shown, 0, QItemSelectionModel::ClearAndSelect);
    if (shown) tree->scrollToItem(shown);
    if (allowed) Raise(*peer_, {.event = Event::Select, .item = item});
    return allowed;
}

void CTreeCtrl::EditLabel(HTREEITEM item) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    const TreeItem* found = TreeItem::Find(item);
    if (!tree || !found) return;
    // Comes before visualItemRect, which depends on the scroll position and is empty for an item
    // in a closed branch; scrolling to the item also opens the branches above it.
    tree->scrollToItem(found);
    auto* editor = new LabelEditor(tree->viewport(), *peer_, item);
    // One pixel taller than the row on each side: a row at y 40 that is 18 high gets an editor at
    // y 39 that is 20 high.
    editor->setGeometry(tree->visualItemRect(found).adjusted(0, -1, 0, 1));
    editor->setText(found->text(0));
    editor->selectAll();
    editor->show();
    // The editor ends by its keys or by losing the focus, so it has to have the focus first.
    editor->setFocus();
}

void CTreeCtrl::SetCheckBoxes(bool boxes) {
    auto* tree = WidgetOf<QTreeWidget>(peer_);
    if (tree && !boxes && HasBoxes(*tree)) {
        tree->setProperty(kCheckBoxes, false);
        ForEachItem(tree->invisibleRootItem(), [](TreeItem& item) {
            item.setFlags(item.flags() & ~Qt::ItemIsUserCheckable);
            item.setData(0, Qt::CheckStateRole, QVariant());
        });
        return;
    }
    if (!tree || !boxes || HasBoxes(*tree)) return;
    tree->setProperty(kCheckBoxes, true);
    ForEachItem(tree->invisibleRootItem(), GiveBox);
    // The connection lasts as long as the widget, so it holds the peer weakly and does not keep it
    // alive.
    QObject::connect(tree, &QTreeWidget::itemChanged, tree, [peer = std::weak_ptr(peer_)](QTreeWidgetItem* changed) {
        auto* item = static_cast<TreeItem*>(changed);
        // A click leaves a box either ticked or clear, so a partial state was set by the program.
        if (item->checkState(0) == Qt::PartiallyChecked) return;
        const bool checked = item->checkState(0) == Qt::Checked;
        const auto tree = peer.lock();
        // Qt reports a new text or icon by this signal as well; the box then still agrees with
        // `checked`, and nothing is raised. Going from partly ticked to clear leaves `checked`
        // false, which is why `partly` is looked at too.
        if (!tree || (checked == item->checked && !item->partly)) return;
        // Stored before the event is raised, so that a handler reads the new state from GetCheck.
        item->checked = checked;
        item->partly = false;
        Raise(*tree, {.event = Event::Click, .item = item->handle});
    });
}

bool CTreeCtrl::HasCheckBoxes() const {
    const auto* tree = WidgetOf<QTreeWidget>(peer_);
    return tree && HasBoxes(*tree);
}

// A partly ticked item counts as not checked here; GetCheckState tells the two apart.
bool CTreeCtrl::GetCheck(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    return found && found->checked;
}

void CTreeCtrl::SetCheck(HTREEITEM item, bool checked) {
    TreeItem* found = TreeItem::Find(item);
    if (!found) return;
    SetCheckState(item, checked ? CheckState::Checked : CheckState::Unchecked);
}

CTreeCtrl::CheckState CTreeCtrl::GetCheckState(HTREEITEM item) const {
    const TreeItem* found = TreeItem::Find(item);
    if (!found) return CheckState::Unchecked;
    return found->checked ? CheckState::Checked : found->partly ? CheckState::Partly : CheckState::Unchecked;
}

void CTreeCtrl::SetCheckState(HTREEITEM item, CheckState state) {
    TreeItem* found = TreeItem::Find(item);
    if (!found) return;
    // Known before the box changes, so that the change raises nothing.
    found->checked = state == CheckState::Checked;
    found->partly = state == CheckState::Partly;
    if (found->flags() & Qt::ItemIsUserCheckable)
        found->setCheckState(0, state == CheckState::Checked  ? Qt::Checked
                                : state == CheckState::Partly ? Qt::PartiallyChecked
                                                              : Qt::Unchecked);
}

// Leaves `checked` as it is, unlike SetCheckState, so the itemChanged handler sees a difference,
// stores the new state and raises Event::Click. A partly ticked item becomes checked.
void CTreeCtrl::ToggleCheckAsClicked(HTREEITEM item) {
    if (TreeItem* found = TreeItem::Find(item); found && found->flags() & Qt::ItemIsUserCheckable)
        found->setCheckState(0, found->checked ? Qt::Unchecked : Qt::Checked);
}
