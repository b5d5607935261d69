/*
 * Replaces a typed key, in either case, by its bound command; when it returns false the text is
 * unchanged.
 */
#include "module/app/key_map.h"

#include <algorithm>

bool TKeyMapTable::GetCommand(CString& text) {
    if (!g_bEnableShortCut) return false;
    const auto found = std::ranges::find_if(bindings, [&](const TKeyMap& b) { return b.key.EqualsNoCase(text); });
    if (found == bindings.end()) return false;
    text = found->command;
    return true;
}
