// The values that describe a wall, and the geometry that follows from them alone.
#pragma once

#include "host/geometry/poly2d.h"

class FieldVisitor;

// The class of material. Where two kinds overlap, the higher one is drawn.
enum WallStyle : int {
    kStylePartition = 10,
    kStyleCurtain = 20,
    kStyleInfill = 30,
    kStyleAeratedBlock = 31,
    kStyleHollowBrick = 32,
    kStyleBrick = 40,
    kStyleStone = 50,
    kStyleConcrete = 60,
};

enum WallUsage : int {
    kUsageOrdinary = 0,
    kUsageSanitaryPartition = 1,
    kUsagePreview = 2,  // the wall that follows the pointer
    kUsageVirtual = 3,  // only divides rooms: a dashed line with no body
    kUsageLow = 4,      // seen from above, not cut: thin lines and no fill
};

enum WallCatalog : int {
    kCatalogExterior = 1,
    kCatalogInterior = 2,
    kCatalogBetweenHouseholds = 3,
    kCatalogSanitaryPartition = 4,
    kCatalogVirtual = 5,
};

enum WallFlag : int {
    kWallExterior = 0x1,
    kWallLeftOutside = 0x2,  // of an exterior wall; without it the right side is outside
    kWallInsulatedEnds = 0x10,
    kWallOpenEnds = 0x80,      // free ends are drawn without their closing line
    kWallBothOutside = 0x400,  // of an exterior wall
    kWallExteriorBits = kWallExterior | kWallLeftOutside | kWallBothOutside,
};

inline constexpr int kWallStart = 0;
inline constexpr int kWallEnd = 1;

// A side is kLeftSide or kRightSide, seen along the base line.
class TWallData {
public:
    // A line, an arc or a circle. Its z is the wall's elevation.
    const TGGeCurveSegment& GetBaseCurve() const { return base_; }
    void SetBaseCurve(const TGGeCurveSegment& curve);
    const AcGePoint3d& EndPointAt(int end) const { return end == kWallStart ? base_.StartPoint() : base_.EndPoint(); }
    double GetElevation() const { return base_.GetElevation(); }
    void SetElevation(double z) { base_.SetElevation(z); }
    double GetHeight() const { return height_; }
    void SetHeight(double height) { height_ = height; }
    double GetTop() const { return GetElevation() + height_; }

    // From the base line to a face. One may be negative: the base line then lies outside the wall.
    double GetWidth(int side) const { return width_[side]; }
    void SetWidth(int side, double width) { width_[side] = width; }
    double GetWidth() const { return width_[kLeftSide] + width_[kRightSide]; }  // the thickness
    // How far the centre line lies to the left of the base line.
    double Eccentricity() const { return (width_[kLeftSide] - width_[kRightSide]) / 2; }

    // The centre line and the faces, each as long as the base line. An arc too tight for one gives the base line.
    TGGeCurveSegment OffsetGeomCenter() const { return ParallelAt(Eccentricity()); }
    TGGeCurveSegment UntrimmedFace(int side, double further = 0) const;
    TGGeCurveSegment ParallelAt(double toLeft) const { return base_.Parallel(toLeft).value_or(base_); }

    int GetStyle() const { return style_; }  // WallStyle
    void SetStyle(int style) { style_ = style; }
    int GetUsageFlag() const { return usage_; }  // WallUsage
    void SetUsageFlag(int usage) { usage_ = usage; }
    bool Has3D() const { return usage_ != kUsageVirtual && height_ > 0; }

    int GetWallFlag() const { return flags_; }  // WallFlag bits
    void SetWallFlag(int flags) { flags_ = flags; }
    bool IsExternal() const { return flags_ & kWallExterior; }
    void SetExternal(bool external);
    bool IsExternal(int side) const;
    // Neither side faces the outside.
    bool IsInterior() const { return !IsExternal(0) && !IsExternal(1); }
    // Makes the wall an exterior one with this side, and only this, outside.
    void SetExternalSide(int side);

    // Thicknesses are drawing units.
    bool IsInsulateOnSide(int side) const { return insulated_[side]; }
    void SetInsulateOnSide(int side, bool on) { insulated_[side] = on; }
    double GetInsulateThick(int side) const { return insulation_[side]; }
    void SetInsulateThick(double thickness, int side) { insulation_[side] = thickness; }
    double InsulationOn(int side) const { return insulated_[side] ? insulation_[side] : 0; }
    bool IsInsulateEnd() const { return flags_ & kWallInsulatedEnds; }
    void SetInsulateEnd(bool on) { SetFlag(kWallInsulatedEnds, on); }

    // From the world to the elevation of a straight wall: x along it from its start, y up from its base.
    AcGeMatrix3d GetPlanarMatrix() const;

    // Whether the heights have more than a touch in common.
    bool SharesHeightWith(double bottom, double top) const;
    bool HasSameBody(const TWallData& other) const;

protected:
    void DataFields(FieldVisitor& fields);
    void TransformData(const AcGeMatrix3d& matrix);

private:
    void SetFlag(int flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

    TGGeCurveSegment base_;
    double width_[2] = {120, 120};
    double height_ = 3000;
    int style_ = kStyleBrick;
    int usage_ = kUsageOrdinary;
    int flags_ = 0;
    bool insulated_[2] = {false, false};
    double insulation_[2] = {80, 80};
};
