#include "package/services/model3d.h"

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

// The welded, outward faces of each layer of the object.
template <typename Each>
void ForEachLayer(const AcDbEntity& entity, const AcGeMatrix3d* matrix, Each&& each) {
    const Mesh3d mesh = RecordMesh(entity, matrix);
    for (int layer = 0; layer < mesh.LayerCount(); ++layer) {
        const Mesh3d part = mesh.Select(-1, layer);
        if (part.IsEmpty()) continue;
        WeldedMesh welded = part.Weld();
        welded.OrientOutward();
        welded.HideCoplanarEdges();
        each(mesh.LayerName(layer), welded);
    }
}

void Place(AcDbEntity& piece, const CString& layer, const TMasterProperties& properties) {
    if (properties.IsSet()) return properties.ApplyTo(piece);
    if (AcDbDatabase* database = acdbCurDwg()) piece.setLayer(database->ensureLayer(layer));
}

}  // namespace

namespace KyvExport2 {

int InitModel(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
              EntityList& pieces) {
    const std::size_t before = pieces.size();
    ForEachLayer(entity, matrix, [&](const CString& layer, const WeldedMesh& welded) {
        for (std::unique_ptr<AcDbFace>& face : FacesOf(welded)) {
            Place(*face, layer, properties);
            pieces.push_back(std::move(face));
        }
    });
    return static_cast<int>(pieces.size() - before);
}

int InitBodies(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
               EntityList& pieces) {
    const std::size_t before = pieces.size();
    ForEachLayer(entity, matrix, [&](const CString& layer, const WeldedMesh& welded) {
        std::unique_ptr<AcDbPolyFaceMesh> mesh = TGGePface(welded).AsEntity();
        if (mesh->faces.empty()) return;
        Place(*mesh, layer, properties);
        pieces.push_back(std::move(mesh));
    });
    return static_cast<int>(pieces.size() - before);
}

}  // namespace KyvExport2
