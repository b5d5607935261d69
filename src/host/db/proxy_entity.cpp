/*
 * Draws the block and the kept graphics under one placement, which transformBy changes while the
 * graphics stay as they are.
 */
#include "host/db/proxy_entity.h"

#include "host/db/draw.h"
#include "host/db/fields.h"

void AcDbProxyEntity::Draw(DrawSink& sink) const {
    sink.Transform(placement);
    sink.Block(block, {});
    for (const auto& piece : graphics)
        sink.Member(*piece);
}

void AcDbProxyEntity::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("block", block);
    fields("placement", placement);
}

void AcDbProxyEntity::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // On the left, so that it acts after earlier ones.
    placement = matrix * placement;
}
