// A flat slab, such as the floor of a room.
#pragma once

#include "package/entities/entity_base.h"

class TDbSlab : public AcDbClass<TDbSlab, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SLAB";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return outline_; }

    // The z of its first vertex is the slab's elevation. All edges become visible.
    void SetOutline(const TGGePoly2D& outline);
    // Upwards from the elevation; a negative one hangs below it.
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }
    // Whether the plan shows an edge of the outline.
    bool IsVisibleAt(int edge) const;
    void SetVisibilityAt(int edge, bool visible);

private:
    TGGePoly2D outline_;
    double elevation_ = 0;
    double thickness_ = 0;
    std::vector<int> hiddenEdges_;
};
