/*
 * Writes edited column values back to the entities of a drawing, choosing by entity type and kind
 * which values apply. Sizes are multiplied by the drawing's unit factor before they are stored.
 * Values that do not suit a kind are mostly passed over in silence, so callers get no report of
 * what was written. Redrawing is requested separately through UpdateOpeningGraphics, which works
 * on object ids rather than on open entities.
 */
#include "module/doorwin_check/write_back.h"

#include "host/base/home.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/text.h"
#include "module/app/entity_access.h"
#include "package/entities/annotation/text.h"
#include "package/entities/openings/corner_window.h"
#include "package/entities/openings/opening.h"
#include "package/entities/openings/opening_painter.h"
#include "package/entities/roofs/dormer.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/library_item.h"
#include "package/services/pick_sets.h"

namespace NDoorWinCheck {
namespace {

void ModifyBayWindow(TDbOpening& opening, EShowItem item, const CString& value, double size) {
    // A working copy: nothing reaches the opening until the assignment at the end, which the
    // default case skips.
    XBayWindow bay = opening.BayIn(MillimetreIn(opening.database()));
    switch (item) {
        case kSubKind:
        case kShape:
            // A text without a shape code gives 0 and leaves the style alone.
            if (const int shape = GetShapeCode(value)) bay.style = BayShape(shape);
            break;
        case kProjection:
            bay.projection = size;
            break;
        case kTrapezoidWidth:
            // Only a trapezoid takes this width. When one edit both turns the bay into a trapezoid
            // and sets the width, the shape must come earlier in the items.
            if (bay.style == BayShape::Trapezoid) bay.trapezoidWidth = size;
            break;
        default:
            return;
    }
    opening.bay = bay;
}

void ModifyDoorOrWindow(TDbOpening& opening, int kind, EShowItem item, const CString& value, double number,
                        double factor) {
    const double size = number * factor;
    switch (item) {
        case kSubKind:
            if (kind == kDoor || kind == kWindow || kind == kArcWin) opening.SetSubKind(value);
            // For a bay window the sub-kind column names the shape, so the value goes the same way
            // as kShape.
            if (kind == kBayWin) ModifyBayWindow(opening, item, value, size);
            break;
        case kNewLabel:
            opening.label = value;
            break;
        case kWidth:
            // Zero or a negative number leaves the width as it was; the height follows the same
            // rule.
            if (number > 0) opening.SetWidth(size);
            break;
        case kHeight:
            if (number > 0) opening.SetHeight(size);
            break;
        case kSill:
            // Unlike width and height, a sill of 0 is valid, and the tolerance admits a zero that
            // rounding has made slightly negative.
            if (number > -1e-6) opening.SetSill(size);
            break;
        case kShape:
        case kProjection:
        case kTrapezoidWidth:
            if (kind == kBayWin) ModifyBayWindow(opening, item, value, size);
            break;
        // The existing label is not written from this column; a label changes through kNewLabel.
        case kLabel:
            break;
    }
}

void ModifyCornerWindow(TDbCornerWin& window, bool band, EShowItem item, const CString& value, double number,
                        double factor) {
    if (item == kHeight && number > 0) SetWindowHeight(window, number * factor);
    if (item == kNewLabel) SetWindowLabel(window, value.GetString());
    if (item == kSill) SetWindowSillHeight(window, number * factor);
    // Both sides receive the same projection, and only on a corner window that is already a bay; 0
    // is accepted.
    if (!band && item == kProjection && window.isBay && number >= 0)
        window.projection = {number * factor, number * factor};
}

}  // namespace

// values[i] belongs to items[i], so values must be at least as long as items. The entity must
// already be open for writing. Items are applied in the order given.
void ModifyOpening(AcDbEntity* entity, int kind, const std::vector<EShowItem>& items,
                   const std::vector<CString>& values) {
    if (!entity) return;
    entity->assertWriteEnabled();
    const double factor = DwgConfig(entity->database()).UnitFactor();
    // Texts are handled before the kind is looked at: a label text carries the kind it labels but
    // has no sizes, so only kNewLabel applies to it.
    if (auto* text = dynamic_cast<TDbText*>(entity)) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == kNewLabel) text->SetText(values[i]);
        return;
    }
    if (auto* text = dynamic_cast<AcDbText*>(entity)) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == kNewLabel) text->textString = values[i];
        return;
    }
    if (kind > kHole) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double number = values[i].ToDouble();
        // Relies on the order of the kinds: those up to kBayWin, and kHole, are stored as
        // TDbOpening.
        if (kind <= kBayWin || kind == kHole) {
            if (auto* opening = dynamic_cast<TDbOpening*>(entity))
                ModifyDoorOrWindow(*opening, kind, items[i], values[i], number, factor);
        } else if (kind == kCornerWin || kind == kBandWin) {
            if (auto* window = dynamic_cast<TDbCornerWin*>(entity))
                ModifyCornerWindow(*window, kind == kBandWin, items[i], values[i], number, factor);
        } else if (auto* dormer = dynamic_cast<TDbDormer*>(entity)) {
            TDormerPar parameters = dormer->GetDormerPar();
            if (items[i] == kHeight && number > 0) parameters.windowHeight = number * factor;
            if (items[i] == kNewLabel) SetDormerLabel(*dormer, values[i].GetString());
            dormer->SetDormerPar(parameters);
        }
    }
}

void LoadOpeningBlock(AcDbEntity* entity, int kind, const CString& styleText, bool twoD) {
    auto* opening = dynamic_cast<TDbOpening*>(entity);
    // Other entities, kinds without styles and texts that do not parse as a library item end here,
    // before any block is loaded.
    if (!opening || !HasStyles(kind) || !LibraryItem::Parse(styleText)) return;
    const AcDbObjectId block = LoadDwbBlock(LibraryDir() + styleText);
    // A failed load leaves the opening with its former style.
    if (block.isNull()) return;
    opening->assertWriteEnabled();
    (twoD ? opening->style2d : opening->style3d) = block;
}

void UpdateOpeningGraphics(const AcDbObjectIdArray& ids) {
    const AcDbDatabase* database = acdbCurDwg();
    if (!database) return;
    const bool inBlock = std::ranges::any_of(ids, [&](AcDbObjectId id) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        // True for an owner other than model space, such as a block definition. Entities that
        // cannot be opened are passed over.
        return entity && entity->ownerId() != database->modelSpaceId();
    });
    // An opening inside a block is seen through the references to it, so every block reference
    // selected is refreshed, without working out which ones contain the opening.
    if (inBlock) UpdateGraphic(SelectAll(TRBList::Type(L"INSERT")));
    UpdateGraphic(TPickEntSet(ids));
}

}  // namespace NDoorWinCheck
