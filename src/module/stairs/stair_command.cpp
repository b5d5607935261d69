/*
 * Keeps the stair layer writable during a stair command, gives a new stair its layers and text
 * style, and drags it into place. PlaceAndDragStair sets position and turn before StairPlacement
 * moves the stair with the pointer, and the stair joins the drawing once the drag ends in RTNORM.
 * RunStairLoop repeats this while a dialog is open and reads the interrupt flags to tell a
 * cancelled drag that starts again from one that ends the loop.
 */
#include "module/stairs/stair_command.h"

#include <algorithm>
#include <cmath>

#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/input.h"
#include "host/editor/jig.h"
#include "module/app/coordinates.h"
#include "package/entities/stairs/stair_base.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/text_styles.h"

StairLayerUnlock::StairLayerUnlock() : layer_(InitLayer(LAY_STAIR)) {
    if (TAcDbObjectPtr<AcDbLayerTableRecord> layer(layer_, AcDb::kForWrite); layer && layer->isLocked) {
        wasLocked_ = true;
        layer->isLocked = false;
    }
}

StairLayerUnlock::~StairLayerUnlock() {
    // A layer found unlocked is left alone, so a lock set on it during the command survives.
    if (!wasLocked_) return;
    if (TAcDbObjectPtr<AcDbLayerTableRecord> layer(layer_, AcDb::kForWrite); layer) layer->isLocked = true;
}

void AnnotateNewStair(TDbStairBase& stair) {
    stair.SetLayerHand3d(InitLayer(LAY_HANDRAIL));
    stair.SetLayerRail3d(InitLayer(LAY_RAIL));
    stair.SetLayerText(InitLayer(LAY_TEXT));
    stair.SetTextStyle(InitTextStyle(kTextStyleStair));
    stair.SetTextHeight(GetTextHeightByTs(kTextStyleStair));
    stair.SetLayerArrow(InitLayer(LAY_ARROW_DIM));
}

namespace {

// A new stair following the pointer: it alone is shown, moved as far as the pointer has moved, until a point is
// given.
class StairPlacement : public AcEdJig {
public:
    StairPlacement(TDbStairBase& stair, const AcGePoint3d& pointer)
        : stair_(stair), start_(stair.GetLocation()), base_(pointer), pointer_(pointer) {
        setDispPrompt(L"\n点取位置<退出>: ");
    }

    DragStatus sampler() override {
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, base_);
        if (status == kNormal && point == pointer_) return kNoChange;
        if (status == kNormal) pointer_ = point;
        return status;
    }
    bool update() override {
        // Reckoned from the start each time, so rounding cannot add up: a pointer going from
        // (10,0) to (25,5) takes a stair from (100,0) to (115,5).
        stair_.SetLocation(start_ + (pointer_ - base_));
        return true;
    }
    AcDbEntity* entity() const override { return &stair_; }

private:
    TDbStairBase& stair_;
    const AcGePoint3d start_;
    const AcGePoint3d base_;
    AcGePoint3d pointer_;
};

}  // namespace

int PlaceAndDragStair(std::unique_ptr<TDbStairBase> stair, StairTurn turn) {
    const AcGePoint3d pointer = PointerPosition();
    AcGePoint3d ucs = WcsToUcs(pointer);
    // The elevation is set before the conversion, so in a raised or tilted UCS it counts from the
    // UCS plane.
    ucs.z = stair->GetElevation();
    stair->SetLocation(UcsToWcs(ucs));
    if (turn != StairTurn::None) {
        const AcGePoint3d xAxis = UcsToWcs(AcGePoint3d(1, 0, 0), true);
        stair->SetRotation(std::atan2(xAxis.y, xAxis.x));
    }
    if (turn == StairTurn::AlongUcsAndLayout) stair->SetLayoutRotation(UcsAngleToWcs(0));
    StairPlacement placement(*stair, pointer);
    const int status = AcEdJig::ResultCode(placement.drag());
    // On any other status the stair is still owned here and is freed on return.
    if (status == RTNORM) AddToMSpace(std::move(stair));
    return status;
}

void RunStairLoop(const StairLoop& loop) {
    const auto clear = [&loop] {
        for (bool* flag : loop.interrupts)
            *flag = false;
    };
    // Flags left from an earlier loop would turn this loop's first cancel into a restart.
    clear();
    while (loop.open()) {
        loop.picks();
        // The picks may have closed the dialog.
        if (!loop.open()) break;
        const int status = PlaceAndDragStair(loop.make(), loop.turn);
        if (status == RTNORM) continue;
        if (status == RTNONE) break;
        if (status != RTCAN) continue;
        // One flag is lowered per cancel, the first raised in list order; a second raised one
        // restarts the next cancelled drag.
        const auto raised = std::ranges::find_if(loop.interrupts, [](const bool* flag) { return *flag; });
        if (raised == loop.interrupts.end()) break;
        **raised = false;
    }
    clear();
}
