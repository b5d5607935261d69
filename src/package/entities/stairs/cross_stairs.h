// Two flights side by side in one stairwell that climb in opposite directions: the scissor stair, two separate ways
// from floor to floor with a fire wall between them, and the crossing stair, whose flights climb from a common
// landing.
#pragma once

#include "package/entities/stairs/rect_stair.h"

// 剪刀楼梯. The insertion point is the stairwell's corner at the start of the first flight, on its right; x runs up
// that flight. Each flight climbs the whole storey, from the landing at one end to the floor above at the other.
class TDbCrossStair : public AcDbClass<TDbCrossStair, TDbStoreyStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CROSSSTAIR";

    TDbCrossStair();
    CString KindName() const override { return L"剪刀楼梯"; }
    StairLayout Layout() const override;
    bool IsValid() const override;
    double GetStairWidth() const override { return stairWidth_; }

    void SetStairWidth(double width) { stairWidth_ = width; }
    double GetSpaceWidth() const { return spaceWidth_; }
    void SetSpaceWidth(double width) { spaceWidth_ = width; }
    // The landings at the start and at the end of the first flight.
    double GetSlabSizeLR() const { return startLanding_; }
    void SetSlabSizeLR(double depth) { startLanding_ = depth; }
    double GetSlabSizeUR() const { return endLanding_; }
    void SetSlabSizeUR(double depth) { endLanding_ = depth; }
    bool IsFireWallOn() const { return fireWall_; }
    void SetFireWall(int on) { fireWall_ = on != 0; }
    bool IsInRail() const { return innerHandrail_; }
    void SetInRail(int on) { innerHandrail_ = on != 0; }
    // The fire wall between the flights: as thick as the room between them, as long as the flights, a storey high.
    TGGePoly2D FireWallOutline() const;

protected:
    void DrawPlan(DrawSink& sink, const StairLayout& layout) const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    void Mirror() override;

private:
    double FlightLength() const { return GetStepWidth() * (IsAscent() ? GetStepNum() : GetStepNum() - 1); }

    double spaceWidth_ = 2560;
    double stairWidth_ = 1200;
    double startLanding_ = 1200;
    double endLanding_ = 1200;
    bool fireWall_ = true;
    bool innerHandrail_ = true;
};

// 交叉楼梯: the first flight climbs to the common landing at the far end, and the second climbs back from it beside
// the first; laid out as the double flight, whose fields it has.
class TDbScissorsStair : public AcDbClass<TDbScissorsStair, TDbRectStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SCISSORSSTAIR";

    TDbScissorsStair();
    CString KindName() const override { return L"交叉楼梯"; }
};
