// An entity of a type that we do not model. The file layer keeps its groups as KeptData and gives it what graphics it
// can: a dimension, for one, shows a reference to its block.
#pragma once

#include "host/db/entity.h"

class AcDbProxyEntity : public AcDbClass<AcDbProxyEntity, AcDbEntity> {
public:
    const CString& dxfName() const override { return typeName; }
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    CString typeName;
    // Drawn like a block's contents, under `placement`.
    std::vector<std::shared_ptr<const AcDbEntity>> graphics;
    AcDbObjectId block;  // drawn too, when not null
    // All that transformBy has done since it was read; the kept groups do not know of it.
    AcGeMatrix3d placement;
};
