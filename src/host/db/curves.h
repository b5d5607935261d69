// The plain curves and the point. Their values are public: open an entity for write before changing it.
//
// Points are in world coordinates unless a member says otherwise. A flat entity lies in the plane of its `normal`,
// and its angles count from that plane's x axis (AcGeMatrix3d::planeToWorld), which by default is the world's.
#pragma once

#include "host/db/entity.h"

class TGGePoly2D;
struct PathVertex;

// The direction and height by which a flat entity is extruded in 3D.
struct Extrusion {
    AcGeVector3d normal{0, 0, 1};
    double thickness = 0;
};

class AcDbPoint : public AcDbClass<AcDbPoint, AcDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"POINT";
    AcDbPoint() = default;
    explicit AcDbPoint(const AcGePoint3d& at) : position(at) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    AcGePoint3d position;
};

class AcDbLine : public AcDbClass<AcDbLine, AcDbCurve>, public Extrusion {
public:
    static constexpr const wchar_t* kDxfName = L"LINE";
    AcDbLine() = default;
    AcDbLine(const AcGePoint3d& from, const AcGePoint3d& to) : start(from), end(to) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbExtents geomExtents() const override;
    std::vector<TGGeCurveSegment> segments() const override;
    std::vector<AcGePoint3d> getGripPoints() const override;
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;
    AcGePoint3d startPoint() const override { return start; }
    AcGePoint3d endPoint() const override { return end; }

    AcGePoint3d start;
    AcGePoint3d end;
};

// Like arcs and polylines, a circle stays round under an uneven scale; exploding a block reference gives true shapes.
class AcDbCircle : public AcDbClass<AcDbCircle, AcDbCurve>, public Extrusion {
public:
    static constexpr const wchar_t* kDxfName = L"CIRCLE";
    AcDbCircle() = default;
    AcDbCircle(const AcGePoint3d& centerPoint, double size) : center(centerPoint), radius(size) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<TGGeCurveSegment> segments() const override;

    AcGePoint3d center;
    double radius = 0;
};

// Runs anticlockwise about its normal.
class AcDbArc : public AcDbClass<AcDbArc, AcDbCurve>, public Extrusion {
public:
    static constexpr const wchar_t* kDxfName = L"ARC";
    AcDbArc() = default;
    AcDbArc(const AcGePoint3d& centerPoint, double size, double from, double to)
        : center(centerPoint), radius(size), startAngle(from), endAngle(to) {}

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // Start, middle, end and centre; the centre moves the arc, the others reshape it through the three.
    std::vector<AcGePoint3d> getGripPoints() const override;
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;

    AcGePoint3d center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
};

// In the coordinates of its polyline's plane.
struct PolylineVertex {
    double x = 0;
    double y = 0;
    double bulge = 0;  // the tangent of a quarter of the included angle
    double startWidth = 0;
    double endWidth = 0;

    void Fields(FieldVisitor& fields);
};

// What the light and the old-style polyline share.
class AcDbFlatPolyline : public AcDbClass<AcDbFlatPolyline, AcDbCurve>, public Extrusion {
public:
    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    EntityList explode() const override;
    bool isClosed() const override { return closed; }
    // One for each vertex.
    std::vector<AcGePoint3d> getGripPoints() const override;
    bool moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) override;

    // In world coordinates, with included angles. Setting one makes the polyline level, at the first vertex's z.
    std::vector<PathVertex> path() const;
    void setPath(const std::vector<PathVertex>& path, bool close);
    TGGePoly2D outline() const;
    void setConstantWidth(double width);

    std::vector<PolylineVertex> vertices;
    double elevation = 0;
    bool closed = false;
};

class AcDbPolyline : public AcDbClass<AcDbPolyline, AcDbFlatPolyline> {
public:
    static constexpr const wchar_t* kDxfName = L"LWPOLYLINE";
    AcDbPolyline() = default;
    explicit AcDbPolyline(const TGGePoly2D& shape, bool close = true, double z = 0);
};

class AcDb2dPolyline : public AcDbClass<AcDb2dPolyline, AcDbFlatPolyline> {
public:
    static constexpr const wchar_t* kDxfName = L"POLYLINE";
};

class AcDb3dPolyline : public AcDbClass<AcDb3dPolyline, AcDbCurve> {
public:
    static constexpr const wchar_t* kDxfName = L"POLYLINE";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    std::vector<AcGePoint3d> vertices;
    bool closed = false;
};

// Drawn, measured and intersected as short chords, like the spline.
class AcDbEllipse : public AcDbClass<AcDbEllipse, AcDbCurve> {
public:
    static constexpr const wchar_t* kDxfName = L"ELLIPSE";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<AcGePoint3d> samplePoints() const;

    AcGePoint3d center;
    AcGeVector3d majorAxis{1, 0, 0};
    AcGeVector3d normal{0, 0, 1};
    double radiusRatio = 1;
    double startParam = 0;
    double endParam = 0;  // equal to the start, or a full turn on, for a whole ellipse
};

// Given by its control points when it has them, else drawn as a smooth curve through its fit points.
class AcDbSpline : public AcDbClass<AcDbSpline, AcDbCurve> {
public:
    static constexpr const wchar_t* kDxfName = L"SPLINE";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<AcGePoint3d> samplePoints() const;

    int degree = 3;
    bool closed = false;
    std::vector<double> knots;
    std::vector<double> weights;  // none, or one for each control point
    std::vector<AcGePoint3d> controlPoints;
    std::vector<AcGePoint3d> fitPoints;
};

// A line, an arc or a circle, in no database.
std::unique_ptr<AcDbCurve> MakeCurveEntity(const TGGeCurveSegment& curve);
