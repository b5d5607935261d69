// What the door and window check covers and shows, the settings dialog that edits it, and its file
// DoorWinCheckSet.ini in the user's SYS folder.
#pragma once

#include <array>

#include "module/doorwin_check/check_data.h"
#include "package/widgets/dialog_bases.h"

namespace NDoorWinCheck {

struct CheckSettings {
    bool thisDrawing = false;  // only the floors of this drawing; kept for the module's lifetime, never stored
    bool project = true;       // the project's floors; likewise
    bool blocks = true;        // openings inside block and external references
    bool texts = false;        // texts that carry opening labels
    bool byFloor = false;
    bool zoom = true;
    bool previews = true;  // the plan and 3D style previews
    int chosenKind = -1;   // the kind chosen last in the dialog
    std::array<int, kKindCount> shown{};

    CheckSettings();
};

CheckSettings& Settings();
// A missing file changes nothing; a missing key reads as 0.
void LoadCheckSettings();
void SaveCheckSettings();
CString CheckSettingsPath();

// The settings dialog of the check window.
class CSetDlg : public ZudCAcUiDialog {
public:
    enum Id {
        IDD = 2100,
        kThisDrawing = 2101,
        kProject = 2102,
        kBlocks = 2104,
        kTextRules = 2105,  // the dialog that the question mark opens
        kTexts = 2106,
        kKind = 2107,
        kColumns = 2108,
        kPreviews = 2109,
        kByFloor = 2110,
        kZoom = 2111,
        kRulesButton = 2112,
    };

    explicit CSetDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    // The optional columns of a kind, in the order in which the list offers them.
    static std::vector<EShowItem> OfferedColumns(int kind);
    void FillColumns();
    void StoreColumns();
    void ClickScope(bool thisDrawing);
    void ShowScope();

    bool startThisDrawing_;
    bool startProject_;
    std::array<int, kKindCount> shown_;
    int kind_ = 0;
};

}  // namespace NDoorWinCheck
