// The hatch of compartments and of their sprinkler regions, as their dialogs hold it and show it.
#pragma once

#include "host/db/color.h"
#include "module/rooms/hatch_preview.h"

struct ZoneHatch {
    static constexpr wchar_t kDefaultPattern[] = L"ANSI31";
    CString pattern = kDefaultPattern;
    AcCmColor color;
    double scale = 500;
    double angle = 0;  // degrees

    // Shows it in the preview; an emptied pattern is the default again.
    void ShowIn(CHatchPreviewCtrl& preview) {
        if (pattern.IsEmpty()) pattern = kDefaultPattern;
        preview.pattern = pattern;
        preview.hatchColor = color;
        preview.angle = angle;
        preview.UpdatePreview();
    }
};
