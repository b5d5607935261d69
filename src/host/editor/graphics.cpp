/*
 * Changes what the current document shows over its drawing. The changes get their target from
 * ChangeGraphics, which also asks for the repaint, and without a document they do nothing.
 */
#include "host/editor/graphics.h"

#include <algorithm>

#include "host/db/entity.h"
#include "host/editor/document.h"
#include "host/editor/front_end.h"

namespace {

// The current document's, about to be changed; null without a document.
TemporaryGraphics* ChangeGraphics() {
    // Asking before the change is enough, as the painting comes later.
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
    TemporaryGraphics* graphics = ChangeGraphics();
    if (!graphics) return;
    if (color == kInvertingColor) {
        // Drawing a vector again in this colour takes it away, as inverting ink would.
        auto& vectors = graphics->vectors;
        // Searched from the newest back, matching the ends in either order and ignoring colour and
        // dashes.
        const auto same = std::find_if(vectors.rbegin(), vectors.rend(), [&](const TemporaryVector& vector) {
            return (vector.from == from && vector.to == to) || (vector.from == to && vector.to == from);
        });
        // A reverse iterator's base lies one past its element: for a match at index 2, base() is
        // at 3, and stepping on first gives 2.
        if (same != vectors.rend()) return void(vectors.erase(std::next(same).base()));
        color = AcCmColor::kForeground;
    }
    graphics->vectors.push_back({from, to, color, dashed});
}

void DrawTemporary(std::unique_ptr<AcDbEntity> entity) {
    if (TemporaryGraphics* graphics = ChangeGraphics(); graphics && entity)
        graphics->entities.push_back(std::move(entity));
}

std::shared_ptr<const AcDbEntity> HighlightTemporary(std::unique_ptr<AcDbEntity> entity) {
    TemporaryGraphics* graphics = ChangeGraphics();
    if (!graphics || !entity) return nullptr;
    return graphics->highlightedEntities.emplace_back(std::move(entity));
}

void RemoveTemporary(const std::shared_ptr<const AcDbEntity>& entity) {
    TemporaryGraphics* graphics = ChangeGraphics();
    if (!graphics || !entity) return;
    // Compares pointers, not contents, so an equal copy stays shown.
    std::erase(graphics->entities, entity);
    std::erase(graphics->highlightedEntities, entity);
}

void acedRedraw() {
    // The pick-first selection is kept elsewhere and survives this.
    if (TemporaryGraphics* graphics = ChangeGraphics()) *graphics = {};
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
}

void acedUpdateDisplay() {
    // Has to come first, because UpdateDisplay paints only what is invalid.
    CurrentFrontEnd().Invalidate(Repaint::Drawing);
    CurrentFrontEnd().UpdateDisplay();
}

void FocusDrawingView() {
    CurrentFrontEnd().FocusDrawing();
}
