// Shortcut keys: a single key typed at the command prompt stands for a command. They are listed in KeyMap.txt.
#pragma once

#include <vector>

#include "package/services/globals.h"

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

// False, with the table empty, when the file is missing or cannot be read.
bool ReadKeyMapFile(TKeyMapTable& table);
