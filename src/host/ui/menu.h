// Pop-up menus.
#pragma once

#include <vector>

#include "host/base/wide_string.h"

class CMenu {
public:
    struct Entry {
        int id = 0;
        CString text{};  // empty for a separator
        bool enabled = true;
        bool checked = false;
        std::vector<Entry> children{};
    };

    void AppendMenu(int id, const CString& text, bool enabled = true, bool checked = false);
    void AppendSeparator();
    void AppendSubMenu(const CString& text, const CMenu& menu);
    // Shows the menu at the pointer and waits. Answers the chosen id, or 0.
    int TrackPopupMenu() const;

private:
    std::vector<Entry> entries_;
};
