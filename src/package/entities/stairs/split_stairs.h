// Stairs that split into two: a middle flight and two side flights, with landings between, entered by the middle
// flight (start side 0, 中间) or by the side flights (1, 两边). x runs up the flights that are entered; the insertion
// point lies on the centre line at the floor edge where the stair is entered.
#pragma once

#include "package/entities/stairs/rect_stair.h"

class TDbSplitStair : public AcDbClass<TDbSplitStair, TDbStoreyStair> {
public:
    double GetStairWidth() const override { return sideWidth_; }
    bool IsValid() const override;

    void SetStairWidth(double width) { sideWidth_ = width; }
    double GetMStairWidth() const { return middleWidth_; }
    void SetMStairWidth(double width) { middleWidth_ = width; }
    // Risers of each side flight and of the middle flight.
    int GetStepNum1() const { return sideSteps_; }
    void SetStepNum1(int steps) {
        sideSteps_ = steps;
        KeepStepNumOfFlights();
    }
    int GetStepNum2() const { return middleSteps_; }
    void SetStepNum2(int steps) {
        middleSteps_ = steps;
        KeepStepNumOfFlights();
    }
    unsigned GetFlags() const { return flags_; }
    bool Has(RectStairFlag flag) const { return (flags_ & flag) != 0; }
    void Set(RectStairFlag flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }

    void Fields(FieldVisitor& fields) override;

protected:
    int GetTotalSteps() const override { return sideSteps_ + middleSteps_; }
    bool CountsInRange() const override;
    std::optional<int> StepsOfFlights() const override { return GetTotalSteps(); }
    void ScaleBy(double factor) override;
    // A flight of this stair's steps and heights.
    StairFlight Flight(const AcGePoint3d& start, double direction, double width, int steps, double bottom) const;
    bool MiddleFirst() const { return GetStartSide() == 0; }
    // Which sides of a flight (left, right) face a well rather than a wall: by default those nearer the centre line.
    virtual std::pair<bool, bool> WellSides(const StairFlight& flight) const;
    // A handrail on each well side of a flight, on balusters with the inner rail; one on each wall side with the
    // outer handrail, on balusters with the outer rail. They reach beyond the flight's lower and upper end.
    void AddHandrails(StairLayout& layout, const StairFlight& flight, double extendStart, double extendEnd) const;

    void OwnFields(FieldVisitor& fields);

    double sideWidth_ = 1200;
    double middleWidth_ = 2400;
    int sideSteps_ = 10;
    int middleSteps_ = 10;
    unsigned flags_ = kRectHasLanding;
};

// 双分平行楼梯: the three flights parallel in one stairwell, a well on each side of the middle one, the landing
// across the far end.
class TDbParallelStair : public AcDbClass<TDbParallelStair, TDbSplitStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_PARALLELSTAIR";

    TDbParallelStair();
    CString KindName() const override { return L"双分平行楼梯"; }
    StairLayout Layout() const override;

    double GetSpaceWidth() const { return spaceWidth_; }
    void SetSpaceWidth(double width) { spaceWidth_ = width; }
    double GetSlabSize() const { return slab_; }
    void SetSlabSize(double depth) { slab_ = depth; }
    // With free alignment, the landing's depth beyond the side flights and beyond the middle flight.
    double GetSlabSizeSide() const { return slabSide_; }
    void SetSlabSizeSide(double depth) { slabSide_ = depth; }
    double GetSlabSizeMid() const { return slabMid_; }
    void SetSlabSizeMid(double depth) { slabMid_ = depth; }
    bool IsArcPlatform() const { return arcLanding_; }
    void SetArcPlatform(int on) { arcLanding_ = on != 0; }
    int GetAlignment() const { return alignment_; }
    void SetAlignment(int alignment) { alignment_ = std::clamp(alignment, 0, 3); }

protected:
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;

private:
    // The landing of free alignment: each flight's own depth up to the common far side.
    TGGePoly2D SteppedLanding(double far) const;
    // The round landing, from where the flights end: its far side bulges as far as the landing is deep.
    TGGePoly2D ArcLanding(double start) const;

    double spaceWidth_ = 5000;
    double slab_ = 1200;
    double slabSide_ = 1200;
    double slabMid_ = 1200;
    bool arcLanding_ = false;
    int alignment_ = kAlignToLanding;
};

// 双分转角楼梯: the middle flight meets a landing from which the side flights turn off to the left and right.
class TDbCornerStair : public AcDbClass<TDbCornerStair, TDbSplitStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_CORNERSTAIR";

    TDbCornerStair();
    CString KindName() const override { return L"双分转角楼梯"; }
    StairLayout Layout() const override;
    bool IsValid() const override;

    // The landing's depth along the middle flight and its length across it.
    double GetSlabSize() const { return slab_; }
    void SetSlabSize(double depth) { slab_ = depth; }
    double GetSlabLength() const { return slabLength_; }
    void SetSlabLength(double length) { slabLength_ = length; }

protected:
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    std::pair<bool, bool> WellSides(const StairFlight& flight) const override;

private:
    double slab_ = 1300;
    double slabLength_ = 2500;
};

// 双分三跑楼梯: side flights along the walls to landings in the far corners, second runs from there across the
// stairwell's far end to the middle landing, and the middle flight back down the middle; or the other way round.
class TDbDoubleMulStair : public AcDbClass<TDbDoubleMulStair, TDbSplitStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_DOUBLEMULSTAIR";

    TDbDoubleMulStair();
    CString KindName() const override { return L"双分三跑楼梯"; }
    StairLayout Layout() const override;
    bool IsValid() const override;

    double GetStairWidth2() const { return secondWidth_; }
    void SetStairWidth2(double width) { secondWidth_ = width; }
    int GetStepNum3() const { return secondSteps_; }
    void SetStepNum3(int steps) {
        secondSteps_ = steps;
        KeepStepNumOfFlights();
    }
    // Side landings in the far corners and the middle landing: length along the flights, width across.
    double GetSlabSize() const { return sideLandingLength_; }
    void SetSlabSize(double length) { sideLandingLength_ = length; }
    double GetSlabWidth() const { return sideLandingWidth_; }
    void SetSlabWidth(double width) { sideLandingWidth_ = width; }
    double GetSlabSizeM() const { return middleLandingLength_; }
    void SetSlabSizeM(double length) { middleLandingLength_ = length; }
    double GetSlabWidthM() const { return middleLandingWidth_; }
    void SetSlabWidthM(double width) { middleLandingWidth_ = width; }
    // The width of the stairwell that the runs fill.
    double GetSpaceWidth() const;
    // The handrail extension of the side flights; that of the middle flight and the second runs is the rail
    // extension.
    double GetRailDistSide() const { return railDistSide_; }
    void SetRailDistSide(double distance) { railDistSide_ = distance; }

protected:
    int GetTotalSteps() const override { return sideSteps_ + middleSteps_ + secondSteps_; }
    bool CountsInRange() const override;
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    std::pair<bool, bool> WellSides(const StairFlight& flight) const override;

private:
    double secondWidth_ = 1200;
    int secondSteps_ = 10;
    double sideLandingLength_ = 1200;
    double sideLandingWidth_ = 1400;
    double middleLandingLength_ = 1200;
    double middleLandingWidth_ = 2700;
    double railDistSide_ = 60;
};
