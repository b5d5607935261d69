// A ramp: a sloped plane that falls by its height over its length, from its top edge at the top elevation, with side
// slopes, anti-slip strips and sides that are flush with what they stand against.
#pragma once

#include <array>

#include "package/entities/entity_base.h"

class TDbAscent : public AcDbClass<TDbAscent, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_ASCENT";
    static constexpr double kStripSpacing = 300;  // of the anti-slip strips, along the slope

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    // Every ramp with a length, a height and a width draws; the side slopes may have any width.
    bool IsValid() const override;
    CString GetDefaultLayer() const override;
    TGGePoly2D GetPathPoly() const override;

    double GetLength() const { return length_; }
    void SetLength(double length) { length_ = length; }
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    double GetWidth() const { return width_; }
    void SetWidth(double width) { width_ = width; }
    // The side slopes' width: positive, wedges that run out towards the foot; negative, strips as long as the ramp
    // that fall sideways; 0 for none.
    double GetIdent() const { return ident_; }
    void SetIdent(double width) { ident_ = width; }
    // Of the top edge.
    double GetElevation() const { return location_.z; }
    void SetElevation(double z) { location_.z = z; }
    bool HasSlant() const { return slant_; }
    void SetSlant(bool strips) { slant_ = strips; }
    // Side 0 is the left, seen down the slope; a flush side has no side slope.
    bool IsAligned(int side) const { return aligned_[side]; }
    void SetAlignment(int side, bool flush) { aligned_[side] = flush; }

    // The middle of the top edge.
    AcGePoint3d GetLocation() const { return location_; }
    void SetLocation(const AcGePoint3d& point) { location_ = point; }
    // Of the direction down the slope.
    double GetRotation() const { return rotation_; }
    void SetRotation(double angle) { rotation_ = angle; }

private:
    AcGeMatrix3d Placement() const;
    void DrawPlan(DrawSink& sink) const;
    void DrawBody(DrawSink& sink) const;

    AcGePoint3d location_;
    double rotation_ = 0;
    double length_ = 2100;
    double height_ = 450;
    double width_ = 3000;
    double ident_ = 300;
    bool slant_ = true;
    std::array<bool, 2> aligned_{false, false};
};
