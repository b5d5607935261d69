/*
 * Collects page pointers before the sheet opens, turns them into tabs once its window is set up,
 * and keeps active_ in step with the tab control both ways: from the user's clicks and from
 * SetActivePage.
 */
#include "host/ui/property_sheet.h"

#include "host/ui/template.h"

CPropertySheet::CPropertySheet(const CString& caption, CWnd* parent)
    : CDialog({ui::kNoId, caption, ui::Column{ui::Tabs{kTabsId}, ui::OkCancel{}}}, parent) {
    OnSelect(kTabsId, [this] { active_ = Item<CTabCtrl>(kTabsId).GetCurSel(); });
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    pages_.push_back(page);
}

int CPropertySheet::GetPageCount() const {
    return int(pages_.size());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? pages_[index] : nullptr;
}

void CPropertySheet::SetActivePage(int index) {
    if (!GetPage(index)) return;
    active_ = index;
    Item<CTabCtrl>(kTabsId).SetCurSel(index);
}

void CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    for (CPropertyPage* page : pages_)
        Item<CTabCtrl>(kTabsId).AddPage(*page);
    // Must follow the loop, since the tab has to exist before it can be selected.
    SetActivePage(active_);
}

void CPropertySheet::OnOK() {
    for (int i = 0; i < GetPageCount(); ++i) {
        // A page never shown has no controls to read, so it cannot hold up OK.
        if (pages_[i]->IsWindow() && !pages_[i]->UpdateData()) return SetActivePage(i);
    }
    EndDialog(IDOK);
}
