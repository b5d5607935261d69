#include "package/entities/stairs/rect_stair.h"

#include "host/db/fields.h"
#include "package/entities/stairs/stair_rules.h"
#include "package/services/config.h"

namespace {

// Points laid out with the first flight on the left, mirrored across the stairwell when it is on the right.
struct AcrossStairwell {
    bool on;
    double width;

    AcGePoint3d operator()(double x, double y) const { return {x, on ? width - y : y}; }
};

// The included angle of an arc over a chord with that rise.
double BulgeOfRise(double rise, double chord) {
    return chord > 0 ? 4 * std::atan(2 * rise / chord) : 0;
}

}  // namespace

void TDbRectStair::SetStepNum1(int steps) {
    steps1_ = steps;
    SetStepNum(steps1_ + steps2_);
}

void TDbRectStair::SetStepNum2(int steps) {
    steps2_ = steps;
    SetStepNum(steps1_ + steps2_);
}

bool TDbRectStair::CountsInRange() const {
    return IsStepCount(steps1_) && IsStepCount(steps2_) && TDbStoreyStair::CountsInRange();
}

bool TDbRectStair::IsValid() const {
    if (spaceWidth_ <= 0 || stairWidth_ <= 0 || GetStairWidth2() <= 0 || GetStepWidth() <= 0) return false;
    if (stairWidth_ + GetStairWidth2() > spaceWidth_ + KyvGeLib::_DIST_SNAP) return false;
    if (steps1_ < 2 || steps2_ < 2 || slab_ < 0) return false;
    return TDbStoreyStair::IsValid();
}

std::pair<StairFlight, StairFlight> TDbRectStair::Flights() const {
    const double w1 = stairWidth_, w2 = GetStairWidth2(), s = GetStepWidth();
    const bool ramp = IsAscent();
    const double l1 = s * (ramp ? steps1_ : steps1_ - 1), l2 = s * (ramp ? steps2_ : steps2_ - 1);
    const double longest = std::max(l1, l2);
    // Where the first flight starts and the second one ends, along x.
    double a1 = 0, b2 = l2;
    switch (alignment_) {
        case kAlignToLanding:
            a1 = longest - l1;
            b2 = longest;
            break;
        case kAlignCentred:
            a1 = (longest - l1) / 2;
            b2 = longest - (longest - l2) / 2;
            break;
        case kAlignFree: {
            const double far = std::max(l1 + slab1_, l2 + slab2_);
            a1 = far - slab1_ - l1;
            b2 = far - slab2_;
            break;
        }
        default:
            break;
    }
    const AcrossStairwell at{startSide_ != 0, spaceWidth_};
    const double h = GetStepHeight();
    StairFlight first = StraightFlight({}, 0, w1, s, steps1_, 0, h);
    first.ramp = ramp;
    first.left = TGGeCurveSegment(at(a1, spaceWidth_), at(a1 + l1, spaceWidth_));
    first.right = TGGeCurveSegment(at(a1, spaceWidth_ - w1), at(a1 + l1, spaceWidth_ - w1));
    StairFlight second = StraightFlight({}, 0, w2, s, steps2_, steps1_ * h, h);
    second.ramp = ramp;
    second.left = TGGeCurveSegment(at(b2, 0), at(b2 - l2, 0));
    second.right = TGGeCurveSegment(at(b2, w2), at(b2 - l2, w2));
    if (startSide_ != 0)
        for (StairFlight* flight : {&first, &second})
            std::swap(flight->left, flight->right);
    // The wall is on the left of both flights when the first climbs on the left.
    for (StairFlight* flight : {&first, &second}) {
        flight->slant = ramp && HasSlant();
        flight->onGround = IsOnGround() && flight == &first;
        const bool wallOnLeft = startSide_ == 0;
        flight->leftBeam = Has(wallOnLeft ? kRectWallBeam : kRectWellBeam);
        flight->rightBeam = Has(wallOnLeft ? kRectWellBeam : kRectWallBeam);
        flight->unit = DwgConfig(database()).UnitFactor();
    }
    return {first, second};
}

StairLayout TDbRectStair::Layout() const {
    StairLayout layout;
    auto [first, second] = Flights();
    layout.height = GetStairHeight();
    const double w = spaceWidth_, w1 = stairWidth_, w2 = GetStairWidth2();
    const AcrossStairwell at{startSide_ != 0, w};
    const double xs1 = at.on ? first.right.EndPoint().x : first.left.EndPoint().x;
    const double xs2 = second.left.StartPoint().x;
    const double far = alignment_ == kAlignFree ? xs1 + slab1_ : std::max(xs1, xs2) + slab_;
    const double well = std::max(xs1, xs2);

    if (Has(kRectHasLanding)) {
        StairLanding landing;
        landing.top = first.Top();
        landing.thickness = kLandingThickness * first.unit;
        const double rise = arcLanding_ ? std::min(far - well, w / 2) : 0;
        // Round the far side, then back along the notches that the flights' ends leave.
        TGGePoly2D outline;
        // Running across the stairwell, the arc bulges away from the flights.
        const double bulge = arcLanding_ ? BulgeOfRise(rise, w) : 0;
        outline.AppendNode(at(far - rise, 0), at.on ? -bulge : bulge);
        for (const AcGePoint3d& point :
             {at(far - rise, w), at(xs1, w), at(xs1, w - w1), at(well, w - w1), at(well, w2), at(xs2, w2), at(xs2, 0)})
            if (!point.IsEqual2d(outline[outline.Length() - 1]) && !point.IsEqual2d(outline[0]))
                outline.AppendNode(point);
        outline.SetClosed();
        outline.MakeClockwise();
        landing.outline = outline;
        layout.landings.push_back(landing);
    }

    // The handrail on the well side of both flights, joined across the landing when asked.
    const int wellSide = startSide_ == 0 ? 1 : 0;
    StairRail inner =
        FlightHandrail(first, wellSide, RailInset(), GetRailWidth(), GetRailHeight(), GetRailDist(), GetRailDistMid());
    StairRail upper =
        FlightHandrail(second, wellSide, RailInset(), GetRailWidth(), GetRailHeight(), GetRailDistMid(), GetRailDist());
    inner.unit = upper.unit = first.unit;
    inner.balusters = upper.balusters = IsAutoRail();
    auto& innerList = IsAutoRail() ? layout.rails : layout.handrails;
    if (Has(kRectRailJoin) && Has(kRectHasLanding) && !inner.path.empty() && !upper.path.empty()) {
        // Both run on to where the longer reaches and meet straight across the well.
        const double turn = std::max(inner.path.back().x, upper.path.front().x);
        inner.path.back().x = upper.path.front().x = turn;
        inner.path.insert(inner.path.end(), upper.path.begin(), upper.path.end());
        innerList.push_back(inner);
    } else {
        innerList.push_back(inner);
        innerList.push_back(upper);
    }
    if (IsOutRail())
        for (const StairFlight* flight : {&first, &second}) {
            StairRail outer = FlightHandrail(*flight, 1 - wellSide, RailInset(), GetRailWidth(), GetRailHeight());
            outer.unit = first.unit;
            outer.balusters = IsAutoOutRail();
            (outer.balusters ? layout.rails : layout.handrails).push_back(outer);
        }

    // On the top floor a rail guards the opening where the second flight arrives.
    const double edge = second.left.EndPoint().x - GetRailWidth() / 2;
    layout.guardLines.push_back({at(edge, w2), at(edge, w)});
    layout.flights = {first, second};
    return layout;
}

void TDbRectStair::DrawPlan(DrawSink& sink, const StairLayout& layout) const {
    const StairStyle style = Style();
    DrawStairLayout(sink, layout, Cut(), style);
    // The evacuation radius sweeps the flight's width about the well-side corner where it meets the floor or landing.
    // The ground floor shows neither: only the first flight up to the cut.
    if (GetStairFlag() == int(StoreyType::Ground)) return;
    const AcrossStairwell at{startSide_ != 0, spaceWidth_};
    const StairFlight& first = layout.flights[0];
    const StairFlight& second = layout.flights[1];
    const auto quarter = [&](const AcGePoint3d& centre, double radius, double from, double to) {
        if (at.on) std::swap(from, to), from = -from, to = -to;
        sink.Arc(centre, radius, from, to);
    };
    if (evaFloor_) {
        const double x = second.left.EndPoint().x;
        quarter(at(x, GetStairWidth2()), GetStairWidth2(), kPi, 3 * kPi / 2);
    }
    if (evaLanding_) {
        const double x = at.on ? first.right.EndPoint().x : first.left.EndPoint().x;
        quarter(at(x, spaceWidth_ - stairWidth_), stairWidth_, 0, kPi / 2);
    }
}

void TDbRectStair::Mirror() {
    // The stairwell lay on the left of the x axis and now lies on its right: the other start side, from the other
    // corner.
    SetStartSide(1 - GetStartSide());
    SetLocation(GetLocation() - AcGeVector3d::FromAngle(GetRotation()).Left() * spaceWidth_);
}

void TDbRectStair::KindFields(FieldVisitor& fields) {
    fields.Positive("stairwellWidth", spaceWidth_);
    fields.Positive("flightWidth", stairWidth_);
    fields("secondFlightWidth", stairWidth2_);
    fields("firstSteps", steps1_, kLeastStairSteps, kMostFlightSteps);
    fields("secondSteps", steps2_, kLeastStairSteps, kMostFlightSteps);
    fields("landingDepth", slab_);
    fields("firstLandingDepth", slab1_);
    fields("secondLandingDepth", slab2_);
    fields("arcLanding", arcLanding_);
    fields("alignment", alignment_, int{kAlignToLanding}, int{kAlignFree});
    fields("flags", flags_);
    fields("floorSideRadius", evaFloor_);
    fields("landingSideRadius", evaLanding_);
}

void TDbRectStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    for (double* length : {&spaceWidth_, &stairWidth_, &stairWidth2_, &slab_, &slab1_, &slab2_})
        *length *= factor;
}

void TDbRectStair::Set(const RectStairParams& params) {
    SetSpaceWidth(params.Stairwell());
    SetStairWidth(params.FlightWidth());
    SetRise(params.Rise());
    SetStepWidth(params.StepWidth());
    SetSlabSize(params.Landing());
    SetRails(params);
    SetRailDist(params.RailExtension());
    SetRailDistMid(params.RailExtensionAtTurn());
    if (params.IsRamp())
        SetSectElev(params.SectionHeight());
    else
        SetSectStepNum(params.SectionStep());
}

RectStairParams TDbRectStair::Params() const {
    RectStairParams params(DwgConfig(database()).UnitFactor());
    params.SetStairwell(spaceWidth_, stairWidth_);
    params.SetRise(Rise());
    params.SetStepWidth(GetStepWidth());
    params.SetRamp(IsAscent());
    params.SetLanding(slab_);
    params.SetEvacuation(IsEvaRadius());
    params.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDist(), GetRailDistMid());
    params.SetSection(static_cast<int>(GetSectStepNum()), GetSectElev());
    return params;
}
