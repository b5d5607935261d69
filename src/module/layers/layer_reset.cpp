// Putting layers back: as they were before the layer commands, or all on, thawed and unlocked.
#include "host/db/database.h"
#include "host/db/typed_value.h"
#include "host/editor/commands.h"
#include "module/layers/commands.h"
#include "module/layers/layer_states.h"

namespace {

// Positions in the recorded list, used directly as indexes, so their order must stay that of the
// record.
enum FirstStateItem { kOff, kFrozen, kLocked };

// The recorded flag, when the item is there and is a 16-bit integer.
std::optional<bool> RecordedFlag(const TypedValues& record, FirstStateItem item) {
    // The length test stands first, so that a short record ends the condition before it is
    // indexed.
    if (static_cast<size_t>(item) >= record.size() || record[item].code != AcDb::kDxfXdInteger16) return std::nullopt;
    return record[item].asInt() != 0;
}

// Gathers what the display needs while the layers are changed, so that a regeneration runs at most
// once per command and not once per layer.
struct ResetNeeds {
    bool regen = false;
    bool lockedDisplay = false;

    void Finish() const {
        if (regen) acedCommandS(L"REGEN");
        if (lockedDisplay) RefreshLockedLayerDisplay();
    }
};

// Relies on isInUse, so a caller must run GenerateLayerUsageData first, as both commands do.
// Unlocking a layer without objects asks for no refresh.
void Unlock(AcDbLayerTableRecord& layer, ResetNeeds& needs) {
    if (layer.isInUse()) needs.lockedDisplay = true;
    layer.isLocked = false;
}

}  // namespace

// Restores each flag on its own: one that is missing from the record or already matches is left
// alone, and a layer without a record is skipped whole.
void TResetLayer() {
    GenerateLayerUsageData(*acdbCurDwg());
    ResetNeeds needs;
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer)) {
        TLayerPtr layer(id, AcDb::kForWrite);
        if (!layer || !FirstStateRecord(*layer)) continue;
        // A copy of its own, which stays valid when the layer's extended data is rewritten at the
        // end of the pass.
        const TypedValues record = *FirstStateRecord(*layer);
        if (const auto off = RecordedFlag(record, kOff); off && *off != layer->isOff) layer->isOff = *off;
        if (const auto frozen = RecordedFlag(record, kFrozen); frozen && *frozen != layer->isFrozen) {
            if (!*frozen)
                layer->isFrozen = false;
            else
                FreezeLayer(*layer);
            // Requested for a thaw as well as a freeze, but not when the recorded state equals the
            // present one.
            needs.regen = true;
        }
        if (const auto locked = RecordedFlag(record, kLocked); locked && *locked != layer->isLocked) {
            if (*locked)
                layer->isLocked = true;
            else
                Unlock(*layer, needs);
        }
        // Comes after the flags have been put back, and also for a layer where none of them
        // differed, so that no handled layer keeps its old record.
        layer->setXData(kLayerManageApp, {});
    }
    needs.Finish();
}

void TResetAllLayer() {
    GenerateLayerUsageData(*acdbCurDwg());
    // The regeneration is fixed from the start, since the loop clears the flags without checking
    // whether any layer was frozen.
    ResetNeeds needs{.regen = true};
    for (const AcDbObjectId id : acdbCurDwg()->records(SymbolTable::Layer)) {
        TLayerPtr layer(id, AcDb::kForWrite);
        if (!layer) continue;
        layer->isFrozen = false;
        layer->isOff = false;
        // Tested first, so that layers which were not locked cause no refresh of the locked
        // display. The recorded first states are not touched by this command.
        if (layer->isLocked) Unlock(*layer, needs);
    }
    needs.Finish();
}
