/*
 * Gives a combo box a tree as its drop-down, built once by OnAttach as a hidden child of the box's
 * window. The box keeps the tree in a property, where the other functions find it, so handles
 * attached to the same box share one tree. Presses and scripts open and close it through
 * ToggleDropTree. A choice by click or by path ends in Take, which sets the entry, closes the tree
 * and raises Event::Select. Two event filters, one on each widget, hide the tree when the focus
 * goes to neither of them.
 */
#include "host/ui/tree_combo.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

#include "host/ui/internal.h"

using namespace ui;

namespace {

constexpr char kTreeProperty[] = "dropTree";
constexpr int kTreeHeight = 170;  // pixels

QTreeWidget* TreeOf(const QComboBox* box) {
    return box ? box->property(kTreeProperty).value<QTreeWidget*>() : nullptr;
}

// A null parent adds the items at the top level; each added item is then the parent for its own
// children.
void AddItems(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TreeComboItem>& items) {
    for (const TreeComboItem& item : items) {
        auto* added = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        added->setText(0, ToQt(item.name));
        AddItems(added, tree, item.children);
    }
}

QTreeWidgetItem* FindByText(QTreeWidgetItem* item, const QString& text) {
    if (item->text(0) == text) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindByText(item->child(i), text)) return found;
    return nullptr;
}

// The box holds the chosen name as its single entry; the choices themselves are only in the tree.
void ShowEntry(QComboBox* box, const QString& text) {
    box->clear();
    box->addItem(text);
    box->setCurrentIndex(0);
}

void HideTree(QComboBox* box) {
    // The box takes the focus only if the tree was open, so a choice made by a script while it is
    // closed leaves the focus where it was.
    if (QTreeWidget* tree = TreeOf(box); tree && tree->isVisible()) {
        tree->hide();
        box->setFocus();
    }
}

// Takes the item into the box and tells the dialog.
void Take(QComboBox* box, QTreeWidgetItem* item) {
    QTreeWidget* tree = TreeOf(box);
    if (!tree || !item) return;
    tree->setCurrentItem(item);
    ShowEntry(box, item->text(0));
    HideTree(box);
    // Raised last, so that the handler finds the entry and the tree's current item already changed
    // and the tree closed.
    if (Peer* peer = PeerOf(box)) Raise(*peer, {Event::Select});
}

// An item a with children b and c, where c has a child d, gives a(b|c(d)).
CString ItemsText(const QTreeWidgetItem* item) {
    CString text = FromQt(item->text(0));
    if (item->childCount() == 0) return text;
    std::vector<CString> children;
    for (int i = 0; i < item->childCount(); ++i)
        children.push_back(ItemsText(item->child(i)));
    return text + L"(" + Join(children, L"|") + L")";
}

class PressOpensTree : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QComboBox*>(watched);
        const auto type = event->type();
        if (box && type == QEvent::FocusOut) {
            QTreeWidget* tree = TreeOf(box);
            // Opening the tree takes the focus from the box as well. Qt has already recorded the
            // new focus widget when it sends FocusOut, so the tree is recognised here and stays
            // open.
            if (tree && QApplication::focusWidget() != tree) tree->hide();
            return false;
        }
        // The box is not shown the left press, so it does not get the release either.
        if (type == QEvent::MouseButtonRelease) return true;
        if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        CTreeCombox handle;
        if (Peer* peer = PeerOf(box)) handle.Attach(*peer);
        handle.ToggleDropTree();
        return true;
    }
};

// The tree closes when the focus goes anywhere but to its box.
class LeavingClosesTree : public QObject {
public:
    LeavingClosesTree(QTreeWidget* tree, QComboBox* box) : QObject(tree), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && box_ && QApplication::focusWidget() != box_)
            static_cast<QWidget*>(watched)->hide();
        return false;
    }

private:
    // The tree is deleted a little later than its box, so the pointer has to turn null when the
    // box goes.
    QPointer<QComboBox> box_;
};

}  // namespace

void CTreeCombox::OnAttach() {
    auto* box = WidgetOf<QComboBox>(peer_);
    // A box that has its tree keeps it: attaching again adds no second tree or filter.
    if (!box || TreeOf(box)) return;
    // A child of the window and not of the box, because Qt clips a child to its parent and the
    // tree is to reach below the box.
    auto* tree = new QTreeWidget(box->window());
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->hide();
    tree->installEventFilter(new LeavingClosesTree(tree, box));
    box->setProperty(kTreeProperty, QVariant::fromValue(tree));
    // The window owns the tree, so without this it would outlive a box that is deleted alone.
    QObject::connect(box, &QObject::destroyed, tree, &QObject::deleteLater);
    box->installEventFilter(new PressOpensTree(box));
    const QPointer<QComboBox> guarded(box);
    QObject::connect(tree, &QTreeWidget::itemClicked, tree,
                     [guarded](QTreeWidgetItem* item) { RunHandler([&] { Take(guarded, item); }); });
    // Scripts: :choose takes a path, :click opens or closes the tree, :items shows it, :get the box's entry.
    peer_->drive = [guarded](const std::vector<CString>& words) -> CString {
        QComboBox* owner = guarded;
        // TreeOf takes a null box, so one test covers both a deleted box and a missing tree.
        QTreeWidget* drop = TreeOf(owner);
        if (!owner || !drop) FailDirective(L"the box is gone");
        // The first word names the directive and the rest are its arguments, so the list must not
        // be empty. For choose, a, b the path is a, b.
        const CString& name = words.front();
        if (name == L"get") return FromQt(owner->currentText());
        if (name == L"items") {
            std::vector<CString> items;
            for (int i = 0; i < drop->topLevelItemCount(); ++i)
                items.push_back(ItemsText(drop->topLevelItem(i)));
            return Join(items, L"|");
        }
        if (name == L"click") {
            CTreeCombox handle;
            if (Peer* peer = PeerOf(owner)) handle.Attach(*peer);
            handle.ToggleDropTree();
            return {};
        }
        if (name == L"choose" || name == L"set") {
            CTreeCombox handle;
            if (Peer* peer = PeerOf(owner)) handle.Attach(*peer);
            if (!handle.TakePath(std::vector<CString>(words.begin() + 1, words.end())))
                FailDirective(L"the tree has no item " +
                              Join(std::vector<CString>(words.begin() + 1, words.end()), L" "));
            return {};
        }
        FailDirective(L"a tree combo cannot :" + name);
        return {};
    };
}

void CTreeCombox::Fill(const std::vector<TreeComboItem>& items) {
    auto* box = WidgetOf<QComboBox>(peer_);
    QTreeWidget* tree = TreeOf(box);
    if (!tree) return;
    tree->clear();
    AddItems(nullptr, tree, items);
    // Without items ShowEntry is not reached, so the old entry has to be removed here.
    box->clear();
    if (QTreeWidgetItem* first = tree->topLevelItem(0)) {
        tree->setCurrentItem(first);
        ShowEntry(box, first->text(0));
    }
}

// The box's entry stays as it was and may then differ from the tree's current item, which is the
// one GetSelectedRootText goes by.
bool CTreeCombox::SelectByText(const CString& text) {
    QTreeWidget* tree = TreeOf(WidgetOf<QComboBox>(peer_));
    if (!tree) return false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (QTreeWidgetItem* found = FindByText(tree->topLevelItem(i), ToQt(text))) {
            tree->setCurrentItem(found);
            return true;
        }
    }
    return false;
}

// Goes down one level for each name and takes the first match among the siblings, without turning
// back: with two top-level items a, of which only the second has a child b, the path a, b fails.
// Nothing changes until the whole path is found.
bool CTreeCombox::TakePath(const std::vector<CString>& path) {
    auto* box = WidgetOf<QComboBox>(peer_);
    QTreeWidget* tree = TreeOf(box);
    if (!tree || path.empty()) return false;
    QTreeWidgetItem* item = nullptr;
    for (const CString& name : path) {
        QTreeWidgetItem* next = nullptr;
        const int count = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* candidate = item ? item->child(i) : tree->topLevelItem(i);
            if (candidate->text(0) == ToQt(name)) next = candidate;
        }
        if (!next) return false;
        item = next;
    }
    Take(box, item);
    return true;
}

CString CTreeCombox::GetSelectedRootText() const {
    QTreeWidget* tree = TreeOf(WidgetOf<QComboBox>(peer_));
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item) return {};
    // Climbs until there is no parent: for c under b under a the result is the text of a.
    while (item->parent())
        item = item->parent();
    return FromQt(item->text(0));
}

void CTreeCombox::ToggleDropTree() {
    auto* box = WidgetOf<QComboBox>(peer_);
    QTreeWidget* tree = TreeOf(box);
    if (!tree) return;
    if (tree->isVisible()) return HideTree(box);
    // The tree's geometry is relative to the window, so the box's corner is mapped there; the tree
    // then covers the box from that corner.
    const QPoint corner = box->mapTo(box->window(), QPoint(0, 0));
    tree->setGeometry(corner.x(), corner.y(), box->width(), kTreeHeight);
    tree->expandAll();
    tree->show();
    tree->raise();
    // LeavingClosesTree waits for the tree to lose the focus, so the tree has to get it, and it
    // must be visible to take it.
    tree->setFocus();
    // Done last, since the tree's height and its open branches decide where the item lies.
    if (QTreeWidgetItem* current = tree->currentItem()) tree->scrollToItem(current);
}
