#include "module/app/key_map.h"

#include <algorithm>

#include "host/base/file.h"
#include "package/services/data_files.h"

bool TKeyMapTable::GetCommand(CString& text) {
    const auto found = std::ranges::find_if(bindings, [&](const TKeyMap& b) { return b.key.EqualsNoCase(text); });
    if (found == bindings.end()) return false;
    text = found->command;
    return true;
}

bool ReadKeyMapFile(TKeyMapTable& table) {
    table.bindings.clear();
    const std::optional<CString> path = KyvExport::FindFile(L"KeyMap.txt");
    const auto lines = path ? ReadTextLines(*path) : std::nullopt;
    if (!lines) return false;
    for (const CString& line : *lines) {
        std::vector<CString> fields = line.Tokens();
        if (fields.size() < 2) continue;
        fields.resize(3);
        // An ampersand stands for a blank inside a field.
        fields[1].Replace(L'&', L' ');
        fields[2].Replace(L'&', L' ');
        table.bindings.push_back({fields[0].Left(1).Lower(), fields[1], fields[2]});
    }
    return true;
}
