// Dialog bases whose controls show by their blue text that they have a tooltip.
#pragma once

#include "package/widgets/dialog_bases.h"

template <class Base, COLORREF kTipColor, bool kNeedsTip = false>
class TipMarkingDialog : public Base {
public:
    using Base::Base;

    // Without a text, the control keeps the tip of its template. False when there is no such control, and where the
    // dialog needs a tip, when the control is left without one.
    bool AddToolTip(int id, const CString& text = {}) {
        CWnd control = this->Item(id);
        if (!text.IsEmpty()) control.SetToolTip(text);
        const bool hasTip = !control.GetToolTip().IsEmpty();
        if (hasTip) control.SetTextColor(kTipColor);
        return control.IsWindow() && (hasTip || !kNeedsTip);
    }
};

using CUIDlg = TipMarkingDialog<CModelessDialog, RGB(0, 0, 200)>;
using CToolTipDialog = TipMarkingDialog<ZudCAcUiDialog, RGB(0, 0, 255), true>;
