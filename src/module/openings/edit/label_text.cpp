#include "module/openings/edit/label_text.h"

namespace {

CString WithoutNumber(const CString& label) {
    return CString(label).TrimRight(L"0123456789");
}

}  // namespace

bool LabelLacksSizeCode(const CString& label) {
    // Two digits of the width and two of the height.
    constexpr int kSizeDigits = 2;
    constexpr int kCodeLength = 2 * kSizeDigits;
    if (label.GetLength() <= kCodeLength) return !label.IsEmpty();
    // Each half is read as far as its leading digits go, so "1A18" is a width of 1 and a height of 18.
    const CString code = label.Right(kCodeLength);
    return !(code.Left(kSizeDigits).ToInt() > 0 && code.Right(kSizeDigits).ToInt() > 0);
}

CString GetLabelPrefix(const CString& label) {
    const CString prefix = WithoutNumber(label);
    return prefix != label && prefix.EndsWith(L"-") ? prefix.Left(prefix.GetLength() - 1) : prefix;
}

int GetLabelNumber(const CString& label) {
    return label.Mid(WithoutNumber(label).GetLength()).ParseInt().value_or(0);
}
