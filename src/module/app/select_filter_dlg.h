// The options shown while the user selects objects like a picked one.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_SELECT_FILTER = 5030;

// Which properties must match. They last as long as the module is loaded.
struct SelectFilterOptions {
    enum Result { kInclude, kExclude };

    bool type = true;
    bool layer = true;
    bool color = false;
    bool linetype = false;
    bool material = false;
    bool name = false;  // of a block; or an opening's label, a text's words, a column's size
    int result = kInclude;
};
inline SelectFilterOptions g_selectFilter;

class CSelectFilterDlg : public CModelessDialog {
public:
    enum Control {
        kLayer = 5085,
        kColor = 5086,
        kName = 5087,
        kType = 5088,
        kLinetype = 5089,
        kRestorePrevious = 5145,
        kMaterial = 5214,
        kInclude = 5485,
        kExclude = 5486,
    };

    explicit CSelectFilterDlg(CWnd* parent = nullptr);
    bool IsIncludeMode() const { return g_selectFilter.result == SelectFilterOptions::kInclude; }

    bool canMatchName = true;  // set before the dialog is created

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
};
