// Doors marked as the exits of rooms and dwellings or as safety exits, for the evacuation checks.
#pragma once

#include "package/widgets/dialog_bases.h"

class TDbOpening;

inline constexpr int IDD_EVACUATION_EXIT = 40221;

namespace exit_controls {
enum : int { kCategory = 5370, kHighlight = 40218, kClear = 40219, kSet = 40220 };
}

// The dialog's choices, kept while the module is loaded.
inline int g_nExitCategory = 0;  // 0 房间疏散门\户门, 1 安全出口
inline int g_nExitAction = 0;    // 0 sets the category, 1 clears it
inline bool g_bHighlightExits = true;

// Beside the drawing while TEvacuationExit picks doors. Each change cancels the pick, which starts again with it.
class CEvacuationExitDlg : public CModelessDialog {
public:
    explicit CEvacuationExitDlg(CWnd* parent = nullptr);
    ~CEvacuationExitDlg() override;

    int GetExitCategory() const;
    int GetExitAction() const { return g_nExitAction; }
    // Cleared by each change in the dialog, set when it is closed; the command sets it before each pass.
    bool interrupted = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    void Changed();
    void ShowAction();
};

// 1 for the category 0, 2 for the category 1, 0 for any other.
int EvacuationTypeOfCategory(int category);
