#include "host/editor/graphics.h"

#include "host/db/entity.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"

namespace {

// The current document's, about to be changed; null without a document.
TemporaryGraphics* ChangeGraphics() {
    CurrentFrontEnd().Invalidate(Repaint::Overlay);
    return curDoc() ? &curDoc()->graphics : nullptr;
}

}  // namespace

void Highlight(AcDbObjectId id, bool on) {
    TemporaryGraphics* graphics = ChangeGraphics();
    if (graphics && on) graphics->highlighted.insert(id);
    if (graphics && !on) graphics->highlighted.erase(id);
}

void Highlight(const SelectionSet& selection, bool on) {
    for (const AcDbObjectId id : selection)
        Highlight(id, on);
}

void acedGrDraw(const AcGePoint3d& from, const AcGePoint3d& to, int color, bool dashed) {
    if (TemporaryGraphics* graphics = ChangeGraphics()) graphics->vectors.push_back({from, to, color, dashed});
}

void DrawTemporary(std::unique_ptr<AcDbEntity> entity) {
    if (TemporaryGraphics* graphics = ChangeGraphics(); graphics && entity)
        graphics->entities.push_back(std::move(entity));
}

void acedRedraw() {
    if (TemporaryGraphics* graphics = ChangeGraphics()) *graphics = {};
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void acedUpdateDisplay() {
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    CurrentFrontEnd().UpdateDisplay();
}

void FocusDrawingView() {
    CurrentFrontEnd().FocusDrawing();
}
