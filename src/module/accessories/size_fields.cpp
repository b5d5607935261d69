/*
 * Checks the sizes in order and stops at the first bad one, so the user mends one field at a time.
 */
#include "module/accessories/size_fields.h"

#include "host/editor/reader.h"
#include "host/ui/message_box.h"

CString SizeFault(const CString& text) {
    // A kilometre bounds every size of an accessory: beyond it the body's points are no longer exact.
    constexpr double kLargestSize = 1e6;
    const std::optional<double> number = ParseNumber(text.Trimmed());
    // The limit itself passes: 1000000 is good and 1000001 is too large. Text that is no number
    // falls through to the second message.
    if (number && *number > kLargestSize) return L"数值太大！";
    return number && *number > 0 ? CString() : CString(L"请输入>0的数值！");
}

bool TakeSizes(CDialog& dialog, const std::vector<SizeField>& sizes, const CString& title) {
    for (const SizeField& size : sizes) {
        const CString fault = SizeFault(*size.value);
        if (fault.IsEmpty()) continue;
        *size.value = size.old;
        // Puts the restored value on screen before the message appears.
        dialog.UpdateData(false);
        MessageBox(fault, title);
        CEdit edit = dialog.Item<CEdit>(size.id);
        edit.SetFocus();
        edit.SetSel(0, -1);
        return false;
    }
    return true;
}
