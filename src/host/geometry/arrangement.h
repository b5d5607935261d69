// The planar arrangement: loose lines, arcs and circles cut where they meet, and the faces that they enclose.
// Region search, polygon booleans and room search all stand on it. Arcs stay arcs; everything lies at z 0.
#pragma once

#include <functional>
#include <vector>

#include "host/geometry/box_tree.h"
#include "host/geometry/poly2d.h"

class PlanarArrangement {
public:
    // The endless face round everything. It has no outer loop; its islands are the free-standing figures.
    static constexpr int kOuterFace = 0;

    // An input curve that an edge is a piece of.
    struct Source {
        int curve = 0;          // Its index in the input.
        bool reversed = false;  // It runs against the edge.
    };

    struct Edge {
        TGGeCurveSegment curve;  // Never a whole circle.
        int from = 0;            // Indexes of Vertices.
        int to = 0;
        std::vector<Source> sources;  // Several where curves run together; the edge runs like the first.
        int leftFace = kOuterFace;
        int rightFace = kOuterFace;

        // A loose end, or a bridge to an island: it parts no two faces.
        bool IsDangling() const { return leftFace == rightFace; }
    };

    // An edge, walked with or against its direction.
    struct Step {
        int edge = 0;
        bool reversed = false;
    };

    // A closed walk with its face on the left. It goes out and back along each dangling edge.
    using Loop = std::vector<Step>;

    struct Face {
        Loop outer;                 // Anticlockwise.
        std::vector<Loop> islands;  // Clockwise, round each figure that stands free inside.
        double area = 0;            // Without the islands.
    };

    // Ends nearer than the tolerance to each other or to a curve meet it. Curves shorter than it give no edge.
    explicit PlanarArrangement(const std::vector<TGGeCurveSegment>& curves, double tolerance = KyvGeLib::_DIST_SNAP);

    const std::vector<AcGePoint3d>& Vertices() const { return vertices_; }
    const std::vector<Edge>& Edges() const { return edges_; }
    const std::vector<Face>& Faces() const { return faces_; }  // kOuterFace first.

    // The edge's curve in the direction of the step.
    TGGeCurveSegment Curve(Step step) const;
    // The face that holds the point; on an edge, either neighbour.
    int FaceAt(const AcGePoint3d& point) const;

    // A face other than kOuterFace as a region, without dangling edges; every vertex on its border is kept.
    TGGeRegion2D FaceRegion(int face) const;
    // The chosen faces, those that share an edge being joined, largest first. kOuterFace is never chosen.
    std::vector<TGGeRegion2D> MergedRegions(const std::function<bool(int face)>& chosen) const;
    // For each face, how many times the counted input curves, which must form closed paths, wind anticlockwise round
    // it.
    std::vector<int> WindingNumbers(const std::function<bool(int curve)>& counted) const;

private:
    void LinkSteps();
    void BuildFaces();
    int StartOf(Step step) const { return step.reversed ? edges_[step.edge].to : edges_[step.edge].from; }
    int LeftOf(Step step) const { return step.reversed ? edges_[step.edge].rightFace : edges_[step.edge].leftFace; }
    TGGePoly2D PathOf(const Loop& loop) const;
    std::vector<Loop> TraceLoops(const std::function<bool(Step)>& walked) const;
    int SmallestFaceRound(const AcGePoint3d& point, int skippedFigure) const;
    void AddBorders(const Loop& loop, TGGeRegion2D& region) const;

    // What finding the face round a point needs of each face's outer loop.
    struct Shell {
        TGGePoly2D path;
        double area = 0;
        int figure = 0;
    };

    std::vector<AcGePoint3d> vertices_;
    std::vector<Edge> edges_;
    std::vector<Face> faces_;
    std::vector<Step> next_;  // For each step, the one that follows it round the face on its left.
    std::vector<Shell> shells_;
    BoxTree shellBoxes_;
};

// The outline of every face that the curves enclose, clockwise. An island is a face of its own, and no hole.
std::vector<TGGePoly2D> GetAllPolyFromCurves(const std::vector<TGGeCurveSegment>& curves);
