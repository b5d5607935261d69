// Two flights side by side in one stairwell that climb in opposite directions: the scissor stair, two separate ways
// from floor to floor with a fire wall between them, and the crossing stair, whose flights climb from a common
// landing.
#pragma once

#include "package/entities/stairs/cross_stair_params.h"
#include "package/entities/stairs/rect_stair.h"
#include "package/entities/walls/wall.h"

// 剪刀楼梯. The insertion point is the stairwell's upper left corner, seen with the stair's rotation along the x axis:
// the flights run a right angle clockwise from the rotation, down the page when it is 0. Each flight climbs the
// whole storey, from the landing at one end to the floor above at the other.
class TDbCrossStair : public AcDbClass<TDbCrossStair, TDbStoreyStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CROSSSTAIR";

    TDbCrossStair();
    CString KindName() const override { return L"剪刀楼梯"; }
    // Its heights, risers and sizes; the ramp is the stair's own and stays as it is.
    void Set(const CrossStairParams& params);
    CrossStairParams Params() const;
    StairLayout Layout() const override;
    bool IsValid() const override;
    double GetStairWidth() const override { return stairWidth_; }
    AcGeMatrix3d Placement() const override;
    // Each flight's risers, kept as the step number, as many as a flight of several takes.
    int MostStepNum() const override { return kMostFlightSteps; }

    // Risers of each flight, kept as the step number: each flight climbs the whole storey on its own.
    int GetFlightSteps() const { return GetStepNum(); }
    void SetFlightSteps(int steps) { SetStepNum(steps); }

    void SetStairWidth(double width) { stairWidth_ = width; }
    double GetSpaceWidth() const { return spaceWidth_; }
    void SetSpaceWidth(double width) { spaceWidth_ = width; }
    // The landing at the upper end, where the flights start from the stairwell's upper corners, and at the lower.
    double GetSlabSize() const { return startLanding_; }
    void SetSlabSize(double depth) { startLanding_ = depth; }
    double GetSlabSizeLR() const { return endLanding_; }
    void SetSlabSizeLR(double depth) { endLanding_ = depth; }
    bool IsInRail() const { return innerHandrail_; }
    void SetInRail(int on) { innerHandrail_ = on != 0; }
    // Beams on the sides towards the fire wall (kRectWellBeam) and along the walls (kRectWallBeam).
    unsigned GetFlags() const { return flags_; }
    bool Has(RectStairFlag flag) const { return (flags_ & flag) != 0; }
    void Set(RectStairFlag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    // The flight that goes on beyond the storey: down to a basement from the ground floor, up to the roof from the
    // top floor; seen along the flights' x axis.
    enum SideFlag : int { kNoFlightOn = 0, kLeftFlightOn = 1, kRightFlightOn = 2 };
    int GetSideFlag() const { return sideFlag_; }
    void SetSideFlag(int flag) { sideFlag_ = std::clamp(flag, int{kNoFlightOn}, int{kRightFlightOn}); }
    // The stairwell's upper corners in the world, at z 0.
    AcGePoint3d GetUpLeft2d() const;
    AcGePoint3d GetUpRight2d() const;
    // The fire-rated partition between the flights, in no database: along the middle from the end of the upper
    // landing for the flights' length, a storey high, as thick as the whole millimetres between the flights, brick,
    // of fire class A. None when the flights leave no well between them.
    std::unique_ptr<TDbWall> MakeFireWall() const;

protected:
    void DrawPlan(DrawSink& sink, const StairLayout& layout) const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    void Mirror() override;

private:
    double FlightLength() const { return GetStepWidth() * (IsAscent() ? GetFlightSteps() : GetFlightSteps() - 1); }
    // Whether a flight is the one that the side flag sends on beyond the storey.
    bool GoesOn(const StairFlight& flight) const;

    double spaceWidth_ = 2560;
    double stairWidth_ = 1200;
    double startLanding_ = 1200;
    double endLanding_ = 1200;
    bool innerHandrail_ = true;
    unsigned flags_ = 0;
    int sideFlag_ = kNoFlightOn;
};

// 交叉楼梯: the first flight climbs to the common landing at the far end, and the second climbs back from it beside
// the first; laid out as the double flight, whose fields it has.
class TDbScissorsStair : public AcDbClass<TDbScissorsStair, TDbRectStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SCISSORSSTAIR";

    TDbScissorsStair();
    CString KindName() const override { return L"交叉楼梯"; }
    // Its heights, risers and sizes.
    using TDbRectStair::Set;
    void Set(const ScissorsStairParams& params);
    ScissorsStairParams Params() const;
};
