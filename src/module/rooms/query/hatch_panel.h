// The hatch of new rooms, and the controls with which both area dialogs set it.
#pragma once

#include "host/ui/choosers.h"
#include "host/ui/dialog.h"
#include "module/rooms/hatch_preview.h"

class TDbSpace;

struct RoomHatch {
    bool show = false;
    CString pattern = L"SOLID";
    AcCmColor color;
    double scale = 100;
    int angle = 0;  // degrees

    void ApplyTo(TDbSpace& room) const;
};

// Writes each change into the hatch at once. The dialog itself exchanges kShow.
class RoomHatchPanel {
public:
    enum Control { kColor = 5370, kShow = 5429, kScale = 5435, kPreview = 5437 };

    RoomHatchPanel(CDialog& dialog, RoomHatch& hatch, int angleId, int spinId);

    // For OnInitDialog.
    void Init();
    void Enable(bool on);

private:
    void UpdatePreview();

    CDialog& dialog_;
    RoomHatch& hatch_;
    int angleId_;
    int spinId_;
    CHatchPreviewCtrl preview_;
    CAcUiTrueColorComboBox color_;
};
