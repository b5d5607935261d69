// Shortcut keys: a single key typed at the command prompt stands for a command. Their file is read and written in
// module/settings/key_map_file.h.
#pragma once

#include <vector>

#include "package/services/globals.h"

// One-key shortcuts work only while this is set (启用一键快捷).
inline int g_bEnableShortCut = 1;

struct TKeyMap {
    CString key;
    CString command;
    CString remark;
};

class TKeyMapTable : public TKeyMaps {
public:
    // The first binding of the key wins.
    bool GetCommand(CString& text) override;

    std::vector<TKeyMap> bindings;
};
