/*
 * Places a block's contents in a drawing, once or as a rectangular array. One matrix takes block
 * coordinates to the space that holds the reference, and a list of such matrices, one for each
 * place of the array, drives drawing, exploding and the search by box. The entities come from the
 * block itself or, for a loaded external reference, from the model space of its drawing.
 * Attributes stand apart: they are kept in the coordinates of the holding space, so they occur
 * once and not for each place.
 */
#include "host/db/block_reference.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/fields.h"
#include "host/db/objects.h"
#include "host/db/plane.h"

namespace {

using BlockPtr = TAcDbObjectPtr<AcDbBlockTableRecord>;

// A damaged file must not be able to ask for endless work.
constexpr int kLongestArraySide = 1000;

// The block's transform for each place of the array.
std::vector<AcGeMatrix3d> Placements(const AcDbBlockReference& reference) {
    const AcGeMatrix3d first = reference.blockTransform();
    if (reference.rows <= 1 && reference.columns <= 1) return {first};
    // The axes carry the rotation and the plane but not the scale, so spacings are distances in
    // the drawing. With a rotation of 90 degrees and a column spacing of 10, the second column
    // lies 10 along Y, whatever the scale factors are.
    const AcGeMatrix3d axes = AcGeMatrix3d::planeToWorld(reference.normal) * AcGeMatrix3d::rotation(reference.rotation);
    std::vector<AcGeMatrix3d> all;
    // A count of zero or less is taken as one: 0 rows and 3 columns give three places.
    for (int row = 0; row < std::clamp(reference.rows, 1, kLongestArraySide); ++row) {
        for (int column = 0; column < std::clamp(reference.columns, 1, kLongestArraySide); ++column) {
            const AcGeVector3d move(column * reference.columnSpacing, row * reference.rowSpacing);
            all.push_back(AcGeMatrix3d::translation(axes * move) * first);
        }
    }
    return all;
}

// The block that holds what the reference shows; null when there is none.
AcDbObjectId ShownBlock(const AcDbBlockReference& reference) {
    const BlockPtr block(reference.blockTableRecord);
    if (!block) return {};
    // Without a loaded drawing the id of the record itself is returned, for ordinary blocks and
    // unloaded references alike.
    return block->xrefDatabase ? block->xrefDatabase->modelSpaceId() : reference.blockTableRecord;
}

// Round things become chords under an uneven scale; all else keeps its class.
void AddPlacedCopy(const AcDbEntity& entity, const AcGeMatrix3d& placement, EntityList& parts) {
    const auto* polyline = AcDbFlatPolyline::cast(&entity);
    // A polyline is round only if one of its vertices has a bulge; straight ones keep their class
    // under any scale.
    const bool isRound = AcDbArc::cast(&entity) || AcDbCircle::cast(&entity) ||
                         (polyline && std::ranges::any_of(polyline->vertices, [](auto& v) { return v.bulge != 0; }));
    // Compares the length of the Y axis with the matrix's scale: 1 against 2 gives |0.5 - 1| =
    // 0.5, which is uneven, while equal lengths give 0.
    const bool isUneven = std::abs(placement.YAxis().length() / placement.scale() - 1) > KyvGeLib::g_fZero;
    if (isRound && isUneven) {
        AddLookalikes(entity, placement, parts);
        return;
    }
    parts.push_back(entity.getTransformedCopy(placement));
    // A text drawn in no style is in Standard, which a file names: the part says so, as it reads back.
    const AcDbDatabase* drawing = entity.database();
    const AcDbObjectId standard = drawing ? drawing->textStyleId(L"Standard") : AcDbObjectId();
    if (auto* text = AcDbText::cast(parts.back().get()); text && !text->textStyle) text->textStyle = standard;
    if (auto* text = AcDbMText::cast(parts.back().get()); text && !text->textStyle) text->textStyle = standard;
}

}  // namespace

AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    const BlockPtr block(blockTableRecord);
    AcGePoint3d origin;
    // The base point of a loaded external reference is the INSBASE of its drawing. If the block
    // cannot be opened, the origin stays at zero.
    if (block) origin = block->xrefDatabase ? block->xrefDatabase->headerPoint(L"INSBASE") : block->origin;
    // The product works from right to left: scale and rotation about the base point, then the tilt
    // into the plane of the normal, then the move. The position is therefore in the holding space
    // and not in the tilted plane.
    return AcGeMatrix3d::translation(position.asVector()) * AcGeMatrix3d::planeToWorld(normal) *
           KyvExport::ConstructMatrix(origin, {}, scaleFactors.x, scaleFactors.y, scaleFactors.z, rotation);
}

void AcDbBlockReference::Draw(DrawSink& sink) const {
    for (const AcGeMatrix3d& placement : Placements(*this))
        sink.Block(blockTableRecord, placement);
    for (const AcDbAttribute& attribute : attributes)
        sink.Member(attribute);
}

void AcDbBlockReference::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("block", blockTableRecord);
    fields("position", position);
    fields("scale", scaleFactors);
    fields("rotation", rotation);
    fields("normal", normal);
    fields("attributes", attributes);
    fields("columns", columns);
    fields("rows", rows);
    fields("columnSpacing", columnSpacing);
    fields("rowSpacing", rowSpacing);
}

void AcDbBlockReference::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const PlaneMap map(normal, matrix);
    // The stretch is measured along the reference's own axes, not those of the drawing. At a
    // rotation of 90 degrees, a matrix that scales X by 2 and Y by 3 gives an xFactor of 3 and a
    // yFactor of 2.
    const AcGeVector3d direction = AcGeVector3d::FromAngle(rotation);
    const AcGeVector3d along = map.inPlane * direction;
    // A mirroring is kept as a negative X factor, and the direction is reversed to match when the
    // rotation is taken below. Both must go together: mirroring X at rotation 0 turns the
    // direction to (-1, 0), and reversing it leaves rotation 0 with X scaled by -1.
    const double xFactor = map.mirrored ? -along.length() : along.length();
    const double yFactor = (map.inPlane * direction.Left()).length();
    position.transformBy(matrix);
    normal = map.normal;
    rotation = (map.mirrored ? -along : along).Angle();
    scaleFactors = {scaleFactors.x * xFactor, scaleFactors.y * yFactor, scaleFactors.z * map.inPlane.ZAxis().z};
    // The spacings take the same signed factors, so the places of the array move along with the
    // block.
    columnSpacing *= xFactor;
    rowSpacing *= yFactor;
    for (AcDbAttribute& attribute : attributes)
        attribute.transformBy(matrix);
}

EntityList AcDbBlockReference::explode() const {
    EntityList parts;
    // The objects of an external reference belong to its drawing, with that drawing's layers and styles.
    if (const BlockPtr block(blockTableRecord); block && block->isFromExternalReference()) return parts;
    for (const AcGeMatrix3d& placement : Placements(*this)) {
        for (const AcDbObjectId id : contents()) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            const auto* definition = AcDbAttributeDefinition::cast(entity.get());
            // Constant definitions become texts at each place. The others are left out, because
            // their values are in the attributes, added after the loop.
            if (!definition)
                AddPlacedCopy(*entity, placement, parts);
            else if (definition->flags & AttributeTag::kConstant)
                AddLookalikes(*definition, placement, parts);
        }
    }
    // The attributes already lie in the holding space, so they are given the default matrix
    // instead of a placement.
    for (const AcDbAttribute& attribute : attributes)
        AddLookalikes(attribute, {}, parts);
    return parts;
}

AcDbObjectIdArray AcDbBlockReference::contents() const {
    const AcDbObjectId block = ShownBlock(*this);
    return block ? EntitiesInDrawOrder(*block.database(), block) : AcDbObjectIdArray();
}

AcDbObjectIdArray AcDbBlockReference::contentsNear(const AcDbExtents& box) const {
    const AcDbObjectId block = ShownBlock(*this);
    AcDbObjectIdArray found;
    if (block.isNull() || box.IsEmpty()) return found;
    // The box is taken back into block coordinates for each place. A singular placement has no
    // inverse, and then, as for a tilted block, all contents are returned: more than asked for,
    // but nothing missed.
    for (const AcGeMatrix3d& placement : Placements(*this)) {
        // A box in plan is a box in the block's plan only while the block lies level.
        if (placement.isSingular() || normal.Length2d() > KyvGeLib::g_fZero) return contents();
        AcDbExtents local = box;
        local.transformBy(placement.inverse());
        for (const AcDbObjectId id : block.database()->query(local, block))
            found.push_back(id);
    }
    // The ids arrive place by place from the index, so the joined list has no draw order until it
    // is sorted.
    SortInDatabaseOrder(found);
    SortInDrawOrder(*block.database(), found, block);
    return found;
}

void AcDbBlockReference::addAttributesFromBlock() {
    assertWriteEnabled();
    // Adds to the attributes already present without comparing tags, so a second call adds a
    // second set.
    for (const AcDbObjectId id : contents()) {
        const TAcDbObjectPtr<AcDbAttributeDefinition> definition(id);
        if (!definition || definition->flags & AttributeTag::kConstant) continue;
        AcDbAttribute& attribute = attributes.emplace_back();
        attribute.copyFrom(definition.get());
        // A file names a style for every text: one without takes the drawing's standard one, as it will when read.
        if (attribute.textStyle.isNull() && definition->database())
            attribute.textStyle = definition->database()->textStyleId(L"Standard");
        attribute.tag = definition->tag;
        attribute.flags = definition->flags;
        // The copy is still in block coordinates until this step. Position, scale, rotation and
        // normal must be set before the call, as the transform is taken from them now.
        attribute.transformBy(blockTransform());
    }
}
