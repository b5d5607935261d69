#include "package/entities/entity_base.h"

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/db/space_geometry.h"
#include "package/entities/links.h"
#include "package/services/config.h"
#include "package/services/layers.h"

TEntityBase::TEntityBase() : printScale_(DocGetPScale()) {}

AcDbObjectIdArray TEntityBase::GetSubLayer() const {
    AcDbObjectIdArray layers;
    for (const ViewKind view : {ViewKind::Plan, ViewKind::Model3D})
        for (const Primitive& piece : RecordPrimitives(dynamic_cast<const AcDbEntity&>(*this), {view, false}))
            AddLink(layers, piece.traits.layer);
    return layers;
}

void TEntityBase::UnifyElevation(double z) {
    AcDbEntity& entity = dynamic_cast<AcDbEntity&>(*this);
    const AcDbExtents box = Extents3d(entity);
    if (box.IsEmpty()) return;
    if (const double rise = z - box.minPoint().z; std::abs(rise) > 1e-9)
        entity.transformBy(AcGeMatrix3d::translation({0, 0, rise}));
}

void TEntityBase::UnionScale(double factor) {
    dynamic_cast<AcDbEntity&>(*this).transformBy(AcGeMatrix3d::scaling(factor));
}

std::vector<TipRow> TEntityBase::GetTips() const {
    const AcDbExtents box = Extents3d(dynamic_cast<const AcDbEntity&>(*this));
    if (box.IsEmpty()) return {};
    return {{L"标高", FormatTipNumber(box.minPoint().z)},
            {L"高度", FormatTipNumber(box.maxPoint().z - box.minPoint().z)}};
}

CString FormatTipNumber(double value) {
    CString text;
    text.Format(L"%g", std::abs(value) < 1e-9 ? 0.0 : value);
    return text;
}

EditMethod TEntityBase::GetEditMethod() const {
    return dynamic_cast<const AcDbEntity&>(*this).isA()->editMethod();
}

void TEntityBase::WriteEnityOriginColor(std::uint32_t raw) {
    originColor_ = raw;
}

bool TEntityBase::ReadEnityOriginColor(int& raw) const {
    if (!originColor_) return false;
    raw = int(*originColor_);
    return true;
}

void TEntityBase::SetSubEntityUnifyColor(int colorIndex, bool keepFormer) {
    const std::vector<AcCmColor*> colors = SubEntityColors();
    if (keepFormer && subOriginColors_.empty())
        for (const AcCmColor* color : colors)
            subOriginColors_.push_back(color->color());
    for (AcCmColor* color : colors)
        *color = AcCmColor(colorIndex);
}

void TEntityBase::ResetSubEntityOrginColor() {
    const std::vector<AcCmColor*> colors = SubEntityColors();
    for (std::size_t i = 0; i < colors.size() && i < subOriginColors_.size(); ++i)
        colors[i]->setColor(subOriginColors_[i]);
    subOriginColors_.clear();
}

void TEntityBase::BaseFields(FieldVisitor& fields) {
    fields("printScale", printScale_);
    fields("layoutRotation", layoutRotation_);
    fields("adjust", adjustFlag_);
    dataMap_.Fields(fields, "dataMap");
    fields("originColor", originColor_);
    fields("subOriginColors", subOriginColors_);
}

void TDbEntity::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    BaseFields(fields);
}

void TDbCurveEntity::Fields(FieldVisitor& fields) {
    AcDbCurve::Fields(fields);
    BaseFields(fields);
}

AcDbObjectId AddToMSpace(std::unique_ptr<AcDbEntity> entity) {
    const TEntityBase* base = TEntityBase::Cast(entity.get());
    if (base && !entity->layerId() && !base->GetDefaultLayer().IsEmpty())
        entity->setLayer(InitLayer(base->GetDefaultLayer()));
    return acdbCurDwg()->append(std::move(entity));
}

AcDbObjectIdArray NeighbourIds(const AcDbEntity& entity, const AcDbExtents& box) {
    return entity.database() ? entity.database()->query(box, entity.ownerId()) : AcDbObjectIdArray();
}

void TEntityBase::ExplodeOrDraw2d(DrawSink& sink) const {
    if (const auto* entity = dynamic_cast<const AcDbEntity*>(this)) sink.Entity(*entity);
}
