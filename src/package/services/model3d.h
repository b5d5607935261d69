// A package object's 3D form as plain entities: 3D faces for the face model, closed polyface meshes for bodies.
#pragma once

#include "host/db/face_model.h"

// The properties that the pieces of a 3D model take from the object that they stand for. Unset, each piece keeps
// the layer and colour that the object drew it with.
class TMasterProperties {
public:
    void SetFrom(const AcDbEntity& entity);
    bool IsSet() const { return source_.has_value(); }
    void ApplyTo(AcDbEntity& piece) const;

private:
    struct Properties {
        AcDbObjectId layer;
        AcCmColor color;
        AcDbObjectId linetype;
    };
    std::optional<Properties> source_;
};

namespace KyvExport2 {
// Appends the object's 3D form to `pieces` as 3D faces, in no database: each body's faces on each layer are welded
// and turned outwards, so that the corners run anticlockwise about the outward normal, and the edges between faces
// of one plane and inside a cut-up face are hidden. `matrix`, when given, takes the object to where the pieces go.
// Returns the number of pieces appended.
int InitModel(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
              EntityList& pieces);
// The same form as one closed polyface mesh for each body of the object (a prism, a flight, a frame) and layer, as
// the bodies of an assembled building are kept.
int InitBodies(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
               EntityList& pieces);
// The same form as one polyface mesh for each layer of the object, its bodies together: the faces of a layer.
int InitLayerMeshes(const AcDbEntity& entity, const TMasterProperties& properties, const AcGeMatrix3d* matrix,
                    EntityList& pieces);
}  // namespace KyvExport2
