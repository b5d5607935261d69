/*
 * Turns an entity's 3D drawing into a face model, and face models into entities. A sink hands
 * primitives to a recorder, which files the faces in a mesh by layer and body; the mesh is then
 * welded, and its signed corner records make up a polyface mesh or separate 3D faces.
 */
#include "host/db/face_model.h"

#include "host/db/database.h"
#include "host/db/tables.h"

void FaceRecorder::Add(const Primitive& primitive) {
    if (primitive.kind != Primitive::Kind::Face) return;
    const CString name = SymbolName(primitive.traits.layer);
    MeshFace face;
    face.layer = mesh_.Layer(name.IsEmpty() ? CString(L"0") : name);
    face.body = apart_ ? body_ + primitive.body : body_;
    const auto loop = [&](const Path& path, unsigned hiddenEdges) {
        const std::vector<AcGePoint3d> points = PathPoints(path, true);
        // The hidden-edge bits count the path's own corners. When PathPoints returns more points
        // than that, a bit would name another edge, so the bits are dropped and the edges show.
        return MeshLoop(points, points.size() == path.size() ? hiddenEdges : 0);
    };
    face.outline = loop(primitive.path, primitive.hiddenEdges);
    for (const Path& hole : primitive.loops)
        face.holes.push_back(loop(hole, 0));
    mesh_.AddFace(std::move(face));
}

namespace {

Mesh3d Record(const AcDbEntity& entity, const AcGeMatrix3d* matrix, int body, bool apart) {
    Mesh3d mesh;
    FaceRecorder recorder(mesh);
    recorder.SetBody(body);
    if (apart) recorder.KeepBodiesApart();
    // An object of another drawing is drawn for the current one, as it is brought there.
    DrawOptions options{.view = ViewKind::Model3D, .obeyLayers = false, .showing = acdbCurDwg()};
    if (matrix) options.transform = *matrix;
    // The handler keeps a pointer to the recorder, which holds a reference to the mesh, so both
    // must live until the drawing is done.
    DrawSink sink(options, recorder.Handler());
    sink.Entity(entity);
    return mesh;
}

}  // namespace

Mesh3d RecordMesh(const AcDbEntity& entity, const AcGeMatrix3d* matrix, int body) {
    return Record(entity, matrix, body, false);
}

Mesh3d RecordBodies(const AcDbEntity& entity, const AcGeMatrix3d* matrix) {
    return Record(entity, matrix, 0, true);
}

TGGePface::TGGePface(const WeldedMesh& mesh)
    : vertices_(mesh.vertices), faces_(mesh.Records()), closed_(mesh.IsClosed()), volume_(mesh.Volume()) {}

std::unique_ptr<AcDbPolyFaceMesh> TGGePface::AsEntity() const {
    auto mesh = std::make_unique<AcDbPolyFaceMesh>();
    mesh->vertices = vertices_;
    mesh->faces = faces_;
    return mesh;
}

AcDbObjectId TGGePface::Make(const CString* layer) const {
    AcDbDatabase* database = acdbCurDwg();
    if (!database || faces_.empty()) return {};
    std::unique_ptr<AcDbPolyFaceMesh> mesh = AsEntity();
    // Has to precede append, which gives an entity without a layer the current one.
    if (layer) mesh->setLayer(database->ensureLayer(*layer));
    return database->append(std::move(mesh));
}

std::optional<TGGePface> ConstructPolyFace(const Mesh3d& faces) {
    if (faces.IsEmpty()) return std::nullopt;
    WeldedMesh welded = faces.Weld();
    welded.OrientOutward();
    welded.HideCoplanarEdges();
    // The records are read only after both steps, since a hidden edge is written as the sign of a
    // corner number.
    TGGePface pface(welded);
    if (pface.Faces().empty()) return std::nullopt;
    return pface;
}

std::optional<TGGePface> ConstructPolyFace(const EntityList& pieces) {
    Mesh3d faces;
    for (const auto& piece : pieces)
        if (piece) faces.Append(RecordMesh(*piece));
    return ConstructPolyFace(faces);
}

// Numbers in a record start at 1, a negative one hides the edge that begins at its corner, and 0
// fills an unused place. For {1, 2, -3, 0} the third corner sets bit 2; the triangle repeats that
// corner as its fourth, and the bit moves up to bit 3, giving 0b1000. Each record must name at
// least one corner.
std::vector<std::unique_ptr<AcDbFace>> FacesOf(const WeldedMesh& mesh) {
    std::vector<std::unique_ptr<AcDbFace>> faces;
    for (const auto& record : mesh.Records()) {
        std::vector<AcGePoint3d> corners;
        unsigned hidden = 0;
        for (const int number : record) {
            if (number == 0) continue;
            if (number < 0) hidden |= 1u << corners.size();
            corners.push_back(mesh.vertices[std::abs(number) - 1]);
        }
        auto face = std::make_unique<AcDbFace>();
        for (std::size_t i = 0; i < 4; ++i)
            face->corners[i] = corners[std::min(i, corners.size() - 1)];
        // A triangle's closing edge starts at its repeated fourth corner.
        if (corners.size() == 3) hidden = (hidden & 0b011) | (hidden & 0b100) << 1;
        face->hiddenEdges = hidden;
        faces.push_back(std::move(face));
    }
    return faces;
}
