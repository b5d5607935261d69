// The bases of the package's dialogs, folding groups, and hiding a dialog for a pick.
#pragma once

#include "host/ui/dialog.h"

// The package's modal dialogs need nothing beyond the host's.
using ZudDialog = CDialog;
using ZudCAcUiDialog = CDialog;

// A dialog that stands beside the drawing while a command runs (Create), and can also be run modally (DoModal), when
// it behaves as any CDialog. Its position is remembered without further ado.
class CModelessDialog : public CDialog {
public:
    using CDialog::CDialog;

    // Queues Esc twice, which ends the running command from any of its prompts.
    static void CancelCommand();

protected:
    // Modeless: cancels the running command, which owns the dialog; with no command, destroys the window.
    // A side panel whose closing should not end the command overrides this.
    void OnClose() override;
    // Modeless: Enter leaves the field and gives the keyboard to the drawing; Esc is the close box.
    void OnEnter() override;
    void OnEscape() override;
};

// Any dialog closes up round a folded ui::FoldGroup, so these add nothing.
using WGroupDlg = CModelessDialog;
using WGroupCtrl = CButton;

// The state of a ui::FoldGroup: 0 is open, 1 folded.
void DDX_GroupStatus(CDataExchange& dx, int id, int& status);

// Hides a shown dialog for its own lifetime. The dialog may be deleted meanwhile.
class XPushAutoHide {
public:
    explicit XPushAutoHide(const CWnd* dialog);
    ~XPushAutoHide();
    XPushAutoHide(const XPushAutoHide&) = delete;
    XPushAutoHide& operator=(const XPushAutoHide&) = delete;

private:
    CWnd hidden_;
};
