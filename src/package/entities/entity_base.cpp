#include "package/entities/entity_base.h"

#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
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

EditMethod TEntityBase::GetEditMethod() const {
    return dynamic_cast<const AcDbEntity&>(*this).isA()->editMethod();
}

void TEntityBase::BaseFields(FieldVisitor& fields) {
    fields("printScale", printScale_);
    fields("layoutRotation", layoutRotation_);
    dataMap_.Fields(fields, "dataMap");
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
