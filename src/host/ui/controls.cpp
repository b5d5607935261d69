// Buttons, edits, combos, lists, spins and tabs.
#include "host/ui/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "host/ui/internal.h"

using namespace ui;

namespace {

// The casts are unchecked: a combo makes a QStandardItemModel by default, and a list must have
// been given one before it gets here.
QStandardItemModel* ModelOf(const std::shared_ptr<Peer>& peer) {
    if (auto* combo = WidgetOf<QComboBox>(peer)) return static_cast<QStandardItemModel*>(combo->model());
    if (auto* list = WidgetOf<QListView>(peer)) return static_cast<QStandardItemModel*>(list->model());
    return nullptr;
}

// Null for a control without entries and for an index out of range, -1 included, so callers need
// no range check of their own.
QStandardItem* EntryOf(const std::shared_ptr<Peer>& peer, int index) {
    const QStandardItemModel* model = ModelOf(peer);
    return model ? model->item(index) : nullptr;
}

// Qt selects an entry and rewrites the typed text when a combo's entries change; this puts both back.
class ComboKeeper {
public:
    explicit ComboKeeper(const std::shared_ptr<Peer>& peer) : combo_(WidgetOf<QComboBox>(peer)) {
        if (!combo_) return;
        text_ = combo_->currentText();
        // A persistent index follows its entry: with row 2 selected, an insertion at 0 makes it
        // row 3. If the entry is removed, its row becomes -1, which selects nothing.
        selected_ = combo_->model()->index(combo_->currentIndex(), 0);
    }
    ~ComboKeeper() {
        if (!combo_) return;
        // The index goes first, because setting it rewrites the text that the next line puts back.
        if (combo_->currentIndex() != selected_.row()) combo_->setCurrentIndex(selected_.row());
        if (combo_->currentText() != text_) combo_->setEditText(text_);
    }

private:
    QComboBox* combo_;
    QString text_;
    QPersistentModelIndex selected_;
};

// Answers the first match, or -1, which InsertString in turn takes as "at the end".
int FindEntry(const CItemsCtrl& control, const std::function<bool(const CString&)>& matches) {
    for (int i = 0, count = control.GetCount(); i < count; ++i) {
        if (matches(control.GetText(i))) return i;
    }
    return -1;
}

// What a page will need, known before it is created so that its sheet keeps one size.
QSize PageSize(const CDialog& page) {
    // Measures the page's template in a throwaway dialog and widget, so the page itself is not
    // created. The controls are let go before these locals are destroyed.
    CDialog plain(page.GetTemplate());
    QWidget widget;
    const auto peer = std::make_shared<Peer>();
    peer->widget = &widget;
    peer->dialog = &plain;
    BuildControls(*peer, page.GetTemplate().content);
    const QSize size = widget.sizeHint();
    for (const auto& control : peer->controls)
        ForgetPeer(*control);
    return size;
}

int AppendTab(Peer& peer, QWidget* holder, CDialog* page, const CString& title) {
    // Adding the first tab makes Qt select it and signal the change. The signal is blocked, so
    // AddPage can show the page itself.
    const QSignalBlocker blocker(peer.widget);
    // Pages and tabs are appended together, so an index means the same in both. The pointer is
    // kept as it is: the page must outlive its use here.
    peer.pages.push_back(page);
    return static_cast<QTabWidget*>(peer.widget)->addTab(holder, Caption(title));
}

}  // namespace

// Includes the given radio button itself. Group numbers are compared within one dialog.
std::vector<Peer*> ui::RadioGroup(const Peer& radio) {
    std::vector<Peer*> group;
    for (const auto& control : radio.dialog->GetPeer()->controls) {
        if (control->kind == Kind::Radio && control->radioGroup == radio.radioGroup) group.push_back(control.get());
    }
    return group;
}

void ui::CheckButton(Peer& button, bool checked) {
    // Checking a radio button first clears its whole group and then sets the button itself;
    // unchecking one leaves the others as they are.
    if (checked && button.kind == Kind::Radio) {
        for (Peer* other : RadioGroup(button))
            static_cast<QAbstractButton*>(other->widget)->setChecked(false);
    }
    static_cast<QAbstractButton*>(button.widget)->setChecked(checked);
}

bool CButton::GetCheck() const {
    const auto* button = WidgetOf<QAbstractButton>(peer_);
    return button && button->isChecked();
}

void CButton::SetCheck(bool checked) {
    if (WidgetOf<QAbstractButton>(peer_)) CheckButton(*peer_, checked);
}

void CGroupBox::SetColors(COLORREF frame, COLORREF title) {
    if (!IsWindow()) return;
    const QString sheet =
        "QGroupBox { border: 1px solid %1; margin-top: 8px; padding-top: 4px; }"
        "QGroupBox::title { color: %2; subcontrol-origin: margin; left: 10px; }";
    peer_->widget->setStyleSheet(sheet.arg(ToQColor(frame).name(), ToQColor(title).name()));
}

void CEdit::SetReadOnly(bool readOnly) {
    if (auto* area = WidgetOf<QPlainTextEdit>(peer_)) area->setReadOnly(readOnly);
    auto* edit = WidgetOf<QLineEdit>(peer_);
    if (!edit) return;
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    // The colour comes from the application's palette, not from the field's own, so turning
    // read-only off brings the normal background back.
    palette.setColor(QPalette::Base, QApplication::palette().color(readOnly ? QPalette::Window : QPalette::Base));
    edit->setPalette(palette);
}

std::pair<int, int> CEdit::GetSel() const {
    if (auto* area = WidgetOf<QPlainTextEdit>(peer_))
        return {area->textCursor().selectionStart(), area->textCursor().selectionEnd()};
    const auto* edit = WidgetOf<QLineEdit>(peer_);
    if (!edit) return {0, 0};
    // Without a selection QLineEdit has no start to give, so the caret's position stands for both
    // ends.
    if (edit->hasSelectedText()) return {edit->selectionStart(), edit->selectionEnd()};
    return {edit->cursorPosition(), edit->cursorPosition()};
}

void CEdit::SetSel(int start, int end) {
    // A negative position means the end of the text, and a larger one is cut to it. In a text of 5
    // characters, (0, -1) selects everything and (-1, -1) puts the caret at 5.
    const auto within = [](int position, int length) { return position < 0 ? length : std::min(position, length); };
    if (auto* edit = WidgetOf<QLineEdit>(peer_)) {
        const int length = int(edit->text().size());
        // QLineEdit takes a start and a length; an end before the start gives a negative length,
        // which selects backwards.
        edit->setSelection(within(start, length), within(end, length) - within(start, length));
    } else if (auto* area = WidgetOf<QPlainTextEdit>(peer_)) {
        // The document counts its closing paragraph separator as a character, so an empty text has
        // a count of 1.
        const int length = area->document()->characterCount() - 1;
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(within(start, length));
        cursor.setPosition(within(end, length), QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
}

void CEdit::ReplaceSel(const CString& text) {
    if (auto* edit = WidgetOf<QLineEdit>(peer_)) edit->insert(ToQt(text));
    // The carriage returns are taken out so that "\r\n" makes one line break.
    if (auto* area = WidgetOf<QPlainTextEdit>(peer_)) area->insertPlainText(ToQt(text).remove('\r'));
}

int CItemsCtrl::GetCount() const {
    const QStandardItemModel* model = ModelOf(peer_);
    return model ? model->rowCount() : 0;
}

CString CItemsCtrl::GetText(int index) const {
    const QStandardItem* entry = EntryOf(peer_, index);
    return entry ? FromQt(entry->text()) : CString();
}

std::vector<CString> CItemsCtrl::GetItems() const {
    std::vector<CString> items;
    for (int i = 0; i < GetCount(); ++i)
        items.push_back(GetText(i));
    return items;
}

int CItemsCtrl::AddString(const CString& text) {
    if (!IsWindow() || !peer_->sorted) return InsertString(-1, text);
    // Goes before the first entry that is greater, ignoring case, so an equal text lands after its
    // equals. "Banana" added to "apple" and "Pear" gets index 1; with nothing greater, FindEntry's
    // -1 appends it.
    return InsertString(FindEntry(*this, [&](const CString& entry) { return entry.CompareNoCase(text) > 0; }), text);
}

int CItemsCtrl::InsertString(int index, const CString& text) {
    QStandardItemModel* model = ModelOf(peer_);
    if (!model) return -1;
    // Must exist before the model changes; its destructor restores the combo as the method
    // returns.
    const ComboKeeper keeper(peer_);
    auto* entry = new QStandardItem(ToQt(text));
    entry->setCheckable(peer_->kind == Kind::CheckList);
    const int row = index < 0 || index > model->rowCount() ? model->rowCount() : index;
    model->insertRow(row, entry);
    return row;
}

void CItemsCtrl::DeleteString(int index) {
    if (!EntryOf(peer_, index)) return;
    // Done before the removal, since Qt could otherwise move the list's current entry to a
    // neighbour. A combo needs no such step, as the keeper handles it.
    if (WidgetOf<QListView>(peer_) && index == GetCurSel()) SetCurSel(-1);
    const ComboKeeper keeper(peer_);
    ModelOf(peer_)->removeRow(index);
}

void CItemsCtrl::ResetContent() {
    SetItems({});
    // SetItems keeps a combo's typed text, so emptying the control has to clear it separately, and
    // afterwards.
    SetCurSel(-1);
}

void CItemsCtrl::SetItems(const std::vector<CString>& items) {
    QStandardItemModel* model = ModelOf(peer_);
    if (!model) return;
    const ComboKeeper keeper(peer_);
    model->setRowCount(0);
    // Going through AddString keeps a sorted control sorted, whatever the order of `items`.
    for (const CString& item : items)
        AddString(item);
}

int CItemsCtrl::GetCurSel() const {
    if (const auto* combo = WidgetOf<QComboBox>(peer_)) {
        const int index = combo->currentIndex();
        // In an editable combo the typed text may differ from the selected entry. The text decides
        // then: an entry that equals it is the answer, and without one the answer is -1.
        return combo->itemText(index) == combo->currentText() ? index : combo->findText(combo->currentText());
    }
    const auto* list = WidgetOf<QListView>(peer_);
    if (!list || !list->selectionModel()->hasSelection()) return -1;
    const QItemSelectionModel& selection = *list->selectionModel();
    // With several entries selected, the current one may itself be unselected; then a selected one
    // is answered instead.
    return selection.isSelected(list->currentIndex()) ? list->currentIndex().row()
                                                      : selection.selectedIndexes().front().row();
}

// An index without an entry clears the selection and, in a combo, the typed text too.
void CItemsCtrl::SetCurSel(int index) {
    const QStandardItem* entry = EntryOf(peer_, index);
    if (auto* combo = WidgetOf<QComboBox>(peer_)) {
        combo->setCurrentIndex(entry ? index : -1);
        combo->setEditText(entry ? entry->text() : QString());
    } else if (auto* list = WidgetOf<QListView>(peer_)) {
        // Drops all selected entries and the current one, so a list that allows several is left
        // with one at most.
        list->selectionModel()->clear();
        if (entry) list->selectionModel()->setCurrentIndex(entry->index(), QItemSelectionModel::Select);
    }
}

int CItemsCtrl::FindString(const CString& prefix) const {
    return FindEntry(*this, [&](const CString& entry) { return entry.Left(prefix.GetLength()).EqualsNoCase(prefix); });
}

int CItemsCtrl::FindStringExact(const CString& text) const {
    return FindEntry(*this, [&](const CString& entry) { return entry.EqualsNoCase(text); });
}

bool CItemsCtrl::SelectString(const CString& text) {
    // Compares with ==, whereas FindString and FindStringExact ignore case.
    const int index = FindEntry(*this, [&](const CString& entry) { return entry == text; });
    if (index >= 0) SetCurSel(index);
    return index >= 0;
}

std::intptr_t CItemsCtrl::GetItemData(int index) const {
    const QStandardItem* entry = EntryOf(peer_, index);
    return entry ? entry->data().toLongLong() : 0;
}

void CItemsCtrl::SetItemData(int index, std::intptr_t data) {
    // A change to the selected entry's data can make an editable combo show the entry's text
    // again, over what the user typed.
    const ComboKeeper keeper(peer_);
    if (QStandardItem* entry = EntryOf(peer_, index)) entry->setData(qlonglong(data));
}

void CItemsCtrl::SetItemColor(int index, COLORREF color) {
    constexpr int kPatchSize = 12;
    QStandardItem* entry = EntryOf(peer_, index);
    if (!entry) return;
    QPixmap patch(kPatchSize, kPatchSize);
    patch.fill(ToQColor(color));
    // An outline reaches one pixel beyond its given size, so 11 fills the pixels 0 to 11. The
    // temporary painter ends with this statement, before the patch is used.
    QPainter(&patch).drawRect(0, 0, kPatchSize - 1, kPatchSize - 1);
    entry->setIcon(patch);
}

bool CItemsCtrl::SetItemIcon(int index, const std::string& name) {
    QStandardItem* entry = EntryOf(peer_, index);
    // The answer tells whether the icon's file exists, even if the entry does not. A missing file
    // takes away the icon that the entry had.
    const bool exists = QFileInfo::exists(SharedFile("icons/" + QString::fromStdString(name) + ".svg"));
    if (entry) entry->setIcon(exists ? LoadIcon(name) : QIcon());
    return exists;
}

std::vector<int> CListBox::GetSelItems() const {
    std::vector<int> rows;
    const auto* list = WidgetOf<QListView>(peer_);
    if (!list) return rows;
    for (const QModelIndex& index : list->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt gives the rows in no promised order; callers get them ascending.
    std::ranges::sort(rows);
    return rows;
}

void CListBox::SetSel(int index, bool select) {
    const QStandardItem* entry = EntryOf(peer_, index);
    auto* list = WidgetOf<QListView>(peer_);
    if (!entry || !list) return;
    const auto how = select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // Where the list is not in extended selection mode, selecting an entry must replace the
    // earlier one, which SetCurSel does.
    if (select && list->selectionMode() != QAbstractItemView::ExtendedSelection) return SetCurSel(index);
    list->selectionModel()->select(entry->index(), how);
    // NoUpdate makes the entry current without touching the selection just made.
    if (select) list->selectionModel()->setCurrentIndex(entry->index(), QItemSelectionModel::NoUpdate);
}

void CListBox::EnsureVisible(int index) {
    if (const QStandardItem* entry = EntryOf(peer_, index))
        if (auto* list = WidgetOf<QListView>(peer_)) list->scrollTo(entry->index());
}

void CComboBox::SetEditSel(int start, int end) {
    const auto* combo = WidgetOf<QComboBox>(peer_);
    if (!combo || !combo->isEditable()) return;
    // Qt wants a length: 2 to 5 gives 3, and a negative end stands for the end of the text.
    combo->lineEdit()->setSelection(start, (end < 0 ? int(combo->currentText().size()) : end) - start);
}

bool CCheckListBox::GetCheck(int index) const {
    const QStandardItem* entry = EntryOf(peer_, index);
    return entry && entry->checkState() == Qt::Checked;
}

void CCheckListBox::SetCheck(int index, bool checked) {
    if (QStandardItem* entry = EntryOf(peer_, index)) entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CSpinButtonCtrl::SetRange(int lowest, int highest) {
    // The bounds may come in either order, so (10, 0) is stored as 0 and 10. SetPos relies on
    // this, as std::clamp needs the lower bound first.
    if (IsWindow()) std::tie(peer_->lowest, peer_->highest) = std::minmax(lowest, highest);
}

int CSpinButtonCtrl::GetPos() const {
    // The position is not stored in the spin but read from its buddy's text, so typing there
    // changes it too. Without a living buddy it is 0.
    const auto field = IsWindow() ? peer_->buddy.lock() : nullptr;
    return field ? HandleFor<CWnd>(*field).GetWindowText().ToInt() : 0;
}

void CSpinButtonCtrl::SetPos(int position) {
    if (const auto field = IsWindow() ? peer_->buddy.lock() : nullptr)
        HandleFor<CWnd>(*field).SetWindowText(Format(L"%d", std::clamp(position, peer_->lowest, peer_->highest)));
}

void ui::StepSpin(Peer& spin, int delta) {
    auto arrows = HandleFor<CSpinButtonCtrl>(spin);
    // The handler is asked first and can refuse the step. The position is read after that, so a
    // change it makes to the field counts, and SetPos keeps the sum within the range.
    if (Raise(spin, {.event = Event::Spin, .delta = delta})) arrows.SetPos(arrows.GetPos() + delta);
}

void CTabCtrl::AddPage(CDialog& page, const CString& title) {
    if (!WidgetOf<QTabWidget>(peer_)) return;
    auto* holder = new QWidget;
    auto* box = new QGridLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    // The tab gets an empty holder with the page's measured size as its minimum, so the space is
    // reserved before the page is shown.
    const QSize size = PageSize(page);
    box->setColumnMinimumWidth(0, size.width());
    box->setRowMinimumHeight(0, size.height());
    AppendTab(*peer_, holder, &page, title.IsEmpty() ? page.GetTemplate().caption : title);
    // The first tab was added with signals blocked, so its page has to be shown from here.
    if (GetItemCount() == 1) SetCurSel(0);
}

int CTabCtrl::GetItemCount() const {
    return IsWindow() ? int(peer_->pages.size()) : 0;
}

int CTabCtrl::GetCurSel() const {
    return IsWindow() ? peer_->current : -1;
}

void CTabCtrl::SetCurSel(int index) {
    if (WidgetOf<QTabWidget>(peer_)) ShowPage(*peer_, index);
}
