// Stairs that wind round a well: the rectangular corner stair of two to four flights along the walls of a
// rectangular stairwell, and the triangular stair of three equal flights round a triangular well. Both turn the same
// way at every corner, with a landing there.
#pragma once

#include <array>

#include "package/entities/stairs/rect_corner_params.h"
#include "package/entities/stairs/stair_base.h"

// What both kinds keep in their flag word: side beams, and handrails joined across the landings or, where they are
// not, ending open or turned down to the walking surface.
class TDbWindingStair : public AcDbClass<TDbWindingStair, TDbStoreyStair> {
public:
    enum Flag : int {
        kCornerOpenRail = 1 << 16,
        kCornerConnectRail = 1 << 17,
        kCornerSymmetric = 1 << 19,
        kCornerOuterBeam = 1 << 20,
        kCornerInnerBeam = 1 << 21,
    };
    bool Has(Flag flag) const { return (flagWord_ & int(flag)) != 0; }
    void Set(Flag flag, bool on) { flagWord_ = on ? flagWord_ | int(flag) : flagWord_ & ~int(flag); }
    bool IsOpenRail() const { return Has(kCornerOpenRail); }
    void SetOpenRail(int on) { Set(kCornerOpenRail, on != 0); }
    bool IsConnectRail() const { return Has(kCornerConnectRail); }
    void SetConnectRail(int on) { Set(kCornerConnectRail, on != 0); }

protected:
    int flagWord_ = kCornerConnectRail;
};

// The insertion point is the outer corner where the first flight starts; x runs up the first flight. Start side 0
// climbs clockwise, 1 anticlockwise.
class TDbRectCornerStair : public AcDbClass<TDbRectCornerStair, TDbWindingStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_RECTCORNERSTAIR";

    TDbRectCornerStair();
    CString KindName() const override { return L"矩形转角楼梯"; }
    // Its flights, landings, heights and handrail sizes. A symmetric stair repeats flights 1 and 2 and their
    // landings, and every landing is at least as long as the flight it carries is wide.
    void Set(const RectCornerStairParams& params);
    // With the stairwell that its flights and landings take.
    RectCornerStairParams Params() const;
    using TDbWindingStair::Set;
    StairLayout Layout() const override;
    bool IsValid() const override;
    double GetStairWidth() const override { return widths_[0]; }

    int GetStairNum() const { return flights_; }
    void SetStairNum(int flights) {
        flights_ = std::clamp(flights, 2, 4);
        KeepStepNumOfFlights();
    }
    // Flights and landings are counted from 1.
    int GetFlightSteps(int flight) const { return steps_[Index(flight, 4)]; }
    void SetFlightSteps(int flight, int steps) {
        steps_[Index(flight, 4)] = steps;
        KeepStepNumOfFlights();
    }
    double GetFlightWidth(int flight) const { return widths_[Index(flight, 4)]; }
    void SetFlightWidth(int flight, double width) { widths_[Index(flight, 4)] = width; }
    // A landing's length along the stairwell's length and its size across, along its width.
    double GetLandingLength(int landing) const { return lengths_[Index(landing, 3)]; }
    void SetLandingLength(int landing, double length) { lengths_[Index(landing, 3)] = length; }
    double GetLandingSize(int landing) const { return sizes_[Index(landing, 3)]; }
    void SetLandingSize(int landing, double size) { sizes_[Index(landing, 3)] = size; }
    void SetStepNum1(int steps) { SetFlightSteps(1, steps); }
    int GetStepNum1() const { return GetFlightSteps(1); }
    void SetStairWidth1(double width) { SetFlightWidth(1, width); }
    double GetStairWidth1() const { return GetFlightWidth(1); }
    void SetStepNum2(int steps) { SetFlightSteps(2, steps); }
    int GetStepNum2() const { return GetFlightSteps(2); }
    void SetStairWidth2(double width) { SetFlightWidth(2, width); }
    double GetStairWidth2() const { return GetFlightWidth(2); }
    void SetStepNum3(int steps) { SetFlightSteps(3, steps); }
    int GetStepNum3() const { return GetFlightSteps(3); }
    void SetStairWidth3(double width) { SetFlightWidth(3, width); }
    double GetStairWidth3() const { return GetFlightWidth(3); }
    void SetStepNum4(int steps) { SetFlightSteps(4, steps); }
    int GetStepNum4() const { return GetFlightSteps(4); }
    void SetStairWidth4(double width) { SetFlightWidth(4, width); }
    double GetStairWidth4() const { return GetFlightWidth(4); }
    void SetSlabLength1(double length) { SetLandingLength(1, length); }
    void SetSlabSize1(double size) { SetLandingSize(1, size); }
    double GetSlabSize1() const { return GetLandingSize(1); }
    void SetSlabLength2(double length) { SetLandingLength(2, length); }
    double GetSlabLength2() const { return GetLandingLength(2); }
    void SetSlabSize2(double size) { SetLandingSize(2, size); }
    double GetSlabSize2() const { return GetLandingSize(2); }
    void SetSlabLength3(double length) { SetLandingLength(3, length); }
    void SetSlabSize3(double size) { SetLandingSize(3, size); }
    bool IsShowSlab() const { return showSlab_; }
    void SetShowSlab(int on) { showSlab_ = on != 0; }
    // Flight 3 repeating flight 1 and flight 4 repeating flight 2.
    bool IsSymmetry() const { return Has(kCornerSymmetric); }
    void SetSymmetry(int on) { Set(kCornerSymmetric, on != 0); }
    // The handrail's extension at its upper end; the lower end's is the rail extension.
    double GetRailDistE() const { return railDistMid_; }
    void SetRailDistE(double distance) { railDistMid_ = distance; }

protected:
    int GetTotalSteps() const override;
    bool CountsInRange() const override;
    std::optional<int> StepsOfFlights() const override { return GetTotalSteps(); }
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    // It winds the other way round, mirrored about its x axis.
    void Mirror() override { SetStartSide(1 - GetStartSide()); }

private:
    static int Index(int number, int count) { return std::clamp(number, 1, count) - 1; }

    static constexpr std::array<int, 4> kDefaultSteps{9, 9, 9, 9};

    int flights_ = 2;
    std::array<int, 4> steps_ = kDefaultSteps;
    std::array<double, 4> widths_{1200, 1200, 1200, 1200};
    std::array<double, 3> lengths_{1440, 1440, 1440};
    std::array<double, 3> sizes_{1440, 1440, 1440};
    bool showSlab_ = true;
};

// The insertion point is the start of the first flight's side on the well; x runs up it. Start side 0 climbs
// clockwise, 1 anticlockwise.
class TDbTriangleStair : public AcDbClass<TDbTriangleStair, TDbWindingStair> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_TRIANGLESTAIR";

    TDbTriangleStair();
    CString KindName() const override { return L"三角楼梯"; }
    StairLayout Layout() const override;
    double GetStairWidth() const override { return width_; }

    void SetStairWidth(double width) { width_ = width; }
    // Its height and the risers of each flight.
    void SetRise(const EqualFlightsRise& rise) {
        SetStepHeight(rise.StepHeight());
        SetFlightSteps(rise.FlightSteps());
    }
    EqualFlightsRise Rise() const { return {GetStepHeight() * GetTotalSteps(), 3, GetFlightSteps()}; }
    // Risers of each of the three flights, kept as the step number; the stair has three times as many.
    int GetFlightSteps() const { return GetStepNum(); }
    void SetFlightSteps(int steps) { SetStepNum(steps); }
    double GetSpaceWidth() const { return well_; }
    void SetSpaceWidth(double width) { well_ = width; }
    double GetSlabSize() const { return slab_; }
    void SetSlabSize(double depth) { slab_ = depth; }
    double GetSlabThick() const { return thickness_; }
    void SetSlabThick(double thickness) { thickness_ = thickness; }
    bool IsShowSlab() const { return showSlab_; }
    void SetShowSlab(int on) { showSlab_ = on != 0; }

protected:
    int GetTotalSteps() const override { return 3 * GetFlightSteps(); }
    // Each flight's risers, kept as the step number, as many as a flight of several takes.
    int MostStepNum() const override { return kMostFlightSteps; }
    void KindFields(FieldVisitor& fields) override;
    void ScaleBy(double factor) override;
    void Mirror() override { SetStartSide(1 - GetStartSide()); }

private:
    double width_ = 1200;
    double well_ = 300;
    double slab_ = 1200;
    double thickness_ = 120;
    bool showSlab_ = true;
};
