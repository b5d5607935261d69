/*
 * Gives entities and curves their default behaviour by drawing them and reading the graphics back.
 * Draw feeds primitives through a sink to small handlers, which gather them into a box, simpler
 * entities, or lines and arcs; crossings, lengths, areas and nearest points are then worked out
 * from those lines and arcs. Nothing is cached here, so each such question draws the entity anew
 * unless a class overrides the step. The property setters call assertWriteEnabled before they
 * touch a field.
 */
#include "host/db/entity.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/plane.h"
#include "host/db/store.h"
#include "host/db/text.h"
#include "host/geometry/poly2d.h"

namespace {

void DrawEverything(const AcDbEntity& entity, ViewKind view, PrimitiveHandler handler) {
    DrawSink({view, false, {}}, std::move(handler)).Entity(entity);
}

// Names are looked up where the entity lives, else in the working drawing. The result can still be
// null, and callers test for that.
AcDbDatabase* HomeOf(const AcDbEntity& entity) {
    return entity.database() ? entity.database() : acdbCurDwg();
}

// Works on a copy, so the entity itself is not extended. With the flag off, a lone line counts
// beyond its ends; a curve of two or more segments ignores `extend`.
std::vector<TGGeCurveSegment> SegmentsOf(const AcDbEntity& entity, bool extend) {
    auto segments = entity.segments();
    if (extend && segments.size() == 1) segments.front().SetLineFlag(false);
    return segments;
}

// The segments must not be empty.
std::size_t NearestSegment(const std::vector<TGGeCurveSegment>& segments, const AcGePoint3d& point) {
    // On a tie min_element keeps the first segment. At the start corner of a closed square the
    // first and last sides are equally near and the first wins, so getDistAtPoint answers 0 there,
    // not the whole perimeter.
    const auto nearer = [&](const auto& a, const auto& b) { return a.Distance2d(point) < b.Distance2d(point); };
    return std::min_element(segments.begin(), segments.end(), nearer) - segments.begin();
}

}  // namespace

void AcDbEntity::Fields(FieldVisitor& fields) {
    fields("layer", layer_);
    fields("color", color_);
    fields("linetype", linetype_);
    fields("linetypeScale", linetypeScale_);
    fields("lineWeight", lineWeight_);
    // As files hold it: 0 by layer, 0x1000000 by block, 0x2000000 and the alpha.
    std::uint32_t transparency = transparency_.raw();
    fields("transparency", transparency);
    // Another value is no transparency that a file can hold, and would read as by layer.
    if (fields.IsLoading() && AcCmTransparency::fromRaw(transparency).raw() != transparency)
        fields.Reset("transparency");
    else if (fields.IsLoading())
        transparency_ = AcCmTransparency::fromRaw(transparency);
    fields("visible", visible_);
}

AcDbExtents AcDbEntity::geomExtents() const {
    AcDbExtents box;
    const auto add = [&](const Primitive& primitive) { box.addExt(primitive.extents()); };
    DrawEverything(*this, ViewKind::Plan, add);
    if (box.IsEmpty()) DrawEverything(*this, ViewKind::Model3D, add);
    return box;
}

void AddLookalikes(const AcDbEntity& entity, const AcGeMatrix3d& matrix, EntityList& parts) {
    // A text drawn in no style is in Standard, which a file names: the part says so, as it reads back.
    const AcDbDatabase* drawing = entity.database();
    const AcDbObjectId standard = drawing ? drawing->textStyleId(L"Standard") : AcDbObjectId();
    for (const Primitive& primitive : RecordPrimitives(
             entity, {.view = ViewKind::Plan, .obeyLayers = false, .transform = matrix, .ownColours = true}))
        for (auto& part : ToEntities(primitive)) {
            if (auto* text = dynamic_cast<AcDbText*>(part.get()); text && !text->textStyle) text->textStyle = standard;
            parts.push_back(std::move(part));
        }
}

EntityList AcDbEntity::explode() const {
    EntityList parts;
    AddLookalikes(*this, {}, parts);
    return parts;
}

std::vector<AcGePoint3d> AcDbEntity::getGripPoints() const {
    return {};
}

// The default moves the whole entity once, however many indices are given: two grips with an
// offset of 5 shift it by 5. It never refuses.
bool AcDbEntity::moveGripPointsAt(const std::vector<int>& /*indices*/, const AcGeVector3d& offset) {
    transformBy(AcGeMatrix3d::translation(offset));
    return true;
}

bool AcDbEntity::acceptsGripMove(const std::vector<int>& indices, const AcGeVector3d& offset) const {
    const std::unique_ptr<AcDbObject> copy = clone();
    auto* entity = dynamic_cast<AcDbEntity*>(copy.get());
    return entity && entity->moveGripPointsAt(indices, offset);
}

std::vector<TGGeCurveSegment> AcDbEntity::segments() const {
    std::vector<TGGeCurveSegment> all;
    DrawEverything(*this, ViewKind::Plan, [&](const Primitive& primitive) {
        // Other kinds of primitive are passed over. Of a face only the outline counts: its holes
        // lie in `loops`, which are not read here.
        if (primitive.kind != Primitive::Kind::Path && primitive.kind != Primitive::Kind::Face) return;
        for (const auto& segment : ToSegments(primitive.path, primitive.closed))
            all.push_back(segment);
    });
    return all;
}

// Tests each segment of one entity against each of the other. A crossing at the joint of two
// segments turns up twice but is listed once. Points follow the order of this entity's segments.
std::vector<AcGePoint3d> AcDbEntity::intersectWith(const AcDbEntity& other, AcDb::Intersect mode) const {
    const auto theirs = SegmentsOf(other, mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth);
    std::vector<AcGePoint3d> points;
    for (const auto& ours : SegmentsOf(*this, mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth))
        for (const auto& segment : theirs)
            for (const AcGePoint3d& point : ours.Intersection(segment))
                if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
    return points;
}

std::unique_ptr<AcDbEntity> AcDbEntity::getTransformedCopy(const AcGeMatrix3d& matrix) const {
    auto copy = clone();
    copy->transformBy(matrix);
    return copy;
}

// Goes through the setters, so that overrides of setLayer and setColor can pass the change on to
// pieces. Transparency is copied too; visibility is not. A null source changes nothing.
void AcDbEntity::setPropertiesFrom(const AcDbEntity* source, bool doSubents) {
    if (!source) return;
    setLayer(source->layer_, doSubents);
    setColor(source->color_, doSubents);
    setLinetype(source->linetype_);
    setLinetypeScale(source->linetypeScale_);
    setLineWeight(source->lineWeight_);
    setTransparency(source->transparency_);
}

// Without a database given, the entity's own is used before the working one; with neither, nothing
// changes.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* database) {
    if (!database) database = HomeOf(*this);
    if (!database) return;
    setLayer(database->clayer());
    setColorIndex(database->headerInt(L"CECOLOR"));
    setLinetype(database->linetypeId(database->headerText(L"CELTYPE")));
    setLinetypeScale(database->headerReal(L"CELTSCALE"));
    setLineWeight(database->headerVar(L"CELWEIGHT") ? database->headerInt(L"CELWEIGHT") : AcDb::kLnWtByLayer);
}

CString AcDbEntity::layer() const {
    return layer_.isValid() ? SymbolName(layer_) : CString(L"0");
}

void AcDbEntity::setLayer(AcDbObjectId layer, bool) {
    assertWriteEnabled();
    layer_ = layer;
}

bool AcDbEntity::setLayer(const CString& name, bool doSubents) {
    const AcDbObjectId layer = HomeOf(*this) ? HomeOf(*this)->layerId(name) : AcDbObjectId();
    if (layer) setLayer(layer, doSubents);
    return !layer.isNull();
}

bool AcDbEntity::isOnLockedLayer() const {
    const auto* layer = DatabaseStore::Peek<AcDbLayerTableRecord>(layer_);
    return layer && layer->isLocked;
}

void AcDbEntity::setColor(const AcCmColor& color, bool) {
    assertWriteEnabled();
    color_ = color;
}

CString AcDbEntity::linetype() const {
    return linetype_.isValid() ? SymbolName(linetype_) : CString(L"ByLayer");
}

void AcDbEntity::setLinetype(AcDbObjectId linetype) {
    assertWriteEnabled();
    // By layer has one stored form, null: the record named ByLayer is turned into it, so a test of
    // linetypeId for null is enough.
    linetype_ = linetype && SymbolName(linetype).EqualsNoCase(L"ByLayer") ? AcDbObjectId() : linetype;
}

bool AcDbEntity::setLinetype(const CString& name) {
    const AcDbObjectId linetype = HomeOf(*this) ? HomeOf(*this)->ensureLinetype(name) : AcDbObjectId();
    if (linetype) setLinetype(linetype);
    return !linetype.isNull();
}

void AcDbEntity::setLinetypeScale(double scale) {
    assertWriteEnabled();
    linetypeScale_ = scale;
}

void AcDbEntity::setLineWeight(int weight) {
    assertWriteEnabled();
    lineWeight_ = short(weight);
}

void AcDbEntity::setTransparency(const AcCmTransparency& transparency) {
    assertWriteEnabled();
    transparency_ = transparency;
}

void AcDbEntity::setVisible(bool visible) {
    assertWriteEnabled();
    visible_ = visible;
}

// ---- Curves

AcGePoint3d AcDbCurve::startPoint() const {
    // A curve that yields no segments is placed at the middle of its box, or at the default point
    // when it draws nothing.
    const auto all = segments();
    if (!all.empty()) return all.front().StartPoint();
    const AcDbExtents box = geomExtents();
    return box.IsEmpty() ? AcGePoint3d() : box.Center();
}

AcGePoint3d AcDbCurve::endPoint() const {
    const auto all = segments();
    return all.empty() ? startPoint() : all.back().EndPoint();
}

bool AcDbCurve::isClosed() const {
    // The length test is needed because a curve without segments has the same start and end, and
    // would otherwise pass for closed.
    return length() > KyvGeLib::_DIST_SNAP && startPoint() == endPoint();
}

double AcDbCurve::length() const {
    double sum = 0;
    for (const auto& segment : segments())
        sum += segment.GetLength();
    return sum;
}

double AcDbCurve::getArea() const {
    return TGGePoly2D::FromSegments(segments()).Area();
}

AcGePoint3d AcDbCurve::getClosestPointTo(const AcGePoint3d& point, bool extend) const {
    const auto all = segments();
    if (all.empty()) return startPoint();
    // Projection may land past the ends: for a line from (0,0) to (10,0) and the point (15,3) it
    // gives (15,0), where ClosestPoint below gives (10,0).
    if (extend && all.size() == 1) return all.front().ProjectToMe(point);
    return all[NearestSegment(all, point)].ClosestPoint(point);
}

double AcDbCurve::getDistAtPoint(const AcGePoint3d& point) const {
    const auto all = segments();
    if (all.empty()) return 0;
    const std::size_t nearest = NearestSegment(all, point);
    // The way along the nearest segment, to which the lengths of those before it are added. On an
    // L from (0,0) over (10,0) to (10,10), the point (12,4) is nearest to the second side at
    // (10,4): 4 + 10 = 14.
    double distance = all[nearest].PathDistance(all[nearest].ClosestPoint(point));
    for (std::size_t i = 0; i < nearest; ++i)
        distance += all[i].GetLength();
    return distance;
}
