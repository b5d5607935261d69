// Recognising the labels that encode an opening's size, such as "M1021" and "C-1515".
#pragma once

#include <optional>

#include "host/db/object_id.h"
#include "package/entities/openings/label_rules.h"

namespace NDoorWinCheck {

// False unless the label has a prefix and ends in two codes of two characters that both read as more than 0.
bool SplitNumber(const CString& label, CString& prefix, CString& heightCode, CString& widthCode);
// The first class whose rules have the prefix, whatever its case and with or without a hyphen after it.
std::optional<LabelClass> GetKindOfPrefix(const CString& prefix);
bool IsStandardOpeningLabel(const CString& label);

// The first place of the id, or -1.
int FindIdIndex(const AcDbObjectIdArray& ids, AcDbObjectId id);

}  // namespace NDoorWinCheck
