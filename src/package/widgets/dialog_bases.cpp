/*
 * Ties a modeless dialog's close box, Enter and Esc to the running command, and leaves a modal one
 * to CDialog. Esc goes through the virtual OnClose, so overriding that changes both ways of
 * closing.
 */
#include "package/widgets/dialog_bases.h"

#include "host/editor/commands.h"
#include "host/editor/front_end.h"
#include "host/editor/input.h"

void CModelessDialog::CancelCommand() {
    QueueInput(L"\x1b\x1b");
}

void CModelessDialog::OnClose() {
    if (IsModeless() && !CurrentCommandName().IsEmpty())
        CancelCommand();
    else
        CDialog::OnClose();
}

void CModelessDialog::OnEnter() {
    if (!IsModeless()) return CDialog::OnEnter();
    SetFocus();
    CurrentFrontEnd().FocusDrawing();
}

void CModelessDialog::OnEscape() {
    if (IsModeless())
        OnClose();
    else
        CDialog::OnEscape();
}

void DDX_GroupStatus(CDataExchange& dx, int id, int& status) {
    bool open = status == 0;
    DDX_Check(dx, id, open);
    status = open ? 0 : 1;
}

XPushAutoHide::XPushAutoHide(const CWnd* dialog) {
    // A null or hidden dialog is not taken over, so the destructor reveals no window that was
    // hidden before.
    if (dialog && dialog->IsWindowVisible()) hidden_ = *dialog;
    hidden_.ShowWindow(false);
    CurrentFrontEnd().FocusDrawing();
}

XPushAutoHide::~XPushAutoHide() {
    hidden_.ShowWindow(true);
}
