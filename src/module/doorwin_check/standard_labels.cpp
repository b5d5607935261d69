/*
 * Cuts a label from its right end into prefix, width code and height code, then looks the prefix
 * up in the label rules. A label is standard when both steps succeed.
 */
#include "module/doorwin_check/standard_labels.h"

#include <algorithm>

namespace NDoorWinCheck {

bool SplitNumber(const CString& label, CString& prefix, CString& heightCode, CString& widthCode) {
    constexpr int kCodeLength = 2;
    // "M1021" has 5 characters, leaving 1 for the prefix "M", then width "10" and height "21".
    // "1021" leaves 0 and fails.
    const int prefixLength = label.GetLength() - 2 * kCodeLength;
    if (prefixLength < 1) return false;
    // The outputs are filled before the codes are tested, so they can hold parts even when the
    // result is false.
    prefix = label.Left(prefixLength);
    widthCode = label.Mid(prefixLength, kCodeLength);
    heightCode = label.Right(kCodeLength);
    return widthCode.ToInt() > 0 && heightCode.ToInt() > 0;
}

std::optional<LabelClass> GetKindOfPrefix(const CString& prefix) {
    // A lone "-" is kept as it is.
    const CString bare = prefix.GetLength() > 1 && prefix.EndsWith(L"-") ? prefix.Left(prefix.GetLength() - 1) : prefix;
    TLabelSetDataTable rules;
    TOpeningLabelData().Read(rules);
    for (int kind = 0; kind < kLabelClassCount; ++kind)
        for (const SOpeningLabelPair& pair : rules.GetLabelData(g_aOpeningLabelClass[kind].key))
            if (pair.prefix.EqualsNoCase(bare)) return static_cast<LabelClass>(kind);
    return std::nullopt;
}

bool IsStandardOpeningLabel(const CString& label) {
    CString prefix;
    CString heightCode;
    CString widthCode;
    return SplitNumber(label, prefix, heightCode, widthCode) && GetKindOfPrefix(prefix);
}

int FindIdIndex(const AcDbObjectIdArray& ids, AcDbObjectId id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

}  // namespace NDoorWinCheck
