// A balcony, as far as rooms and building outlines need it: its outline, and which edges have a rail.
#pragma once

#include "package/entities/entity_base.h"

class TDbBalcony : public AcDbClass<TDbBalcony, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_BALCONY";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    TGGePoly2D GetPathPoly() const override { return outline_; }

    const TGGePoly2D& GetOutline() const { return outline_; }
    // `railed` lists the edges with a rail; the others lie against the building.
    void SetOutline(const TGGePoly2D& outline, const std::vector<int>& railed);
    bool HasRailAt(int edge) const;

private:
    TGGePoly2D outline_;
    std::vector<int> railed_;
};
