#include "module/openings/edit/common_library_dlg.h"

#include "host/base/home.h"
#include "host/ui/choosers.h"
#include "host/ui/menu.h"
#include "module/openings/insert/insert_opening_dlg.h"
#include "module/openings/insert/style_libraries.h"
#include "package/services/library_item.h"

namespace {

// The category that was shown last, with which the dialog opens again.
CString g_strLibKind;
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
        const int id = kFirstGrid + int(m_grids.size());
        m_grids.emplace_back(kind);
        OnSelect(id, [this] { UpdatePreviewStyles(); });
        OnChange(id, [this] { UpdatePreviewStyles(); });
    }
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
    DDX_Control(dx, kTree, m_tree);
    DDX_Control(dx, kPlanPreview, m_planPreview);
    DDX_Control(dx, kSolidPreview, m_solidPreview);
}

void CCommonOpenningLibDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    m_planPreview.SetHandCursor();
    m_solidPreview.SetHandCursor();
    int id = kFirstGrid;
    CategoryOrder order;
    for (TCommonOpenningGrid& grid : m_grids) {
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
    GetCommonOpenningLib().Load();
    EndDialog(IDCANCEL);
}

// ---- The tree

// Ends with the remembered category selected, if it is there.
void CCommonOpenningLibDlg::FillTreeFromList(const CategoryOrder& order) {
    const CString keptKind = g_strLibKind;
    const CString keptCategory = g_strLibCategory;
    m_current = nullptr;
    m_tree.DeleteAllItems();
    HTREEITEM kept = 0;
    for (const CommonKind& kind : CommonKinds()) {
        const HTREEITEM root = m_tree.InsertItem(kind.name);
        if (!order.contains(&kind)) continue;
        for (const CString& category : order.at(&kind)) {
            const HTREEITEM item = m_tree.InsertItem(category, root);
            if (kind.name == keptKind && category == keptCategory) kept = item;
        }
    }
    FillKindGrid(CommonKinds().front(), {});
    m_tree.Expand(kept ? m_tree.GetParentItem(kept) : m_tree.GetChildren().front());
    if (kept) m_tree.SelectItem(kept);
}

CategoryOrder CCommonOpenningLibDlg::CollectCategoryOrder() const {
    CategoryOrder order;
    for (const HTREEITEM root : m_tree.GetChildren())
        for (const HTREEITEM item : m_tree.GetChildren(root))
            order[&KindOf(root)].push_back(m_tree.GetItemText(item));
    return order;
}

const CommonKind& CCommonOpenningLibDlg::KindOf(HTREEITEM item) const {
    const HTREEITEM parent = m_tree.GetParentItem(item);
    return *FindCommonKind(m_tree.GetItemText(parent ? parent : item));
}

void CCommonOpenningLibDlg::OnTreeSelChanged() {
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) return;
    g_strLibKind = KindOf(item).name;
    g_strLibCategory = m_tree.GetParentItem(item) ? m_tree.GetItemText(item) : CString();
    FillKindGrid(KindOf(item), g_strLibCategory);
}

void CCommonOpenningLibDlg::OnTreeMenu(HTREEITEM item) {
    if (!item || item != m_tree.GetSelectedItem()) return;
    const bool isRoot = !m_tree.GetParentItem(item);
    CMenu menu;
    menu.AppendMenu(kNewCategory, L"新建类别", isRoot);
    menu.AppendMenu(kDeleteCategory, L"删除类别", !isRoot);
    menu.AppendMenu(kRenameCategory, L"重命名", !isRoot);
    const int chosen = menu.TrackPopupMenu();
    if (chosen == kNewCategory) OnNewCategory(item);
    if (chosen == kDeleteCategory) OnDeleteCategory(item);
    if (chosen == kRenameCategory) m_tree.EditLabel(item);
}

// The category exists at once under a proposed name, which the edit then changes.
void CCommonOpenningLibDlg::OnNewCategory(HTREEITEM root) {
    CString name;
    for (int number = 1; name.IsEmpty() || m_tree.FindChild(root, name); ++number)
        name = Format(L"项目%d", number);
    GetCommonOpenningLib().AddCategory(KindOf(root), name);
    const HTREEITEM item = m_tree.InsertItem(name, root);
    m_tree.Expand(root);
    m_tree.SelectItem(item);
    m_tree.EditLabel(item);
}

void CCommonOpenningLibDlg::OnDeleteCategory(HTREEITEM item) {
    if (AfxMessageBox(L"是否确定删除此类别", MB_YESNO) != IDYES) return;
    const HTREEITEM root = m_tree.GetParentItem(item);
    m_current = nullptr;  // its rows are not to be stored back
    GetCommonOpenningLib().DeleteCategory(KindOf(item), m_tree.GetItemText(item));
    m_tree.DeleteItem(item);
    m_tree.SelectItem(root);
    m_tree.SetFocus();
}

void CCommonOpenningLibDlg::OnEndLabelEdit(ui::EventArgs& edit) {
    const CString oldName = m_tree.GetItemText(edit.item);
    if (edit.text.IsEmpty() || edit.text == oldName) return;
    if (m_tree.FindChild(m_tree.GetParentItem(edit.item), edit.text)) {
        AfxMessageBox(L"此名称已存在，请重新输入其他名称！");
        edit.veto = true;
        m_tree.EditLabel(edit.item);
        return;
    }
    GetCommonOpenningLib().RenameCategory(KindOf(edit.item), oldName, edit.text);
    if (!m_current || edit.item != m_tree.GetSelectedItem()) return;
    g_strLibCategory = edit.text;
    m_current->SetCategory(edit.text);
}

// ---- The grids

void CCommonOpenningLibDlg::FillKindGrid(const CommonKind& kind, const CString& category) {
    TCommonOpenningGrid& shown = m_grids[&kind - CommonKinds().data()];
    for (TCommonOpenningGrid& grid : m_grids)
        if (&grid != &shown) grid.ShowWindow(false);
    m_current = category.IsEmpty() ? nullptr : &shown;
    shown.ShowWindow();
    shown.ShowCategory(category);
    UpdatePreviewStyles();
}

// Forgets the name when the grid shown has no row of it.
void CCommonOpenningLibDlg::SelectRecordRow(CString& name) {
    if (name.IsEmpty() || !m_current) return;
    if (!m_current->SelectRecord(name)) name.Empty();
    UpdatePreviewStyles();
}

bool CCommonOpenningLibDlg::StoreGridToLibrary(const CString& question) {
    return !m_current || m_current->StoreToLibrary() || AfxMessageBox(question, MB_YESNO) == IDYES;
}

void CCommonOpenningLibDlg::OnRowButton(int id, const std::function<void(TCommonOpenningGrid&)>& action) {
    OnClick(id, [this, action] {
        if (m_current) action(*m_current);
        UpdatePreviewStyles();
    });
}

std::optional<CommonOpeningRec> CCommonOpenningLibDlg::StyledRecord() const {
    if (!m_current || !m_current->GetKind().style2dLibrary) return std::nullopt;
    const std::optional<CommonOpeningRec> record = m_current->GetCurrentRecord();
    return record && !record->high ? record : std::nullopt;
}

void CCommonOpenningLibDlg::UpdatePreviewStyles() {
    // Only a library entry is painted: the file's text must not name a slide file elsewhere.
    const auto slide = [](const CString& item) { return LibraryItem::Parse(item) ? LibraryDir() + item : CString(); };
    const CommonOpeningRec record = StyledRecord().value_or(CommonOpeningRec());
    m_planPreview.PaintSlide(slide(record.style2d));
    m_solidPreview.PaintSlide(slide(record.style3d));
}

void CCommonOpenningLibDlg::OnPickStyle(CString CommonOpeningRec::*style) {
    const std::optional<CommonOpeningRec> record = StyledRecord();
    if (!record) return;
    const bool plan = style == &CommonOpeningRec::style2d;
    const wchar_t* library = plan ? m_current->GetKind().style2dLibrary : kSolidStyleLibrary;
    CString item = *record.*style;
    const XPushAutoHide hidden(this);
    if (!PickLibraryItem(LibraryDir() + library, true, item)) return;
    m_current->SetCurrentText(style, item);
    UpdatePreviewStyles();
}

// ---- The text exchange

void CCommonOpenningLibDlg::OnExportText() {
    const std::optional<CString> path = ChooseFileToSave(TextFileRequest());
    if (!path) return;
    if (m_current) m_current->StoreToLibrary();
    const LibraryText text = ExportLibraryText(GetCommonOpenningLib(), CollectCategoryOrder());
    if (const FileResult written = WriteTextLines(*path, text.lines); !written)
        AfxMessageBox(written.error, MB_ICONERROR);
    else if (text.unreadable > 0)
        AfxMessageBox(Format(L"有%d条记录的文字为空或含有空格，导入时将无法读回。", text.unreadable), MB_ICONWARNING);
}

void CCommonOpenningLibDlg::OnImportText() {
    const std::optional<CString> path = ChooseFileToOpen(TextFileRequest());
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) return;
    if (const auto current = m_current ? m_current->GetCurrentRecord() : std::nullopt) g_strLibRecord = current->name;
    const LibraryImport imported = ImportLibraryText(GetCommonOpenningLib(), *lines);
    FillTreeFromList(imported.order);
    SelectRecordRow(g_strLibRecord);
    if (imported.skipped > 0)
        AfxMessageBox(Format(L"有%d行无法识别，已跳过。按“取消”可放弃本次导入。", imported.skipped), MB_ICONWARNING);
}
