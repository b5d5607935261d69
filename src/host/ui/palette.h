// A dialog docked at the left or right edge of the main window, beside the screen menu, instead of a window of its
// own. Scripts reach its controls as they reach a modeless dialog's.
#pragma once

#include "host/ui/dialog.h"

class CPaletteDialog : public CDialog {
public:
    struct Placement {
        bool left = true;
        int width = 200;  // pixels
    };

    using CDialog::CDialog;
    ~CPaletteDialog() override;

    // Creates the window at that side and width, shown or hidden. Without a main window it is a modeless dialog.
    bool CreateDocked(const Placement& placement, bool show);
    void ShowPalette(bool show = true);
    bool IsPaletteShown() const;
    // Where it stands now, or stood when it was last shown.
    Placement GetPlacement() const;

protected:
    // Puts the window into its dock; a derived class calls it first.
    void OnInitDialog() override;

private:
    struct Dock;
    std::shared_ptr<Dock> dock_;
};
