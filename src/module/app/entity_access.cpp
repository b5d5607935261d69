/*
 * Passes single values on to window and dormer entities, and stops null labels before they reach
 * an entity.
 */
#include "module/app/entity_access.h"

#include "package/entities/openings/corner_window.h"
#include "package/entities/roofs/dormer.h"

AcGePoint3d GetPointMember(const TGGeCurveSegment& segment) {
    return segment.StartPoint();
}

void SetWindowSillHeight(TDbCornerWin& window, double sill) {
    window.assertWriteEnabled();
    window.SetSillHeight(sill);
}

void SetWindowHeight(TDbCornerWin& window, double height) {
    window.SetHeight(height);
}

void SetWindowLabel(TDbCornerWin& window, const wchar_t* label) {
    // Leaving before assertWriteEnabled keeps an untouched window from being marked as modified or
    // recorded for undo.
    if (!label) return;
    window.assertWriteEnabled();
    window.label = label;
}

void SetDormerLabel(TDbDormer& dormer, const wchar_t* label) {
    if (!label) return;
    dormer.assertWriteEnabled();
    dormer.SetLabel(label);
}
