// The slope roof: a closed eave outline whose every edge carries its own slope, and the faces that rise from it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "host/geometry/curve.h"
#include "host/geometry/roof_skeleton.h"
#include "package/entities/entity_base.h"

// The roof's data: the outline runs clockwise with the eave elevation as z, arcs already cut into chords, and edge i,
// from vertex i to the next, rises at angle i (radians from the level; a right angle stands upright as a gable).
class TSlopeRoof {
public:
    // One angle on every edge of the outline, whose vertices carry the elevation.
    void InitEqualSlope(const TGGePoly2D& outline, double angle);

    int EdgeCount() const { return static_cast<int>(angles_.size()); }
    double GetSlopeAngle(int edge) const { return angles_.at(edge); }
    void SetSlopeAngle(int edge, double angle) {
        angles_.at(edge) = angle;
        ForgetFaces();
    }
    const std::vector<double>& Angles() const { return angles_; }
    TGGeLine GetSlopeEdge(int edge) const { return outline_.Nth(edge); }
    TGGeCurveSegment Nth(int edge) const { return outline_.Nth(edge); }
    const TGGePoly2D& Outline() const { return outline_; }

    double GetElevation() const { return outline_.IsEmpty() ? 0 : outline_[0].z; }
    void SetElevation(double z) {
        outline_.SetElevation(z);
        ForgetFaces();
    }

    // The upper faces, gables and flat tops; empty when the outline and angles make no roof.
    const std::vector<RoofFace>& Faces() const;
    // The ridges, hips and valleys of those faces, as plan lines at their true heights.
    const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& InnerEdges() const;

protected:
    void DataFields(FieldVisitor& fields);
    void TransformData(const AcGeMatrix3d& matrix);

private:
    // The skeleton costs more than anything else the roof does, and every drawing, pick and save asks for it: it is
    // built once for the outline and angles, and shared by copies until either changes.
    struct Derived {
        std::vector<RoofFace> faces;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> innerEdges;
    };
    const Derived& Built() const;
    void ForgetFaces() { derived_.reset(); }

    TGGePoly2D outline_;
    std::vector<double> angles_;
    mutable std::shared_ptr<const Derived> derived_;
};

class TDbSlopeRoof : public AcDbClass<TDbSlopeRoof, TDbEntity>, public TSlopeRoof {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SLOPEROOF";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return Outline(); }

    TSlopeRoof& RoofData() { return *this; }
    const TSlopeRoof& RoofData() const { return *this; }
    void SetRoofData(const TSlopeRoof& data) {
        assertWriteEnabled();
        static_cast<TSlopeRoof&>(*this) = data;
    }
};

// The ridges, hips and valleys of a roof's faces: each edge between two faces once, leaving out those that lie along
// the outline, as plan lines at their true heights.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> RoofInnerEdges(const std::vector<RoofFace>& faces,
                                                                const TGGePoly2D& outline);
