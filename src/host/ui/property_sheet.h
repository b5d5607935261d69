// A dialog of tabbed pages with OK and Cancel. Each page is a dialog of its own, so pages may repeat ids.
#pragma once

#include "host/ui/dialog.h"

// A page has a window only once it has been shown. Its template holds no OK and Cancel.
using CPropertyPage = CDialog;

class CPropertySheet : public CDialog {
public:
    static constexpr int kTabsId = 12320;

    explicit CPropertySheet(const CString& caption, CWnd* parent = nullptr);

    // Before DoModal. The page must live until the sheet has closed.
    void AddPage(CPropertyPage* page);
    int GetPageCount() const;
    CPropertyPage* GetPage(int index) const;
    void SetActivePage(int index);

protected:
    void OnInitDialog() override;
    // Reads every page that has a window, in order; the first that fails is shown and the sheet stays open.
    void OnOK() override;

private:
    std::vector<CPropertyPage*> pages_;
    int active_ = 0;
};
