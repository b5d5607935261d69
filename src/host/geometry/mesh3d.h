// The face model of 3D bodies: flat polygon faces with holes, each edge drawn or not, each face on a layer and of a
// body. Entities record their 3D form into it; it welds, merges, sweeps, splits, samples and checks them.
#pragma once

#include <optional>
#include <vector>

#include "host/base/wide_string.h"
#include "host/geometry/plane3d.h"
#include "host/geometry/poly2d.h"

namespace KyvGeLib {
// The farthest that the chords of a curved body may lie from the curve, in drawing units.
inline double g_nCirDeviation = 1.0;
}  // namespace KyvGeLib

// The number of chords that follow an arc of this radius and angle within the deviation setting.
int ChordsForArc(double radius, double angle, double deviation = KyvGeLib::g_nCirDeviation);

// One ring of a face, with the edge from each corner to the next.
struct MeshLoop {
    std::vector<AcGePoint3d> points;
    std::vector<bool> hidden;  // hidden[i]: the edge from points[i] is not drawn

    MeshLoop() = default;
    explicit MeshLoop(std::vector<AcGePoint3d> points, unsigned hiddenEdges = 0);
    std::size_t Size() const { return points.size(); }
    void Reverse();
};

struct MeshFace {
    MeshLoop outline;  // anticlockwise seen from where the normal points
    std::vector<MeshLoop> holes;
    int layer = 0;  // an index into the model's layers
    int body = 0;   // faces of one body share a number

    // Of the outline; zero when it has no area.
    AcGeVector3d Normal() const { return AreaVector(outline.points).normal(); }
    std::optional<TGGePlane> Plane() const { return TGGePlane::OfPolygon(outline.points); }
    double Area() const;
    AcDbExtents Extents() const;
    // Turns it to face the other way.
    void Reverse();
    // The face in its plane's coordinates, for the plane boolean operations; z is ignored there.
    TGGeRegion2D ToRegion(const TGGePlane& plane) const;
};

// The welded form: corners are numbers into one list of vertices, so faces that share an edge share its vertices.
struct WeldedMesh {
    struct Ring {
        std::vector<int> corners;
        std::vector<bool> hidden;
    };
    struct Face {
        Ring outline;
        std::vector<Ring> holes;
        int layer = 0;
        int body = 0;
    };
    // An edge between two vertices and the sides of faces that run along it.
    struct Side {
        int face;
        int ring;  // 0 is the outline, then the holes
        int index;
        bool forward;  // runs from the lower vertex number to the higher
    };

    std::vector<AcGePoint3d> vertices;
    std::vector<Face> faces;

    const Ring& RingOf(int face, int ring) const {
        return ring == 0 ? faces[face].outline : faces[face].holes[ring - 1];
    }
    Ring& RingOf(int face, int ring) { return ring == 0 ? faces[face].outline : faces[face].holes[ring - 1]; }
    std::vector<AcGePoint3d> Points(const Ring& ring) const;
    AcGeVector3d Normal(int face) const { return AreaVector(Points(faces[face].outline)).normal(); }

    // Each edge once, with the sides on it. An edge key is (lower, higher) vertex number.
    std::vector<std::pair<std::pair<int, int>, std::vector<Side>>> Edges() const;
    // The same in flat arrays, for large models: the sides of edge e are sides[first[e]] up to sides[first[e + 1]].
    struct EdgeTable {
        std::vector<std::pair<int, int>> keys;
        std::vector<int> first;
        std::vector<Side> sides;

        std::size_t Size() const { return keys.size(); }
        const Side* Begin(std::size_t edge) const { return sides.data() + first[edge]; }
        const Side* End(std::size_t edge) const { return sides.data() + first[edge + 1]; }
        std::size_t Count(std::size_t edge) const { return static_cast<std::size_t>(first[edge + 1] - first[edge]); }
    };
    EdgeTable EdgeList() const;

    // Every edge has exactly two sides.
    bool IsClosed() const;
    // Every edge with two sides is run in opposite directions by them.
    bool IsConsistentlyOriented() const;
    // Turns faces so that neighbours agree, and each closed body so that its normals point out. False when a body
    // cannot be oriented (a one-sided surface, or an edge with more than two sides).
    bool OrientOutward();
    // Of all closed bodies together, positive when the normals point out.
    double Volume() const;
    // Hides the edges between two faces that lie in one plane and face the same way: together they show as one face.
    void HideCoplanarEdges();
    // Triangles of at most four corners each, with the edges inside a face hidden; numbers count from 1 and a negative
    // one hides the edge that starts there, as a polyface mesh keeps them. Faces too thin to cut are left out.
    std::vector<std::array<int, 4>> Records() const;
};

// Cuts a flat polygon with holes into triangles, keeping every given corner, so that neighbours that share a corner
// on an edge still meet edge to edge. Triangles are corner numbers into `points`, anticlockwise about `normal`.
std::vector<std::array<int, 3>> TriangulateRings(const std::vector<AcGePoint3d>& points,
                                                 const std::vector<std::vector<int>>& rings,
                                                 const AcGeVector3d& normal);

struct MeshSplit;

class Mesh3d {
public:
    Mesh3d();

    // The index of a layer by name, added when it is new. Index 0 is "0".
    int Layer(const CString& name);
    const CString& LayerName(int layer) const { return layers_[layer]; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    // Faces without area are dropped, and one that is not flat is cut into flat triangles.
    void AddFace(MeshFace face);
    void AddFace(const std::vector<AcGePoint3d>& outline, unsigned hiddenEdges = 0, int layer = 0, int body = 0);
    // The faces of another model, on layers of the same names.
    void Append(const Mesh3d& other, const AcGeMatrix3d* placement = nullptr);
    void TransformBy(const AcGeMatrix3d& matrix);

    const std::vector<MeshFace>& Faces() const { return faces_; }
    std::vector<MeshFace>& Faces() { return faces_; }
    bool IsEmpty() const { return faces_.empty(); }
    AcDbExtents Extents() const;
    // The faces of one body and layer, or of all when negative.
    Mesh3d Select(int body, int layer) const;

    // Points nearer than the tolerance become one vertex, and a corner that lies on another face's edge is put into
    // that edge too, so that faces that abut meet edge to edge.
    WeldedMesh Weld(double tolerance = KyvGeLib::_DIST_SNAP) const;
    // Coplanar neighbours that face the same way become one face; edges inside it go.
    Mesh3d MergeCoplanar(double tolerance = KyvGeLib::_DIST_SNAP) const;

    // The parts of each face on the side of the plane that its normal points to, and on the other.
    using Split = MeshSplit;
    Split CutByPlane(const TGGePlane& plane) const;
    // The parts of each face above the inside of a closed plan outline, and the parts outside it.
    Split CutByBoundary(const TGGePoly2D& boundary) const;

    // The heights at which the vertical line through a plan point meets the faces, lowest first.
    std::vector<double> VerticalHits(const AcGePoint3d& planPoint) const;
    // The highest of them; none when no face lies over or under the point.
    std::optional<double> HeightAt(const AcGePoint3d& planPoint) const;

    // True when two faces that share no corner meet, or two that do meet elsewhere too, or two lie on one another.
    bool HasSelfIntersection(double tolerance = KyvGeLib::_DIST_SNAP) const;

private:
    void AddTriangles(const MeshFace& face);

    std::vector<CString> layers_;
    std::vector<MeshFace> faces_;
};

struct MeshSplit {
    Mesh3d front;  // on the side that the plane's normal points to, or inside the boundary
    Mesh3d back;
};

// A section swept along a path. The section is drawn in its own plane: x to the right of the path and y up, seen
// along the path. The path's arcs are level, their included angle in `PolyNode::bulge`; the path's z goes on
// evenly along them. Corners are mitred. A closed section gives a closed body, with end caps on an open path. On an
// open path, where a mitre would fold, the runs on either side are swept apart, with square ends that reach on past
// the corner; they overlap there, which HasSelfIntersection reports.
struct SweepOptions {
    bool closedSection = true;
    bool closedPath = false;
    double deviation = KyvGeLib::g_nCirDeviation;
    int layer = 0;
    int body = 0;
    // The edges along the path between two section corners are hidden, as on a round section; the ends show.
    bool smooth = false;
};
void Sweep(Mesh3d& mesh, const std::vector<AcGePoint3d>& section, const std::vector<PolyNode>& path,
           const SweepOptions& options = {});
// The path as the chords that the sweep follows.
std::vector<AcGePoint3d> SweepPathPoints(const std::vector<PolyNode>& path, bool closed,
                                         double deviation = KyvGeLib::g_nCirDeviation);
// A circle as a polygon within the deviation, for round sections.
std::vector<AcGePoint3d> CircleSection(double radius, double deviation = KyvGeLib::g_nCirDeviation);
