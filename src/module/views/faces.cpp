// Faces from lines, thick curves, other faces and foreign bodies; the edges of faces hidden and shown.
#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/face_model.h"
#include "host/db/surfaces.h"
#include "host/editor/paper_space.h"
#include "host/editor/selection.h"
#include "host/editor/view.h"
#include "host/geometry/arrangement.h"
#include "host/geometry/triangulate.h"
#include "module/app/coordinates.h"
#include "module/views/commands.h"
#include "package/entities/entity_base.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// A curve no thicker than this, in millimetres, is taken for a flat one.
constexpr double kThinCurve = 10.0;

std::unique_ptr<AcDbFace> FaceOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                                 const AcGePoint3d& d) {
    auto face = std::make_unique<AcDbFace>();
    face->corners = {a, b, c, d};
    return face;
}

// Makes a polyface mesh of the pieces on the layer, or on the current one. False when they give none.
bool MakeMesh(const EntityList& pieces, const CString* layer = nullptr) {
    const std::optional<TGGePface> mesh = ConstructPolyFace(pieces);
    return mesh && !mesh->Make(layer).isNull();
}

// ---- Faces of closed areas

std::vector<TGGeCurveSegment> StraightEdges(const TPickEntSet& objects) {
    std::vector<TGGeCurveSegment> edges;
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity) continue;
        const std::vector<TGGeCurveSegment> pieces = entity->segments();
        // A polyline with an arc gives nothing.
        if (std::any_of(pieces.begin(), pieces.end(), [](const TGGeCurveSegment& piece) { return !piece.IsLine(); }))
            continue;
        for (TGGeCurveSegment piece : pieces) {
            piece.SetElevation(0);
            if (piece.GetLength() >= KyvGeLib::_DIST_SNAP) edges.push_back(piece);
        }
    }
    return edges;
}

bool IsConvex(const std::vector<AcGePoint3d>& corners) {
    int sign = 0;
    const size_t n = corners.size();
    for (size_t i = 0; i < n; ++i) {
        const double turn = (corners[(i + 1) % n] - corners[i]).Cross2d(corners[(i + 2) % n] - corners[(i + 1) % n]);
        if (std::abs(turn) < 1e-9) continue;
        const int own = turn > 0 ? 1 : -1;
        if (sign != 0 && own != sign) return false;
        sign = own;
    }
    return true;
}

// One face for a convex triangle or quadrangle without holes, else triangles.
void CoverRegion(const TGGeRegion2D& region, EntityList& faces) {
    std::vector<AcGePoint3d> corners;
    for (int i = 0; i < region.outline.Length(); ++i)
        corners.push_back(region.outline[i].WithZ(0));
    if (region.holes.empty() && (corners.size() == 3 || corners.size() == 4) && IsConvex(corners)) {
        faces.push_back(FaceOf(corners[0], corners[1], corners[2], corners.size() == 4 ? corners[3] : corners[2]));
        return;
    }
    for (const TGGeTriangle& triangle : Trianglize(region))
        faces.push_back(FaceOf(triangle.a, triangle.b, triangle.c, triangle.c));
}

// ---- Edges

bool PickIsOnEdge(const AcGePoint3d& pick, const AcGePoint3d& from, const AcGePoint3d& to) {
    const double tolerance = KyvGeLib::_DIST_SNAP;
    const double length = from.distanceTo(to);
    if (length <= tolerance) return false;
    const double toStart = pick.distanceTo(from), toEnd = pick.distanceTo(to);
    return toStart >= tolerance && toEnd >= tolerance && std::abs(length - (toStart + toEnd)) < tolerance;
}

enum class EdgeChange { Hide, Show };

void ChangeFaceEdge(AcDbFace& face, const AcGePoint3d& pick, EdgeChange change) {
    for (unsigned i = 0; i < 4; ++i) {
        if (!PickIsOnEdge(pick, face.corners[i], face.corners[(i + 1) % 4])) continue;
        face.assertWriteEnabled();
        if (change == EdgeChange::Hide) {
            face.hiddenEdges |= 1u << i;
        } else {
            face.hiddenEdges &= ~(1u << i);
        }
        return;
    }
}

// Every face record's edge under the pick changes, so that an edge that two faces share changes in both. A record of
// three corners has its third edge back to the first, which takes the third number's sign.
void ChangeMeshEdges(AcDbPolyFaceMesh& mesh, const AcGePoint3d& pick, EdgeChange change) {
    const int count = int(mesh.vertices.size());
    const auto vertex = [&](int number) { return mesh.vertices[std::abs(number) - 1]; };
    bool changed = false;
    for (std::array<int, 4>& record : mesh.faces) {
        const int corners = record[3] != 0 ? 4 : record[2] != 0 ? 3 : 0;
        for (int i = 0; i < corners; ++i) {
            int& number = record[i];
            const int next = record[(i + 1) % corners];
            if (std::abs(number) > count || next == 0 || std::abs(next) > count) continue;
            if ((number > 0) != (change == EdgeChange::Hide)) continue;
            if (!PickIsOnEdge(pick, vertex(number), vertex(next))) continue;
            number = -number;
            changed = true;
        }
    }
    if (changed) mesh.assertWriteEnabled();
}

// The edges of a face or of a mesh's records, hidden ones included.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> EdgesOf(const AcDbEntity& entity) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;
    if (const AcDbFace* face = AcDbFace::cast(&entity)) {
        for (int i = 0; i < 4; ++i)
            edges.emplace_back(face->corners[i], face->corners[(i + 1) % 4]);
    } else if (const AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(&entity)) {
        const int count = int(mesh->vertices.size());
        for (const std::array<int, 4>& record : mesh->faces) {
            const int corners = record[3] != 0 ? 4 : record[2] != 0 ? 3 : 0;
            for (int i = 0; i < corners; ++i) {
                const int from = std::abs(record[i]), to = std::abs(record[(i + 1) % corners]);
                if (from <= count && to <= count) edges.emplace_back(mesh->vertices[from - 1], mesh->vertices[to - 1]);
            }
        }
    }
    return edges;
}

struct EdgePick {
    AcDbObjectId id;
    AcGePoint3d point;  // on the edge, in space
    double distance = 0;
};

// The edge seen nearest to a world point, within the pick box, and the point on it under the pick: a hidden edge is not
// drawn, so that it cannot be picked as an object is. Distances are measured as the view shows them.
std::optional<EdgePick> NearestEdge(const AcGePoint3d& at) {
    const double radius = PickBoxRadius();
    const auto seen = [](const AcGePoint3d& point) {
        return acedTrans(point, CoordSystem::World, CoordSystem::Display).WithZ(0);
    };
    const AcGePoint3d pick = seen(at);
    // In plan the spatial index knows what lies near; in another view anything may.
    const TRBList faces = TRBList::Type(L"3DFACE,POLYLINE");
    AcDbObjectIdArray candidates;
    if (CurrentView().IsPlan()) {
        candidates = acdbCurDwg()->query(
            AcDbExtents(at - AcGeVector3d(radius, radius, 0), at + AcGeVector3d(radius, radius, 0)), CurrentSpaceId());
    } else {
        candidates = SelectAll(faces).Ids();
    }
    std::optional<EdgePick> best;
    for (const AcDbObjectId id : candidates) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity || !entity->isVisible() || !faces.Matches(*entity)) continue;
        for (const auto& [from, to] : EdgesOf(*entity)) {
            const AcGePoint3d a = seen(from), b = seen(to);
            const AcGeVector3d along = b - a;
            const double length = along.dotProduct(along);
            if (length < 1e-12) continue;
            const double t = std::clamp((pick - a).dotProduct(along) / length, 0.0, 1.0);
            const double distance = pick.distanceTo(a + along * t);
            if (distance <= radius && (!best || distance < best->distance))
                best = EdgePick{id, from + (to - from) * t, distance};
        }
    }
    return best;
}

void ChangeEdges(EdgeChange change) {
    const TPushAcadVar snaps(L"OSMODE", kOsnapNearest);
    for (;;) {
        AcGePoint3d picked;
        if (acedGetPoint(nullptr, L"\n点取3DFace或PFace的边:", picked) != RTNORM) return;
        const AcGePoint3d at = UcsToWcs(picked);
        const std::optional<EdgePick> edge = NearestEdge(at);
        if (!edge) {
            if (!PickAt(at, PickBoxRadius(), TRBList::Type(L"POLYLINE")).isNull())
                acutPrintf(L"\n点取的对象既不是3DFace,也不是PFace!");
            continue;
        }
        TAcDbObjectPtr<AcDbEntity> entity(edge->id, AcDb::kForWrite);
        if (!entity) continue;
        if (AcDbFace* face = AcDbFace::cast(entity.get())) {
            ChangeFaceEdge(*face, edge->point, change);
        } else if (AcDbPolyFaceMesh* mesh = AcDbPolyFaceMesh::cast(entity.get())) {
            ChangeMeshEdges(*mesh, edge->point, change);
        }
    }
}

}  // namespace

void TSol2Face() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择ACIS对象:", objects, TRBList::Type(L"3DSOLID,3DBODY,BODY,REGION")) != RTNORM) return;
    for (const AcDbObjectId id : objects) {
        const TAcDbObjectPtr<AcDbEntity> body(id);
        if (!body) continue;
        // A body whose pieces make no faces stays as it is.
        const CString layer = body->layer();
        if (MakeMesh(body->explode(), &layer)) EraseEntities(TPickEntSet({id}));
    }
}

void TMergeFace() {
    TPickEntSet faces;
    if (SelectEntities(L"\n选择三维面(3DFACE):", faces, TRBList::Type(L"3DFACE")) != RTNORM) return;
    EntityList copies;
    for (const AcDbObjectId id : faces)
        if (const TAcDbObjectPtr<AcDbEntity> face(id); face) copies.push_back(face->clone());
    if (MakeMesh(copies)) EraseEntities(faces);
}

void TLine2Face() {
    TPickEntSet edges;
    if (SelectEntities(L"\n选择构成面的边(LINE/PLINE): ", edges, TRBList::Type(L"LINE,POLYLINE,LWPOLYLINE")) != RTNORM)
        return;
    const PlanarArrangement arrangement(StraightEdges(edges));
    EntityList faces;
    for (int face = 0; face < int(arrangement.Faces().size()); ++face)
        if (face != PlanarArrangement::kOuterFace) CoverRegion(arrangement.FaceRegion(face), faces);
    if (!faces.empty()) MakeMesh(faces);
    if (KyvExport::YesNoQuestion(L"\n是否删除原始的边线", true) == 1) EraseEntities(edges);
}

void TCurve2Face() {
    TPickEntSet curves;
    const double thin = kThinCurve * DocGetUnitFactor();
    const TRBList thick =
        TRBList::Type(L"LINE,ARC,CIRCLE,LWPOLYLINE") && TRBList::Where([thin](const AcDbEntity& entity) {
            const Extrusion* extrusion = dynamic_cast<const Extrusion*>(&entity);
            return extrusion && extrusion->thickness > thin;
        });
    if (acedSSGet({.prompt = L"选择有厚度的曲线", .removePrompt = L"移除物体"}, thick, curves) != RTNORM) return;
    for (const AcDbObjectId id : curves) {
        std::unique_ptr<AcDbEntity> made;
        {
            const TAcDbObjectPtr<AcDbEntity> curve(id);
            if (!curve) continue;
            if (const AcDbLine* line = AcDbLine::cast(curve.get())) {
                if (line->start.distanceTo(line->end) <= KyvGeLib::_DIST_SNAP) continue;
                const AcGeVector3d rise = line->normal.normal() * line->thickness;
                made = FaceOf(line->start, line->end, line->end + rise, line->start + rise);
            } else {
                // Its 3D form is the curve swept up by its thickness.
                EntityList pieces;
                pieces.push_back(curve->clone());
                const std::optional<TGGePface> mesh = ConstructPolyFace(pieces);
                if (!mesh) continue;
                made = mesh->AsEntity();
            }
            made->setPropertiesFrom(curve.get());
        }
        if (!AddToMSpace(std::move(made)).isNull()) EraseEntities(TPickEntSet({id}));
    }
}

void THideEdge() {
    ChangeEdges(EdgeChange::Hide);
}

void TUnHideEdge() {
    ChangeEdges(EdgeChange::Show);
}
