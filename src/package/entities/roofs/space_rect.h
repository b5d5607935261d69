// A spatial rectangle: a rectangle in any plane, raised to an elevation, with one, two or no diagonals, and a box
// when it has a thickness.
#pragma once

#include "package/entities/entity_base.h"

class TDbRect : public AcDbClass<TDbRect, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_RECT";

    enum Diagonal : int { kNoDiagonal = 0, kForward = 1, kBackward = 2, kBothDiagonals = 3 };
    // The point by which it is placed, and kept when its size changes.
    enum BasePos : int { kCenter = 0, kUpLeft = 1, kUpRight = 2, kLowRight = 3, kLowLeft = 4, kPicked = 5 };

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return length_ > KyvGeLib::_DIST_SNAP && width_ > KyvGeLib::_DIST_SNAP; }
    CString GetDefaultLayer() const override { return {}; }

    // In the coordinates of the plane of the normal; its z is not used, the elevation is.
    void SetCenter(const AcGePoint3d& center) { center_ = center; }
    const AcGePoint3d& GetCenter() const { return center_; }
    void SetElevation(double elevation) { elevation_ = elevation; }
    double GetElevation() const { return elevation_; }
    // Of the length's direction, in the plane.
    void SetRotation(double angle) { rotation_ = angle; }
    double GetRotation() const { return rotation_; }
    void SetNormal(const AcGeVector3d& normal);
    const AcGeVector3d& GetNormal() const { return normal_; }
    void SetLength(double length) { length_ = length; }
    double GetLength() const { return length_; }
    void SetWidth(double width) { width_ = width; }
    double GetWidth() const { return width_; }
    void SetThickness(double thickness) { thickness_ = thickness; }
    double GetThickness() const { return thickness_; }
    void SetDiagonal(int style) { diagonal_ = style; }
    int GetDiagonal() const { return diagonal_; }
    void SetBasePos(int position) { basePos_ = position; }
    int GetBasePos() const { return basePos_; }

    // In the world, at the elevation. The length runs from the upper left to the upper right.
    AcGePoint3d GetUpLeft() const { return Corner(-1, 1); }
    AcGePoint3d GetUpRight() const { return Corner(1, 1); }
    AcGePoint3d GetLowLeft() const { return Corner(-1, -1); }
    AcGePoint3d GetLowRight() const { return Corner(1, -1); }
    AcGePoint3d GetCenterWorld() const { return Corner(0, 0); }

private:
    // In the plane's coordinates.
    AcGePoint3d PlaneCorner(int alongLength, int alongWidth) const;
    AcGePoint3d Corner(int alongLength, int alongWidth) const;

    AcGePoint3d center_;
    double elevation_ = 0;
    double rotation_ = 0;
    AcGeVector3d normal_{0, 0, 1};
    double length_ = 100;
    double width_ = 100;
    double thickness_ = 0;
    int diagonal_ = kNoDiagonal;
    int basePos_ = kCenter;
};
