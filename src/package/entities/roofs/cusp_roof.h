// The pyramid roof: a regular polygon whose slopes rise from the eaves to one apex over its centre.
#pragma once

#include <vector>

#include "package/entities/entity_base.h"

class TDbCuspRoof : public AcDbClass<TDbCuspRoof, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CUSPROOF";
    static constexpr int kFewestSides = 3;
    static constexpr int kMostSides = 255;  // kept in one byte

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override;

    // The centre of the polygon; its z is not used, the elevation is.
    const AcGePoint3d& GetCenter() const { return center_; }
    void SetCenter(const AcGePoint3d& center) { center_ = center; }
    // To a corner, at the elevation; the eaves reach beyond.
    double GetRadius() const { return radius_; }
    void SetRadius(double radius) { radius_ = radius; }
    // Of the direction from the centre to the first corner, radians.
    double GetRotation() const { return rotation_; }
    void SetRotation(double rotation) { rotation_ = rotation; }
    // Of the apex above the elevation.
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    int GetSideNum() const { return sides_; }
    void SetSideNum(unsigned char sides) { sides_ = sides; }
    // How far the eaves reach out past the polygon, measured square to each side.
    double GetEavesLen() const { return eaves_; }
    void SetEavesLen(double eaves) { eaves_ = eaves; }
    // Of the polygon, where the slopes start.
    double GetElevation() const { return elevation_; }
    void SetElevation(double z) { elevation_ = z; }
    double GetThickness() const { return thickness_; }
    void SetThickness(double thickness) { thickness_ = thickness; }

    AcGePoint3d Apex() const { return center_.WithZ(elevation_ + height_); }
    // The corners of the eaves' edge, clockwise, at their height.
    std::vector<AcGePoint3d> EaveCorners() const;

private:
    AcGePoint3d center_;
    double radius_ = 10000;
    double rotation_ = 0;
    double height_ = 3000;
    int sides_ = 6;
    double eaves_ = 600;
    double elevation_ = 0;
    double thickness_ = 120;
};

// The slab under slopes that rise from an eave polygon to one apex: the slopes, their undersides `drop` lower, and
// the fascia between them along the eaves. The polygon runs clockwise.
void DrawPyramidSlab(DrawSink& sink, const std::vector<AcGePoint3d>& eave, const AcGePoint3d& apex, double drop);
