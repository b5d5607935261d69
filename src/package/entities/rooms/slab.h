// A flat slab, such as the floor of a room or a free slab with holes, in any plane.
#pragma once

#include <vector>

#include "package/entities/entity_base.h"

class TDbSlab : public AcDbClass<TDbSlab, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SLAB";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return outline_.Area() > 0; }
    CString GetDefaultLayer() const override;
    // In the world, for a slab that lies level.
    TGGePoly2D GetPathPoly() const override;

    // In the coordinates of the slab's plane (AcGeMatrix3d::planeToWorld of the normal); level in the world for the
    // default normal. The z of its first vertex is the slab's elevation. All edges become visible.
    void SetOutline(const TGGePoly2D& outline);
    const TGGePoly2D& GetOutline() const { return outline_; }
    // Along the normal from the elevation; a negative one hangs below it.
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }
    // Whether the plan shows an edge of the outline.
    bool IsVisibleAt(int edge) const;
    void SetVisibilityAt(int edge, bool visible);
    void SetVisibilityAll(bool visible);
    // A closed outline in the slab's plane, through the whole thickness. The hole's own z is ignored.
    void AddHole(const TGGePoly2D& hole);
    const std::vector<TGGePoly2D>& GetHoles() const { return holes_; }
    // A unit vector in the world. The outline and holes keep their plane coordinates.
    const AcGeVector3d& GetNormal() const { return normal_; }
    void SetNormal(const AcGeVector3d& normal);

private:
    TGGePoly2D outline_;
    double elevation_ = 0;
    double thickness_ = 0;
    std::vector<int> hiddenEdges_;
    std::vector<TGGePoly2D> holes_;
    AcGeVector3d normal_{0, 0, 1};
};
