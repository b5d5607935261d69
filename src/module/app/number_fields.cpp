#include "module/app/number_fields.h"

#include <algorithm>
#include <cmath>

#include "host/ui/message_box.h"

CString NumberFault(const CString& text, NumberRange range) {
    if (IsNumberBeyondBound(text)) return kNumberTooLarge;
    const std::optional<double> number = text.Trimmed().ParseDouble();
    switch (range) {
        case NumberRange::Positive:
            return number && *number > 0 ? CString() : CString(L"请输入>0的数值！");
        case NumberRange::NotNegative:
            return number && *number >= 0 ? CString() : CString(L"请输入≥0的数值！");
        case NumberRange::Any:
            break;
    }
    return number ? CString() : CString(L"请输入数值！");
}

CString SizeFault(const CString& text) {
    return NumberFault(text, NumberRange::Positive);
}

void RefuseField(CDialog& dialog, int id, const CString& old, const CString& fault, const CString& title) {
    // Through the field alone: a whole exchange would read the other fields back while this one holds it.
    dialog.SetText(id, old);
    MessageBox(fault, title);
    CEdit edit = dialog.Item<CEdit>(id);
    edit.SetFocus();
    edit.SetSel(0, -1);
}

bool TakeSizes(CDialog& dialog, const std::vector<SizeField>& sizes, const CString& title) {
    for (const SizeField& size : sizes) {
        const CString fault = SizeFault(*size.value);
        if (fault.IsEmpty()) continue;
        *size.value = size.old;
        RefuseField(dialog, size.id, size.old, fault, title);
        return false;
    }
    return true;
}

void TNumberFields::Remember() {
    taken_.clear();
    for (const Rule& rule : rules_)
        taken_.push_back(dialog_.GetText(rule.id));
}

bool TNumberFields::Take(int id) {
    const auto rule = std::ranges::find(rules_, id, &Rule::id);
    if (rule == rules_.end()) return true;
    if (taken_.size() != rules_.size()) Remember();
    CString& taken = taken_[rule - rules_.begin()];
    const CString text = dialog_.GetText(id);
    CString fault = NumberFault(text, rule->range);
    if (fault.IsEmpty() && rule->own) fault = rule->own(text.ToDouble());
    if (fault.IsEmpty()) {
        taken = text;
        return true;
    }
    RefuseField(dialog_, id, taken, fault, title_);
    return false;
}

bool TNumberFields::TakeAll() {
    for (const Rule& rule : rules_) {
        const CWnd field = dialog_.Item(rule.id);
        if (!field.IsWindow() || !field.IsWindowVisible() || !field.IsWindowEnabled()) continue;
        if (!Take(rule.id)) return false;
    }
    return true;
}
