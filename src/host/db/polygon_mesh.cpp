/*
 * Draws a grid of vertices as one face or two triangles per cell in 3D, and as a polyline along
 * each row and column otherwise. The vertices lie in one row-major list, so the sizes must fit it:
 * Draw asks isValid before it indexes anything.
 */
#include "host/db/polygon_mesh.h"

#include "host/db/draw.h"
#include "host/db/fields.h"

namespace {

// A quadrilateral that is not flat is drawn as two triangles, with the edge between them hidden.
void DrawCell(DrawSink& sink, const std::array<AcGePoint3d, 4>& corners) {
    const AcGeVector3d normal = (corners[1] - corners[0]).crossProduct(corners[3] - corners[0]);
    // Measures how far the third corner lies from the plane of the other three. If those are in
    // line there is no such plane, and the cell counts as flat.
    const bool flat = normal.isZeroLength() ||
                      std::abs((corners[2] - corners[0]).dotProduct(normal.normal())) <= KyvGeLib::_DIST_SNAP;
    if (flat) return sink.Face({corners.begin(), corners.end()});
    constexpr unsigned kThirdEdge = 0b100;
    // In both triangles the third edge is the diagonal between corners 0 and 2, so one mask serves
    // for both.
    sink.Face({corners[0], corners[1], corners[2]}, kThirdEdge);
    sink.Face({corners[2], corners[3], corners[0]}, kThirdEdge);
}

}  // namespace

AcDbPolygonMesh::AcDbPolygonMesh(int rows, int columns, std::vector<AcGePoint3d> points)
    : mSize(rows), nSize(columns), vertices(std::move(points)) {}

bool AcDbPolygonMesh::isValid() const {
    // The product is widened first, as two large int sizes could overflow. Surplus vertices are
    // allowed and ignored by Draw.
    return mSize >= 1 && nSize >= 1 && std::ssize(vertices) >= static_cast<std::ptrdiff_t>(mSize) * nSize;
}

void AcDbPolygonMesh::Draw(DrawSink& sink) const {
    if (!isValid()) return;
    // An open mesh of 3 by 4 vertices has 2 by 3 cells; closed both ways it has 3 by 4, and the
    // remainders below lead the last ones back to index 0.
    const int rowSpans = closedInM ? mSize : mSize - 1;
    const int columnSpans = closedInN ? nSize : nSize - 1;
    if (sink.Is3D()) {
        for (int row = 0; row < rowSpans; ++row)
            for (int column = 0; column < columnSpans; ++column) {
                const int nextRow = (row + 1) % mSize;
                const int nextColumn = (column + 1) % nSize;
                DrawCell(sink, {vertexAt(row, column), vertexAt(row, nextColumn), vertexAt(nextRow, nextColumn),
                                vertexAt(nextRow, column)});
            }
        return;
    }
    for (int row = 0; row < mSize; ++row) {
        std::vector<AcGePoint3d> line;
        for (int column = 0; column < nSize; ++column)
            line.push_back(vertexAt(row, column));
        // A row runs in the N direction, so closedInN closes it; the columns below take closedInM.
        sink.Polyline(line, closedInN);
    }
    for (int column = 0; column < nSize; ++column) {
        std::vector<AcGePoint3d> line;
        for (int row = 0; row < mSize; ++row)
            line.push_back(vertexAt(row, column));
        sink.Polyline(line, closedInM);
    }
}

void AcDbPolygonMesh::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("rows", mSize);
    fields("columns", nSize);
    fields("closedInM", closedInM);
    fields("closedInN", closedInN);
    fields("vertices", vertices);
}

void AcDbPolygonMesh::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& vertex : vertices)
        vertex.transformBy(matrix);
}
