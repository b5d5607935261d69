// The placed block. Values are public, and placed as "host/db/curves.h" describes.
#pragma once

#include "host/db/text.h"

class AcDbBlockReference : public AcDbClass<AcDbBlockReference, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"INSERT";
    AcDbBlockReference() = default;
    AcDbBlockReference(const AcGePoint3d& at, AcDbObjectId block) : blockTableRecord(block), position(at) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // Placed copies of the block's entities, one level deep, and the attributes as texts.
    EntityList explode() const override;

    // From the block's coordinates to those of the space that holds the reference.
    AcGeMatrix3d blockTransform() const;
    // The entities that it shows: the block's, or the model space's of a loaded external reference; in draw order.
    AcDbObjectIdArray contents() const;
    // Those of them whose extents touch a box given in the reference's own space; asks the block's spatial index.
    AcDbObjectIdArray contentsNear(const AcDbExtents& box) const;
    // Adds an attribute, with its default text, for each of the block's definitions that is not constant.
    void addAttributesFromBlock();

    AcDbObjectId blockTableRecord;
    AcGePoint3d position;
    AcGeVector3d scaleFactors{1, 1, 1};
    AcGeVector3d normal{0, 0, 1};
    double rotation = 0;
    std::vector<AcDbAttribute> attributes;
    // A rectangular array of the block, along the rotated axes.
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0;
    double rowSpacing = 0;
};
