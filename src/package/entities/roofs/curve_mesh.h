// A path surface: a section swept along a path of lines and arcs, or along the path of an object that it is bound to.
#pragma once

#include "package/entities/roofs/path_binding.h"

class TDbCurveMesh2 : public AcDbClass<TDbCurveMesh2, TDbEntity>, public TPathFollower {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CURVEMESH";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return GetFollowedPath(); }

    // In the world, in the plane of the normal; stored in that plane.
    void SetPath(const TGGePoly2D& path, const AcGeVector3d& normal = AcGeVector3d::kZAxis);
    const AcGeVector3d& GetNormal() const { return normal_; }
    // The section in its own plane: x to the right of the path and y up, seen along the path. A closed one makes a
    // closed body.
    void SetShapePoly(const TGGePoly2D& shape) { shape_ = shape; }
    const TGGePoly2D& GetShapePoly() const { return shape_; }
    // The point of the section's plane that runs along the path.
    void SetShapeBase(const AcGePoint3d& base) { base_ = base; }
    const AcGePoint3d& GetShapeBase() const { return base_; }

private:
    std::vector<AcGePoint3d> SectionPoints() const;

    AcGeVector3d normal_{0, 0, 1};
    TGGePoly2D shape_;
    AcGePoint3d base_;
};
