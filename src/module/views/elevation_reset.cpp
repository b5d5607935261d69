// Bringing objects down to elevation 0 in the XY plane: TModElev, TModElev1 and TConvertReliefmap.
#include <cmath>

#include "host/db/block_reference.h"
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/dimension.h"
#include "host/db/proxy_entity.h"
#include "host/db/space_geometry.h"
#include "host/db/surfaces.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/selection_helpers.h"
#include "module/views/commands.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/entity_base.h"
#include "package/entities/openings/opening.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

constexpr double kParallel = 1e-9;
// How far below the floor a balcony slab ends, in millimetres.
constexpr double kBalconyDrop = -100;

// Whether to flatten objects that stand in vertical planes, and to reset the contents of blocks first.
bool g_flattenElevationViews = true;
bool g_resetBlockContents = true;
// Set when an arc, circle or ellipse was replaced by its shadow.
bool g_arcsConverted = false;

bool IsLevel(const AcGeVector3d& normal) {
    return std::abs(normal.normal().z) > 1 - kParallel;
}

bool IsUpright(const AcGeVector3d& normal) {
    return std::abs(normal.normal().z) < kParallel;
}

// The direction that a text's baseline runs in, in the world.
AcGeVector3d BaselineDirection(const AcGeVector3d& normal, double rotation) {
    return AcGeMatrix3d::rotation(rotation, normal.normal()) * AcGeMatrix3d::planeToWorld(normal).XAxis();
}

// Replaces a curve by its shadow on the XY plane, which takes its place in the drawing.
void ReplaceByShadow(AcDbCurve& curve) {
    std::unique_ptr<AcDbCurve> shadow = ProjectedOntoXY(curve);
    if (!shadow) return;
    shadow->setPropertiesFrom(&curve);
    shadow->setTransparency(curve.transparency());
    shadow->setVisible(curve.isVisible());
    if (curve.handOverTo(std::move(shadow))) g_arcsConverted = true;
}

void ResetRound(AcDbCurve& curve, AcGeVector3d normal, AcGePoint3d& center, double* thickness, bool flatten) {
    if (!flatten && IsUpright(normal)) return;
    if (IsLevel(normal)) {
        curve.assertWriteEnabled();
        center.z = 0;
        if (thickness) *thickness = 0;
        return;
    }
    ReplaceByShadow(curve);
}

// A polyline's vertices moved straight down onto the XY plane; its arcs keep their included angles, seen from above.
void FlattenPolyline(AcDbFlatPolyline& polyline) {
    std::vector<PathVertex> path = polyline.path();
    const double turn = polyline.normal.z < 0 ? -1 : 1;
    for (PathVertex& vertex : path) {
        vertex.point.z = 0;
        vertex.angle *= turn;
    }
    polyline.normal = AcGeVector3d::kZAxis;
    polyline.setPath(path, polyline.closed);
    polyline.elevation = 0;
}

void ResetPolyline(AcDbFlatPolyline& polyline, bool flatten) {
    polyline.assertWriteEnabled();
    polyline.thickness = 0;
    if (IsLevel(polyline.normal)) {
        const AcGeVector3d normal = polyline.normal;
        if (normal.z > 0) {
            polyline.elevation = 0;
        } else {
            FlattenPolyline(polyline);
        }
        return;
    }
    if (IsUpright(polyline.normal) && !flatten) return;
    // An old-style polyline on a tilted plane stays where it is.
    if (!AcDbPolyline::cast(&polyline) && !IsUpright(polyline.normal)) return;
    FlattenPolyline(polyline);
}

void ResetText(AcDbText& text, bool flatten) {
    text.thickness = 0;
    if (!flatten && IsUpright(text.normal)) return;
    if (!IsLevel(text.normal) || text.normal.z < 0) {
        const AcGeVector3d along = BaselineDirection(text.normal, text.rotation);
        text.rotation = std::atan2(along.y, along.x);
        text.normal = AcGeVector3d::kZAxis;
    }
    text.position.z = 0;
    text.alignmentPoint.z = 0;
}

void ResetMText(AcDbMText& text, bool flatten) {
    if (!flatten && IsUpright(text.normal)) return;
    AcGeVector3d along = BaselineDirection(text.normal, text.rotation);
    if (IsLevel(along)) along = along.z > 0 ? -text.normal : text.normal;
    along.z = 0;
    text.normal = text.normal.z < 0 ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis;
    // Seen from below, the rotation counts the other way round.
    text.rotation = std::atan2(text.normal.z < 0 ? -along.y : along.y, along.x);
    text.location.z = 0;
}

void ResetReference(AcDbBlockReference& reference) {
    reference.position.z = 0;
    for (AcDbAttribute& attribute : reference.attributes) {
        attribute.position.z = 0;
        attribute.alignmentPoint.z = 0;
    }
}

// A dimension is kept as it was read, with the block that shows it: it comes down as a whole, so that its picture and
// what is saved come down with its points. Points that lay off its plane are then brought down one by one.
void ResetDimension(AcDbDimension& dimension) {
    dimension.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -dimension.definitionPoint.z)));
    dimension.textPosition.z = 0;
    for (AcGePoint3d& point : dimension.points)
        point.z = 0;
}

bool IsWipeout(const AcDbProxyEntity& entity) {
    return entity.typeName.EqualsNoCase(L"WIPEOUT");
}

// A wipeout is kept as read, with the moves made since: a level one is moved down to the XY plane. Its frame runs
// round its image, so a tilted one tells no corner's height and stays where it is.
void ResetWipeout(AcDbProxyEntity& wipeout) {
    const AcDbExtents box = wipeout.geomExtents();
    const double height = box.maxPoint().z - box.minPoint().z;
    if (box.IsEmpty() || height > KyvGeLib::_DIST_SNAP) return;
    wipeout.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -box.minPoint().z)));
}

}  // namespace

void ResetEntityElevation(AcDbObjectId id, bool flatten) {
    TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) return;
    if (AcDbLine* line = AcDbLine::cast(entity.get())) {
        line->thickness = 0;
        if (!flatten && line->start.WithZ(0).isEqualTo(line->end.WithZ(0))) return;
        line->start.z = 0;
        line->end.z = 0;
    } else if (AcDbArc* arc = AcDbArc::cast(entity.get())) {
        ResetRound(*arc, arc->normal, arc->center, &arc->thickness, flatten);
    } else if (AcDbCircle* circle = AcDbCircle::cast(entity.get())) {
        ResetRound(*circle, circle->normal, circle->center, &circle->thickness, flatten);
    } else if (AcDbEllipse* ellipse = AcDbEllipse::cast(entity.get())) {
        ResetRound(*ellipse, ellipse->normal, ellipse->center, nullptr, flatten);
    } else if (AcDbFlatPolyline* polyline = AcDbFlatPolyline::cast(entity.get())) {
        ResetPolyline(*polyline, flatten);
    } else if (AcDb3dPolyline* spatial = AcDb3dPolyline::cast(entity.get())) {
        for (AcGePoint3d& vertex : spatial->vertices)
            vertex.z = 0;
    } else if (AcDbDimension* dimension = AcDbDimension::cast(entity.get())) {
        ResetDimension(*dimension);
    } else if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity.get())) {
        ResetReference(*reference);
    } else if (AcDbMText* mtext = AcDbMText::cast(entity.get())) {
        ResetMText(*mtext, flatten);
    } else if (AcDbText* text = AcDbText::cast(entity.get())) {
        ResetText(*text, flatten);
    } else if (AcDbHatch* hatch = AcDbHatch::cast(entity.get())) {
        hatch->elevation = 0;
    } else if (AcDbSpline* spline = AcDbSpline::cast(entity.get())) {
        for (AcGePoint3d& point : spline->controlPoints)
            point.z = 0;
        for (AcGePoint3d& point : spline->fitPoints)
            point.z = 0;
    } else if (AcDbPoint* point = AcDbPoint::cast(entity.get())) {
        point->position.z = 0;
    } else if (AcDbProxyEntity* foreign = AcDbProxyEntity::cast(entity.get()); foreign && IsWipeout(*foreign)) {
        ResetWipeout(*foreign);
    } else if (TEntityBase* object = TEntityBase::Cast(entity.get())) {
        // A balcony's slab hangs below the floor it stands out from, by a length that follows the unit.
        object->UnifyElevation(TDbBalcony::cast(entity.get()) ? kBalconyDrop * DocGetUnitFactor() : 0.0);
    }
}

namespace {

// The picture of a dimension, which comes down with its dimension.
bool IsDimensionPicture(const CString& blockName) {
    return blockName.Upper().StartsWith(L"*D");
}

bool IsSolidOpeningStyle(const CString& blockName) {
    const CString name = blockName.Upper();
    return name.Find(L"$WDLIB3D$") >= 0 || name.Find(L"$U_WDLIB3D$") >= 0 ||
           (name.StartsWith(L"$KYVSYS$") && name.EndsWith(L"3D"));
}

// Openings first, and only those whose wall is among the objects: an opening's height follows its wall.
AcDbObjectIdArray WithOpeningsFirst(const TPickEntSet& objects) {
    AcDbObjectIdArray openings, others;
    for (const AcDbObjectId id : objects)
        (TAcDbObjectPtr<TDbOpening>(id) ? openings : others).push_back(id);
    AcDbObjectIdArray ordered;
    for (const AcDbObjectId id : openings) {
        const AcDbObjectIdArray walls = TAcDbObjectPtr<TDbOpening>(id)->HostWalls();
        if (std::any_of(walls.begin(), walls.end(), [&](AcDbObjectId wall) {
                return std::find(others.begin(), others.end(), wall) != others.end();
            }))
            ordered.push_back(id);
    }
    ordered.insert(ordered.end(), others.begin(), others.end());
    return ordered;
}

void ResetAll(const TPickEntSet& objects, bool flatten) {
    for (const AcDbObjectId id : WithOpeningsFirst(objects))
        ResetEntityElevation(id, flatten);
}

void ReportConvertedArcs() {
    if (g_arcsConverted) acutPrintf(L"\n圆、圆弧已转换为直线或椭圆!");
}

CString ModElevPrompt() {
    return Format(L"选择需要恢复零标高的对象或[%s/%s] <退出>:",
                  g_flattenElevationViews ? L"不处理立面视图对象(F),当前:处理" : L"处理立面视图对象(F),当前:不处理",
                  g_resetBlockContents ? L"不重置块内对象(Q),当前:重置" : L"重置块内对象(Q),当前:不重置");
}

// Puts an object, and what its block holds, on the layer with colour by layer, keeping the look of its line type.
void MoveOntoLayer(AcDbObjectId id, AcDbObjectId layer, std::vector<AcDbObjectId>& doneBlocks) {
    AcDbObjectId block;
    {
        TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer);
        if (!entity) return;
        if (entity->linetypeId().isNull()) {
            const TAcDbObjectPtr<AcDbLayerTableRecord> old(entity->layerId());
            if (old && !old->linetype.isNull() && !SymbolName(old->linetype).EqualsNoCase(L"Continuous"))
                entity->setLinetype(old->linetype);
        }
        entity->setLayer(layer);
        entity->setColor(AcCmColor(AcCmColor::kByLayer));
        if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity.get())) {
            block = reference->blockTableRecord;
            // Its attributes go with it.
            for (AcDbAttribute& attribute : reference->attributes) {
                attribute.setLayer(layer);
                attribute.setColor(AcCmColor(AcCmColor::kByLayer));
            }
        }
    }
    if (block.isNull() || std::find(doneBlocks.begin(), doneBlocks.end(), block) != doneBlocks.end()) return;
    doneBlocks.push_back(block);
    for (const AcDbObjectId inner : acdbCurDwg()->entities(block))
        MoveOntoLayer(inner, layer, doneBlocks);
}

}  // namespace

void TModElev1() {
    AcDbDatabase& drawing = *acdbCurDwg();
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block)) {
        const TAcDbObjectPtr<AcDbBlockTableRecord> record(block);
        const CString name = SymbolName(block);
        if (!record || record->isLayout() || IsSolidOpeningStyle(name) || IsDimensionPicture(name)) continue;
        const AcDbObjectIdArray contents = drawing.entities(block);
        for (const AcDbObjectId id : contents)
            if (TAcDbObjectPtr<TDbOpening>(id)) ResetEntityElevation(id, true);
        for (const AcDbObjectId id : contents)
            if (!TAcDbObjectPtr<TDbOpening>(id)) ResetEntityElevation(id, true);
    }
}

void TModElev() {
    acedSSSetFirst({});
    g_arcsConverted = false;
    TPickEntSet objects;
    for (;;) {
        wchar_t letter = 0;
        const int result = SelectEntitiesRepeatedWithKeyword(
            L"\n" + ModElevPrompt(), L"\n选择需要恢复零标高的对象<退出>:", {}, objects, L"FQ", letter);
        if (result == RTKWORD) {
            (letter == L'F' ? g_flattenElevationViews : g_resetBlockContents) ^= true;
            continue;
        }
        if (result != RTNORM && result != RTNONE) return;
        break;
    }
    if (objects.empty()) return;
    Highlight(objects, false);
    if (g_resetBlockContents) TModElev1();
    ResetAll(objects, g_flattenElevationViews);
    ReportConvertedArcs();
}

void TConvertReliefmap() {
    acedSSSetFirst({});
    for (;;) {
        TPickEntSet objects;
        if (SelectEntities(L"\n请选择地形底图<退出>：", objects) != RTNORM || objects.empty()) return;
        g_arcsConverted = false;
        TModElev1();
        ResetAll(objects, true);
        ReportConvertedArcs();

        const AcDbObjectId layer = InitLayer(LAY_RAMP);
        {
            TAcDbObjectPtr<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
            if (!record) return;
            record->isLocked = true;
        }
        std::vector<AcDbObjectId> doneBlocks;
        for (const AcDbObjectId id : objects)
            MoveOntoLayer(id, layer, doneBlocks);
    }
}
