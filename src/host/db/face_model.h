// Between entities and the face model: an entity's 3D form as faces, and faces as 3DFACE and polyface mesh entities.
#pragma once

#include <memory>
#include <optional>

#include "host/db/draw.h"
#include "host/db/entity.h"
#include "host/db/surfaces.h"
#include "host/geometry/mesh3d.h"

// Records the faces among the primitives that a sink hands on, on the layers that they are drawn on.
class FaceRecorder {
public:
    explicit FaceRecorder(Mesh3d& mesh) : mesh_(mesh) {}
    // Faces go to this body until it is changed.
    void SetBody(int body) { body_ = body; }
    // Each closed body that the sink marks gets a number of its own, counted on from the one set.
    void KeepBodiesApart() { apart_ = true; }
    void Add(const Primitive& primitive);
    PrimitiveHandler Handler() {
        return [this](const Primitive& primitive) { Add(primitive); };
    }

private:
    Mesh3d& mesh_;
    int body_ = 0;
    bool apart_ = false;
};

// The entity's 3D form, whatever the layers' states, taken to the world by the matrix when one is given.
Mesh3d RecordMesh(const AcDbEntity& entity, const AcGeMatrix3d* matrix = nullptr, int body = 0);
// The same with each closed body that the entity draws (a prism, a flight, a frame) under a number of its own.
Mesh3d RecordBodies(const AcDbEntity& entity, const AcGeMatrix3d* matrix = nullptr);

// A polyface mesh being made: welded vertices and face records of at most four signed corner numbers.
class TGGePface {
public:
    TGGePface() = default;
    explicit TGGePface(const WeldedMesh& mesh);

    const std::vector<AcGePoint3d>& Vertices() const { return vertices_; }
    const std::vector<std::array<int, 4>>& Faces() const { return faces_; }
    bool IsClosed() const { return closed_; }
    double Volume() const { return volume_; }

    // A mesh entity in no database, and the same added to model space on a layer; with none, on the current one.
    std::unique_ptr<AcDbPolyFaceMesh> AsEntity() const;
    AcDbObjectId Make(const CString* layer = nullptr) const;

private:
    std::vector<AcGePoint3d> vertices_;
    std::vector<std::array<int, 4>> faces_;
    bool closed_ = false;
    double volume_ = 0;
};

// Welds the faces, turns closed bodies outwards and hides the edges between coplanar neighbours. None when there is
// no face.
std::optional<TGGePface> ConstructPolyFace(const Mesh3d& faces);
// The same from face-like pieces: 3D faces, polyface and polygon meshes, anything whose 3D form has faces.
std::optional<TGGePface> ConstructPolyFace(const EntityList& pieces);

// 3D faces that show the faces as they are drawn: a face of more than four corners, or with holes, is cut into
// triangles whose inner edges are hidden. Corners run anticlockwise about the face's normal. In no database, on no
// layer.
std::vector<std::unique_ptr<AcDbFace>> FacesOf(const WeldedMesh& mesh);
