/*
 * Keeps a tree, one grid for each kind and two style previews in step over a library held in
 * memory. Leaving a tree item first stores the rows of its grid; FillKindGrid then shows the new
 * kind's grid and points current_ at it, or at null when a root is selected. Code that removes or
 * rebuilds tree items clears current_ first, so that the selection change that follows stores
 * nothing back. Edits gather in the library until OnOK saves them or OnCancel loads the file
 * again.
 */
#include "module/openings/edit/common_library_dlg.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/ui/choosers.h"
#include "host/ui/menu.h"
#include "module/openings/edit/commands.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/style_libraries.h"
#include "package/services/library_item.h"

namespace {

// The category that was shown last, with which the dialog opens again.
CString g_strLibKind;
// Empty while a root is selected; SelectTreeItem then selects nothing, and the dialog opens on the
// first kind.
CString g_strLibCategory;
// The record to select when the dialog opens, and again after an import.
CString g_strLibRecord;

FileRequest TextFileRequest() {
    return {.filter = L"文本文挡(*.txt)|*.txt||", .initialPath = L"常用门窗库.TXT", .defaultExtension = L"*.TXT"};
}

}  // namespace

void TOpeningLib() {
    CCommonOpenningLibDlg().DoModal();
}

CCommonOpenningLibDlg::CCommonOpenningLibDlg(CWnd* parent) : CModelessDialog(IDD_COMMON_OPENING_LIB, parent) {
    GetCommonOpenningLib();  // any message about the file comes before the window
    for (const CommonKind& kind : CommonKinds()) {
        // Taken before the grid is added, so the first kind gets 40260 and the second 40261.
        // OnInitDialog counts through the same numbers when it creates the controls.
        const int id = kFirstGrid + int(grids_.size());
        grids_.emplace_back(kind);
        OnSelect(id, [this] { UpdatePreviewStyles(); });
        OnChange(id, [this] { UpdatePreviewStyles(); });
    }
    // Selecting comes while the grid still holds the category being left, so its rows are stored
    // under the right name. A No to the question vetoes the change and leaves the incomplete rows
    // on screen.
    On(kTree, ui::Event::Selecting,
       [this](ui::EventArgs& change) { change.veto = !StoreGridToLibrary(L"参数设置不完整将无法保存，是否要继续？"); });
    OnSelect(kTree, [this] { OnTreeSelChanged(); });
    On(kTree, ui::Event::ContextMenu, [this](ui::EventArgs& click) { OnTreeMenu(click.item); });
    On(kTree, ui::Event::EndRename, [this](ui::EventArgs& edit) { OnEndLabelEdit(edit); });
    OnKey(kTree, VK_RETURN, [] { /* Enter in the tree does not close the dialog. */ });
    OnRowButton(kMoveUp, [](TCommonOpenningGrid& grid) { grid.MoveCurrentRow(-1); });
    OnRowButton(kMoveDown, [](TCommonOpenningGrid& grid) { grid.MoveCurrentRow(1); });
    OnRowButton(kDeleteRow, &TCommonOpenningGrid::DeleteCurrentRow);
    OnRowButton(kClearRows, [](TCommonOpenningGrid& grid) {
        grid.Clear();
        grid.SetModify();
    });
    OnClick(kPlanPreview, [this] { OnPickStyle(&CommonOpeningRec::style2d); });
    OnClick(kSolidPreview, [this] { OnPickStyle(&CommonOpeningRec::style3d); });
    OnClick(kExport, [this] { OnExportText(); });
    OnClick(kImport, [this] { OnImportText(); });
}

void CCommonOpenningLibDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kTree, tree_);
    DDX_Control(dx, kPlanPreview, planPreview_);
    DDX_Control(dx, kSolidPreview, solidPreview_);
}

void CCommonOpenningLibDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    planPreview_.SetHandCursor();
    solidPreview_.SetHandCursor();
    int id = kFirstGrid;
    CategoryOrder order;
    // The grids must exist as controls before the tree is filled, because FillTreeFromList already
    // shows one of them through FillKindGrid.
    for (TCommonOpenningGrid& grid : grids_) {
        grid.Create(this, id++);
        order[&grid.GetKind()] = GetCommonOpenningLib().GetCategories(grid.GetKind());
    }
    FillTreeFromList(order);
    SelectRecordRow(g_strLibRecord);
}

void CCommonOpenningLibDlg::OnOK() {
    if (!StoreGridToLibrary(L"参数设置不完整将无法保存，确定退出编辑？")) return;
    // After a failed write the dialog stays, so that the edits can still be exported.
    if (GetCommonOpenningLib().Save()) EndDialog(IDOK);
}

void CCommonOpenningLibDlg::OnCancel() {
    // Changes of category have already stored rows in the library in memory, and imports have
    // changed it too. Loading it again is what drops those edits.
    GetCommonOpenningLib().Load();
    EndDialog(IDCANCEL);
}

// ---- The tree

// Ends with the remembered category selected, if it is there.
void CCommonOpenningLibDlg::FillTreeFromList(const CategoryOrder& order) {
    // The rows on screen belong to the old tree. With no current grid, StoreGridToLibrary returns
    // true at once, and a selection change during the rebuilding cannot write them over an
    // imported library.
    current_ = nullptr;
    tree_.DeleteAllItems();
    for (const CommonKind& kind : CommonKinds()) {
        const HTREEITEM root = tree_.InsertItem(kind.name);
        // A kind without categories in the order still gets its root, so that a first category can
        // be added under it.
        if (!order.contains(&kind)) continue;
        for (const CString& category : order.at(&kind))
            tree_.InsertItem(category, root);
    }
    // Shows the first kind's grid without a category, as the state to fall back on when the
    // remembered category cannot be selected below. current_ stays null until a category is
    // selected.
    FillKindGrid(CommonKinds().front(), {});
    tree_.Expand(tree_.GetChildren().front());
    SelectTreeItem(g_strLibKind, g_strLibCategory);
}

void CCommonOpenningLibDlg::SelectTreeItem(CString& kind, CString& category) {
    if (kind.IsEmpty() || category.IsEmpty()) return;
    const HTREEITEM root = tree_.FindChild(0, kind);
    if (!root) return kind.Empty();
    if (tree_.GetChildren(root).empty()) return category.Empty();
    const HTREEITEM item = tree_.FindChild(root, category);
    // A kind that has other categories keeps the remembered name, although nothing is selected.
    if (!item) return;
    tree_.Expand(root);
    tree_.SelectItem(item);
}

bool CCommonOpenningLibDlg::HasChildNamed(HTREEITEM item, const CString& name, HTREEITEM except) const {
    return std::ranges::any_of(tree_.GetChildren(item),
                               [&](HTREEITEM child) { return child != except && tree_.GetItemText(child) == name; });
}

void CCommonOpenningLibDlg::RestartLabelEdit(HTREEITEM item) {
    tree_.SetFocus();
    tree_.EditLabel(item);
}

CategoryOrder CCommonOpenningLibDlg::CollectCategoryOrder() const {
    CategoryOrder order;
    for (const HTREEITEM root : tree_.GetChildren())
        for (const HTREEITEM item : tree_.GetChildren(root))
            order[&KindOf(root)].push_back(tree_.GetItemText(item));
    return order;
}

const CommonKind& CCommonOpenningLibDlg::KindOf(HTREEITEM item) const {
    const HTREEITEM parent = tree_.GetParentItem(item);
    // The roots carry the kind names that FillTreeFromList inserted, and the result is
    // dereferenced unchecked. A root's text must therefore stay one that FindCommonKind knows,
    // which is why the menu enables renaming for categories alone.
    return *FindCommonKind(tree_.GetItemText(parent ? parent : item));
}

void CCommonOpenningLibDlg::OnTreeSelChanged() {
    const HTREEITEM item = tree_.GetSelectedItem();
    if (!item) return;
    g_strLibKind = KindOf(item).name;
    g_strLibCategory = tree_.GetParentItem(item) ? tree_.GetItemText(item) : CString();
    // A root passes an empty category, which leaves current_ null, so the row buttons and the
    // style pickers do nothing there.
    FillKindGrid(KindOf(item), g_strLibCategory);
}

void CCommonOpenningLibDlg::OnTreeMenu(HTREEITEM item) {
    // The commands act together with the grid on screen, so the menu opens just for the item whose
    // rows are shown.
    if (!item || item != tree_.GetSelectedItem()) return;
    const bool isRoot = !tree_.GetParentItem(item);
    CMenu menu;
    menu.AppendMenu(kNewCategory, L"新建类别", isRoot);
    menu.AppendMenu(kDeleteCategory, L"删除类别", !isRoot);
    menu.AppendMenu(kRenameCategory, L"重命名", !isRoot);
    const int chosen = menu.TrackPopupMenu();
    if (chosen == kNewCategory) OnNewCategory(item);
    if (chosen == kDeleteCategory) OnDeleteCategory(item);
    if (chosen == kRenameCategory) tree_.EditLabel(item);
}

// The tree offers a name that is free; the category reaches the library only once the edit ends with a name.
void CCommonOpenningLibDlg::OnNewCategory(HTREEITEM root) {
    CString name;
    // The empty name forces a first round. If 项目1 and 项目2 are taken, the loop ends with 项目3.
    for (int number = 1; name.IsEmpty() || HasChildNamed(root, name); ++number)
        name = Format(L"项目%d", number);
    const HTREEITEM item = tree_.InsertItem(name, root);
    tree_.Expand(root);
    tree_.SelectItem(item);
    // Must be set before the edit starts, because OnEndLabelEdit tells a new category from a
    // renamed one by this item alone.
    newCategory_ = item;
    tree_.EditLabel(item);
}

void CCommonOpenningLibDlg::DropUnnamedCategory(HTREEITEM item) {
    const HTREEITEM root = tree_.GetParentItem(item);
    current_ = nullptr;  // it has no rows to store
    tree_.DeleteItem(item);
    tree_.SelectItem(root);
    tree_.SetFocus();
}

void CCommonOpenningLibDlg::OnDeleteCategory(HTREEITEM item) {
    if (AfxMessageBox(L"是否确定删除此类别", MB_YESNO) != IDYES) return;
    const HTREEITEM root = tree_.GetParentItem(item);
    current_ = nullptr;  // its rows are not to be stored back
    // The library goes first: the kind and the name are read from the tree item, which the next
    // line deletes.
    GetCommonOpenningLib().DeleteCategory(KindOf(item), tree_.GetItemText(item));
    tree_.DeleteItem(item);
    tree_.SelectItem(root);
    tree_.SetFocus();
}

void CCommonOpenningLibDlg::OnEndLabelEdit(ui::EventArgs& edit) {
    // Takes the mark and clears it in one step, so that a later rename of the same item is not
    // taken for a new category. The duplicate branch below puts it back, since that edit goes on.
    const bool isNew = std::exchange(newCategory_, 0) == edit.item;
    const CString oldName = tree_.GetItemText(edit.item);
    if (edit.text.IsEmpty()) {
        if (isNew) DropUnnamedCategory(edit.item);
        return;
    }
    // The item itself is left out of the comparison; otherwise confirming an unchanged name would
    // count as a duplicate.
    if (HasChildNamed(tree_.GetParentItem(edit.item), edit.text, edit.item)) {
        AfxMessageBox(L"此名称已存在，请重新输入其他名称！");
        edit.veto = true;
        if (isNew) newCategory_ = edit.item;
        RestartLabelEdit(edit.item);
        return;
    }
    // Tested before the names are compared: a new category whose offered name is accepted as it
    // stands has equal texts, but still has to be added.
    if (isNew)
        GetCommonOpenningLib().AddCategory(KindOf(edit.item), edit.text);
    else if (edit.text != oldName)
        GetCommonOpenningLib().RenameCategory(KindOf(edit.item), oldName, edit.text);
    else
        return;
    // The grid on screen carries its category's name too, so it has to follow a rename of the
    // selected item.
    if (!current_ || edit.item != tree_.GetSelectedItem()) return;
    g_strLibCategory = edit.text;
    current_->SetCategory(edit.text);
}

// ---- The grids

void CCommonOpenningLibDlg::FillKindGrid(const CommonKind& kind, const CString& category) {
    // The index comes from the kind's address, so the kind must be an element of CommonKinds() and
    // not a copy. The grids were made in the same order: the second kind gives index 1 and so the
    // second grid.
    TCommonOpenningGrid& shown = grids_[&kind - CommonKinds().data()];
    for (TCommonOpenningGrid& grid : grids_)
        if (&grid != &shown) grid.ShowWindow(false);
    current_ = category.IsEmpty() ? nullptr : &shown;
    shown.ShowWindow();
    shown.ShowCategory(category);
    UpdatePreviewStyles();
}

// Forgets the name when the grid shown has no row of it.
void CCommonOpenningLibDlg::SelectRecordRow(CString& name) {
    if (name.IsEmpty() || !current_) return;
    if (!current_->SelectRecord(name)) name.Empty();
    UpdatePreviewStyles();
}

bool CCommonOpenningLibDlg::StoreGridToLibrary(const CString& question) {
    // Evaluated from left to right: without a category there is nothing to store, and the question
    // appears only after storing has failed. Yes gives true, and the caller goes on without those
    // rows.
    return !current_ || current_->StoreToLibrary() || AfxMessageBox(question, MB_YESNO) == IDYES;
}

void CCommonOpenningLibDlg::OnRowButton(int id, const std::function<void(TCommonOpenningGrid&)>& action) {
    OnClick(id, [this, action] {
        if (current_) action(*current_);
        // Moving, deleting or clearing can put another record, or none, in the current row.
        UpdatePreviewStyles();
    });
}

std::optional<CommonOpeningRec> CCommonOpenningLibDlg::StyledRecord() const {
    if (!current_ || !current_->GetKind().style2dLibrary) return std::nullopt;
    const std::optional<CommonOpeningRec> record = current_->GetCurrentRecord();
    // A high window counts as having no styles, in line with HasNeededValue, which does not ask
    // for them there.
    return record && !record->high ? record : std::nullopt;
}

void CCommonOpenningLibDlg::UpdatePreviewStyles() {
    // Only a library entry is painted: the file's text must not name a slide file elsewhere.
    const auto slide = [](const CString& item) { return LibraryItem::Parse(item) ? LibraryDir() + item : CString(); };
    // Without a styled record both previews are painted from an empty one, so the slides of the
    // row shown before are not kept.
    const CommonOpeningRec record = StyledRecord().value_or(CommonOpeningRec());
    planPreview_.PaintSlide(slide(record.style2d));
    solidPreview_.PaintSlide(slide(record.style3d));
}

// The member pointer serves three times: it tells plan from solid, reads the present style and
// names the grid column to write.
void CCommonOpenningLibDlg::OnPickStyle(CString CommonOpeningRec::*style) {
    const std::optional<CommonOpeningRec> record = StyledRecord();
    if (!record) return;
    const bool plan = style == &CommonOpeningRec::style2d;
    const wchar_t* library = plan ? current_->GetKind().style2dLibrary : kSolidStyleLibrary;
    CString item = *record.*style;
    const XPushAutoHide hidden(this);
    if (!PickLibraryItem(LibraryDir() + library, true, item)) return;
    current_->SetCurrentText(style, item);
    UpdatePreviewStyles();
}

// ---- The text exchange

void CCommonOpenningLibDlg::OnExportText() {
    const std::optional<CString> path = ChooseFileToSave(TextFileRequest());
    // A cancelled chooser returns before the grid is stored, so it changes nothing.
    if (!path) return;
    if (current_) current_->StoreToLibrary();
    const LibraryText text = ExportLibraryText(GetCommonOpenningLib(), CollectCategoryOrder());
    // The warning about unreadable records comes only once the file has been written; after a
    // failed write the error is shown alone.
    if (const FileResult written = WriteTextLines(*path, text.lines); !written)
        AfxMessageBox(written.error, MB_ICONERROR);
    else if (text.unreadable > 0)
        AfxMessageBox(Format(L"有%d条记录的文字为空或含有空格，导入时将无法读回。", text.unreadable), MB_ICONWARNING);
}

void CCommonOpenningLibDlg::OnImportText() {
    const std::optional<CString> path = ChooseFileToOpen(TextFileRequest());
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) return;
    // Noted before the tree is rebuilt, which clears current_. If no row is current, the name
    // remembered earlier stands.
    if (const auto current = current_ ? current_->GetCurrentRecord() : std::nullopt) g_strLibRecord = current->name;
    const LibraryImport imported = ImportLibraryText(GetCommonOpenningLib(), *lines);
    FillTreeFromList(imported.order);
    // Has to follow the rebuilding, since it searches the grid that selecting the remembered
    // category has made current.
    SelectRecordRow(g_strLibRecord);
    if (imported.skipped > 0)
        AfxMessageBox(Format(L"有%d行无法识别，已跳过。按“取消”可放弃本次导入。", imported.skipped), MB_ICONWARNING);
}
