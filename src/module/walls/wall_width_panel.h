// The part that the wall dialogs share: two widths, the remembered pairs, and the buttons that move the base line.
#pragma once

#include "host/ui/dialog.h"
#include "module/walls/wall_memory.h"

namespace ui {
struct Node;
}

class WallWidthPanel {
public:
    enum Control { kLeftLabel = 5055, kRightLabel, kList = 5111, kAllLeft, kCentre, kAllRight, kSwap };
    // The faces of a wall being edited are shown in the colours of their labels.
    static constexpr int kLeftColor = 3;
    static constexpr int kRightColor = 6;

    static ui::Node Layout(int leftEdit, int rightEdit);

    // Made in the dialog's constructor. `changed` runs after the list or a button has set the widths.
    WallWidthPanel(CDialog& dialog, int leftEdit, int rightEdit, const CDialog::Handler& changed = {});

    // For the dialog's DoDataExchange. A text that is no number reads as 0.
    void Exchange(CDataExchange& dx);
    void Enable(bool enable);

    const std::vector<selMaterial>& Pairs() const { return pairs_; }
    void SetPairs(std::vector<selMaterial> pairs);

    selMaterial widths{120, 120};
    double listUnit = 1;  // what a millimetre of the list is in the unit of `widths`

private:
    CDialog& dialog_;
    int leftEdit_;
    int rightEdit_;
    std::vector<selMaterial> pairs_;
};

// A number in an edit that never fails the exchange.
void DDX_LenientNumber(CDataExchange& dx, int id, double& value);
