// Sheets in layouts: a window of the model laid out as a scaled viewport, a new print scale for a viewport or the
// drawing with the annotations that depend on it, the layout rotation of package objects, and the viewports' settings
// kept on them and restored.
#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/layout.h"
#include "host/db/text.h"
#include "host/db/typed_value.h"
#include "host/editor/commands.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/views/commands.h"
#include "package/entities/annotation/dimension2.h"
#include "package/entities/blocks/block_insert.h"
#include "package/entities/entity_base.h"
#include "package/entities/openings/opening.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr const wchar_t* kLayoutRecord = L"_KYV";

// The record begins with three points: the viewport's centre, its view's centre, and its custom scale, height and
// width.
bool IsLayoutRecord(const std::vector<TypedValue>* record) {
    return record && record->size() >= 3 &&
           std::all_of(record->begin(), record->begin() + 3,
                       [](const TypedValue& item) { return item.code == AcDb::kDxfXdXCoord; });
}

CString WithDefault(const CString& prompt, double value) {
    CString text = prompt + L"<";
    text << value;
    return text + L">:";
}

// Asks for a positive scale; Enter keeps the value, and one too large is asked for again. False when cancelled.
bool AskScale(const CString& prompt, double& scale) {
    for (;;) {
        double given = scale;
        acedInitGet(RSG_NOZERO | RSG_NONEG);
        const int result = acedGetReal(WithDefault(prompt, scale), given);
        if (result != RTNORM && result != RTNONE) return false;
        if (given <= kLargestFieldNumber) {
            scale = given;
            return true;
        }
        acutPrintf(L"\n数值太大！");
    }
}

void SwitchToPaperSpace() {
    if (SysVarInt(L"TILEMODE") != 0) SetTileMode(0);
    acedCommandS(L"PSPACE");
}

bool IsPackageObject(const AcDbEntity& entity) {
    return TEntityBase::Cast(&entity) && entity.dxfName() != L"KYV_BLOCK_INSERT";
}

// The print scale of the first package object among them, or none.
std::optional<double> FirstObjectScale(const TPickEntSet& objects) {
    for (const AcDbObjectId id : objects)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity && IsPackageObject(*entity))
            return TEntityBase::Cast(entity.get())->GetPScale();
    return std::nullopt;
}

bool InPaperSpace(const AcDbEntity& entity) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> owner(entity.ownerId());
    return owner && owner->isLayout() && entity.ownerId() != acdbCurDwg()->modelSpaceId();
}

void RescaleObject(AcDbObjectId id, double ratio, double scale) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) {
        acutPrintf(L"\n不能以写的方式打开对象!");
        return;
    }
    if (AcDbText* text = AcDbText::cast(entity.get())) {
        text->height *= ratio;
        return;
    }
    if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity.get())) {
        if (entity->layer().CompareNoCase(LAY_DIM.Name()) == 0) {
            reference->transformBy(AcGeMatrix3d::scaling(ratio, reference->position));
        } else {
            for (AcDbAttribute& attribute : reference->attributes)
                attribute.height *= ratio;
        }
        return;
    }
    TEntityBase* object = TEntityBase::Cast(entity.get());
    // An object that does not follow the scale keeps its own.
    if (!object || !object->Follows(kAdjustScale)) return;
    // A label at its default place moves with the default place.
    if (TDbOpening* opening = TDbOpening::cast(entity.get()); opening && !opening->labelPos) {
        opening->SetPScale(scale);
        return;
    }
    object->SetPScale(scale);
}

// The objects that keep their texts' reading direction when the layout turns them, with that direction.
std::vector<std::pair<AcDbObjectId, double>> UprightTexts(const TPickEntSet& objects) {
    std::vector<std::pair<AcDbObjectId, double>> upright;
    for (const AcDbObjectId id : objects)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity)
            if (const TEntityBase* object = TEntityBase::Cast(entity.get()); object && object->Follows(kAdjustRotation))
                upright.emplace_back(id, object->GetLayoutRotation());
    return upright;
}

// The layout commands work on the sheet's viewports: refused in model space, the sheet itself made current.
bool InSheetView() {
    if (SysVarInt(L"TILEMODE") != 0) {
        acutPrintf(L"\n请在图纸空间使用本命令!");
        return false;
    }
    if (CurrentViewportNumber() != AcDbViewport::kSheetNumber) SwitchToPaperSpace();
    return true;
}

// Linear dimensions of the host become the package's, in their place, so that they follow the new scale; the others
// stay as they are and keep their size.
TPickEntSet ConvertDimensions(const TPickEntSet& objects) {
    std::vector<AcDbObjectId> converted;
    for (const AcDbObjectId id : objects) {
        TAcDbObjectPtr<AcDbDimension> source(id, AcDb::kForWrite);
        std::unique_ptr<TDbDimension2> dimension = source ? ConvertDim(*source) : nullptr;
        if (!dimension) {
            converted.push_back(id);
            continue;
        }
        converted.push_back(id.database()->append(std::move(dimension), source->ownerId()));
        source->erase();
    }
    return TPickEntSet(converted);
}

}  // namespace

void RescaleEntities(const TPickEntSet& objects, double previous, double scale) {
    const double ratio = scale / previous;
    int index = 0;
    for (const AcDbObjectId id : objects) {
        {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            // Dimensions of the host wait for their conversion.
            if (!entity || InPaperSpace(*entity) || entity->dxfName() == L"DIMENSION") continue;
        }
        if (index++ % 200 == 0) acutPrintf(L".");
        RescaleObject(id, ratio, scale);
    }
}

void ChangeEntityScale(double scale, double previous) {
    TPickEntSet objects;
    const TRBList annotations = TRBList::Where([](const AcDbEntity& entity) {
        if (TEntityBase::Cast(&entity) || entity.dxfName() == L"TEXT" || entity.dxfName() == L"DIMENSION") return true;
        const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity);
        return reference && (!reference->attributes.empty() || entity.dxfName() == TDbBlockInsert::kDxfName);
    });
    if (SelectEntities(L"\n请选择要改变比例的图元:", objects, annotations) != RTNORM) return;
    if (previous < 0) {
        previous = FirstObjectScale(objects).value_or(DocGetPScale());
        // A previous scale of 0 would make the ratio endless.
        if (!AskScale(L"\n请提供原有的出图比例", previous)) return;
    }
    // Converted at the previous scale, which they were drawn at.
    DocSetPScale(previous);
    objects = ConvertDimensions(objects);
    if (DocSetPScale(scale)) SetSysVarReal(L"HPSCALE", scale);
    RescaleEntities(objects, previous, scale);
}

bool SetViewportLock(AcDbObjectId id, bool locked) {
    TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
    if (!viewport) return false;
    if (locked)
        viewport->setLocked();
    else
        viewport->setUnlocked();
    return true;
}

void TMakeVP() {
    if (SysVarInt(L"TILEMODE") == 0) SetTileMode(1);
    AcGePoint3d first, second;
    if (acedGetPoint(nullptr, L"\n输入待布置的图形的第一个角点<退出>:", first) != RTNORM ||
        KyvExport2::GetCornerPoint(first, second, L"\n输入另一个角点<退出>:") != RTNORM)
        return;
    const AcGePoint3d low = UcsToWcs(first), high = UcsToWcs(second);
    double scale = DocGetPScale();
    const TPickEntSet inside = SelectInBox(AreaMode::Crossing, low, high, TRBList::Where(IsPackageObject));
    if (const std::optional<double> own = FirstObjectScale(inside)) scale = *own;
    const AcGePoint3d center = low + (high - low) / 2;
    const double width = std::abs(second.x - first.x), height = std::abs(second.y - first.y);
    if (width < KyvGeLib::_DIST_SNAP || height < KyvGeLib::_DIST_SNAP) return;
    if (!AskScale(L"\n图形的输出比例1:", scale)) return;

    SetTileMode(0);
    if (CurrentViewportNumber() != AcDbViewport::kSheetNumber) SwitchToPaperSpace();
    const AcDbObjectId layer = InitLayer(LAY_VIEWPORT.Name());
    const TPushAcadVar snaps(L"OSMODE", 0);
    const TPushAcadVar current(L"CLAYER", SymbolName(layer));
    acedCommandS(L".ZOOM", L"A");
    const AcDbObjectId before = acdbCurDwg()->lastEntity(CurrentSpaceId());
    acedCommandS(L".MVIEW", AcGePoint3d(0, 0), AcGePoint3d(width / scale, height / scale));
    const AcDbObjectId viewport = acdbCurDwg()->lastEntity(CurrentSpaceId());
    if (viewport == before || !TAcDbObjectPtr<AcDbViewport>(viewport)) return;
    acedCommandS(L"MSPACE");
    acedCommandS(L".ZOOM", L"C", WcsToUcs(center), height);
    SwitchToPaperSpace();
    // The user's point lies at elevation 0: the move leaves the scale in the centre's z.
    acedCommandS(L".MOVE", TPickEntSet({viewport}), L"", AcGePoint3d(0, 0, -scale), kPause);
    SetViewportLock(viewport, true);
}

void TChScale() {
    const int viewportNumber = CurrentViewportNumber();
    const int tileMode = SysVarInt(L"TILEMODE");
    if (viewportNumber != AcDbViewport::kSheetNumber && tileMode == 0) {
        acutPrintf(L"\n在布局状态下，要在图纸空间执行命令!");
        return;
    }
    if (tileMode != 0) {
        double scale = DocGetPScale();
        if (!AskScale(L"\n请输入新的出图比例1:", scale)) return;
        ChangeEntityScale(scale, -1.0);
        return;
    }
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择要改变比例的视口:", picked, TRBList::Type(L"VIEWPORT")) != RTNORM) return;
    const TAcDbObjectPtr<AcDbViewport> shown(picked);
    if (!shown) return;
    const int number = shown->number();
    double previous = shown->centerPoint().z;
    if (previous < kLeastScaleMarker) previous = shown->viewHeight() / shown->height();
    double scale = previous;
    if (!AskScale(L"\n请输入新的出图比例", scale)) return;
    {
        if (!SetViewportLock(picked, false)) return;
        TAcDbObjectPtr<AcDbViewport> viewport(picked, AcDb::kForWrite);
        const double ratio = scale / previous;
        viewport->setCenterPoint(viewport->centerPoint().WithZ(scale));
        viewport->setHeight(viewport->height() / ratio);
        viewport->setWidth(viewport->width() / ratio);
    }
    acedCommandS(L"MSPACE");
    SetLayoutViewport(number);
    const CString zoom = Format(L"%gXP", 1 / scale);
    acedCommandS(L".ZOOM", zoom);
    ChangeEntityScale(scale, previous);
    acedCommandS(L".ZOOM", zoom);
    SwitchToPaperSpace();
    SetViewportLock(picked, true);
}

void TLayoutRot() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择对象:", objects) != RTNORM) return;
    KyvExport::InitGetBegin(0, L"A B");
    CString way;
    const int result = acedGetKword(L"请选择布局旋转方式[基于基点(B)/旋转角度(A)]<基于基点>:", way);
    if (result != RTNORM && result != RTNONE) return;
    if (way == L"A") {
        double angle = 0;
        const int given = acedGetAngle(nullptr, L"\n设置旋转角度<0.0>:", angle);
        if (given != RTNORM && given != RTNONE) return;
        // Objects that are not the package's have no layout rotation, and are passed over.
        for (const AcDbObjectId id : objects)
            if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity)
                if (TEntityBase* object = TEntityBase::Cast(entity.get())) object->SetLayoutRotation(angle);
        return;
    }
    AcGePoint3d base;
    double angle = 0;
    if (acedGetPoint(nullptr, L"\n旋转基点<退出>:", base) != RTNORM ||
        acedGetAngle(&base, L"\n布局转角<0.0>:", angle) != RTNORM)
        return;
    const TPushAcadVar snaps(L"OSMODE", 0);
    const std::vector<std::pair<AcDbObjectId, double>> upright = UprightTexts(objects);
    // The host's prompt takes the point in the UCS, as it was picked.
    acedCommandS(L".ROTATE", objects, L"", base, angle * 180 / M_PI);
    for (const auto& [id, rotation] : upright)
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity)
            TEntityBase::Cast(entity.get())->SetLayoutRotation(rotation);
}

void ScaleLayoutRecord(AcDbViewport& viewport, double factor) {
    const std::vector<TypedValue>* record = viewport.xData(kLayoutRecord);
    if (!IsLayoutRecord(record)) return;
    std::vector<TypedValue> scaled = *record;
    AcGePoint3d place = scaled[0].asPoint();
    if (place.z >= kLeastScaleMarker) place.z *= factor;
    const AcGePoint3d view = scaled[1].asPoint();
    const AcGePoint3d sizes = scaled[2].asPoint();
    scaled[0] = {AcDb::kDxfXdXCoord, place};
    scaled[1] = {AcDb::kDxfXdXCoord, AcGePoint3d(view.x * factor, view.y * factor, 0)};
    // Paper units for one model unit.
    scaled[2] = {AcDb::kDxfXdXCoord, AcGePoint3d(sizes.x / factor, sizes.y, sizes.z)};
    viewport.setXData(kLayoutRecord, std::move(scaled));
}

void TSaveLayout() {
    if (!InSheetView()) return;
    for (const AcDbObjectId id : SelectAll(TRBList::Type(L"VIEWPORT"))) {
        TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (!viewport) continue;
        const AcGePoint3d view = viewport->viewCenter();
        viewport->setXData(
            kLayoutRecord,
            {{AcDb::kDxfXdXCoord, viewport->centerPoint()},
             {AcDb::kDxfXdXCoord, AcGePoint3d(view.x, view.y, 0)},
             {AcDb::kDxfXdXCoord, AcGePoint3d(viewport->customScale(), viewport->height(), viewport->width())}});
    }
}

void TRestoreLayout() {
    if (!InSheetView()) return;
    for (const AcDbObjectId id : SelectAll(TRBList::Type(L"VIEWPORT"))) {
        TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWrite);
        if (!viewport) continue;
        const std::vector<TypedValue>* record = viewport->xData(kLayoutRecord);
        if (!IsLayoutRecord(record)) continue;
        const AcGePoint3d sizes = (*record)[2].asPoint();
        viewport->setCenterPoint((*record)[0].asPoint());
        viewport->setViewCenter((*record)[1].asPoint());
        viewport->setHeight(sizes.y);
        viewport->setWidth(sizes.z);
        viewport->setCustomScale(sizes.x);
    }
}
