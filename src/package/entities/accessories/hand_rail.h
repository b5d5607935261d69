// A handrail: a square, round or parapet section swept along a path whose vertices have their own elevations, with
// its top at its height above the path, and lying on the path's left, middle or right.
#pragma once

#include "package/entities/entity_base.h"

class TDbHandRail : public AcDbClass<TDbHandRail, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_HANDRAIL";

    enum TRailStyle : int { kParapet = 1, kSquare = 2, kRound = 3 };
    enum Alignment : int { kMiddle = 0, kLeft = 1, kRight = 2 };

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return path_; }

    // The path, open, each vertex at its own z.
    void SetOutline(const TGGePoly2D& path);
    TGGePoly2D GetPath3d() const;
    // The path in plan, at z 0.
    void GetBaseline2d(TGGePoly2D& baseline) const;
    // Whether the plan path returns to its first vertex.
    bool IsBaselineClosed() const;

    double GetWidth() const { return width_; }
    void SetWidth(double width) { width_ = width; }
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    int GetAlignment() const { return alignment_; }
    void SetAlignment(int alignment) { alignment_ = std::clamp(alignment, 0, 2); }
    bool Has2D() const { return has2D_; }
    void SetHas2D(bool on) { has2D_ = on; }
    bool Has3D() const { return has3D_; }
    void SetHas3D(bool on) { has3D_ = on; }
    int GetStyle() const { return style_; }
    // The object is a library section; none is kept yet, so only the style counts.
    void SetStyle(int style, AcDbObjectId section = {});

    // The 1-based number of the vertex at the point in plan; 0 for none.
    int HitTestOnRail2d(const AcGePoint3d& point, double tolerance) const;
    double GetVertexElevation(int vertex) const;
    void SetVertexElevation(int vertex, double z);
    // The included angle of the arc that starts at the vertex, in radians; 0 for a straight segment.
    double GetVertexAngle(int vertex) const;
    void SetVertexAngle(int vertex, double angle);
    // On the path in plan, within the tolerance: the vertex goes in there, at the path's height there.
    bool AddVertex(const AcGePoint3d& point, double tolerance);
    // A path keeps at least two vertices.
    bool DeleteVertex(int vertex);

private:
    // The path without segments that have no length in plan, which draw nothing.
    std::vector<PolyNode> DrawnNodes() const;
    std::vector<AcGePoint3d> Section() const;
    // The section's left and right, across the path.
    std::pair<double, double> Across() const;

    TGGePoly2D path_;
    std::vector<double> elevations_;
    double width_ = 60;
    double thickness_ = 60;
    double height_ = 900;
    int alignment_ = kMiddle;
    bool has2D_ = true;
    bool has3D_ = true;
    int style_ = kSquare;
};
