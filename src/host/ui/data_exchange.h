// The two-way exchange between a dialog's controls and its values; see CDialog::DoDataExchange.
// A control that the template lacks is skipped, so one base class can serve several templates.
#pragma once

#include "host/ui/window.h"

class CDataExchange {
public:
    // Thrown by Fail and caught by UpdateData.
    struct Failure {
        CString message;
        int controlId;
    };

    CDataExchange(CDialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

    // True from the controls to the values.
    bool IsSaving() const { return saving_; }
    CDialog& Dialog() const { return dialog_; }
    // Notes the control being exchanged, which is the one that Fail blames.
    void Prepare(int id) { lastId_ = id; }
    // Ends the exchange: UpdateData shows the message, if any, focuses the control and answers false.
    [[noreturn]] void Fail(const CString& message = {}) const;

private:
    CDialog& dialog_;
    bool saving_;
    int lastId_ = ui::kNoId;
};

// The text of any control. A text that is no number, or a number beyond the bound of every number, fails with a
// message.
void DDX_Text(CDataExchange& dx, int id, CString& value);
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, double& value);
void DDX_Check(CDataExchange& dx, int id, bool& value);
void DDX_Check(CDataExchange& dx, int id, int& value);
// The position of the checked radio in the group that `firstId` belongs to; -1 is none.
void DDX_Radio(CDataExchange& dx, int firstId, int& value);
// The selection of a combo or list; -1 is none.
void DDX_Index(CDataExchange& dx, int id, int& value);
// Attaches a member handle the first time round.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);

// Checks of the value exchanged just before; they act only when saving.
void DDV_MinMax(CDataExchange& dx, double value, double lowest, double highest);
