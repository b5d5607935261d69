// An edit field that takes only a signed decimal number, such as 1.2e-3, as it is typed key by key.
#pragma once

#include "host/ui/controls.h"

class CNumEdit : public CEdit {
public:
    // Once the dialog's window exists, as in OnInitDialog after the control is attached.
    void Install() { SetCharFilter(Accepts); }
    // Whether the character may go in at the caret.
    static bool Accepts(const CString& text, int caret, wchar_t typed);
};
