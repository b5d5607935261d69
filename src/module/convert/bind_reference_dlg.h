// The choice of drawings and folders whose external references are bound, of the way they bind and of where the
// bound copies go.
#pragma once

#include <vector>

#include "host/ui/dialog.h"

inline constexpr int IDD_BIND_REFERENCE = 5300;

// They last while the module is loaded.
inline int g_nBindInsert = 1;  // 1 merges the records with those of the drawing, 0 renames them
inline bool g_bBindReplace = false;
inline CString g_sBindFolder;
inline CString g_sBindOutput;

class CBindReferenceDlg : public CDialog {
public:
    enum Control {
        kFolder = 5301,
        kItems = 5302,
        kChooseFiles = 5303,
        kBind = 5304,
        kInsert = 5305,
        kReplace = 5306,
        kOutput = 5307,
    };

    CBindReferenceDlg();

    // The drawings and folders, each as typed: below the folder, or a whole path.
    std::vector<CString> Items() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void ChooseFiles();

    CString items_;
    int mode_ = 1;  // the radio: 0 bind, 1 insert
};
