#include "package/containers/string_list.h"

#include <algorithm>

void TWCStringList::Insert(int index, CString text) {
    insert(begin() + std::clamp(index, 0, Length()), std::move(text));
}

bool TWCStringList::Remove(int index) {
    if (index < 0 || index >= Length()) return false;
    erase(begin() + index);
    return true;
}

int TWCStringList::Index(const CString& text, bool ignoreCase) const {
    const auto found = std::find_if(begin(), end(), [&](const CString& entry) {
        return ignoreCase ? entry.CompareNoCase(text) == 0 : entry == text;
    });
    return found == end() ? -1 : static_cast<int>(found - begin());
}

bool TWCStringList::AppendUnique(const CString& text, bool ignoreCase) {
    if (Index(text, ignoreCase) >= 0) return false;
    Append(text);
    return true;
}
