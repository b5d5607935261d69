#include "module/accessories/size_fields.h"

#include "host/editor/reader.h"
#include "host/ui/message_box.h"

bool TakeSizes(CDialog& dialog, const std::vector<SizeField>& sizes, const CString& title) {
    // A kilometre bounds every size of an accessory: beyond it the body's points are no longer exact.
    constexpr double kLargestSize = 1e6;
    for (const SizeField& size : sizes) {
        const std::optional<double> number = ParseNumber(size.value->Trimmed());
        if (number && *number > 0 && *number <= kLargestSize) continue;
        *size.value = size.old;
        dialog.UpdateData(false);
        MessageBox(number && *number > kLargestSize ? L"数值太大！" : L"请输入>0的数值！", title);
        CEdit edit = dialog.Item<CEdit>(size.id);
        edit.SetFocus();
        edit.SetSel(0, -1);
        return false;
    }
    return true;
}
