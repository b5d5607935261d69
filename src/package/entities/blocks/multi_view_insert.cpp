/*
 * Draws one of two blocks by the kind of view, and trades its placement with an ordinary
 * reference: NewBlock hands out a copy to edit, and TakePlacement brings the result back.
 */
#include "package/entities/blocks/multi_view_insert.h"

#include "host/db/draw.h"
#include "host/db/fields.h"

void TDbMultiViewInsert::Draw(DrawSink& sink) const {
    if (sink.IsPlan() || modelBlock.isNull()) {
        AcDbBlockReference::Draw(sink);
        return;
    }
    sink.Block(modelBlock, blockTransform());
    // The sink gets the model block without this reference's attributes, so they are drawn one by
    // one.
    for (const AcDbAttribute& attribute : attributes)
        sink.Member(attribute);
}

void TDbMultiViewInsert::Fields(FieldVisitor& fields) {
    AcDbBlockReference::Fields(fields);
    fields("modelBlock", modelBlock);
}

std::unique_ptr<AcDbBlockReference> TDbMultiViewInsert::NewBlock() const {
    auto reference = std::make_unique<AcDbBlockReference>(position, blockTableRecord);
    reference->scaleFactors = scaleFactors;
    reference->rotation = rotation;
    reference->normal = normal;
    reference->attributes = attributes;
    reference->setLayer(layerId());
    return reference;
}

void TDbMultiViewInsert::TakePlacement(const AcDbBlockReference& edited) {
    assertWriteEnabled();
    // The normal, attributes and layer of the edited reference are not taken back.
    position = edited.position;
    scaleFactors = edited.scaleFactors;
    rotation = edited.rotation;
}
