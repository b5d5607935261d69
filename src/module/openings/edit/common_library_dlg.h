// The editor of the common opening library: a tree of kinds and categories, the chosen category's grid, and the styles
// of its current row. Run it with DoModal: OK saves the library, Cancel loads it again.
#pragma once

#include <deque>

#include "module/openings/edit/common_grid.h"
#include "module/openings/edit/common_library_ids.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

class CCommonOpenningLibDlg : public CModelessDialog, CommonLibraryControls {
public:
    explicit CCommonOpenningLibDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // ---- The tree
    void FillTreeFromList(const CategoryOrder& order);
    // Selects the category under its kind. Empties a kind that the tree lacks, and a category of a kind that has none.
    void SelectTreeItem(CString& kind, CString& category);
    // Whether another child of the item than `except` has that text.
    bool HasChildNamed(HTREEITEM item, const CString& name, HTREEITEM except = 0) const;
    void RestartLabelEdit(HTREEITEM item);
    CategoryOrder CollectCategoryOrder() const;
    // Of a root or of a category.
    const CommonKind& KindOf(HTREEITEM item) const;
    void OnTreeSelChanged();
    void OnTreeMenu(HTREEITEM item);
    void OnNewCategory(HTREEITEM root);
    void OnDeleteCategory(HTREEITEM item);
    // Takes a new category's item out of the tree again, with nothing of it in the library.
    void DropUnnamedCategory(HTREEITEM item);
    void OnEndLabelEdit(ui::EventArgs& edit);

    // ---- The grids
    void SelectRecordRow(CString& name);
    void FillKindGrid(const CommonKind& kind, const CString& category);
    // False when incomplete rows would be lost and the user answers No to the question.
    bool StoreGridToLibrary(const CString& question);
    void OnRowButton(int id, const std::function<void(TCommonOpenningGrid&)>& action);
    // The current row's, when it is of a sort that has styles.
    std::optional<CommonOpeningRec> StyledRecord() const;
    void UpdatePreviewStyles();
    void OnPickStyle(CString CommonOpeningRec::*style);

    void OnExportText();
    void OnImportText();

    CTreeCtrl tree_;
    std::deque<TCommonOpenningGrid> grids_;
    TCommonOpenningGrid* current_ = nullptr;  // null unless a category is shown
    HTREEITEM newCategory_ = 0;               // the item of a category being named, not yet in the library
    CGsPreviewCtrl planPreview_;
    CGsPreviewCtrl solidPreview_;
};
