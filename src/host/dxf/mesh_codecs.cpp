// Polygon meshes: a POLYLINE of M by N vertices.
#include "host/db/polygon_mesh.h"
#include "host/dxf/codec.h"

namespace dxf {
namespace {

constexpr int kPolygonMeshVertex = 64;

// The vertices are the VERTEX records that follow, in file order; followers of another type are
// passed over. Both sizes are taken as the file states them, not counted from the vertices.
void ReadPolygonMesh(AcDbPolygonMesh& mesh, const Source& in) {
    const int flags = in.Int(kFlags);
    mesh.mSize = in.Int(71);
    mesh.nSize = in.Int(72);
    mesh.closedInM = flags & kClosed;
    mesh.closedInN = flags & kClosedAcross;
    for (const Record& record : in.followers)
        if (record.Type() == "VERTEX") mesh.vertices.push_back(record.Body().Point(10));
}

void WritePolygonMesh(const AcDbPolygonMesh& mesh, Target& to) {
    to.out.Listed("100|AcDbPolygonMesh|66|1");
    to.out.Point(10, {});
    to.out.Int(kFlags, kPolygonMesh | (mesh.closedInM ? kClosed : 0) | (mesh.closedInN ? kClosedAcross : 0));
    to.out.Int(71, mesh.mSize);
    to.out.Int(72, mesh.nSize);
    for (const AcGePoint3d& vertex : mesh.vertices) {
        // Each vertex gets a writer of its own, because its text becomes a separate entry in
        // to.vertices and not part of the polyline's groups.
        GroupWriter out;
        out.Listed("100|AcDbVertex|100|AcDbPolygonMeshVertex");
        out.Point(10, vertex);
        out.Int(kFlags, kPolygonMeshVertex);
        to.vertices.push_back(std::move(out.text));
    }
}

}  // namespace

std::vector<Codec> MeshCodecs() {
    return {MakeCodec("POLYLINE", ReadPolygonMesh, WritePolygonMesh, {10, 70, 71, 72})};
}

}  // namespace dxf
