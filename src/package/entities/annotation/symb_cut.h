// The frame of a piece cut out of a drawing, in the colour of edges that are not printed.
#pragma once

#include "package/entities/entity_base.h"

// The colour of edges that are shown but not printed.
inline int g_nNoPlotEdgeColor = 8;

class TDbSymbCut : public AcDbClass<TDbSymbCut, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CUT";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return outline_.Length() >= 3; }
    TGGePoly2D GetPathPoly() const override { return outline_; }

    void SetOutline(const TGGePoly2D& outline);

private:
    TGGePoly2D outline_;
};
