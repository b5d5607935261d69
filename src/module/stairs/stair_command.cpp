#include "module/stairs/stair_command.h"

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

int PlaceAndDragStair(std::unique_ptr<TDbStairBase> stair, bool layoutRotation) {
    const AcGePoint3d pointer = PointerPosition();
    AcGePoint3d ucs = WcsToUcs(pointer);
    const double elevation = stair->GetElevation();
    ucs.z = elevation;
    stair->SetLocation(UcsToWcs(ucs));
    const AcGePoint3d xAxis = UcsToWcs(AcGePoint3d(1, 0, 0), true);
    stair->SetRotation(std::atan2(xAxis.y, xAxis.x));
    if (layoutRotation) stair->SetLayoutRotation(UcsAngleToWcs(0));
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
