/*
 * Places the flights, landings, handrails and guard lines of the split stairs in plan, and moves
 * their dimensions between the stair objects, their records and the params classes. Each Layout
 * works in the stair's own coordinates, with x along the middle flight and y = 0 on its centre
 * line. It pushes the flights in the order climbed, and AddHandrails asks WellSides which of their
 * sides face a well. Positions are worked out from the stored dimensions on each call. Set copies
 * a params object into the members, and Params builds one from them.
 */
#include "package/entities/stairs/split_stairs.h"

#include <tuple>

#include "host/db/fields.h"
#include "package/services/config.h"

namespace {

// The corner is the one with the smallest x and y; length runs along x and width along y.
StairLanding Landing(const AcGePoint3d& corner, double length, double width, double top, double unit) {
    StairLanding landing;
    landing.outline = PlanRectangle(corner, 0, length, width);
    landing.top = top;
    landing.thickness = kLandingThickness * unit;
    return landing;
}

}  // namespace

bool TDbSplitStair::CountsInRange() const {
    return IsStepCount(sideSteps_) && IsStepCount(middleSteps_) && TDbStoreyStair::CountsInRange();
}

// A flight needs two risers because its run is steps - 1 treads, and Flight divides by steps - 1
// for a ramp.
bool TDbSplitStair::IsValid() const {
    if (sideWidth_ <= 0 || middleWidth_ <= 0 || sideSteps_ < 2 || middleSteps_ < 2 || GetStepWidth() <= 0) return false;
    return TDbStoreyStair::IsValid();
}

void TDbSplitStair::Fields(FieldVisitor& fields) {
    // A record is read by name: its flights are read first too, so that the bases' checks count the stored total
    // against them rather than against the defaults. Its widths are lengths from the start.
    if (fields.IsLoading()) {
        fields.BoundReals(kLargestLength);
        OwnFields(fields);
    }
    // When loading, OwnFields runs a second time after the bases; when saving, only the call below
    // runs, so each own field is written once. DeriveTotal comes last, after the counts are in.
    TDbStoreyStair::Fields(fields);
    OwnFields(fields);
    DeriveTotal(fields);
}

void TDbSplitStair::OwnFields(FieldVisitor& fields) {
    fields.Positive("sideWidth", sideWidth_);
    fields.Positive("middleWidth", middleWidth_);
    fields("sideSteps", sideSteps_, kLeastStairSteps, kMostFlightSteps);
    fields("middleSteps", middleSteps_, kLeastStairSteps, kMostFlightSteps);
    fields("flags", flags_);
}

void TDbSplitStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    sideWidth_ *= factor;
    middleWidth_ *= factor;
}

StairFlight TDbSplitStair::Flight(const AcGePoint3d& start, double direction, double width, int steps,
                                  double bottom) const {
    StairFlight flight = StraightFlight(start, direction, width, GetStepWidth(), steps, bottom, GetStepHeight());
    flight.ramp = IsAscent();
    // StraightFlight lays steps - 1 treads, so the tread is stretched to cover the extra one: 10
    // steps of 270 become 9 treads of 300, a run of 2700 instead of 2430. The Layout methods use
    // the same rule for their run lengths, and the two must agree or ramps would miss the landing.
    if (flight.ramp) {
        // A ramp covers a tread more than the stair of the same steps.
        flight = StraightFlight(start, direction, width, GetStepWidth() * steps / (steps - 1.0), steps, bottom,
                                GetStepHeight());
        // The new flight replaced the one marked above, so the mark is set again.
        flight.ramp = true;
    }
    flight.slant = IsAscent() && HasSlant();
    flight.onGround = IsOnGround() && bottom <= 0;
    flight.unit = DwgConfig(database()).UnitFactor();
    const auto [leftWell, rightWell] = WellSides(flight);
    flight.leftBeam = Has(leftWell ? kRectWellBeam : kRectWallBeam);
    flight.rightBeam = Has(rightWell ? kRectWellBeam : kRectWallBeam);
    return flight;
}

// Distances from y = 0 are compared, so mirrored flights and either climbing direction work alike.
// A side flight 1200 wide centred on y = 1900 has edges at 1300 and 2500, and the one at 1300
// faces the well. A centred flight has equal distances and gets two wells.
std::pair<bool, bool> TDbSplitStair::WellSides(const StairFlight& flight) const {
    // The sides nearer the stair's centre line face a well, the others a wall; a flight on it has wells on both.
    const double left = std::abs(flight.Left(0).y), right = std::abs(flight.Right(0).y);
    return {left <= right + KyvGeLib::_DIST_SNAP, right <= left + KyvGeLib::_DIST_SNAP};
}

void TDbSplitStair::AddHandrails(StairLayout& layout, const StairFlight& flight, double extendStart,
                                 double extendEnd) const {
    const auto [leftWell, rightWell] = WellSides(flight);
    for (const int side : {0, 1}) {
        const bool well = side == 0 ? leftWell : rightWell;
        // A well side gets its handrail in any case, a wall side only when outer rails are on.
        if (!well && !IsOutRail()) continue;
        StairRail rail =
            FlightHandrail(flight, side, RailInset(), GetRailWidth(), GetRailHeight(), extendStart, extendEnd);
        rail.unit = flight.unit;
        // Balusters are switched separately for well and wall sides, and they decide which list
        // the rail joins.
        rail.balusters = well ? IsAutoRail() : IsAutoOutRail();
        (rail.balusters ? layout.rails : layout.handrails).push_back(rail);
    }
}

TDbParallelStair::TDbParallelStair() {
    SetAutoRail(1);
    SetStepNum(20);
}

StairLayout TDbParallelStair::Layout() const {
    StairLayout layout;
    const double s = GetStepWidth(), h = GetStepHeight(), w = spaceWidth_;
    const double unit = DwgConfig(database()).UnitFactor();
    const bool ramp = IsAscent();
    const int firstSteps = MiddleFirst() ? middleSteps_ : sideSteps_;
    const int secondSteps = MiddleFirst() ? sideSteps_ : middleSteps_;
    const double first = s * (ramp ? firstSteps : firstSteps - 1), second = s * (ramp ? secondSteps : secondSteps - 1);
    const double longest = std::max(first, second);
    // The first run climbs from a1 towards larger x; the second starts at b2 and comes back. By
    // default both meet the landing where the longest run ends: runs of 2430 and 2970 give a1 =
    // 540 and b2 = 2970. Aligned to the floor, both have their floor end at x = 0. Centred, the
    // shorter run is shifted by half the difference, here 270.
    double a1 = longest - first, b2 = longest;
    if (alignment_ == kAlignToFloor) a1 = 0, b2 = second;
    if (alignment_ == kAlignCentred) a1 = (longest - first) / 2, b2 = longest - (longest - second) / 2;
    // Free: each run meets the landing at its own depth, and the far side is common.
    const bool free = alignment_ == kAlignFree;
    const double depth1 = MiddleFirst() ? slabMid_ : slabSide_, depth2 = MiddleFirst() ? slabSide_ : slabMid_;
    // With those runs and depths of 1500 and 1200, the far side lies at max(3930, 4170) = 4170, so
    // a1 = 240 and b2 = 2970. Taking the larger sum keeps both runs from passing x = 0.
    const double far = std::max(first + depth1, second + depth2);
    if (free) a1 = far - depth1 - first, b2 = far - depth2;
    const double sideY = w / 2 - sideWidth_ / 2;
    const double secondBottom = firstSteps * h;
    std::vector<StairFlight> firstRun, secondRun;
    if (MiddleFirst()) {
        firstRun.push_back(Flight({a1, 0}, 0, middleWidth_, firstSteps, 0));
        for (const double y : {sideY, -sideY})
            secondRun.push_back(Flight({b2, y}, kPi, sideWidth_, secondSteps, secondBottom));
    } else {
        for (const double y : {sideY, -sideY})
            firstRun.push_back(Flight({a1, y}, 0, sideWidth_, firstSteps, 0));
        secondRun.push_back(Flight({b2, 0}, kPi, middleWidth_, secondSteps, secondBottom));
    }
    // Between storeys at the floor, at the turn on the landing.
    for (const StairFlight& flight : firstRun) {
        layout.flights.push_back(flight);
        AddHandrails(layout, flight, GetRailDist(), GetRailDistMid());
    }
    for (const StairFlight& flight : secondRun) {
        layout.flights.push_back(flight);
        // The extensions change places because this run starts at the landing and ends at the
        // floor.
        AddHandrails(layout, flight, GetRailDistMid(), GetRailDist());
    }
    const double landingStart = std::max(a1 + first, b2);
    if (Has(kRectHasLanding)) {
        // The rectangle also supplies the top and thickness; the branches below replace just its
        // outline. Free alignment is tested first, so arcLanding_ has no effect there.
        StairLanding landing = Landing({landingStart, -w / 2}, slab_, w, secondBottom, unit);
        if (free) {
            landing.outline = SteppedLanding(far);
        } else if (arcLanding_) {
            landing.outline = ArcLanding(landingStart);
        }
        layout.landings.push_back(landing);
    }
    // The evacuation radius where each flight arrives, about its corner on the well side.
    if (IsHasEvaRadius())
        for (const StairFlight& flight : secondRun)
            layout.evacuation.push_back(
                EvacuationRadius(flight, std::abs(flight.Left(1).y) <= std::abs(flight.Right(1).y) ? 0 : 1));
    // On the top floor a rail guards the openings beside the flights that arrive.
    const double edge = secondRun.front().Left(1).x - GetRailWidth() / 2;
    // When the side flights arrive, one line closes the opening between them: in a stairwell of
    // 5000 with sides of 1200 it runs from -1300 to 1300. When the middle flight arrives, two
    // lines run from the walls to its edges.
    if (MiddleFirst()) {
        layout.guardLines.push_back({{edge, -w / 2 + sideWidth_}, {edge, w / 2 - sideWidth_}});
    } else {
        layout.guardLines.push_back({{edge, w / 2}, {edge, middleWidth_ / 2}});
        layout.guardLines.push_back({{edge, -w / 2}, {edge, -middleWidth_ / 2}});
    }
    layout.height = GetStairHeight();
    return layout;
}

// The rise is capped at half the width, so the arc is at most a semicircle. A deeper landing keeps
// straight sides of slab_ - rise before the arc.
TGGePoly2D TDbParallelStair::ArcLanding(double start) const {
    // The far side bulges round, as far as the landing is deep.
    const double w = spaceWidth_, rise = std::min(slab_, w / 2);
    TGGePoly2D outline;
    outline.AppendNode({start, -w / 2});
    // The second argument is the arc's included angle, 4 * atan(2 * rise / chord). For w = 5000
    // and a rise of 1200 that is 4 * atan(0.48), about 1.79 radians.
    outline.AppendNode({start + slab_ - rise, -w / 2}, 4 * std::atan(2 * rise / w));
    outline.AppendNode({start + slab_ - rise, w / 2});
    outline.AppendNode({start, w / 2});
    outline.SetClosed();
    outline.Compress(false);
    outline.MakeClockwise();
    return outline;
}

// The far value must be the one Layout used to place the runs, since the near edges are measured
// back from it. For w = 5000 and side flights of 1200, the strip between y = -1300 and 1300 is
// slabMid_ deep and the strips outside it are slabSide_ deep.
TGGePoly2D TDbParallelStair::SteppedLanding(double far) const {
    // The middle flight's band takes the wells beside it.
    const double w = spaceWidth_, band = w / 2 - sideWidth_;
    TGGePoly2D outline;
    for (const auto& [x, y] : std::initializer_list<std::pair<double, double>>{{far, -w / 2},
                                                                               {far - slabSide_, -w / 2},
                                                                               {far - slabSide_, -band},
                                                                               {far - slabMid_, -band},
                                                                               {far - slabMid_, band},
                                                                               {far - slabSide_, band},
                                                                               {far - slabSide_, w / 2},
                                                                               {far, w / 2}})
        outline.AppendNode({x, y});
    outline.SetClosed();
    outline.Compress(false);
    outline.MakeClockwise();
    return outline;
}

void TDbParallelStair::KindFields(FieldVisitor& fields) {
    fields.Positive("stairwellWidth", spaceWidth_);
    fields("landingDepth", slab_);
    fields("sideLandingDepth", slabSide_);
    fields("middleLandingDepth", slabMid_);
    fields("arcLanding", arcLanding_);
    fields("alignment", alignment_, int{kAlignToLanding}, int{kAlignFree});
}

void TDbParallelStair::ScaleBy(double factor) {
    TDbSplitStair::ScaleBy(factor);
    spaceWidth_ *= factor;
    slab_ *= factor;
    slabSide_ *= factor;
    slabMid_ *= factor;
}

TDbCornerStair::TDbCornerStair() {
    SetStartSide(1);
    SetAutoRail(1);
    SetSectStepNum(6);
    SetStepNum(20);
}

// The middle flight lies between x = 0 and middle, and the landing follows it, centred on y = 0.
// With a run of 2430, a landing 1300 deep and side flights of 1200, sideX is 3130: the flights
// cover 2530 to 3730, where the landing ends.
StairLayout TDbCornerStair::Layout() const {
    StairLayout layout;
    const double s = GetStepWidth(), h = GetStepHeight();
    const double unit = DwgConfig(database()).UnitFactor();
    const bool ramp = IsAscent();
    const double middle = s * (ramp ? middleSteps_ : middleSteps_ - 1);
    const double side = s * (ramp ? sideSteps_ : sideSteps_ - 1);
    // The side flights leave the landing flush with its far side.
    const double sideX = middle + slab_ - sideWidth_ / 2;
    const double half = slabLength_ / 2;
    if (MiddleFirst()) {
        layout.flights.push_back(Flight({0, 0}, 0, middleWidth_, middleSteps_, 0));
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(
                Flight({sideX, sign * half}, sign * kPi / 2, sideWidth_, sideSteps_, middleSteps_ * h));
    } else {
        // Climbed first, the side flights start at their outer ends, half + side from the centre
        // line, and head inwards, hence the reversed sign of the direction.
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(Flight({sideX, sign * (half + side)}, -sign * kPi / 2, sideWidth_, sideSteps_, 0));
        layout.flights.push_back(Flight({middle, 0}, kPi, middleWidth_, middleSteps_, sideSteps_ * h));
    }
    // The middle flight's handrails reach out by the middle extension, the side flights' by the rail extension.
    const std::size_t middleFlight = MiddleFirst() ? 0 : 2;
    // The index relies on the order of the pushes above: the middle flight comes first, or after
    // the two side flights.
    for (std::size_t i = 0; i < layout.flights.size(); ++i) {
        const double extension = i == middleFlight ? GetRailDistMid() : GetRailDist();
        AddHandrails(layout, layout.flights[i], extension, extension);
    }
    const double landingTop = (MiddleFirst() ? middleSteps_ : sideSteps_) * h;
    if (Has(kRectHasLanding)) layout.landings.push_back(Landing({middle, -half}, slab_, slabLength_, landingTop, unit));
    layout.height = GetStairHeight();
    return layout;
}

// Edges at different x mean a flight running across the stair. The middle flight's edges share
// their x, so it is left to the centre-line rule of the base.
std::pair<bool, bool> TDbCornerStair::WellSides(const StairFlight& flight) const {
    // A side flight runs across the stair: its side towards the middle flight faces the well beside it.
    const double leftX = flight.Left(0).x, rightX = flight.Right(0).x;
    if (std::abs(leftX - rightX) <= KyvGeLib::_DIST_SNAP) return TDbSplitStair::WellSides(flight);
    return {leftX < rightX, rightX < leftX};
}

// The tolerance lets a landing exactly as large as its flights pass despite rounding, for instance
// after ScaleBy.
bool TDbCornerStair::IsValid() const {
    // The landing carries the middle flight across its length and the side flights across its depth.
    return slabLength_ >= middleWidth_ - KyvGeLib::_DIST_SNAP && slab_ >= sideWidth_ - KyvGeLib::_DIST_SNAP &&
           TDbSplitStair::IsValid();
}

void TDbCornerStair::KindFields(FieldVisitor& fields) {
    fields("landingDepth", slab_);
    fields("landingLength", slabLength_);
}

void TDbCornerStair::ScaleBy(double factor) {
    TDbSplitStair::ScaleBy(factor);
    slab_ *= factor;
    slabLength_ *= factor;
}

TDbDoubleMulStair::TDbDoubleMulStair() {
    SetStartSide(1);
    SetAutoRail(1);
    SetStepNum(30);
}

std::pair<bool, bool> TDbDoubleMulStair::WellSides(const StairFlight& flight) const {
    // A second run lies across the stairwell's far end: its side towards the other flights faces the well, the
    // other the end wall.
    const double leftX = flight.Left(0).x, rightX = flight.Right(0).x;
    if (std::abs(leftX - rightX) <= KyvGeLib::_DIST_SNAP) return TDbSplitStair::WellSides(flight);
    return {leftX < rightX, rightX < leftX};
}

// Adds up Layout's distances from the centre line to the wall and doubles them, so both must use
// the same run length. A middle landing 2700 wide, second runs of 2430 and side landings 1400 wide
// give 2 * (1350 + 2430 + 1400) = 10360.
double TDbDoubleMulStair::GetSpaceWidth() const {
    const double s = GetStepWidth();
    const double second = s * (IsAscent() ? secondSteps_ : secondSteps_ - 1);
    return 2 * (middleLandingWidth_ / 2 + second + sideLandingWidth_);
}

StairLayout TDbDoubleMulStair::Layout() const {
    StairLayout layout;
    const double s = GetStepWidth(), h = GetStepHeight();
    const double unit = DwgConfig(database()).UnitFactor();
    const bool ramp = IsAscent();
    const auto length = [&](int steps) { return s * (ramp ? steps : steps - 1); };
    const double side = length(sideSteps_), middle = length(middleSteps_), second = length(secondSteps_);
    // The second runs lie between inner and outer: 1350 and 3780 for a middle landing of 2700 and
    // runs of 2430. A side flight of 1200 on a landing 1400 wide then gets sideY = 4580 and
    // reaches 5180, flush with the landing's outer edge.
    const double inner = middleLandingWidth_ / 2, outer = inner + second;
    const double sideY = outer + sideLandingWidth_ - sideWidth_ / 2;
    const double far = side;  // where the far band of landings and second runs starts
    const double secondX = far + secondWidth_ / 2;
    // The runs in the order climbed, with the heights at which each starts.
    const int firstSteps = MiddleFirst() ? middleSteps_ : sideSteps_;
    const double secondBottom = firstSteps * h, thirdBottom = (firstSteps + secondSteps_) * h;
    if (MiddleFirst()) {
        // The middle flight is set back from far so that its top meets the landing; its foot has a
        // negative x when it is longer than the side flights.
        layout.flights.push_back(Flight({far - middle, 0}, 0, middleWidth_, middleSteps_, 0));
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(
                Flight({secondX, sign * inner}, sign * kPi / 2, secondWidth_, secondSteps_, secondBottom));
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(Flight({far, sign * sideY}, kPi, sideWidth_, sideSteps_, thirdBottom));
    } else {
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(Flight({0, sign * sideY}, 0, sideWidth_, sideSteps_, 0));
        for (const double sign : {1.0, -1.0})
            layout.flights.push_back(
                Flight({secondX, sign * outer}, -sign * kPi / 2, secondWidth_, secondSteps_, secondBottom));
        layout.flights.push_back(Flight({far, 0}, kPi, middleWidth_, middleSteps_, thirdBottom));
    }
    // The side flights' handrails reach out by their own extension, the others' by the rail extension.
    const std::size_t firstSide = MiddleFirst() ? 3 : 0;
    for (std::size_t i = 0; i < layout.flights.size(); ++i) {
        // This side is a flag and hides the run length of the same name. The side flights are
        // pushed as a pair, at 3 and 4 or at 0 and 1.
        const bool side = i == firstSide || i == firstSide + 1;
        const double extension = side ? railDistSide_ : GetRailDist();
        AddHandrails(layout, layout.flights[i], extension, extension);
    }
    // The landing that the first run reaches is the lower one. With 10 risers of 150 in each run
    // and the middle flight first, the middle landing is at 1500 and the side landings at 3000;
    // otherwise the heights swap.
    const double middleTop = MiddleFirst() ? secondBottom : thirdBottom;
    const double sideTop = MiddleFirst() ? thirdBottom : secondBottom;
    layout.landings.push_back(Landing({far, -inner}, middleLandingLength_, middleLandingWidth_, middleTop, unit));
    // Landing wants the smaller y, so the mirrored landing starts from its outer edge: 3780 and
    // -5180 for the dimensions traced above.
    for (const double y : {outer, -outer - sideLandingWidth_})
        layout.landings.push_back(Landing({far, y}, sideLandingLength_, sideLandingWidth_, sideTop, unit));
    layout.height = GetStairHeight();
    return layout;
}

bool TDbDoubleMulStair::CountsInRange() const {
    return IsStepCount(secondSteps_) && TDbSplitStair::CountsInRange();
}

bool TDbDoubleMulStair::IsValid() const {
    const double least = -KyvGeLib::_DIST_SNAP;
    if (secondSteps_ < 2 || secondWidth_ <= 0) return false;
    // Each landing carries the flights that meet on it.
    if (sideLandingWidth_ - sideWidth_ < least || sideLandingLength_ - secondWidth_ < least) return false;
    if (middleLandingWidth_ - middleWidth_ < least || middleLandingLength_ - secondWidth_ < least) return false;
    return TDbSplitStair::IsValid();
}

void TDbDoubleMulStair::KindFields(FieldVisitor& fields) {
    fields.Positive("secondWidth", secondWidth_);
    fields("secondSteps", secondSteps_, kLeastStairSteps, kMostFlightSteps);
    fields("sideLandingLength", sideLandingLength_);
    fields("sideLandingWidth", sideLandingWidth_);
    fields("middleLandingLength", middleLandingLength_);
    fields("middleLandingWidth", middleLandingWidth_);
    fields("sideRailExtension", railDistSide_);
    // No member holds the stairwell's width; it is worked out from the landings, the second runs
    // and the tread.
    fields.Derived("stairwellWidth", GetSpaceWidth());
}

void TDbDoubleMulStair::ScaleBy(double factor) {
    TDbSplitStair::ScaleBy(factor);
    for (double* value : {&secondWidth_, &sideLandingLength_, &sideLandingWidth_, &middleLandingLength_,
                          &middleLandingWidth_, &railDistSide_})
        *value *= factor;
}

// Copies what the kinds share. The caller must still set any further count, then call
// KeepStepNumOfFlights, and store the two rail extensions, which the kinds keep in different
// members.
void TDbSplitStair::SetSplit(const SplitStairParams& params) {
    SetStepHeight(params.StepHeight());
    sideSteps_ = params.Steps(SplitFlight::kSide);
    middleSteps_ = params.Steps(SplitFlight::kMiddle);
    sideWidth_ = params.SideWidth();
    middleWidth_ = params.MiddleWidth();
    SetStepWidth(params.StepWidth());
    SetRails(params);
    SetSectStepNum(params.SectionStep());
}

void TDbSplitStair::FillSplit(SplitStairParams& params) const {
    params.SetWidths(sideWidth_, middleWidth_);
    params.SetStepWidth(GetStepWidth());
    params.SetSectionStep(static_cast<int>(GetSectStepNum()));
}

void TDbParallelStair::Set(const ParallelStairParams& params) {
    SetSplit(params);
    KeepStepNumOfFlights();
    SetRailDist(params.RailExtension());
    SetRailDistMid(params.RailExtensionMid());
    spaceWidth_ = params.Stairwell();
    slab_ = params.Landing();
    // Under another alignment the two depths stay as they were.
    if (alignment_ == kAlignFree) std::tie(slabSide_, slabMid_) = params.FreeLandings();
}

ParallelStairParams TDbParallelStair::Params() const {
    ParallelStairParams params(DwgConfig(database()).UnitFactor());
    FillSplit(params);
    // The height is rebuilt from step height and count, 150 * 20 = 3000, so that StepHeight()
    // gives the same step height back.
    params.SetRise(GetStepHeight() * GetTotalSteps(), sideSteps_, middleSteps_);
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist(), GetRailDistMid());
    params.SetStairwell(spaceWidth_);
    params.SetLanding(slab_);
    params.SetFreeLandings(slabSide_, slabMid_);
    return params;
}

void TDbCornerStair::Set(const CornerSplitStairParams& params) {
    SetSplit(params);
    KeepStepNumOfFlights();
    SetRailDist(params.RailExtension());
    SetRailDistMid(params.RailExtensionMid());
    slab_ = params.LandingWidth();
    slabLength_ = params.LandingLength();
}

CornerSplitStairParams TDbCornerStair::Params() const {
    CornerSplitStairParams params(DwgConfig(database()).UnitFactor());
    FillSplit(params);
    params.SetRise(GetStepHeight() * GetTotalSteps(), sideSteps_, middleSteps_);
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist(), GetRailDistMid());
    params.SetLanding(slab_, slabLength_);
    return params;
}

void TDbDoubleMulStair::Set(const DoubleMulStairParams& params) {
    SetSplit(params);
    // The third count is put in place before KeepStepNumOfFlights, so that call cannot move into
    // SetSplit.
    secondSteps_ = params.Steps(SplitFlight::kSecond);
    KeepStepNumOfFlights();
    SetRailDist(params.RailExtension());
    // The Mid slot carries the side flights' extension in this kind; Params fills it from
    // railDistSide_ to match.
    railDistSide_ = params.RailExtensionMid();
    secondWidth_ = params.SecondWidth();
    sideLandingLength_ = params.SideLandingLength();
    sideLandingWidth_ = params.SideLandingWidth();
    middleLandingLength_ = params.MidLandingLength();
    middleLandingWidth_ = params.MidLandingWidth();
}

DoubleMulStairParams TDbDoubleMulStair::Params() const {
    DoubleMulStairParams params(DwgConfig(database()).UnitFactor());
    FillSplit(params);
    params.SetRise(GetStepHeight() * GetTotalSteps(), sideSteps_, middleSteps_, secondSteps_);
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist(), railDistSide_);
    params.SetSecondWidth(secondWidth_);
    params.SetLandings(sideLandingLength_, sideLandingWidth_, middleLandingLength_, middleLandingWidth_);
    return params;
}
