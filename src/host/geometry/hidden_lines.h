// The outline of a face model seen from a direction: which pieces of its edges show and which lie behind faces.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "host/geometry/mesh3d.h"

// A parallel view. Seen on the page, x runs level to the right and y up; seen from straight above, x is the world's.
class HiddenLineView {
public:
    // From the target towards the eye, as VPOINT takes it.
    explicit HiddenLineView(const AcGeVector3d& towardsEye);

    // On the page, with the depth towards the eye as z.
    AcGePoint3d Project(const AcGePoint3d& world) const;
    const AcGeVector3d& Right() const { return x_; }
    const AcGeVector3d& Up() const { return y_; }
    const AcGeVector3d& TowardsEye() const { return z_; }

private:
    AcGeVector3d x_, y_, z_;
};

struct Segment2d {
    AcGePoint3d from;
    AcGePoint3d to;
    int layer = 0;

    double Length() const { return from.Distance2d(to); }
};

struct HiddenLineResult {
    std::vector<Segment2d> visible;
    std::vector<Segment2d> hidden;

    double VisibleLength() const;
    double HiddenLength() const;
};

// The tolerances at which pieces count as one line on a drawing.
struct CollinearTolerance {
    double distance = 6.0;                              // drawing units
    double angle = 2.5 * 3.14159265358979323846 / 180;  // radians
};

// The drawn edges are those marked visible, less those between two faces in one plane, and the silhouettes: edges
// between a face turned towards the eye and one turned away, as on the facets of a curved wall. Pieces that lie on one
// line within the tolerance are merged.
HiddenLineResult HiddenLines(const Mesh3d& faces, const HiddenLineView& view, const CollinearTolerance& merge = {});

// What becomes of a marked edge between two faces that lie in one plane, as where two walls meet end to end: left out,
// as a drawing of the outline wants it, or drawn as marked, as the screen shows it.
enum class FlatJoins { Left, AsMarked };

// The faces of a model as a view sees them, built once and asked many times: the outline of the faces, and which
// pieces of other lines, that hide nothing themselves (plain curves, strokes of texts), lie behind faces. Its
// tolerances are shares of the model's size: what it finds depends on the model and the view's direction alone.
class HiddenLineScene {
public:
    HiddenLineScene(const Mesh3d& faces, const HiddenLineView& view, FlatJoins joins = FlatJoins::Left);
    ~HiddenLineScene();
    HiddenLineScene(const HiddenLineScene&) = delete;
    HiddenLineScene& operator=(const HiddenLineScene&) = delete;

    // What HiddenLines gives.
    HiddenLineResult Outline(const CollinearTolerance& merge = {});
    // The pieces of the line between two world points that faces hide, as parameters from 0 to 1, in order and
    // apart. A line seen end on is hidden whole or not at all; one that runs behind the seam where two faces meet is
    // hidden where they cover it on both sides.
    std::vector<std::pair<double, double>> HiddenParts(const AcGePoint3d& from, const AcGePoint3d& to);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The pieces of a line that no face of the scene hides, in order, each given to `piece` as its two ends.
template <typename Piece>
void ForSeenPieces(HiddenLineScene& scene, const AcGePoint3d& from, const AcGePoint3d& to, Piece&& piece) {
    double start = 0;
    const auto at = [&](double t) { return from + (to - from) * t; };
    for (const auto& [hiddenFrom, hiddenTo] : scene.HiddenParts(from, to)) {
        if (hiddenFrom > start) piece(at(start), at(hiddenFrom));
        start = std::max(start, hiddenTo);
    }
    if (start < 1) piece(at(start), to);
}

// The edges that are lines on the page, whether seen or not: those marked visible, less those between two faces in
// one plane, and the silhouettes.
struct DrawnEdge {
    std::pair<int, int> vertices;
    std::vector<WeldedMesh::Side> sides;
};
std::vector<DrawnEdge> DrawnEdges(const WeldedMesh& mesh, const HiddenLineView& view);

// Pieces that lie on one line within the tolerance, and overlap or touch, become one.
std::vector<Segment2d> MergeCollinear(std::vector<Segment2d> segments, const CollinearTolerance& tolerance = {});
