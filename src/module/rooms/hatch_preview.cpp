/*
 * Draws a sample rectangle with the chosen hatch and its outline on top, building both anew from
 * the public fields at each UpdatePreview.
 */
#include "module/rooms/hatch_preview.h"

#include "host/db/surfaces.h"
#include "package/services/config.h"
#include "package/services/drawing.h"

CHatchPreviewCtrl::CHatchPreviewCtrl()
    : scale(DocGetPScale()), width(800 * DocGetUnitFactor()), height(600 * DocGetUnitFactor()) {
    constexpr double kMargin = 1.2;
    SetMargin(kMargin);
}

void CHatchPreviewCtrl::UpdatePreview() {
    const TGGePoly2D rectangle = TGGeRectAngle(AcGePoint3d(), width, height).AsPoly2D();
    AcDbHatch hatch;
    // If the pattern can't be set, no loop is added, and the test for loops below then skips the
    // hatch but still draws the outline.
    if (hatch.setPattern(pattern, scale, ToRadians(angle))) hatch.appendLoop(rectangle);
    const std::unique_ptr<AcDbPolyline> outline = KyvExport2::PolyConvert(rectangle);
    outline->setConstantWidth(outlineWidth);
    ShowDrawing([&](DrawSink& sink) {
        sink.SetColor(hatchColor);
        if (!hatch.loops.empty()) hatch.Draw(sink);
        sink.SetColor(AcCmColor(outlineColor));
        outline->Draw(sink);
    });
}
