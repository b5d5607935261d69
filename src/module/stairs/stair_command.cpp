#include "module/stairs/stair_command.h"

#include <algorithm>
#include <cmath>

#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/editor/input.h"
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

int PlaceAndDragStair(std::unique_ptr<TDbStairBase> stair, StairTurn turn) {
    const AcGePoint3d pointer = PointerPosition();
    AcGePoint3d ucs = WcsToUcs(pointer);
    const double elevation = stair->GetElevation();
    ucs.z = elevation;
    stair->SetLocation(UcsToWcs(ucs));
    if (turn != StairTurn::None) {
        const AcGePoint3d xAxis = UcsToWcs(AcGePoint3d(1, 0, 0), true);
        stair->SetRotation(std::atan2(xAxis.y, xAxis.x));
    }
    if (turn == StairTurn::AlongUcsAndLayout) stair->SetLayoutRotation(UcsAngleToWcs(0));
    const AcDbObjectId id = AddToMSpace(std::move(stair));
    TPickEntSet dragged;
    dragged.Add(id);
    const int status = KyvExport::DragPickSet(dragged, pointer);
    if (status == RTNORM) {
        if (TAcDbObjectPtr<TDbStairBase> placed(id, AcDb::kForWrite); placed) placed->SetElevation(elevation);
    } else {
        acdbEntDel(id);
    }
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
        if (!loop.open()) break;
        const int status = PlaceAndDragStair(loop.make(), loop.turn);
        if (status == RTNORM) continue;
        if (status == RTNONE) break;
        if (status != RTCAN) continue;
        const auto raised = std::ranges::find_if(loop.interrupts, [](const bool* flag) { return *flag; });
        if (raised == loop.interrupts.end()) break;
        **raised = false;
    }
    clear();
}
