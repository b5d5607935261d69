// An apron: the paving strip that slopes away from the foot of a building. Its inner edge runs along the path; each
// edge has a width of its own, and corners are mitred where the outer edges of two neighbours meet.
#pragma once

#include <vector>

#include "package/entities/entity_base.h"

class TDbApron : public AcDbClass<TDbApron, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_APRON";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return path_.TotalSegments() > 0; }
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return path_; }

    // The path in the world, each vertex at its own elevation. The bulge that leaves a vertex is its sweep angle, the
    // included angle of the arc to the next one. Widths are kept, and the last is repeated for new edges.
    void SetPath(const TGGePoly2D& path, const AcGeVector3d& normal = AcGeVector3d::kZAxis);
    const TGGePoly2D& Path() const { return path_; }
    const AcGeVector3d& GetNormal() const { return normal_; }

    // Above the elevation, at the path and at the outer edge.
    void SetInHeight(double height) { inHeight_ = height; }
    void SetOutHeight(double height) { outHeight_ = height; }
    double GetInHeight() const { return inHeight_; }
    double GetOutHeight() const { return outHeight_; }

    // One width an edge; a positive one lies on the left of the path, which is the outside of a clockwise one.
    int GetDistNum() const { return static_cast<int>(dists_.size()); }
    double GetDistAt(int edge) const;
    void SetDistAt(int edge, double width);
    // Every edge's width, or the one edge's when `edge` is not negative.
    void SetAllDists(double width, int edge = -1);
    void InsertDistAt(int edge, double width);
    void RemoveDistAt(int edge);

    double GetSweepAngleAt(int vertex) const;
    void SetSweepAngleAt(int vertex, double angle);
    double GetElevationAt(int vertex) const;
    // Puts a vertex at the point on the edge nearest to it; that edge's two halves are straight. False for a point
    // on a vertex.
    bool AddNewVertex(const AcGePoint3d& point);
    bool RemoveVertexAt(int vertex);
    // +k when the point lies on vertex k, else -e when it lies on edge e, both counted from 1; 0 for neither.
    int HitTestOnBase2d(const AcGePoint3d& point, double tolerance) const;

    // The inner and outer corners of each straight piece, arcs taken as short chords; for tests and the editor.
    struct Strip {
        AcGePoint3d in0, in1, out0, out1;
    };
    std::vector<Strip> Strips() const;

private:
    void FitDists();

    TGGePoly2D path_;
    AcGeVector3d normal_{0, 0, 1};
    std::vector<double> dists_;
    double inHeight_ = 20;
    double outHeight_ = 10;
};
