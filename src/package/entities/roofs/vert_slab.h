// An upright slab standing on a line, with a height of its own at each end, so that its top may slope.
#pragma once

#include "package/entities/entity_base.h"

class TDbVertSlab : public AcDbClass<TDbVertSlab, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_VERTSLAB";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    // The plan of its foot.
    TGGePoly2D GetPathPoly() const override;

    // In the world; their z are the bottom elevations at the two ends.
    void SetStartPoint(const AcGePoint3d& point) { start_ = point; }
    void SetEndPoint(const AcGePoint3d& point) { end_ = point; }
    const AcGePoint3d& GetStartPoint() const { return start_; }
    const AcGePoint3d& GetEndPoint() const { return end_; }
    void SetHeightS(double height) { heightS_ = height; }
    void SetHeightE(double height) { heightE_ = height; }
    // The slab lies on the left of the line from start to end.
    void SetThickness(double thickness) { thickness_ = thickness; }
    double GetThickness() const { return thickness_; }
    void Set2DVisible(bool visible) { has2D_ = visible; }

private:
    AcGePoint3d start_, end_;
    double heightS_ = 1000;
    double heightE_ = 1000;
    double thickness_ = 200;
    bool has2D_ = true;
};
