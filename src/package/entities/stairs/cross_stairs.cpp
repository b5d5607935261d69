/*
 * Lays out, draws, mirrors and scales a stair of two opposed flights in one stairwell, and copies
 * the sizes of two stair kinds to and from parameter objects. The geometry is built in a local
 * frame, x along the flights and y across the stairwell, which Placement() carries into the world.
 * Layout() turns the fields into flights, rails, landings and guard lines; DrawPlan() takes that
 * layout and picks the storey that each flight is drawn for. Both ask GoesOn() which flight the
 * side flag means.
 */
#include "package/entities/stairs/cross_stairs.h"

#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

constexpr double kArrowInset = 0.02;
// Fractions of a flight's length, like the inset. A cut at 0.5 ends the up arrow at 0.42 and the
// down arrow at 0.58, which leaves room for the break line.
constexpr double kArrowGap = 0.08;

}  // namespace

TDbCrossStair::TDbCrossStair() {
    SetStartSide(1);
    SetSectStepNum(10);
    SetRailDist(0);
}

bool TDbCrossStair::IsValid() const {
    // The snap tolerance lets two flights that fill the stairwell exactly pass despite rounding.
    // The default sizes leave 2560 - 2 * 1200 = 160 between them. Landings may be 0, since
    // Layout() leaves those out.
    if (stairWidth_ <= 0 || 2 * stairWidth_ > spaceWidth_ + KyvGeLib::_DIST_SNAP || GetStepWidth() <= 0) return false;
    return startLanding_ >= 0 && endLanding_ >= 0 && TDbStoreyStair::IsValid();
}

AcGeMatrix3d TDbCrossStair::Placement() const {
    // With rotation 0 the local x axis points down the page and the local y axis to the right, so
    // the local origin is the upper left corner and (0, spaceWidth_) the upper right one.
    return PlacedAt(GetLocation().WithZ(GetElevation()), GetRotation() - kPi / 2);
}

AcGePoint3d TDbCrossStair::GetUpLeft2d() const {
    return (Placement() * AcGePoint3d()).WithZ(0);
}

AcGePoint3d TDbCrossStair::GetUpRight2d() const {
    return (Placement() * AcGePoint3d(0, spaceWidth_)).WithZ(0);
}

std::unique_ptr<TDbWall> TDbCrossStair::MakeFireWall() const {
    // Lengths go to whole millimetres, so that a metre drawing keeps its wall.
    const double unit = DwgConfig(database()).UnitFactor();
    const auto wholeMm = [unit](double length) { return std::trunc(length / unit) * unit; };
    // Half the gap, rounded down to a whole millimetre, because the wall's width is set separately
    // on each side of its axis. A gap of 161 mm gives 80 a side and a wall of 160; a gap of 1 mm
    // gives 0 and so no wall.
    const double half = std::floor(wholeMm(spaceWidth_ - 2 * stairWidth_) / unit / 2) * unit;
    if (half <= 0) return nullptr;
    // The same quarter turn as in Placement(); the two must change together or the wall leaves the
    // gap.
    const double direction = GetRotation() - kPi / 2;
    const AcGePoint3d start = GetUpLeft2d().MidPoint(GetUpRight2d()).Polar(direction, startLanding_);
    const AcGePoint3d end = start.Polar(direction, wholeMm(GetStepWidth() * (GetFlightSteps() - 1)));
    auto wall = std::make_unique<TDbWall>(TGGeLine(start, end));
    wall->SetHeight(GetStepHeight() * GetFlightSteps());
    wall->SetWidth(kLeftSide, half);
    wall->SetWidth(kRightSide, half);
    wall->SetStyle(kStyleBrick);
    wall->SetCatalog(2);
    wall->GetSpecialtyData().SetAt(L"Z73s1", CString(L"A级"));
    wall->SetLayerHatch2d(InitLayer(LAY_HATCH));
    wall->SetLayerSurf2d(InitLayer(LAY_SURFACE));
    return wall;
}

StairLayout TDbCrossStair::Layout() const {
    StairLayout layout;
    const double w = spaceWidth_, f = stairWidth_, length = FlightLength();
    const double unit = DwgConfig(database()).UnitFactor();
    // The first flight climbs along x on the start side, the second the other way along the other wall.
    const bool firstOnRight = GetStartSide() == 1;
    // Centre lines of the flights, each against its own wall. With the default sizes and start
    // side 1 they lie at y = 600 and y = 1960.
    const double firstY = firstOnRight ? f / 2 : w - f / 2, secondY = w - firstY;
    StairFlight first =
        StraightFlight({startLanding_, firstY}, 0, f, GetStepWidth(), GetFlightSteps(), 0, GetStepHeight());
    StairFlight second =
        StraightFlight({startLanding_ + length, secondY}, kPi, f, GetStepWidth(), GetFlightSteps(), 0, GetStepHeight());
    for (StairFlight* flight : {&first, &second}) {
        // A ramp is as long as its full number of steps, but a flight of n risers spans n - 1
        // treads, so the tread is stretched by n / (n - 1). Ten steps of 300 become nine treads of
        // 333.3, which make up the 3000 of FlightLength(). The start point is unchanged, as the
        // middle between both sides at the foot.
        if (IsAscent()) {
            *flight = StraightFlight(flight->Left(0).MidPoint(flight->Right(0)), flight == &first ? 0 : kPi, f,
                                     GetStepWidth() * GetFlightSteps() / (GetFlightSteps() - 1.0), GetFlightSteps(), 0,
                                     GetStepHeight());
            flight->ramp = true;
        }
        flight->slant = IsAscent() && HasSlant();
        flight->onGround = IsOnGround();
        flight->unit = unit;
        // The inner handrail runs along the fire wall or the gap, the outer one along the wall; so do the beams.
        const int innerSide = std::abs(flight->Left(0).y - w / 2) < std::abs(flight->Right(0).y - w / 2) ? 0 : 1;
        flight->leftBeam = Has(innerSide == 0 ? kRectWellBeam : kRectWallBeam);
        flight->rightBeam = Has(innerSide == 1 ? kRectWellBeam : kRectWallBeam);
        layout.flights.push_back(*flight);
        if (IsHasEvaRadius()) layout.evacuation.push_back(EvacuationRadius(*flight, innerSide));
        for (const int side : {0, 1}) {
            const bool inner = side == innerSide;
            if (inner ? !innerHandrail_ : !IsOutRail()) continue;
            StairRail rail = FlightHandrail(*flight, side, RailInset(), GetRailWidth(), GetRailHeight(), GetRailDist(),
                                            GetRailDist());
            rail.unit = unit;
            // Rails with balusters and bare handrails go to separate lists, and the inner and
            // outer sides each have their own switch for it.
            rail.balusters = inner ? IsAutoRail() : IsAutoOutRail();
            (rail.balusters ? layout.rails : layout.handrails).push_back(rail);
        }
    }
    // Both landings lie at height 0, because a flight starts from each end. The second begins
    // where the first flight ends.
    for (const auto& [x, depth] : {std::pair{0.0, startLanding_}, std::pair{startLanding_ + length, endLanding_}}) {
        if (depth <= 0) continue;
        StairLanding landing;
        landing.outline = PlanRectangle({x, 0}, 0, depth, w);
        landing.top = 0;
        landing.thickness = kLandingThickness * unit;
        layout.landings.push_back(landing);
    }
    // On the top floor the flight that climbs on to the roof needs no guard; the other gets one at its first riser.
    if (static_cast<StoreyType>(GetStairFlag()) == StoreyType::Top && sideFlag_ != kNoFlightOn)
        for (const StairFlight& flight : layout.flights) {
            if (GoesOn(flight)) continue;
            const AcGeVector3d up = flight.Left(0.5) - flight.Left(0);
            // Half a rail width up the flight, so that the rail's outer edge lies on the first
            // riser. Leaving z out before normal() keeps that distance whole in plan.
            const AcGeVector3d in = AcGeVector3d(up.x, up.y).normal() * (GetRailWidth() / 2);
            layout.guardLines.push_back({flight.Left(0).WithZ(0) + in, flight.Right(0).WithZ(0) + in});
        }
    layout.height = GetStairHeight();
    return layout;
}

bool TDbCrossStair::GoesOn(const StairFlight& flight) const {
    // Seen along x, the left is towards the stairwell's far wall at y = stairwell width.
    const bool left = flight.At(0, 0.5).y > spaceWidth_ / 2;
    return sideFlag_ == (left ? kLeftFlightOn : kRightFlightOn);
}

void TDbCrossStair::DrawPlan(DrawSink& sink, const StairLayout& layout) const {
    StairStyle style = Style();
    const bool arrows = style.arrows;
    // DrawStairLayout() gets the style without arrows, as they depend on the storey of each single
    // flight and are drawn below.
    style.arrows = false;
    const StairCut cut = Cut();
    // The storey each flight is drawn for: on the ground floor the flight that goes down to the basement is drawn
    // as on a middle floor, the basement's flight lying beyond its break line.
    const auto storeyOf = [&](const StairFlight& flight) {
        return cut.storey == StoreyType::Ground && GoesOn(flight) ? StoreyType::Middle : cut.storey;
    };
    if (cut.storey == StoreyType::Ground && sideFlag_ != kNoFlightOn) {
        // The rest keeps the landings and rails of the full layout, while the other part has just
        // its flight and the height, so nothing is drawn twice.
        StairLayout rest = layout, down;
        rest.flights.clear();
        down.height = layout.height;
        for (const StairFlight& flight : layout.flights)
            (GoesOn(flight) ? down : rest).flights.push_back(flight);
        DrawStairLayout(sink, rest, cut, style);
        DrawStairLayout(sink, down, {.storey = StoreyType::Middle, .height = cut.height}, style);
    } else {
        DrawStairLayout(sink, layout, cut, style);
    }
    if (!arrows) return;
    // Both flights start on this floor and both of the storey below arrive on it at their far ends; a flight that
    // goes on to the roof still climbs from the top floor.
    for (const StairFlight& flight : layout.flights) {
        const StoreyType storey = storeyOf(flight);
        const double at = flight.FractionAtHeight(cut.height);
        const bool crossed = at > 0 && at < 1 && storey != StoreyType::Top;
        // The up arrow stops short of the cut but not below 0.04, which keeps it ahead of its
        // start at 0.02: a cut at 0.05 would otherwise end it at -0.03.
        if (storey != StoreyType::Top || GoesOn(flight))
            DrawArrow(sink, FlightAxis(flight, kArrowInset, crossed ? std::max(at - kArrowGap, 2 * kArrowInset) : 1),
                      L"上", style);
        if (storey == StoreyType::Ground) continue;
        // The down arrow starts beyond the cut, at 0.9 at the latest so that some length remains,
        // and is reversed because the axis is taken from the foot upwards.
        std::vector<AcGePoint3d> down = FlightAxis(flight, crossed ? std::min(at + kArrowGap, 0.9) : kArrowInset, 1);
        std::reverse(down.begin(), down.end());
        DrawArrow(sink, down, L"下", style);
    }
}

void TDbCrossStair::Mirror() {
    // The mirror turned the rotation, but the flights run a right angle from it, which a mirror turns the other way.
    SetRotation(GetRotation() + kPi);
    SetStartSide(1 - GetStartSide());
    if (sideFlag_ != kNoFlightOn) sideFlag_ = sideFlag_ == kLeftFlightOn ? kRightFlightOn : kLeftFlightOn;
    // The mirrored stairwell lies on the other side of the insertion point, so that point moves
    // one stairwell width back along y to be the upper left corner again. This must come after the
    // new rotation, which Placement() reads.
    SetLocation(GetLocation() - Placement().YAxis().normal() * spaceWidth_);
}

void TDbCrossStair::KindFields(FieldVisitor& fields) {
    fields.Positive("stairwellWidth", spaceWidth_);
    fields.Positive("flightWidth", stairWidth_);
    fields("startLanding", startLanding_);
    fields("endLanding", endLanding_);
    fields("innerHandrail", innerHandrail_);
    fields("flags", flags_);
    // The bounds are the same 0 to 2 that SetSideFlag() clamps to.
    fields("sideFlag", sideFlag_, int{kNoFlightOn}, int{kRightFlightOn});
}

void TDbCrossStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    // Just the lengths of this class; the base scales its own. A new length field has to join this
    // list, or it keeps its old size when the stair is scaled.
    for (double* value : {&spaceWidth_, &stairWidth_, &startLanding_, &endLanding_})
        *value *= factor;
}

TDbScissorsStair::TDbScissorsStair() {
    SetSpaceWidth(2600);
    SetStairWidth(1200);
    SetAlignment(kAlignToLanding);
    SetStartSide(1);
    SetAutoRail(1);
}

void TDbCrossStair::Set(const CrossStairParams& params) {
    SetStepHeight(params.StepHeight());
    SetFlightSteps(params.Steps());
    SetSpaceWidth(params.Flights().Stairwell());
    SetStairWidth(params.Flights().Width());
    SetStepWidth(params.StepWidth());
    SetRails(params);
    SetRailDist(params.RailExtension());
    SetSectStepNum(params.SectionStep());
}

CrossStairParams TDbCrossStair::Params() const {
    CrossStairParams params(DwgConfig(database()).UnitFactor());
    // The rise is that of one flight, since each climbs the whole storey: 20 risers of 150 give
    // 3000.
    params.SetRise(GetStepHeight() * GetFlightSteps(), GetFlightSteps());
    params.SetFlights(spaceWidth_, stairWidth_);
    params.SetStepWidth(GetStepWidth());
    params.SetRamp(IsAscent());
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist());
    params.SetSectionStep(static_cast<int>(GetSectStepNum()));
    return params;
}

void TDbScissorsStair::Set(const ScissorsStairParams& params) {
    SetStepHeight(params.StepHeight());
    SetStepNum1(params.First());
    SetStepNum2(params.Second());
    SetSpaceWidth(params.Flights().Stairwell());
    SetStairWidth(params.Flights().Width());
    SetStepWidth(params.StepWidth());
    SetSlabSize(params.Landing());
    SetRails(params);
    SetRailDist(params.RailExtension());
    SetRailDistMid(params.RailExtensionAtTurn());
    SetSectStepNum(params.SectionStep());
}

ScissorsStairParams TDbScissorsStair::Params() const {
    ScissorsStairParams params(DwgConfig(database()).UnitFactor());
    // Here the flights climb one after the other, so the rise is the sum of both: 10 and 10 risers
    // of 150 give 3000.
    params.SetRise(GetStepHeight() * (GetStepNum1() + GetStepNum2()), GetStepNum1(), GetStepNum2());
    params.SetFlights(GetSpaceWidth(), GetStairWidth());
    params.SetStepWidth(GetStepWidth());
    params.SetLanding(GetSlabSize());
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist(), GetRailDistMid());
    params.SetSectionStep(static_cast<int>(GetSectStepNum()));
    return params;
}
