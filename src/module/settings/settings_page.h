// The base of the pages of the options and of the customisation: each change that the user makes on a page marks the
// page and tells its sheet, which then offers 应用.
#pragma once

#include <functional>

#include "host/ui/dialog.h"

class CSettingsPage : public CDialog {
public:
    using CDialog::CDialog;

    // Told of every change that the user makes.
    std::function<void()> onModified;
    // Set by every change; the customisation applies a marked page and clears the mark.
    bool modified = false;

protected:
    void Modified() {
        modified = true;
        if (onModified) onModified();
    }
};
