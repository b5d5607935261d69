// Single flights: straight, arc, and between two given side curves. Each runs up from its first riser; its left
// side (0) and right side (1) are seen going up, and handrails and other objects follow them.
#pragma once

#include "package/entities/stairs/stair_base.h"

class TDbStair : public AcDbClass<TDbStair, TDbStairBase> {
public:
    StairLayout Layout() const override;
    // Its height and risers; its step height is the one over the other.
    void SetRise(const StairRise& rise) {
        SetStepHeight(rise.StepHeight());
        SetStepNum(rise.Steps());
    }
    StairRise Rise() const { return {GetStepHeight() * GetStepNum(), GetStepNum()}; }

    // A side of the flight in the world at its elevation, running up: 0 left, 1 right.
    virtual TGGeDirectionCurve GetEdgeCurve(int side) const;
    // The tread on that side: its length over the number of treads.
    double GetTreadLength(int side) const;

    int Get2DFlag() const { return flags2d_; }
    void Set2DFlag(int flag) { flags2d_ = std::clamp(flag, int{kStairNo2D}, int{kStairUpperCut}); }
    int Get3DFlag() const { return flags3d_; }
    void Set3DFlag(int flag) { flags3d_ = flag; }
    bool Has3D() const { return (flags3d_ & kStairHas3D) != 0; }
    bool GetSideBeam(int side) const { return beams_[side != 0]; }
    void SetSideBeam(int side, int on) { beams_[side != 0] = on != 0; }
    double GetSectionPos(int i) const { return sectionPos_[i != 0]; }
    void SetSectionPos(int i, double fraction) { sectionPos_[i != 0] = std::clamp(fraction, 0.0, 1.0); }

protected:
    // The flight in its own coordinates, steps and heights included.
    virtual StairFlight Flight() const = 0;
    // A flight with this stair's steps between two sides.
    StairFlight FlightBetween(const TGGeCurveSegment& left, const TGGeCurveSegment& right) const;
    void DrawPlan(DrawSink& sink, const StairLayout& layout) const override;
    void KindFields(FieldVisitor& fields) override;
    void Mirror() override { std::swap(beams_[0], beams_[1]); }

private:
    bool beams_[2] = {false, false};
    double sectionPos_[2] = {0.4, 0.6};
};

// Along its x axis from the middle of the first riser.
class TDbLineStair : public AcDbClass<TDbLineStair, TDbStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_LINESTAIR";

    CString KindName() const override { return L"直线梯段"; }
    double GetStairWidth() const override { return width_; }
    bool IsValid() const override { return width_ > 0 && stepWidth_ > 0 && TDbStair::IsValid(); }
    void SetStairWidth(double width) { width_ = width; }
    double GetStepWidth() const { return stepWidth_; }
    void SetStepWidth(double width) { stepWidth_ = width; }
    double GetLength() const;

protected:
    StairFlight Flight() const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;

private:
    double width_ = 1200;
    double stepWidth_ = 270;
};

// Between two concentric arcs round its centre, which is its insertion point. A positive sweep climbs
// anticlockwise, with the inner arc on the left.
class TDbArcStair : public AcDbClass<TDbArcStair, TDbStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_ARCSTAIR";

    CString KindName() const override { return L"圆弧梯段"; }
    double GetStairWidth() const override { return radiusOut_ - radiusIn_; }
    bool IsValid() const override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    void SetCenter(const AcGePoint3d& center) { SetLocation(center); }
    const AcGePoint3d& GetCenter() const { return GetLocation(); }
    double GetRadiusIn() const { return radiusIn_; }
    void SetRadiusIn(double radius) { radiusIn_ = radius; }
    double GetRadiusOut() const { return radiusOut_; }
    void SetRadiusOut(double radius) { radiusOut_ = radius; }
    // In the world, radians.
    double GetStartAngle() const { return GetRotation() + startAngle_; }
    void SetStartAngle(double angle) { startAngle_ = angle - GetRotation(); }
    double GetSweepAngle() const { return sweep_; }
    void SetSweepAngle(double angle) { sweep_ = angle; }

protected:
    StairFlight Flight() const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;

private:
    double radiusIn_ = 800;
    double radiusOut_ = 2000;
    double startAngle_ = 0;
    double sweep_ = kPi;
};

// Between two directed lines or arcs, kept in the world.
class TDbCurveStair : public AcDbClass<TDbCurveStair, TDbStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CURVESTAIR";

    CString KindName() const override { return L"任意梯段"; }
    double GetStairWidth() const override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    AcGeMatrix3d Placement() const override;

    void SetSideCurve2d(const TGGeDirectionCurve& left, const TGGeDirectionCurve& right);
    const TGGeDirectionCurve& GetSideCurve2d(int side) const { return side == 0 ? left_ : right_; }

protected:
    StairFlight Flight() const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double) override {}

private:
    TGGeDirectionCurve left_;
    TGGeDirectionCurve right_;
};
