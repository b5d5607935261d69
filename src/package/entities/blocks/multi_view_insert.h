// A block reference that shows one block in plan and another in 3D views, such as a fitting drawn as a symbol on
// the plan and as its body in the model. Commands that know only ordinary references work on the one that NewBlock
// makes for it.
#pragma once

#include <memory>

#include "host/db/block_reference.h"

class TDbMultiViewInsert : public AcDbClass<TDbMultiViewInsert, AcDbBlockReference> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_MVINSERT";
    using AcDbClass::AcDbClass;

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;

    // An ordinary reference, in no database, of the plan block with this one's place, scales, rotation and
    // attributes. The caller owns it.
    std::unique_ptr<AcDbBlockReference> NewBlock() const;
    // Takes the place, scales and rotation of such a reference.
    void TakePlacement(const AcDbBlockReference& edited);

    AcDbObjectId modelBlock;  // shown in 3D views; the plan block serves when it is null
};
