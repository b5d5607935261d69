// A column: an outline in plan, raised to a height.
#pragma once

#include "package/entities/entity_base.h"

class TColumnData {
public:
    enum TSectionShape : int {
        kIrregular = 0,
        kRectangle = 1,
        kCircle = 2,
        kOctagon = 3,
        kHexagon = 4,
        kTriangle = 5,
        kPentagon = 6,
        kDodecagon = 7,
    };
    enum TColumnMaterial : int { kBrick = 40, kStone = 50, kConcrete = 60, kMetal = 70 };

    // The insertion point; its z is the elevation. Setting it does not move the outline.
    const AcGePoint3d& GetLocation() const { return location_; }
    void SetLocation(const AcGePoint3d& point);
    double GetElevation() const { return location_.z; }
    void SetElevation(double z) { SetLocation(location_.WithZ(z)); }
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }

    // In world coordinates; kept clockwise, at the column's elevation, with its first vertex first.
    const TGGePoly2D& GetOutline() const { return outline_; }
    void SetOutlinePoly(const TGGePoly2D& outline);
    int GetSectionShape() const { return shape_; }
    void SetSectionShape(int shape) { shape_ = shape; }
    int GetMaterial() const { return material_; }
    void SetMaterial(int material) { material_ = material; }

    // Both are derived from the outline. An unturned rectangle starts at its lower left corner and an unturned regular
    // polygon at the left end of its level bottom side, so the rotation, in (-π, π], is the direction from the first
    // vertex to the last. It is 0 for a circle or an irregular column.
    double GetRotation() const;
    // x and y: a rectangle's sides; both a circle's diameter or a polygon's side; an irregular outline's extents.
    AcGeVector3d GetParameters() const;

protected:
    void DataFields(FieldVisitor& fields);
    void TransformData(const AcGeMatrix3d& matrix);

private:
    AcGePoint3d location_;
    TGGePoly2D outline_;
    double height_ = 3000;
    int shape_ = kRectangle;
    int material_ = kConcrete;
};

class TDbColumn : public AcDbClass<TDbColumn, TDbEntity>, public TColumnData {
public:
    // Its insulation, while off, is 80 mm thick in the current drawing's unit.
    TDbColumn();
    static constexpr const wchar_t* kDxfName = L"KYV_COLUMN";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcDbExtents geomExtents() const override;
    // The location, which moves the column.
    std::vector<AcGePoint3d> getGripPoints() const override { return {GetLocation()}; }
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override { return GetOutline(); }

    // A constructional column, cast inside a masonry wall.
    void SetFortifyColumn(bool on) { constructional_ = on; }
    void SetLayerHatch2d(AcDbObjectId layer) { hatchLayer_ = layer; }

    AcDbObjectId GetInsulateLayerId() const { return insulationLayer_; }
    void SetInsulateLayerId(AcDbObjectId layer) { insulationLayer_ = layer; }
    void SetInsulateThick(double thickness) { insulation_ = thickness; }
    double InsulationThickness() const { return insulated_ ? insulation_ : 0; }
    // Switching it off forgets the directions.
    void SetInsulateOnColumn(bool on);
    // Insulates the stretch of the outline, between two walls, that lies in this direction from the location.
    void AppendInsulateDir(const AcGeVector3d& direction);
    // Insulates the stretches that lie on the inner (true) or outer side of the exterior walls at the column.
    void DrawInsulateInExt(bool inside);

private:
    void DrawInsulation(DrawSink& sink) const;

    bool constructional_ = false;
    AcDbObjectId hatchLayer_;
    AcDbObjectId insulationLayer_;
    bool insulated_ = false;
    double insulation_;
    std::vector<AcGeVector3d> insulatedDirections_;
};
