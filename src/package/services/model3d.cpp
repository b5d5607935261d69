/*
 * Turns the mesh recorded from an entity into 3D faces or polyface meshes and appends them to the
 * caller's list. ForEachPart splits the mesh by layer, or by body and layer, and hands each welded
 * part to a callback, which builds the entities and passes them through Place. What the list
 * already holds stays, and the counts returned cover the new pieces alone.
 */
#include "package/services/model3d.h"

#include <set>

#include "host/db/database.h"

void TMasterProperties::SetFrom(const AcDbEntity& entity) {
    source_ = Properties{entity.layerId(), entity.color(), entity.linetypeId()};
}

void TMasterProperties::ApplyTo(AcDbEntity& piece) const {
    if (!source_) return;
    piece.setLayer(source_->layer);
    piece.setColor(source_->color);
    piece.setLinetype(source_->linetype);
}

namespace {

// The welded, outward faces of each layer of the object, or of each body and layer, in the order drawn.
template <typename Each>
void ForEachPart(const AcDbEntity& entity, const AcGeMatrix3d* matrix, bool byBody, Each&& each) {
    const Mesh3d mesh = byBody ? RecordBodies(entity, matrix) : RecordMesh(entity, matrix);
    std::vector<std::pair<int, int>> parts;  // body, layer
    std::set<std::pair<int, int>> seen;
    for (const MeshFace& face : mesh.Faces()) {
        // Without byBody each face gets body -1, so the bodies that share a layer fall into one
        // part.
        const std::pair<int, int> part{byBody ? face.body : -1, face.layer};
        // The set only tells whether a part was met before; the vector keeps the order of first
        // meeting, which walking the set would replace by number order. Faces on layers 2, 0, 2
        // give the parts 2, 0.
        if (seen.insert(part).second) parts.push_back(part);
    }
    for (const auto& [body, layer] : parts) {
        WeldedMesh welded = mesh.Select(body, layer).Weld();
        welded.OrientOutward();
        welded.HideCoplanarEdges();
        each(mesh.LayerName(layer), welded);
    }
}

void Place(AcDbEntity& piece, const CString& layer, const TMasterProperties& properties) {
    // Master properties, once set, win over the layer that the object drew the part with. Without
    // them and without a current drawing, the piece keeps the layer it was made with.
    if (properties.IsSet()) return properties.ApplyTo(piece);
    if (AcDbDatabase* database = acdbCurDwg()) piece.setLayer(database->ensureLayer(layer));
}

int AddMeshes(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix, bool byBody,
              EntityList& pieces) {
    const std::size_t before = pieces.size();
    ForEachPart(entity, matrix, byBody, [&](const CString& layer, const WeldedMesh& welded) {
        std::unique_ptr<AcDbPolyFaceMesh> mesh = TGGePface(welded).AsEntity();
        // A part that yields no faces adds no entity, which is why the count below is taken from
        // the list's growth and not from the number of parts.
        if (mesh->faces.empty()) return;
        Place(*mesh, layer, properties);
        pieces.push_back(std::move(mesh));
    });
    return static_cast<int>(pieces.size() - before);
}

}  // namespace

namespace KyvExport2 {

int InitModel(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
              EntityList& pieces) {
    const std::size_t before = pieces.size();
    ForEachPart(entity, matrix, false, [&](const CString& layer, const WeldedMesh& welded) {
        for (std::unique_ptr<AcDbFace>& face : FacesOf(welded)) {
            // The properties must be set before the move, which leaves `face` null.
            Place(*face, layer, properties);
            pieces.push_back(std::move(face));
        }
    });
    return static_cast<int>(pieces.size() - before);
}

int InitBodies(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
               EntityList& pieces) {
    return AddMeshes(entity, properties, matrix, true, pieces);
}

int InitLayerMeshes(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
                    EntityList& pieces) {
    return AddMeshes(entity, properties, matrix, false, pieces);
}

}  // namespace KyvExport2
