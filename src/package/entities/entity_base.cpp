/*
 * Gives the package's two entity classes their shared state and behaviour: print scale, layers,
 * kept colours, saved fields and display forms. TEntityBase is a second base beside the host's
 * entity class, so its methods reach the host side by dynamic_cast on themselves. A print scale
 * starts as a provisional copy of the current drawing's and becomes final when it is set, loaded,
 * or settled by the reactor as the object enters a drawing. Two hooks connect this to the host:
 * that reactor, installed on request, and the unit conversion, registered during static
 * initialization.
 */
#include "package/entities/entity_base.h"

#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "host/db/space_geometry.h"
#include "package/entities/links.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/layers.h"

TEntityBase::TEntityBase() : printScale_(DocGetPScale()), scaleOf_(acdbCurDwg()) {}

namespace {

// Only these two classes carry the package's base. Their class tells at once what a cast across the libraries finds
// only by comparing type names up the whole hierarchy of the object's type.
bool HasPackageBase(const AcDbObject* object) {
    return object && (object->isKindOf(TDbEntity::desc()) || object->isKindOf(TDbCurveEntity::desc()));
}

}  // namespace

TEntityBase* TEntityBase::Cast(AcDbObject* object) {
    // The host's object class and TEntityBase are not derived from one another, so only a
    // dynamic_cast can cross between them.
    return HasPackageBase(object) ? dynamic_cast<TEntityBase*>(object) : nullptr;
}

const TEntityBase* TEntityBase::Cast(const AcDbObject* object) {
    return HasPackageBase(object) ? dynamic_cast<const TEntityBase*>(object) : nullptr;
}

void TEntityBase::TakeScaleOf(const AcDbDatabase& drawing) {
    // Built while a drawing of scale 100 is current and added to one of scale 50, an object takes
    // 50; added to the first drawing it keeps its 100. A null scaleOf_ means the scale is the
    // object's own and stays. Clearing it afterwards makes this happen once at most.
    if (scaleOf_ && scaleOf_ != &drawing) printScale_ = DwgConfig(&drawing).printScale;
    scaleOf_ = nullptr;
}

namespace {

class PrintScaleOnEntry : public AcDbDatabaseReactor {
    void objectAppended(const AcDbObject& object) override {
        // Still the object's first moment in a drawing: its scale is settled as part of building it.
        if (const TEntityBase* base = TEntityBase::Cast(&object); base && object.database())
            const_cast<TEntityBase*>(base)->TakeScaleOf(*object.database());
    }
};

}  // namespace

void InstallPrintScaleOnEntry() {
    // The static local is initialized on the first call only, so the reactor is registered once
    // however often this is called. It is never deleted.
    static AcDbDatabaseReactor* const watcher = [] {
        auto* made = new PrintScaleOnEntry;
        AcDbDatabase::addGlobalReactor(made);
        return made;
    }();
    (void)watcher;
}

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
    // A foot at 300 brought to 3000 moves the whole object up by 2700. A difference within 1e-9 is
    // skipped, so an object already in place is not transformed.
    if (const double rise = z - box.minPoint().z; std::abs(rise) > 1e-9)
        entity.transformBy(AcGeMatrix3d::translation({0, 0, rise}));
}

void TEntityBase::UnionScale(double factor) {
    dynamic_cast<AcDbEntity&>(*this).transformBy(AcGeMatrix3d::scaling(factor));
}

namespace {

// Between drawings of two units a building object is scaled, and its print scale, which counts drawing units to a
// paper millimetre, follows the unit once, whether or not the object's own scaling has already changed it.
const bool g_convertsUnits = [] {
    SetUnitConversion([](AcDbEntity& entity, double ratio) {
        TEntityBase* object = TEntityBase::Cast(&entity);
        if (!object) return entity.transformBy(AcGeMatrix3d::scaling(ratio));
        // Read before scaling, because a class's own scaling may change it. With 100 and a ratio
        // of 0.001 the result is 0.1 either way; multiplying the value found afterwards could
        // apply the ratio twice. SetPScale also makes the scale final, so entering another drawing
        // later does not replace it.
        const double printScale = object->GetPScale();
        object->UnionScale(ratio);
        object->SetPScale(printScale * ratio);
    });
    return true;
}();

}  // namespace

std::vector<TipRow> TEntityBase::GetTips() const {
    const AcDbExtents box = Extents3d(dynamic_cast<const AcDbEntity&>(*this));
    if (box.IsEmpty()) return {};
    return {{L"标高", FormatTipNumber(box.minPoint().z)},
            {L"高度", FormatTipNumber(box.maxPoint().z - box.minPoint().z)}};
}

CString FormatTipNumber(double value) {
    CString text;
    // Values within 1e-9 of zero print as 0, not as rounding noise or "-0". The format keeps six
    // significant digits: 2700.50 shows as 2700.5.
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
    // Colours are kept only while none are, so a second unifying call cannot overwrite the
    // originals with the unified colour.
    if (keepFormer && subOriginColors_.empty())
        for (const AcCmColor* color : colors)
            subOriginColors_.push_back(color->color());
    // The pointers lead to the object's own colour members, so this assignment changes the object
    // itself.
    for (AcCmColor* color : colors)
        *color = AcCmColor(colorIndex);
}

void TEntityBase::ResetSubEntityOrginColor() {
    const std::vector<AcCmColor*> colors = SubEntityColors();
    // Colours are matched by position, which is why SubEntityColors must keep a fixed order. If
    // the number of pieces has changed since, the surplus on either side is ignored.
    for (std::size_t i = 0; i < colors.size() && i < subOriginColors_.size(); ++i)
        colors[i]->setColor(subOriginColors_[i]);
    subOriginColors_.clear();
}

void TEntityBase::ShowInLayerColorOn(const AcDbObjectIdArray& layers) {
    for (const AcDbObjectId layer : layers)
        AddLink(inLayerColor_, layer);
}

void TEntityBase::BaseFields(FieldVisitor& fields) {
    // A scale that was read is the object's own.
    if (fields.IsLoading()) scaleOf_ = nullptr;
    fields.BoundReals(kLargestLength);
    fields.Positive("printScale", printScale_);
    fields("layoutRotation", layoutRotation_);
    fields("adjust", adjustFlag_);
    dataMap_.Fields(fields, "dataMap");
    fields("originColor", originColor_);
    fields("subOriginColors", subOriginColors_);
    fields("inLayerColor", inLayerColor_);
}

unsigned TEntityBase::FormsByDisplayMode(const DrawSink& sink, const AcDbDatabase* own) {
    // A 2D or 3D display mode wins over g_bShowAll, which counts only in the remaining modes.
    // There, 0 leaves the choice to the view.
    switch (ShownConfig(sink, own).displayMode) {
        case kDisplay2D:
            return kShowPlan;
        case kDisplay3D:
            return kShow3D;
        default:
            return g_bShowAll ? unsigned(kShowBoth) : 0U;
    }
}

unsigned TDbEntity::ShownForms(const DrawSink& sink) const {
    return FormsByDisplayMode(sink, database());
}

unsigned TDbCurveEntity::ShownForms(const DrawSink& sink) const {
    return FormsByDisplayMode(sink, database());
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
    // The default layer is given only to a package entity that has no layer yet and whose class
    // names one; a layer chosen by the caller stays.
    if (base && !entity->layerId() && !base->GetDefaultLayer().IsEmpty())
        entity->setLayer(InitLayer(base->GetDefaultLayer()));
    // Ownership passes to the drawing here, so the layer has to be settled before this, while the
    // pointer is still held.
    return acdbCurDwg()->append(std::move(entity));
}

AcDbObjectIdArray NeighbourIds(const AcDbEntity& entity, const AcDbExtents& box) {
    // Passing the owner limits the query to the entity's own block.
    return entity.database() ? entity.database()->query(box, entity.ownerId()) : AcDbObjectIdArray();
}

void TEntityBase::ExplodeOrDraw2d(DrawSink& sink) const {
    if (const auto* entity = dynamic_cast<const AcDbEntity*>(this)) sink.Entity(*entity);
}
