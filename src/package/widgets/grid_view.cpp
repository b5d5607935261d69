// Shows a WDGrid in a Qt table view. The grid holds the truth; the view catches up with it before it is next seen.
#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include "host/ui/peer.h"
#include "package/widgets/grid.h"

using ui::FromQt;
using ui::ToQt;

namespace {

using Words = std::vector<CString>;
using Editor = WDGridCol::Editor;

constexpr int kRowHeight = 22;
constexpr int kIndentWidth = 14;  // about what one wide blank takes
constexpr COLORREF kReadOnlyBack = RGB(0xF3, 0xF4, 0xF6);

// An editable combo gives Enter and Esc on to the dialog around the grid, which would close with what was typed lost:
// while its list is closed they end the edit, taking the text or leaving the old one.
class ComboKeys : public QObject {
public:
    // The filter sits on both the combo and its line edit, since a key may be delivered to either.
    // Being the combo's child, it is deleted with it.
    ComboKeys(QComboBox& combo, std::function<void(bool take)> finish) : QObject(&combo), finish_(std::move(finish)) {
        combo.installEventFilter(this);
        combo.lineEdit()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // The parent is the combo whichever of the two watched objects got the event, so the cast
        // holds for both.
        auto* combo = static_cast<QComboBox*>(parent());
        if (combo->view()->isVisible()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!enter && key != Qt::Key_Escape) return false;
        // The flag is set before finish_ runs, so the same press seen by the second object, or
        // another press before the editor is gone, is swallowed without ending the edit twice.
        if (!std::exchange(finished_, true)) finish_(enter);
        return true;
    }

private:
    std::function<void(bool take)> finish_;
    bool finished_ = false;
};

}  // namespace

// Changes in the grid set stale_ and queue one CatchUp, which brings size, widths, folds and
// selection over; cell contents are not copied but read from the grid whenever Qt asks the model.
// The other way, selection, current row and widths are written to the grid at once, while edited
// text goes through TakeEdit to WDGrid::Commit. Grid and view can each go first, so code that
// touches grid_ from an event or a queued call has to test IsLive.
class GridView : public QTableView {
public:
    GridView(WDGrid& grid, ui::Peer& slot)
        : grid_(&grid), slot_(slot.shared_from_this()), model_(*this), delegate_(*this) {
        setModel(&model_);
        setItemDelegate(&delegate_);
        setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setHorizontalScrollMode(ScrollPerPixel);
        setWordWrap(false);
        horizontalHeader()->setHighlightSections(false);
        verticalHeader()->setMinimumSectionSize(kRowHeight);
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                [this](int column, int, int width) { Resized(column, width); });
    }

    // The grid must forget the view before it is gone. Clearing grid_ next makes IsLive false for
    // whatever setModel(nullptr) calls back, and the model has to be taken out because model_, a
    // member, is destroyed before the QTableView base that points to it.
    ~GridView() override {
        if (grid_) grid_->view_ = nullptr;
        grid_ = nullptr;
        setModel(nullptr);
    }

    // Called when the grid dies or gets a new view. From then on queued actions are dropped, and
    // this view's destructor leaves the grid's view_, which may already be its successor, alone.
    void Detach() { grid_ = nullptr; }

    // Ten changes in a row queue one CatchUp, as stale_ stays true until it runs. If EditSoon or
    // Drive catches up earlier, the queued call finds stale_ false and does nothing.
    void CatchUpSoon() {
        if (!std::exchange(stale_, true)) Later([this] { CatchUp(); });
    }

    // Catching up comes first so that a row added just now has an index in the model.
    // AllEditTriggers makes Qt open the editor whatever setEditTriggers allows, though the cell
    // must still be editable.
    void EditSoon(int row, int column) {
        Later([=, this] {
            CatchUp();
            const QModelIndex index = model_.index(row, column);
            if (index.isValid()) setCurrentIndex(index);
            edit(index, AllEditTriggers, nullptr);
        });
    }

    CString Drive(const Words& words);

protected:
    // Qt also calls this for triggers that open nothing here, such as a mere change of the current
    // cell, so the grid is asked only when the trigger counts and no editor is open. The answer is
    // needed at once, which is why this hook is not queued. The append line has no cell and is not
    // asked about.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        const bool wanted = trigger == AllEditTriggers || editTriggers().testFlag(trigger);
        WDGridCell* cell = CellAt(index);
        bool allowed = true;
        if (wanted && cell && state() != EditingState) ui::RunHandler([&] { allowed = grid_->OnBeforeEdit(*cell); });
        return allowed && QTableView::edit(index, trigger, event);
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QTableView::selectionChanged(selected, deselected);
        // While ShowSelection works this must not write back: with rows 2 and 5 flagged in the
        // grid, selecting row 2 in the view would otherwise clear the flag of row 5 before its
        // turn came.
        if (!IsUsersDoing()) return;
        for (const auto& row : grid_->rows_)
            row->selected_ = selectionModel()->rowIntersectsSelection(row->index_);
    }

    // The hook may refill the grid or ask a question, so it waits until Qt has finished with the click or key.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        if (!IsUsersDoing()) return;
        const int row = grid_->IsValidRow(current.row()) ? current.row() : -1;
        if (std::exchange(grid_->currentRow_, row) != row) Hook([this] { grid_->OnCurChanged(); });
    }

    // Qt would make the first row current merely because the grid was entered.
    void focusInEvent(QFocusEvent* event) override {
        // The direct base's handler is skipped on purpose, and with it the input method setting it
        // makes, so that is done here.
        QAbstractScrollArea::focusInEvent(event);
        setAttribute(Qt::WA_InputMethodEnabled);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        QTableView::mouseReleaseEvent(event);
        const QModelIndex index = indexAt(event->pos());
        WDGridCell* cell = CellAt(index);
        if (!cell || event->button() != Qt::LeftButton) return;
        WDGridRow& row = cell->GetRow();
        // The mark's area grows with the indent: on a row of level 1 it is the first 3 * 14 = 42
        // pixels of column 0. It is tested before the button, so a click there folds the row and
        // does not press anything; a row without descendants goes on to the button test.
        const bool onFoldMark =
            index.column() == 0 && event->pos().x() < visualRect(index).left() + (row.level_ + 2) * kIndentWidth;
        if (onFoldMark && row.GetDescendantCount() > 0)
            row.Expand(!row.expanded_);
        else if (IsButtonAt(index, event->pos().x()) && !cell->IsReadOnly())
            ui::RunHandler([&] { grid_->OnCellButton(*cell); });
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QTableView::mouseDoubleClickEvent(event);
        if (CellAt(indexAt(event->pos()))) ui::Raise(*slot_, {ui::Event::DoubleClick});
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const int row = rowAt(event->pos().y());
        if (!IsLive() || !grid_->IsValidRow(row)) return;
        ui::RunHandler([&] {
            // A right click inside a selection of several rows keeps it. SelectOnly runs between
            // the two tests, so the row is checked again before the hook gets it.
            if (!grid_->IsRowSelected(row)) grid_->SelectOnly(row);
            if (IsLive() && grid_->IsValidRow(row)) grid_->OnRClickRow(row);
        });
    }

    // Tab and Shift+Tab out of an editor open the next cell's, which the edit's taking, as it may add or refill rows,
    // would close: it opens again once the edit has been taken.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
        // Qt moves the current cell while closing, so comparing before and after tells whether Tab
        // got anywhere; at the last cell it may not. Row and column are kept as numbers because an
        // index would not outlast a model reset.
        const QModelIndex from = currentIndex();
        QTableView::closeEditor(editor, hint);
        const bool onwards =
            hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
        if (onwards && currentIndex().isValid() && currentIndex() != from)
            nextEdit_ = {currentIndex().row(), currentIndex().column()};
    }

    void keyPressEvent(QKeyEvent* event) override {
        const int command = CommandOf(*event);
        if (command && IsLive()) return ui::RunHandler([&] { grid_->RunCommand(command); });
        // Read before the base handles the key, since that may end the edit and change the state.
        const bool editing = state() == EditingState;
        QTableView::keyPressEvent(event);
        if (editing) event->accept();  // Enter ends the edit, not the dialog
    }

private:
    // Holds just the size Qt was last told. It may lag behind the grid until CatchUp, so CellAt
    // checks the row against the grid itself.
    class Model : public QAbstractTableModel {
    public:
        explicit Model(GridView& view) : view_(view) {}

        int rowCount(const QModelIndex& = {}) const override { return rows_; }
        int columnCount(const QModelIndex& = {}) const override { return columns_; }
        QVariant data(const QModelIndex& index, int role) const override { return view_.CellData(index, role); }
        QVariant headerData(int section, Qt::Orientation side, int role) const override {
            if (role == Qt::ToolTipRole && side == Qt::Vertical) return view_.RowTip(section);
            return role == Qt::DisplayRole ? view_.Heading(section, side) : QVariant();
        }
        Qt::ItemFlags flags(const QModelIndex& index) const override {
            return QAbstractTableModel::flags(index) | (view_.IsEditable(index) ? Qt::ItemIsEditable : Qt::NoItemFlags);
        }

        // A reset drops the current cell, the selection and any open editor, so a change that
        // leaves the size alone must not cause one.
        void Resize(int rows, int columns) {
            if (rows == rows_ && columns == columns_) return;
            beginResetModel();
            rows_ = rows;
            columns_ = columns;
            endResetModel();
        }

    private:
        GridView& view_;
        int rows_ = 0;
        int columns_ = 0;
    };

    class Delegate : public QStyledItemDelegate {
    public:
        explicit Delegate(GridView& view) : view_(view) {}

        QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
            return view_.NewEditor(parent, index);
        }
        // NewEditor has already filled the editor. The stock version would overwrite it with the
        // model's edit role, for which CellData returns nothing.
        void setEditorData(QWidget*, const QModelIndex&) const override {}
        void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
            view_.TakeEdit(editor, index);
        }

    protected:
        // A cell whose text has its background's colour is a blank field, in a selected row too.
        void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
            QStyledItemDelegate::initStyleOption(option, index);
            const WDGridCell* cell = view_.CellAt(index);
            if (cell && cell->textColor_ && cell->textColor_ == cell->backColor_)
                option->state &= ~QStyle::State_Selected;
        }

    private:
        GridView& view_;
    };

    // The standard sequences go first because some platforms bind Shift+Delete to cut and
    // Shift+Insert to paste, which the plain key tests below would catch. 0 means no command.
    static int CommandOf(const QKeyEvent& key) {
        if (key.matches(QKeySequence::Copy)) return WDGrid::kCopy;
        if (key.matches(QKeySequence::Cut)) return WDGrid::kCut;
        if (key.matches(QKeySequence::Paste)) return WDGrid::kPaste;
        if (key.key() == Qt::Key_Delete) return WDGrid::kDeleteRows;
        return key.key() == Qt::Key_Insert ? WDGrid::kInsertRow : 0;
    }

    bool IsLive() const { return grid_ && slot_->widget; }
    bool IsUsersDoing() const { return IsLive() && !catchingUp_; }

    // Queued calls are posted to this view, so Qt discards them if it is deleted first. IsLive is
    // tested when the action runs, not when it is queued, as the grid may go in between.
    void Later(std::function<void()> action) {
        QMetaObject::invokeMethod(
            this,
            [this, action] {
                if (IsLive()) action();
            },
            Qt::QueuedConnection);
    }

    void Hook(std::function<void()> action) {
        Later([action] { ui::RunHandler(action); });
    }

    // Delivers the calls queued by Later now instead of on the next turn of the event loop, so
    // that a driven step has had its effect before the following one.
    void RunPostponed() { QApplication::sendPostedEvents(this, QEvent::MetaCall); }

    // Null stands for the append line, an invalid index or a view without a grid. OnBeforeRefresh
    // runs on each successful lookup, painting included, and between finding the cell and
    // returning it: it may change the cell but must leave its row in place.
    WDGridCell* CellAt(const QModelIndex& index) const {
        if (!IsLive() || !grid_->IsValidRow(index.row())) return nullptr;
        WDGridCell& cell = grid_->GetCell(index.row(), index.column());
        grid_->OnBeforeRefresh(cell);
        return &cell;
    }

    Editor EditorOf(const QModelIndex& index) const { return grid_->GetCol(index.column()).GetEditor(); }

    bool IsEditable(const QModelIndex& index) const {
        if (!IsLive() || !index.isValid() || EditorOf(index) == Editor::Button) return false;
        const WDGridCell* cell = CellAt(index);
        // Without a cell this is the append line, where the column alone decides.
        return cell ? !cell->IsReadOnly() : grid_->HasAppendLine() && !grid_->GetCol(index.column()).IsReadOnly();
    }

    QString Heading(int section, Qt::Orientation side) const {
        if (!IsLive()) return {};
        if (side == Qt::Horizontal) return ToQt(grid_->GetCol(section).GetName());
        return grid_->IsValidRow(section) ? QString::number(section + 1) : "*";
    }

    QString ShownText(const WDGridCell& cell) const {
        const WDGridCol& column = grid_->GetCol(cell.GetColIndex());
        // The column's shown_ changes the display alone; editors and the driver's "get" work on
        // the cell's own text.
        const QString text = ToQt(column.shown_ ? column.shown_(cell.GetText()) : cell.GetText());
        // A button that cannot be pressed is not shown.
        const bool button = column.GetEditor() == Editor::Button || column.GetEditor() == Editor::TextButton;
        if (button && !cell.IsReadOnly()) return text + " …";
        if (button) return text;
        if (cell.GetColIndex() > 0) return text;
        const WDGridRow& row = cell.GetRow();
        // Past the last row the level is -1, lower than any real one, so the last row is neither a
        // parent nor followed by a sibling. Rows of levels 0, 1, 1, 0 get a fold mark, "├ ", "└ "
        // and plain text in turn.
        const auto levelOf = [&](int index) { return grid_->IsValidRow(index) ? grid_->GetRow(index).level_ : -1; };
        const bool parent = levelOf(row.index_ + 1) > row.level_;
        if (parent) return QString(row.level_, QChar(u'\u3000')) + (row.expanded_ ? "▾ " : "▸ ") + text;
        if (row.level_ == 0) return text;
        // A child stands under its parent's fold mark, tied to it as a branch, so that one with an empty first cell
        // is not taken for a row of its own.
        const QString branch = levelOf(row.index_ + 1) == row.level_ ? "├ " : "└ ";
        return QString(row.level_ - 1, QChar(u'\u3000')) + branch + text;
    }

    QVariant CellData(const QModelIndex& index, int role) const {
        const WDGridCell* cell = CellAt(index);
        if (!cell) return {};
        if (role == Qt::DisplayRole) return ShownText(*cell);
        if (role == Qt::ToolTipRole && (EditorOf(index) == Editor::Button || EditorOf(index) == Editor::TextButton)) {
            const CString tip = grid_->OnCellButtonTip(*cell);
            return tip.IsEmpty() ? QVariant() : QVariant(ui::ToQt(tip));
        }
        if (role == Qt::ForegroundRole && cell->textColor_) return ui::ToQColor(*cell->textColor_);
        // A cell's own background wins over the read-only grey.
        if (role == Qt::BackgroundRole && (cell->backColor_ || cell->IsReadOnly()))
            return ui::ToQColor(cell->backColor_.value_or(kReadOnlyBack));
        return {};
    }

    // A text button's button is the right end of its cell.
    bool IsButtonAt(const QModelIndex& index, int x) const {
        constexpr int kButtonWidth = 20;
        if (EditorOf(index) == Editor::Button) return true;
        // With a cell from x = 100 and 100 wide, right() is 199, so the button starts at x = 180.
        return EditorOf(index) == Editor::TextButton && x > visualRect(index).right() - kButtonWidth;
    }

    QVariant RowTip(int row) const {
        if (!IsLive() || !grid_->IsValidRow(row)) return {};
        const CString tip = grid_->OnRowTip(row);
        return tip.IsEmpty() ? QVariant() : QVariant(ui::ToQt(tip));
    }

    Words ChoicesAt(const QModelIndex& index) const {
        if (const WDGridCell* cell = CellAt(index)) return grid_->ChoicesFor(*cell);
        // The append line has no cell to ask about, so a row is added for the question and removed
        // again. The choices are held in a local before the row goes.
        const Words choices = grid_->ChoicesFor(grid_->AppendRow()[index.column()]);
        grid_->DelRowEx(grid_->GetRowNum() - 1);
        return choices;
    }

    QWidget* NewEditor(QWidget* parent, const QModelIndex& index) {
        const WDGridCell* cell = CellAt(index);
        const QString text = cell ? ToQt(cell->GetText()) : QString();
        const Editor kind = EditorOf(index);
        if (kind != Editor::Combo && kind != Editor::ComboEdit) return new QLineEdit(text, parent);
        auto* combo = new QComboBox(parent);
        for (const CString& choice : ChoicesAt(index))
            combo->addItem(ToQt(choice));
        // Text that is not among the choices gives -1, which leaves the combo blank; TakeEdit then
        // keeps the old text unless something is picked.
        combo->setCurrentIndex(combo->findText(text));
        if (kind == Editor::ComboEdit) {
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setEditText(text);
            combo->lineEdit()->selectAll();  // as a line's editor: typing replaces the text
            new ComboKeys(*combo, [this, combo](bool take) {
                if (take)
                    FinishEdit(combo);
                else
                    closeEditor(combo, QAbstractItemDelegate::RevertModelCache);
            });
        }
        // Qt emits activated when the user picks an entry, not on setCurrentIndex, so filling the
        // combo does not end the edit.
        connect(combo, &QComboBox::activated, this, [this, combo] { FinishEdit(combo); });
        return combo;
    }

    void FinishEdit(QWidget* editor) {
        // Commits first: TakeEdit reads the text from the editor, which closing gives up.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

    // The hooks may show a message, so they wait until the editor has closed.
    void TakeEdit(QWidget* editor, const QModelIndex& index) {
        const auto* combo = qobject_cast<QComboBox*>(editor);
        if (combo && !combo->isEditable() && combo->currentIndex() < 0) return;
        const CString text = FromQt(combo ? combo->currentText() : static_cast<QLineEdit*>(editor)->text());
        // Forgets a cell left from an earlier Tab. When Tab ends this edit, closeEditor runs after
        // this and sets it anew, in time for the queued hook below.
        nextEdit_.reset();
        Hook([this, row = index.row(), column = index.column(), text] {
            const auto next = std::exchange(nextEdit_, std::nullopt);
            // The next editor opens only if the text was accepted, and through the queue again, so
            // that a CatchUp for rows the commit added comes before it.
            if (grid_->Commit(row, column, text) && next && IsLive()) EditSoon(next->first, next->second);
        });
    }

    void Resized(int column, int width) {
        // A stretched last column follows the window's width, which is not a width the user chose,
        // so it is not stored.
        if (!IsUsersDoing() || (grid_->fitLastCol_ && column == grid_->GetColNum() - 1)) return;
        grid_->GetCol(column).width_ = width;
        grid_->OnColWidthsChanged();
    }

    void CatchUp() {
        if (!std::exchange(stale_, false)) return;
        catchingUp_ = true;
        // Taken before Resize, whose reset would lose the current column; ShowSelection puts the
        // current cell back in it.
        const int column = std::max(currentIndex().column(), 0);
        // The append line counts as one more row: 3 rows with it make 4 lines.
        model_.Resize(grid_->GetRowNum() + grid_->HasAppendLine(), grid_->GetColNum());
        for (int i = 0; i < grid_->GetColNum(); ++i) {
            const WDGridCol& col = grid_->GetCol(i);
            const int width = col.GetWidth() > 0 ? col.GetWidth() : WDGrid::kDefaultColWidth;
            setColumnWidth(i, col.IsFitName() ? std::max(width, horizontalHeader()->sectionSizeHint(i)) : width);
        }
        horizontalHeader()->setStretchLastSection(grid_->fitLastCol_);
        horizontalHeader()->setSectionResizeMode(grid_->fixedWidths_ ? QHeaderView::Fixed : QHeaderView::Interactive);
        if (grid_->fixedWidths_ && grid_->fitLastCol_)
            horizontalHeader()->setSectionResizeMode(grid_->GetColNum() - 1, QHeaderView::Stretch);
        verticalHeader()->setVisible(grid_->rowButtons_);
        HideFoldedRows();
        // Moving the current cell would close an open editor, so the selection waits for a later
        // CatchUp.
        if (state() != EditingState) ShowSelection(column);
        // The model does not announce changed texts or colours, so repainting is what makes Qt
        // read them again.
        horizontalHeader()->viewport()->update();
        viewport()->update();
        catchingUp_ = false;
    }

    // One pass suffices because descendants follow their row directly. If row 1 is folded and has
    // 3 descendants, hiddenUntil becomes 5 and rows 2 to 4 are hidden. Folds inside that group are
    // passed over and keep their own state for when it opens again.
    void HideFoldedRows() {
        int hiddenUntil = 0;
        for (int i = 0; i < model_.rowCount(); ++i) {
            if (isRowHidden(i) != (i < hiddenUntil)) setRowHidden(i, i < hiddenUntil);
            if (i >= hiddenUntil && grid_->IsValidRow(i) && !grid_->GetRow(i).expanded_)
                hiddenUntil = i + 1 + grid_->GetRow(i).GetDescendantCount();
        }
    }

    void ShowSelection(int column) {
        // A currentRow_ of -1 gives an invalid index, which leaves no cell current. NoUpdate keeps
        // the selection out of this step, as the loop below sets it row by row.
        if (currentIndex().row() != grid_->currentRow_)
            selectionModel()->setCurrentIndex(model_.index(grid_->currentRow_, column), QItemSelectionModel::NoUpdate);
        for (const auto& row : grid_->rows_) {
            if (row->selected_ == selectionModel()->rowIntersectsSelection(row->index_)) continue;
            const auto change = row->selected_ ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
            selectionModel()->select(model_.index(row->index_, 0), change | QItemSelectionModel::Rows);
        }
    }

    void Point(const QModelIndex& index, const CString& directive) {
        scrollTo(index);
        // Cut to the visible part, so that a cell wider than the view still yields a point on
        // screen. The right end is where IsButtonAt looks for a text button.
        const QRect cell = visualRect(index) & viewport()->rect();
        ui::UseMouse(viewport(), {cell.right() - 1.0, double(cell.center().y())}, directive);
    }

    void EnterText(const QModelIndex& index, const CString& text);
    CString AllTexts() const;

    WDGrid* grid_;
    std::shared_ptr<ui::Peer> slot_;
    Model model_;
    Delegate delegate_;
    // True from a change in the grid until the next CatchUp, which also means that one is queued.
    bool stale_ = false;
    // Set while CatchUp changes the view, so that the resulting signals are not taken for the
    // user's doing.
    bool catchingUp_ = false;
    std::optional<std::pair<int, int>> nextEdit_;  // the cell whose editor Tab opened, as row and column
};

// Rows are parted by "; " and cells by "|".
CString GridView::AllTexts() const {
    Words rows;
    for (const auto& row : grid_->rows_)
        rows.push_back(Join(row->GetTexts(), L"|"));
    return Join(rows, L"; ");
}

void GridView::EnterText(const QModelIndex& index, const CString& text) {
    // Closed without a commit: whatever was typed there is dropped.
    if (QWidget* open = indexWidget(currentIndex())) closeEditor(open, QAbstractItemDelegate::NoHint);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // The change of current cell has queued OnCurChanged, which may refill the grid; it has to run
    // before the editor opens, not after.
    RunPostponed();
    // As a double click: a click on the current cell has Qt wait to see whether a second one follows, and refuses
    // any other edit until then; a double click ends the wait.
    edit(index, DoubleClicked, nullptr);
    QWidget* editor = indexWidget(index);
    if (!editor) ui::FailDirective(Format(L"cell %d %d cannot be edited", index.row(), index.column()));
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable()) {
        combo->setEditText(ToQt(text));
    } else if (combo) {
        // A plain list takes nothing but its own entries, so unknown text fails here rather than
        // being passed over silently by TakeEdit.
        combo->setCurrentIndex(combo->findText(ToQt(text)));
        if (combo->currentIndex() < 0) ui::FailDirective(L"the cell has no entry " + text);
    } else {
        static_cast<QLineEdit*>(editor)->setText(ToQt(text));
    }
    FinishEdit(editor);
}

CString GridView::Drive(const Words& words) {
    // Row and column are checked against the model, so it must match the grid first.
    CatchUp();
    const CString& name = words.front();
    if (name == L"get" && words.size() == 1) return AllTexts();
    const int row = ui::NumberArgument(words, 1);
    const int column = words.size() > 2 ? ui::NumberArgument(words, 2) : 0;
    const QModelIndex index = model_.index(row, column);
    if (!index.isValid()) ui::FailDirective(Format(L"the grid has no cell %d %d", row, column));

    if (name == L"get") return grid_->IsValidRow(row) ? grid_->GetCell(row, column).GetText() : CString();
    // Goes through the model, so the answer includes fold marks, branches and the button's dots,
    // unlike "get".
    if (name == L"shown")
        return grid_->IsValidRow(row) ? FromQt(model_.data(index, Qt::DisplayRole).toString()) : CString();
    if (name == L"items") return Join(ChoicesAt(index), L"|");
    // The words after the column are joined by single blanks: cell 2 1 new text enters "new text"
    // in row 2, column 1. With no further words the text is empty.
    if (name == L"cell" && words.size() > 2)
        EnterText(index, Join(Words(words.begin() + 3, words.end()), L" "));
    else if (name.EndsWith(L"click") && isRowHidden(row))
        ui::FailDirective(Format(L"row %d lies in a folded group", row));
    else if (name.EndsWith(L"click"))
        Point(index, name);
    else
        ui::FailDirective(L"a grid cannot :" + name);
    RunPostponed();
    return {};
}

// The view can outlive the grid, so it is cut off, and the driver's function, which holds a bare
// pointer to the view, is removed.
WDGrid::~WDGrid() {
    if (view_) view_->Detach();
    if (peer_) peer_->drive = nullptr;
}

void WDGrid::OnAttach() {
    // An earlier view has to let go first, or its destructor would clear the view_ set below.
    if (view_) view_->Detach();
    view_ = new GridView(*this, *peer_);
    ui::FillSlot(*peer_, view_);
    peer_->drive = [view = view_](const Words& words) { return view->Drive(words); };
    // The new view's model is empty until this queued CatchUp runs.
    Synchronize();
}

// Enough for changed texts or colours, which are read while painting. Changes to rows, columns,
// widths, folds or selection need Synchronize.
void WDGrid::Refresh() {
    if (view_) view_->viewport()->update();
}

void WDGrid::Synchronize() {
    if (view_) view_->CatchUpSoon();
}

void WDGrid::AutoEditCell(const WDGridCell& cell) {
    // Hands over numbers, not the cell, since the editor opens later and the cell may be gone by
    // then.
    if (view_) view_->EditSoon(cell.GetRowIndex(), cell.GetColIndex());
}
