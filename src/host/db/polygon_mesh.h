// A surface of M rows of N vertices each, drawn as its faces in 3D and as its edges in plan.
#pragma once

#include "host/db/entity.h"

class AcDbPolygonMesh : public AcDbClass<AcDbPolygonMesh, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"POLYLINE";
    AcDbPolygonMesh() = default;
    // The vertices row by row; there must be rows × columns of them.
    AcDbPolygonMesh(int rows, int columns, std::vector<AcGePoint3d> points);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    // Fewer than rows × columns vertices give no faces.
    bool isValid() const;
    const AcGePoint3d& vertexAt(int row, int column) const { return vertices[row * nSize + column]; }

    int mSize = 0;           // rows
    int nSize = 0;           // vertices in each row
    bool closedInM = false;  // the last row joins the first
    bool closedInN = false;  // the last vertex of each row joins the first
    std::vector<AcGePoint3d> vertices;
};
