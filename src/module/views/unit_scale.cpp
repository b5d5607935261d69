// TUnionScale: a drawing converted between millimetres and metres, or scaled by a free factor, with its print scale,
// precision and tolerance kept in step.
#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/layout.h"
#include "host/db/typed_value.h"
#include "host/editor/commands.h"
#include "host/editor/paper_space.h"
#include "host/editor/sysvars.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/convert/cleanup.h"
#include "module/views/commands.h"
#include "package/entities/entity_base.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

constexpr double kMetresToMillimetres = 1000.0;
constexpr double kMillimetresToMetres = 0.001;
constexpr int kPrecisionStep = 3;

// The sheet viewports show the model as it was: their views follow it.
void ScaleViewportViews(double factor) {
    AcDbDatabase& drawing = *acdbCurDwg();
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        if (!record || !record->isLayout() || block == drawing.modelSpaceId()) continue;
        for (const AcDbObjectId id : drawing.entities(block)) {
            TAcDbObjectPtr<AcDbViewport> viewport(id, AcDb::kForWriteOnLockedLayer);
            if (!viewport || viewport->number() == AcDbViewport::kSheetNumber) continue;
            const AcGePoint3d center = viewport->viewCenter();
            viewport->setViewCenter(AcGePoint3d(center.x * factor, center.y * factor, 0));
            viewport->setViewHeight(viewport->viewHeight() * factor);
            // The print scale that it was laid out at follows the unit as every other one does.
            if (const AcGePoint3d place = viewport->centerPoint(); place.z >= kLeastScaleMarker)
                viewport->setCenterPoint(place.WithZ(place.z * factor));
            ScaleLayoutRecord(*viewport, factor);
        }
    }
}

void ScaleAll(const TPickEntSet& objects, double factor) {
    for (const AcDbObjectId id : objects) {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity) ScaleEntityByUnit(entity.get(), factor);
    }
}

// Converts between the units; an empty selection takes the whole model.
void ConvertUnit(bool toMetres) {
    const double factor = toMetres ? kMillimetresToMetres : kMetresToMillimetres;
    acutPrintf(L"\n提示：空选即为全选!");
    TPickEntSet objects;
    const int result = SelectEntities(L"\n请选择缩放的对象:", objects);
    if (result == RTCAN) return;
    const bool whole = result != RTNORM;
    if (whole) {
        objects = TPickEntSet(acdbCurDwg()->entities());
        ScaleViewportViews(factor);
    }
    ScaleAll(objects, factor);
    SetUnitAndScale(toMetres, factor);
    const int precision = SysVarInt(L"LUPREC");
    SetSysVarInt(L"LUPREC", toMetres ? precision + kPrecisionStep : (precision > 2 ? precision - kPrecisionStep : 0));
    acedCommandS(L"zoom", L"e");
}

}  // namespace

namespace {

// A window block of a line drawing carries the thickness of the wall that holds it, a length that its scaling leaves
// alone: it follows the unit so that the block still converts into an opening.
void ScaleWallThicknessData(AcDbEntity& entity, double factor) {
    const auto* reference = dynamic_cast<const AcDbBlockReference*>(&entity);
    const auto* data = reference ? reference->xData(kWallThicknessApp) : nullptr;
    if (!data || data->empty() || data->front().code != AcDb::kDxfXdReal) return;
    std::vector<TypedValue> scaled = *data;
    scaled.front().value = scaled.front().asReal() * std::abs(factor);
    entity.setXData(kWallThicknessApp, std::move(scaled));
}

}  // namespace

bool ScaleEntityByUnit(AcDbEntity* entity, double factor) {
    if (!entity) return false;
    ConvertUnits(*entity, factor);
    ScaleWallThicknessData(*entity, factor);
    return true;
}

void SetUnitAndScale(bool metres, double factor) {
    if (metres == DocGetCurMeterUnitDraw()) {
        DocSetCurMeterUnitDraw(metres);
        return;
    }
    DocSetCurMeterUnitDraw(metres);
    ScaleCurDwgHeights(factor);
    DocSetPScale(DocGetPScale() * factor);
}

void TUnionScale() {
    const bool metres = DocGetCurMeterUnitDraw();
    KyvExport::InitGetBegin(0, L"A B S");
    CString answer;
    const int result = GetKeywordToBuffer(metres ? L"\n请选择转换方式[米变毫米(A)/毫米变米(B)/缩放比例(S)] <米变毫米>:"
                                                 : L"\n请选择转换方式[米变毫米(A)/毫米变米(B)/缩放比例(S)] <毫米变米>:",
                                          answer);
    if (result == RTCAN) return;
    wchar_t way = answer.IsEmpty() ? 0 : answer.Upper()[0];
    if (way != L'A' && way != L'B' && way != L'S') way = metres ? L'A' : L'B';
    if (way != L'S') return ConvertUnit(way == L'B');

    double factor = 0;
    if (acedGetReal(L"\n请输入要缩放的比例<退出>:", factor) != RTNORM || factor == 0) return;
    // Objects a million times larger leave every bound of the drawing.
    if (!(std::abs(factor) <= kLargestFieldNumber)) {
        acutPrintf(L"\n数值太大！");
        return;
    }
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择缩放的对象<退出>:", objects) != RTNORM) return;
    ScaleAll(objects, factor);
    acedCommandS(L"zoom", L"e");
}
