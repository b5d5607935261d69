// What the dialogs of doors, windows and arc windows add to the base: a sub-kind from the label rules (kSubKind and a
// button for the rules), a count (kCountCaption, kCount) and, but for doors, the high-window check (kHigh).
#pragma once

#include "module/openings/insert/insert_opening_dlg.h"

class CSubKindOpeningDlg : public CInsertOpeningDlg {
protected:
    // `regSubKey` is also the class's key in the label rules. The two texts outlive the dialog and keep its choices.
    CSubKindOpeningDlg(int templateId, OpeningKind kind, const wchar_t* regSubKey, CString& lastSubKind,
                       CString& lastCount, CWnd* parent);

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void WriteKindValues(TDbOpening& opening) override;
    void ReadKindValues(const TDbOpening& opening) override;

private:
    bool IsDoor() const { return GetOpeningKind() == OpeningKind::Door; }
    void FillSubKindCombo();
    void StoreSubKind(bool leaving);
    void OnKillFocusCount();
    void OnLabelRules();

    const wchar_t* labelClass_;
    CString& lastSubKind_;
    CString& lastCount_;
    bool high_ = false;
};
