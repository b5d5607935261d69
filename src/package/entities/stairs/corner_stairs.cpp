#include "package/entities/stairs/corner_stairs.h"

#include <numeric>

#include "host/db/fields.h"
#include "package/entities/stairs/path_stair.h"
#include "package/services/config.h"

namespace {

// Builds a path turning left by the same angle after each flight, each corner with its landing run.
struct WindingPath {
    TGGePoly2D path;
    std::vector<unsigned char> types;
    std::vector<double> widths;
    AcGePoint3d at;
    double direction = 0;

    explicit WindingPath(const AcGePoint3d& start) : at(start) { path.AppendNode(start); }
    void Go(double length, PathSegment type, double width = 0) {
        if (length <= KyvGeLib::_DIST_SNAP) return;
        at = at.Polar(direction, length);
        path.AppendNode(at);
        types.push_back(type);
        widths.push_back(width);
    }
    void Turn(double angle) { direction += angle; }
};

// The walking pieces of a path stair laid out for a winding stair's settings, mirrored to climb clockwise.
StairLayout WindingLayout(const TDbWindingStair& stair, WindingPath winding, double width, int total, bool clockwise,
                          bool showLandings, double unit) {
    PathStair pathStair;
    pathStair.path = winding.path;
    pathStair.path.SetClosed(false);
    pathStair.types = winding.types;
    pathStair.widths = winding.widths;
    pathStair.width = width;
    pathStair.stepWidth = stair.GetStepWidth();
    pathStair.stepHeight = stair.GetStepHeight();
    pathStair.totalSteps = total;
    pathStair.ramp = stair.IsAscent();
    pathStair.slant = stair.HasSlant();
    pathStair.onGround = stair.IsOnGround();
    // The path runs along the well; the inner handrail follows it, the outer one the walls.
    pathStair.handrails = {true, stair.IsOutRail()};
    pathStair.balusters = {stair.IsAutoRail(), stair.IsOutRail() && stair.IsAutoOutRail()};
    pathStair.railHeight = stair.GetRailHeight();
    pathStair.railWidth = stair.GetRailWidth();
    pathStair.railOffset = stair.GetRailDistToSide();
    pathStair.railStartExt = pathStair.railEndExt = stair.GetRailDist();
    pathStair.beams = {stair.Has(TDbWindingStair::kCornerInnerBeam), stair.Has(TDbWindingStair::kCornerOuterBeam)};
    pathStair.joinRails = stair.IsConnectRail();
    pathStair.openRailEnds = stair.IsConnectRail() || stair.IsOpenRail();
    pathStair.unit = unit;
    if (clockwise) {
        pathStair.path.TransformBy(AcGeMatrix3d::mirroring({0, 0}, {1, 0}));
        pathStair.baseSide = 1;
        std::swap(pathStair.handrails[0], pathStair.handrails[1]);
        std::swap(pathStair.balusters[0], pathStair.balusters[1]);
        std::swap(pathStair.beams[0], pathStair.beams[1]);
    }
    StairLayout layout = PathLayout(pathStair);
    if (!showLandings) layout.landings.clear();
    // About the last flight's corner on the well, where it arrives.
    if (stair.IsHasEvaRadius() && !layout.flights.empty())
        layout.evacuation.push_back(EvacuationRadius(layout.flights.back(), pathStair.baseSide));
    return layout;
}

}  // namespace

TDbRectCornerStair::TDbRectCornerStair() {
    SetStepHeight(3000.0 / 18);
    SetAutoRail(1);
    SetStepNum(18);
}

void TDbRectCornerStair::Set(const RectCornerStairParams& p) {
    const int flights = p.Flights();
    const bool symmetric = p.IsSymmetric();
    SetSymmetry(symmetric);
    SetStepWidth(p.StepWidth());
    SetStepHeight(p.StepHeight());
    SetRailHeight(p.RailHeight());
    SetRailWidth(p.RailWidth());
    SetRailDistToSide(p.RailToSide());
    SetSectStepNum(p.SectionStep());
    SetRailDist(p.RailExtension());
    SetRailDistE(p.RailExtensionUp());
    SetStepNum1(p.Steps(1));
    SetStepNum2(p.Steps(2));
    SetStairNum(flights);
    const double w1 = p.Width(1), w2 = p.Width(2), w3 = p.Width(3), w4 = p.Width(4);
    const auto carrying = &RectCornerStairParams::Carrying;
    SetSlabLength1(carrying(p.LandingLength(1), w1));
    SetSlabSize1(carrying(p.LandingSize(1), w2));
    SetStairWidth1(w1);
    SetStairWidth2(w2);
    if (flights < 3) return;
    if (symmetric) {
        SetSlabLength2(carrying(p.LandingLength(2), w1));
        SetStairWidth3(w1);
        SetSlabSize2(GetSlabSize1());
        SetStepNum3(p.Steps(1));
        if (flights == 4) {
            SetSlabSize3(p.LandingSize(3));
            SetSlabLength3(GetSlabLength2());
            SetStepNum4(p.Steps(2));
            SetStairWidth4(w2);
        }
        return;
    }
    SetSlabLength2(carrying(p.LandingLength(2), w3));
    SetSlabSize2(carrying(p.LandingSize(2), w2));
    SetStairWidth3(w3);
    SetStepNum3(p.Steps(3));
    if (flights == 4) {
        SetSlabSize3(carrying(p.LandingSize(3), w4));
        SetSlabLength3(carrying(p.LandingLength(3), w3));
        SetStepNum4(p.Steps(4));
        SetStairWidth4(w4);
    }
}

RectCornerStairParams TDbRectCornerStair::Params() const {
    RectCornerStairParams p(DwgConfig(database()).UnitFactor());
    const bool symmetric = IsSymmetry();
    p.SetFlights(flights_, symmetric);
    for (int flight = 1; flight <= 4; ++flight) {
        p.SetSteps(flight, GetFlightSteps(flight));
        p.SetWidth(flight, GetFlightWidth(flight));
    }
    for (int landing = 1; landing <= 3; ++landing)
        p.SetLanding(landing, GetLandingLength(landing), GetLandingSize(landing));
    if (symmetric) {
        // The repeated flights are those of flights 1 and 2, whatever the stair kept for 3 and 4.
        p.SetLanding(3, GetLandingLength(2), GetLandingSize(3));
        p.SetLanding(2, GetLandingLength(2), GetLandingSize(1));
        p.SetSteps(3, GetFlightSteps(1));
        p.SetWidth(3, GetFlightWidth(1));
        if (flights_ == 4) {
            p.SetSteps(4, GetFlightSteps(2));
            p.SetWidth(4, GetFlightWidth(2));
        }
    }
    p.SetStepWidth(GetStepWidth());
    p.SetHeight(GetStepHeight() * p.Total());
    p.SetSectionStep(static_cast<int>(GetSectStepNum()));
    p.SetRail(GetRailHeight(), GetRailWidth(), GetRailDistToSide(), GetRailDistE(), GetRailDist());
    // The stairwell that the flights and their landings take.
    const double a = GetStepWidth();
    const auto s = [&p](int flight) { return p.Steps(flight); };
    if (flights_ == 2)
        p.SetStairwell(a * (s(2) - 1) + p.LandingLength(1), a * (s(1) - 1) + p.LandingSize(1));
    else if (flights_ == 3)
        p.SetStairwell(a * (s(2) - 1) + p.LandingLength(1) + p.LandingLength(2), a * (s(1) - 1) + p.LandingSize(1));
    else
        p.SetStairwell(a * (s(2) - 1) + p.LandingLength(1) + p.LandingLength(2),
                       a * ((symmetric ? s(1) : s(3)) - 1) + p.LandingSize(2) + p.LandingSize(3));
    return p;
}

int TDbRectCornerStair::GetTotalSteps() const {
    return std::accumulate(steps_.begin(), steps_.begin() + flights_, 0);
}

bool TDbRectCornerStair::CountsInRange() const {
    for (int i = 0; i < flights_; ++i)
        if (!IsStepCount(steps_[i])) return false;
    return TDbWindingStair::CountsInRange();
}

bool TDbRectCornerStair::IsValid() const {
    for (int i = 0; i < flights_; ++i)
        if (steps_[i] < 2 || widths_[i] <= 0) return false;
    // A landing carries the flights that meet on it: as long as the one along the width is wide, as deep as the
    // one along the length.
    for (int k = 0; k + 1 < flights_; ++k) {
        const double alongWidth = widths_[k % 2 == 0 ? k : k + 1], alongLength = widths_[k % 2 == 0 ? k + 1 : k];
        if (lengths_[k] < alongWidth - KyvGeLib::_DIST_SNAP || sizes_[k] < alongLength - KyvGeLib::_DIST_SNAP)
            return false;
    }
    return GetStepWidth() > 0 && TDbStoreyStair::IsValid();
}

StairLayout TDbRectCornerStair::Layout() const {
    // Along the well side of the flights, which lie on its right towards the walls, turning left at each corner.
    const double s = GetStepWidth();
    const bool ramp = IsAscent();
    WindingPath winding({0, widths_[0]});
    for (int i = 0; i < flights_; ++i) {
        winding.Go(s * (ramp ? steps_[i] : steps_[i] - 1), kPathFlight, widths_[i]);
        if (i + 1 == flights_) break;
        // Flights along the width end at a landing's size, those along the length at its length; the next flight
        // takes its width of that, this one its width of the other.
        const bool acrossWidth = i % 2 == 0;
        winding.Go((acrossWidth ? sizes_[i] : lengths_[i]) - widths_[i + 1], kPathLanding);
        winding.Turn(kPi / 2);
        winding.Go((acrossWidth ? lengths_[i] : sizes_[i]) - widths_[i], kPathLanding);
    }
    StairLayout layout = WindingLayout(*this, winding, widths_[0], GetTotalSteps(), GetStartSide() == 0, showSlab_,
                                       DwgConfig(database()).UnitFactor());
    return layout;
}

void TDbRectCornerStair::KindFields(FieldVisitor& fields) {
    fields("flights", flights_, 2, 4);
    fields("flightSteps", steps_);
    // A flight of risers that none takes gets its default; the total follows from the flights.
    if (fields.IsLoading())
        for (std::size_t i = 0; i < steps_.size(); ++i)
            if (!IsStepCount(steps_[i])) {
                steps_[i] = kDefaultSteps[i];
                fields.RefuseField("flightSteps");
            }
    fields("flightWidths", widths_);
    fields("landingLengths", lengths_);
    fields("landingSizes", sizes_);
    fields("showLandings", showSlab_);
    fields("flagWord", flagWord_);
}

void TDbRectCornerStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    for (auto* list : {&lengths_, &sizes_})
        for (double& length : *list)
            length *= factor;
    for (double& width : widths_)
        width *= factor;
}

TDbTriangleStair::TDbTriangleStair() {
    SetFlightSteps(6);
    SetAutoRail(1);
}

StairLayout TDbTriangleStair::Layout() const {
    // Three flights, each followed by a landing that runs on until the well's side turns by a third of a turn.
    const double s = GetStepWidth();
    const int steps = GetFlightSteps();
    WindingPath winding({0, 0});
    for (int i = 0; i < 3; ++i) {
        winding.Go(s * (IsAscent() ? steps : steps - 1), kPathFlight);
        if (i == 2) break;
        winding.Go(std::max(well_, 0.0), kPathLanding);
        winding.Turn(2 * kPi / 3);
        winding.Go(std::max(slab_ - width_, 0.0), kPathLanding);
    }
    StairLayout layout = WindingLayout(*this, winding, width_, GetTotalSteps(), GetStartSide() == 0, showSlab_,
                                       DwgConfig(database()).UnitFactor());
    for (StairLanding& landing : layout.landings)
        landing.thickness = thickness_;
    return layout;
}

void TDbTriangleStair::KindFields(FieldVisitor& fields) {
    fields.Positive("flightWidth", width_);
    fields("wellWidth", well_);
    fields("landingDepth", slab_);
    fields("landingThickness", thickness_);
    fields("showLandings", showSlab_);
    fields("flagWord", flagWord_);
}

void TDbTriangleStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    for (double* length : {&width_, &well_, &slab_, &thickness_})
        *length *= factor;
}
