// Doors and windows in a building section that is drawn with plain lines. Each is a block of the elevation library,
// set between the two lines of a cut wall.
#pragma once

#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_SECTION_OPENING = 5056;

// Shows the current style; a click on it picks another.
class CSectionOpening : public CModelessDialog {
public:
    enum Control { kPreview = 1009 };

    CSectionOpening();
    void PickSectionStyle();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    TImageDrawDCEx preview_;
};

// What the layer standard puts before the names of the layers of a section; empty, after a message, when it has none.
CString GetSectionLayerPrefix();
