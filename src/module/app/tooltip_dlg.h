// Dialog bases whose controls show by their blue text that they have a tooltip.
#pragma once

#include "package/widgets/dialog_bases.h"

template <class Base, COLORREF kTipColor>
class TipMarkingDialog : public Base {
public:
    using Base::Base;

    // Without a text, the control keeps the tip of its template. False when there is no such control.
    bool AddToolTip(int id, const CString& text = {}) {
        CWnd control = this->Item(id);
        if (!text.IsEmpty()) control.SetToolTip(text);
        if (!control.GetToolTip().IsEmpty()) control.SetTextColor(kTipColor);
        return control.IsWindow();
    }
};

using CUIDlg = TipMarkingDialog<CModelessDialog, RGB(0, 0, 200)>;
using CToolTipDialog = TipMarkingDialog<ZudCAcUiDialog, RGB(0, 0, 255)>;
