/*
 * Walks down nested block references and hands each plain entity to the visitor with its matrix to
 * the world.
 */
#include "module/rooms/query/block_contents.h"

#include "host/db/block_reference.h"
#include "package/entities/entity_base.h"

namespace {

constexpr int kDeepestNesting = 8;  // a damaged drawing may hold a block within itself

void Visit(const AcDbEntity& entity, const AcGeMatrix3d& toWorld, int depth, const PlacedEntityVisitor& visit) {
    const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity);
    if (!reference) return visit(entity, toWorld);
    if (depth == kDeepestNesting) return;
    // The inner transform acts first: a part at (0,0), moved by (1,0) in a block that is itself
    // turned by 90 degrees, lands at (0,1).
    for (const AcDbEntity* part : EntitiesOf<AcDbEntity>(reference->contents()))
        Visit(*part, toWorld * reference->blockTransform(), depth + 1, visit);
}

}  // namespace

void VisitThroughBlocks(const AcDbEntity& entity, const PlacedEntityVisitor& visit) {
    Visit(entity, {}, 0, visit);
}
