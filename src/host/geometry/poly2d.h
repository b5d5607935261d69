// Paths and outlines of lines and arcs, point lists, rectangles and regions with holes. All are measured in plan.
#pragma once

#include <utility>
#include <vector>

#include "host/geometry/curve.h"

class TADSGePointList : public std::vector<AcGePoint3d> {
public:
    using std::vector<AcGePoint3d>::vector;
    TADSGePointList(std::vector<AcGePoint3d> points) : std::vector<AcGePoint3d>(std::move(points)) {}

    // The mean of the points; the origin when there is none.
    AcGePoint3d Center() const;
    AcDbExtents GetExtend() const;
    void SetElevation(double z);
    void TransformBy(const AcGeMatrix3d& matrix);
};

// A vertex, with the included angle of the segment that leaves it (positive anticlockwise, below 2π in size).
struct PolyNode {
    AcGePoint3d point;
    double bulge = 0;
};

// An open or closed path. A closed one does not repeat its first vertex; a circle is two halves.
// Areas and region tests take an open path as closed by a straight line.
class TGGePoly2D {
public:
    TGGePoly2D() = default;  // Empty and open.
    explicit TGGePoly2D(const std::vector<AcGePoint3d>& points, bool closed = true);
    static TGGePoly2D FromNodes(std::vector<PolyNode> nodes, bool closed = true);
    // Chains the segments in their order; closed when the last ends where the first starts.
    static TGGePoly2D FromSegments(const std::vector<TGGeCurveSegment>& segments);

    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed = true) { closed_ = closed; }
    bool IsEmpty() const { return nodes_.empty(); }
    int Length() const { return static_cast<int>(nodes_.size()); }  // The number of vertices.
    const AcGePoint3d& operator[](int index) const { return nodes_[index].point; }
    AcGePoint3d& operator[](int index) { return nodes_[index].point; }
    double GetBulge(int index) const { return nodes_[index].bulge; }
    void SetBulge(int index, double bulge) { nodes_[index].bulge = bulge; }
    const std::vector<PolyNode>& Nodes() const { return nodes_; }
    std::vector<PolyNode>& Nodes() { return nodes_; }
    TADSGePointList Points() const;

    int TotalSegments() const { return Length() < 2 ? 0 : Length() - (closed_ ? 0 : 1); }
    TGGeCurveSegment Nth(int index) const;  // The index must be below TotalSegments.
    std::vector<TGGeCurveSegment> Segments() const;
    bool HasArcSegment() const;

    void AppendNode(const AcGePoint3d& point, double bulge = 0) { nodes_.push_back({point, bulge}); }
    // Goes on along the segment to its end, by a straight line first if it starts elsewhere.
    void AppendSegment(const TGGeCurveSegment& segment);

    double GetLength() const;  // Along the path.
    double PathArea() const;   // Positive anticlockwise.
    double Area() const { return std::abs(PathArea()); }
    AcGePoint3d Center() const { return Points().Center(); }
    AcDbExtents GetExtend() const;

    void SetElevation(double z);
    void TransformBy(const AcGeMatrix3d& matrix);
    // A closed outline keeps its first vertex.
    void Reverse();
    void MakeClockwise();
    // Drops repeated vertices, and closes a path that ends at its start. With mergeSegments it also drops the vertices
    // where one line or one arc simply goes on.
    void Compress(bool mergeSegments = true);

    // The path with each arc cut into so many chords; its vertices; and its vertices with the first one repeated at
    // the end when it is closed.
    TGGePoly2D Disperse(int chordsPerArc) const;
    TADSGePointList MapToPolygon(int chordsPerArc) const { return Disperse(chordsPerArc).Points(); }
    TADSGePointList Fence(int chordsPerArc) const;

    // The index of the segment nearest to the point; -1 when there is none.
    int NearestSegment(const AcGePoint3d& point) const;
    AcGePoint3d ClosestPoint(const AcGePoint3d& point) const;
    double Distance2d(const AcGePoint3d& point) const { return point.Distance2d(ClosestPoint(point)); }
    bool HitTestOnCurve(const AcGePoint3d& point, double tolerance = KyvGeLib::_DIST_SNAP) const;
    // True inside, by the even-odd rule. On the boundary it may say either: GetPointPolyRelation tells that apart.
    bool Encloses(const AcGePoint3d& point) const;
    // The common points with a curve, each once, in order along the curve.
    std::vector<AcGePoint3d> Intersection(const TGGeCurveSegment& curve) const;
    // True when the path crosses, touches or runs back over itself.
    bool IsSelfIntersecting() const;

    // Both move the path to its left (so a positive distance grows a clockwise outline), with sharp corners.
    // Offset drops what the move swallows; it gives false, and changes nothing, when no single sound path is left.
    // QuickOffset is for small distances: it checks nothing.
    bool Offset(double distance);
    void QuickOffset(double distance);

    // True when no part of the other lies outside this outline; and when the two have some area in common.
    bool IsRegionInclude(const TGGePoly2D& other) const;
    bool IsRegionOverlap(const TGGePoly2D& other) const;

private:
    std::vector<PolyNode> nodes_;
    bool closed_ = false;
};

// An outline with its holes. Those that this layer makes have a clockwise outline and anticlockwise holes; those that
// it is given may run either way.
struct TGGeRegion2D {
    TGGePoly2D outline;
    std::vector<TGGePoly2D> holes;

    TGGeRegion2D() = default;
    TGGeRegion2D(TGGePoly2D outline, std::vector<TGGePoly2D> holes = {})
        : outline(std::move(outline)), holes(std::move(holes)) {}
    double Area() const;
};

// A rectangle along the axes.
class TGGeRectAngle : public AcDbExtents {
public:
    using AcDbExtents::AcDbExtents;
    TGGeRectAngle(const AcDbExtents& box) : AcDbExtents(box) {}
    TGGeRectAngle(const AcGePoint3d& center, double width, double height);

    // Closed, anticlockwise from the lower left corner.
    TGGePoly2D AsPoly2D() const;
    // In plan, with the border included within _DIST_SNAP.
    bool Contains(const AcGePoint3d& point) const { return Grown(KyvGeLib::_DIST_SNAP).Contains2d(point); }
};
