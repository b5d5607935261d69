// The rectangular roof over the outer faces of the walls under its main slopes: hip-and-gable, hip, gable or pyramid,
// told apart by its values.
#pragma once

#include <vector>

#include "host/geometry/roof_skeleton.h"
#include "package/entities/entity_base.h"

class TDbMountRoof : public AcDbClass<TDbMountRoof, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_MOUNTROOF";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // False when the side slopes would meet before the middle of the length, or a size is missing.
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override;

    // The corner at the start of the front eave wall's outer face; its z is not used, the elevation is.
    const AcGePoint3d& GetLocation() const { return location_; }
    void SetLocation(const AcGePoint3d& point) { location_ = point; }
    // Of the front eave, radians.
    double GetRotation() const { return rotation_; }
    void SetRotation(double rotation) { rotation_ = rotation; }
    // Along the front eave, and from it to the back one, between the walls' outer faces.
    double GetLength() const { return length_; }
    void SetLength(double length) { length_ = length; }
    double GetWidth() const { return width_; }
    void SetWidth(double width) { width_ = width; }
    double GetElevation() const { return elevation_; }
    void SetElevation(double z) { elevation_ = z; }
    // Of the ridge above the elevation.
    double GetRoofHeight() const { return height_; }
    void SetRoofHeight(double height) { height_ = height; }
    // Past the walls, measured in plan; the slopes go on falling.
    double GetEavesLen() const { return eaves_; }
    void SetEavesLen(double eaves) { eaves_ = eaves; }
    // The upright gablet at each end of the ridge; the roof's height makes a gable.
    double GetMountHeight() const { return mountHeight_; }
    void SetMountHeight(double height) { mountHeight_ = height; }
    // How far a gable roof reaches past its end walls.
    double GetMountLen() const { return mountLength_; }
    void SetMountLen(double length) { mountLength_ = length; }
    // Of the slopes at the ends, radians; a right angle makes gables.
    double GetSlopeAngle2() const { return sideAngle_; }
    void SetSlopeAngle2(double angle) { sideAngle_ = angle; }
    // Also shows the upright triangles that close the gables and gablets down to the eaves.
    bool IsShowSide() const { return showSide_; }
    void SetShowSide(bool show) { showSide_ = show; }
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }

    bool HasGableEnds() const;
    // The upper faces, each anticlockwise from above, and the upright gablets, in the world.
    std::vector<RoofFace> Faces() const;

private:
    AcGeMatrix3d ToWorld() const;

    AcGePoint3d location_;
    double rotation_ = 0;
    double length_ = 0;
    double width_ = 0;
    double elevation_ = 0;
    double height_ = 3000;
    double eaves_ = 600;
    double mountHeight_ = 0;
    double mountLength_ = 0;
    double sideAngle_ = kPi / 4;
    bool showSide_ = false;
    double thickness_ = 120;
};
