// A preview control that shows a rectangle filled with a hatch.
#pragma once

#include "host/db/color.h"
#include "package/widgets/preview.h"

// Attach it to a ui::Canvas with DDX_Control, set the fields and call UpdatePreview. To let the user choose a pattern,
// the dialog calls PickHatchPattern ("package/library/browser.h") on a click.
class CHatchPreviewCtrl : public CGsPreviewCtrl {
public:
    CHatchPreviewCtrl();

    // An empty or unknown pattern leaves the rectangle alone.
    void UpdatePreview();

    CString pattern;
    AcCmColor hatchColor;
    double angle = 0;  // degrees
    double scale;      // at first the drawing's print scale
    // In the drawing's unit, as the pattern's scale is: 800 by 600 mm, so that the picture is the same in a metre
    // drawing.
    double width;
    double height;
    double outlineWidth = 0;
    int outlineColor = 1;
};
