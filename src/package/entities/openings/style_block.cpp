/*
 * Reads what a style block says about itself from extended data on its record, and turns its
 * outline into a polygon fitted to an opening. The readers look at the record alone, so a block
 * whose data still sits on a key point has to pass through one of the Check functions first. Where
 * the record gives no size, the block is drawn and measured instead. MakeOutlineBlock works the
 * other way and writes a block in the form that the readers expect.
 */
#include "package/entities/openings/style_block.h"

#include <algorithm>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/typed_value.h"

namespace {

AcDbObjectIdArray BlockEntities(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    return record ? record->entities() : AcDbObjectIdArray();
}

// The first point that carries data of the application; ordinary points are passed over. The id is
// null when there is none, which AbsorbKeyPoint takes as nothing to do.
AcDbObjectId FindKeyPoint(AcDbObjectId block) {
    for (const AcDbObjectId id : BlockEntities(block)) {
        const TAcDbObjectPtr<AcDbPoint> point(id);
        if (point && point->xData(kStyleApplication)) return id;
    }
    return {};
}

// The record is opened before anything is changed, so when that fails the key point stays with its
// data. The data and the position are copied before the erase, since the point is their only
// source.
void AbsorbKeyPoint(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbPoint> key(FindKeyPoint(block), AcDb::kForWriteOnLockedLayer);
    if (!key) return;
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
    if (!record) return;
    record->setXData(kStyleApplication, *key->xData(kStyleApplication));
    record->origin = key->position;
    // The key layer may be locked, which would refuse the erase.
    key->setLayer(block.database()->layerZero());
    key->erase();
}

// The reals in their stored order, with values of other types skipped. A width, a height and a
// handle thus give two reals, and callers tell the kinds of style apart by the count.
std::vector<double> StyleReals(AcDbObjectId block) {
    std::vector<double> reals;
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    const TypedValues* values = record ? record->xData(kStyleApplication) : nullptr;
    if (!values) return reals;
    for (const TypedValue& value : *values)
        if (value.code == AcDb::kDxfXdReal) reals.push_back(value.asReal());
    return reals;
}

// A curve on the boundary layer wins. Failing that, a lone entity is taken, but among several none
// is guessed and the id is null.
AcDbObjectId FindOutlineEntity(AcDbObjectId block) {
    const AcDbObjectIdArray ids = BlockEntities(block);
    for (const AcDbObjectId id : ids) {
        const TAcDbObjectPtr<AcDbCurve> curve(id);
        if (curve && curve->layer().EqualsNoCase(kStyleBoundaryLayer)) return id;
    }
    return ids.size() == 1 ? ids.front() : AcDbObjectId();
}

// An outline that stands upright is laid down, so that its z becomes y; one that lies flat is taken as it is.
std::optional<TGGePoly2D> FrontView(const AcDbCurve& curve) {
    DrawOptions options{.obeyLayers = false};
    const AcDbExtents box = curve.geomExtents();
    // An upright outline of 900 by 2100 has a z extent of 2100 and a y extent of 0, so it is
    // turned, and its point (400, 0, 2100) becomes (400, 2100, 0).
    if (box.maxPoint().z - box.minPoint().z > box.Height())
        options.transform = AcGeMatrix3d::rotation(-kHalfPi, AcGeVector3d::kXAxis);
    for (const Primitive& primitive : RecordPrimitives(curve, options))
        if (primitive.kind == Primitive::Kind::Path && primitive.closed) return ToPoly2D(primitive.path, true);
    return std::nullopt;
}

}  // namespace

void CheckOp2dStyle(AcDbObjectId block) {
    AbsorbKeyPoint(block);
}

void CheckOp3dStyle(AcDbObjectId block) {
    AbsorbKeyPoint(block);
}

// Only a single real counts as an answer. Two are a 3D style's width and height, so they give
// none.
std::optional<bool> StyleFollowsThickness(AcDbObjectId block) {
    const std::vector<double> reals = StyleReals(block);
    if (reals.size() != 1) return std::nullopt;
    return reals.front() > KyvGeLib::g_fZero;
}

AcGePoint3d StyleOrigin(AcDbObjectId block) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
    return record ? record->origin : AcGePoint3d();
}

std::optional<StyleSize> GetStyleSize(AcDbObjectId block) {
    if (!IsKindOf<AcDbBlockTableRecord>(block)) return std::nullopt;
    StyleSize size;
    // One real is a plan style's and says nothing of size, so such a block is measured as well.
    if (const std::vector<double> reals = StyleReals(block); reals.size() >= 2) {
        size = {reals[0], reals[1]};
    } else {
        AcDbExtents box;
        DrawSink sink({.view = ViewKind::Model3D, .obeyLayers = false},
                      [&box](const Primitive& primitive) { box.addExt(primitive.extents()); });
        sink.Block(block, {});
        size = {box.Width(), box.maxPoint().z - box.minPoint().z};
    }
    if (size.width < KyvGeLib::g_distZero || size.height < KyvGeLib::g_distZero) return std::nullopt;
    return size;
}

std::optional<TGGePoly2D> GetStyleOutline(AcDbObjectId block, double width, double height) {
    const TAcDbObjectPtr<AcDbCurve> curve(FindOutlineEntity(block));
    std::optional<TGGePoly2D> outline = curve ? FrontView(*curve) : std::nullopt;
    if (!outline) return std::nullopt;
    // Laying an outline down turns its depth into z, which has no meaning in the front view.
    outline->SetElevation(0);
    const AcDbExtents box = outline->GetExtend();
    // The fit below divides by both sizes.
    if (std::min(box.Width(), box.Height()) < KyvGeLib::g_distZero) return std::nullopt;

    // The translation acts first. An outline with x from 100 to 1000 is moved to -450 to 450, and
    // for a width of 1200 it is scaled by 4/3 to -600 to 600, with its foot at y = 0.
    const AcGeMatrix3d fit = AcGeMatrix3d::scaling(width / box.Width(), height / box.Height(), 1) *
                             AcGeMatrix3d::translation({-box.Center().x, -box.minPoint().y});
    constexpr int kChordsPerStretchedArc = 16;
    // Unequal scales would turn an arc into a piece of an ellipse, which a bulge cannot hold, so
    // arcs become chords before the fit.
    if (!fit.KeepsPlanCircles()) outline = outline->Disperse(kChordsPerStretchedArc);
    outline->TransformBy(fit);
    return outline;
}

AcDbObjectId MakeOutlineBlock(AcDbDatabase& database, const TGGePoly2D& outline) {
    const AcDbExtents box = outline.GetExtend();
    auto polyline = std::make_unique<AcDbPolyline>(outline);
    polyline->transformBy(AcGeMatrix3d::translation({-box.Center().x, -box.minPoint().y}));
    polyline->transformBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kXAxis));
    // Without the layer the block still works, since the polyline is its only entity and
    // FindOutlineEntity accepts that.
    if (const AcDbObjectId layer = database.layerId(kStyleBoundaryLayer)) polyline->setLayer(layer);

    const AcDbObjectId block = database.addBlock(L"*U");
    const AcDbObjectId entity = database.append(std::move(polyline), block);
    // Extended data is accepted only for a registered application, so this comes before setXData.
    acdbRegApp(kStyleApplication, &database);
    const TAcDbObjectPtr<AcDbBlockTableRecord> record(block, AcDb::kForWrite);
    record->setXData(kStyleApplication,
                     {{AcDb::kDxfXdReal, box.Width()}, {AcDb::kDxfXdReal, box.Height()}, {AcDb::kDxfXdHandle, entity}});
    return block;
}
