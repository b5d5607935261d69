/*
 * Lays out and draws an escalator or a level moving walk of one or two units, and converts its
 * sizes to and from a parameter object. Units() gives the foot and direction of each unit, and
 * Incline() makes the sloping flight from them. Layout() widens that flight into the truss and
 * adds pits and handrails, while DrawPlan() uses it to find where the cut crosses and draws the
 * plan from the fields, without the layout. A ramp with slope angle 0 counts as a moving walk, and
 * this test changes the rise, the validity and the cut.
 */
#include "package/entities/stairs/escalator.h"

#include <cmath>

#include "host/db/fields.h"
#include "package/services/config.h"

namespace {

// Millimetres: both balustrades together, the step lines' spacing, the truss under the steps, the handrail's height.
constexpr double kBalustrades = 548;
constexpr double kStepSpacing = 400;
// Beyond this many steps in a run the lines close up to a band at any scale; only their spacing grows.
constexpr double kMostSteps = 1000;
constexpr double kTrussDepth = 1000;
constexpr double kBalustradeHeight = 1000;

}  // namespace

TDbAutoStair::TDbAutoStair() {
    SetArrow(1);
    SetRailWidth(60);
}

void TDbAutoStair::Set(const EscalatorParams& params) {
    SetAscent(params.IsRamp());
    // A ramp of less than a whole degree keeps the length of its walk.
    if (params.IsRamp() && std::trunc(params.Angle()) == 0) {
        // The walk's length includes both landings: 12000 with landings of 2200 leaves 7600
        // between them. The rise is not set here, so the earlier one stays.
        SetSlopeLength(params.WalkLength() - 2 * params.Landing());
    } else {
        SetSlopeLength(params.SlopeLength());
        SetFloorHeight(params.Rise());
    }
    SetSlabSize(params.Landing());
    SetStepDist(params.IsMovingWalk() ? 0 : params.FlatSteps());
    // Whole degrees are kept, so a ramp of 0.5 becomes 0 and IsMovingWalk() turns true, in step
    // with the test above. The layout is made from the rise and the run, not from this angle.
    SetSlopeAngle(std::trunc(params.Angle()));
    SetSingleStair(!params.HasTwoUnits());
    SetSpaceWidth(params.Gap());
    SetStairWidth(params.Width());
}

EscalatorParams TDbAutoStair::Params() const {
    EscalatorParams params(DwgConfig(database()).UnitFactor());
    params.SetRamp(IsAscent());
    params.SetAngle(slopeAngle_);
    // The stored rise, not GetFloorHeight(), which would give 0 for a moving walk and lose the
    // value it still holds.
    params.SetRise(floorHeight_);
    // The reverse of the subtraction in Set(): 5100 + 2 * 2200 = 9500 with the default sizes.
    params.SetWalkLength(slopeLength_ + 2 * landing_);
    params.SetLanding(landing_);
    params.SetFlatSteps(flatSteps_);
    params.SetWidth(stepWidth_);
    params.SetGap(gap_);
    params.SetTwoUnits(!single_);
    return params;
}

double TDbAutoStair::UnitWidth() const {
    // The balustrades are a size in millimetres and need the unit factor, while the step width is
    // in drawing units already. In a millimetre drawing the default unit is 800 + 548 = 1348 wide.
    return stepWidth_ + kBalustrades * DwgConfig(database()).UnitFactor();
}

bool TDbAutoStair::IsValid() const {
    if (stepWidth_ <= 0 || slopeLength_ <= 0 || landing_ < 0 || flatSteps_ < 0) return false;
    // A rise or gap typed beyond any drawing, or the run that it lays, could not be read back from the file.
    if (!HasPlausibleLengths(*this)) return false;
    // A moving walk needs no rise. Anything else must climb, with a slope strictly between 0 and
    // 90 degrees.
    return IsMovingWalk() || (floorHeight_ > 0 && slopeAngle_ > 0 && slopeAngle_ < 90);
}

std::vector<std::pair<AcGePoint3d, double>> TDbAutoStair::Units() const {
    std::vector<std::pair<AcGePoint3d, double>> units{{{0, 0}, 0}};
    if (single_) return units;
    // From middle line to middle line: half a unit on each side and the gap, 1348 + 100 = 1448 by
    // default. A crossed second unit starts at the far end and runs back, so its own foot lies
    // beside the first unit's head.
    const double y = UnitWidth() + gap_;
    if (cross_)
        units.push_back({{TotalLength(), y}, kPi});
    else
        units.push_back({{0, y}, 0});
    return units;
}

double TDbAutoStair::StepSpacing(double unit) const {
    // The spacing stays at 400 mm until the run is longer than 1000 of them; a run of 500000 mm
    // gets 500. This bounds the number of lines that DrawPlan() loops over, and the flat steps
    // count as well because they are drawn with the same spacing.
    return std::max(kStepSpacing * unit, std::max(slopeLength_, flatSteps_) / kMostSteps);
}

StairFlight TDbAutoStair::Incline(const AcGePoint3d& start, double direction) const {
    const double unit = DwgConfig(database()).UnitFactor();
    // At least two steps, as the tread is the run divided by one less. The default run gives 5100
    // / 400 = 12.75, so 13 steps with treads of 425.
    const int steps = std::max(2, static_cast<int>(std::lround(slopeLength_ / StepSpacing(unit))));
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction);
    StairFlight incline = StraightFlight(start + along * landing_, direction, stepWidth_, slopeLength_ / (steps - 1),
                                         steps, 0, GetFloorHeight() / steps);
    incline.ramp = true;
    // Both sides are set to exactly the inclined part, so that a fraction of the flight is the
    // same fraction of slopeLength_, as DrawPlan() takes it.
    incline.left = TGGeCurveSegment(incline.left.StartPoint(), incline.left.StartPoint() + along * slopeLength_);
    incline.right = TGGeCurveSegment(incline.right.StartPoint(), incline.right.StartPoint() + along * slopeLength_);
    incline.unit = unit;
    incline.waist = kTrussDepth;
    incline.sunk = true;
    return incline;
}

StairLayout TDbAutoStair::Layout() const {
    StairLayout layout;
    const double unit = DwgConfig(database()).UnitFactor();
    const double height = GetFloorHeight(), half = UnitWidth() / 2;
    for (const auto& [start, direction] : Units()) {
        const AcGeVector3d along = AcGeVector3d::FromAngle(direction);
        StairFlight incline = Incline(start, direction);
        // The truss: the inclined part, and the machine pits under both landings, the width of the whole unit.
        StairFlight truss = incline;
        const AcGeVector3d across = along.Left() * half;
        const AcGePoint3d lower = start + along * landing_, upper = lower + along * slopeLength_;
        truss.left = TGGeCurveSegment(lower + across, upper + across);
        truss.right = TGGeCurveSegment(lower - across, upper - across);
        layout.flights.push_back(truss);
        // Each pit is given by its right-hand corner and reaches the full unit width to the left.
        // The lower one starts at the foot with its top at 0, the upper one at the end of the
        // incline with its top at the full rise.
        for (const auto& [corner, top] : {std::pair{start - across, 0.0}, std::pair{upper - across, height}}) {
            StairLanding pit;
            pit.outline = PlanRectangle(corner, direction, landing_, 2 * half);
            pit.top = top;
            pit.thickness = kTrussDepth * unit;
            layout.landings.push_back(pit);
        }
        // The balustrades' handrails, on posts, from landing to landing.
        for (const double side : {1.0, -1.0}) {
            StairRail rail;
            rail.width = GetRailWidth();
            rail.height = kBalustradeHeight * unit;
            rail.balusters = true;
            rail.unit = unit;
            // The middle of one balustrade: each is half of the total width, and a quarter of it
            // lies between the step edge and the middle. By default that is 400 + 137 = 537 from
            // the axis.
            const AcGeVector3d offset = along.Left() * (side * (stepWidth_ / 2 + kBalustrades * unit / 4));
            // The level ends of the handrail cover the flat steps but stop at half the landing:
            // the smaller of 1100 and 900 by default.
            const double reach = std::min(landing_ / 2, flatSteps_);
            rail.path = {(lower - along * reach + offset).WithZ(rail.height), (lower + offset).WithZ(rail.height),
                         (upper + offset).WithZ(height + rail.height),
                         (upper + along * reach + offset).WithZ(height + rail.height)};
            layout.handrails.push_back(rail);
        }
    }
    layout.height = height;
    return layout;
}

void TDbAutoStair::DrawPlan(DrawSink& sink, const StairLayout& /*layout*/) const {
    const StairStyle style = Style();
    const StairCut cut = Cut();
    const double unit = DwgConfig(database()).UnitFactor();
    const double half = UnitWidth() / 2, steps = stepWidth_ / 2;
    bool up = true;
    for (const auto& [start, direction] : Units()) {
        const AcGeVector3d along = AcGeVector3d::FromAngle(direction), left = along.Left();
        const StairFlight incline = Incline(start, direction);
        const auto at = [&](double x, double y) { return start + along * x + left * y; };
        // Up to where the cut crosses the inclined part on the ground floor; all of it above.
        const double crossing = incline.FractionAtHeight(cut.height);
        // A moving walk has no height for a cut to cross, and on the top floor the whole unit is
        // seen from above.
        const bool cutHere = !IsMovingWalk() && crossing > 0 && crossing < 1 && cut.storey != StoreyType::Top;
        const bool ground = cutHere && cut.storey == StoreyType::Ground;
        // On the ground floor the drawing ends at the cut: a crossing at 0.4 gives 2200 + 0.4 *
        // 5100 = 4240. Other storeys show the full length, even where a break line is drawn.
        const double end = ground ? landing_ + crossing * slopeLength_ : TotalLength();
        // Outline and balustrades; the landings' comb plates; the step lines.
        sink.Polyline(std::vector<AcGePoint3d>{at(end, half), at(0, half), at(0, -half), at(end, -half)}, !ground);
        for (const double y : {steps, -steps})
            sink.Line(at(0, y), at(end, y));
        for (const double x : {landing_, landing_ + slopeLength_})
            if (x <= end) sink.Line(at(x, steps), at(x, -steps));
        const double spacing = StepSpacing(unit);
        // Starts one spacing after the lower comb plate and stops half a spacing before the upper
        // one, so that no line crowds it. The default sizes give twelve lines, from 2600 to 7000.
        // On the ground floor the last half unit width before the cut stays free for the break
        // line.
        for (double x = landing_ + spacing; x < landing_ + slopeLength_ - spacing / 2; x += spacing)
            if (x < end - (ground ? half : 0)) sink.Line(at(x, steps), at(x, -steps));
        // The flat steps beyond the inclined part, shorter lines.
        for (const double from : {landing_ - flatSteps_, landing_ + slopeLength_})
            for (double x = from + spacing; x < from + flatSteps_; x += spacing)
                if (x > 0 && x < end) sink.Line(at(x, steps * 0.5), at(x, -steps * 0.5));
        if (cutHere) DrawBreakLine(sink, incline, crossing, style);
        // On the top floor the slab is open over the inclined part: its outline, crossed.
        if (hole_ && cut.storey == StoreyType::Top) {
            const std::vector<AcGePoint3d> opening{at(landing_, half), at(landing_ + slopeLength_, half),
                                                   at(landing_ + slopeLength_, -half), at(landing_, -half)};
            sink.Polyline(opening, true);
            sink.Line(opening[0], opening[2]);
            sink.Line(opening[1], opening[3]);
        }
        if (IsArrow()) {
            // The path runs up the unit, from 660 to 8840 by default, and is turned round for a
            // unit that goes down.
            std::vector<AcGePoint3d> path{at(landing_ * 0.3, 0),
                                          at(ground ? end - half : TotalLength() - landing_ * 0.3, 0)};
            if (!up) std::reverse(path.begin(), path.end());
            DrawArrow(sink, path, up ? L"上" : L"下", style);
        }
        // The first unit goes up; the second does so just when both run the same way.
        up = sameDirection_;
    }
}

void TDbAutoStair::KindFields(FieldVisitor& fields) {
    // The stored rise is passed as it is, so that a moving walk keeps the one it had.
    fields("floorHeight", floorHeight_);
    fields("slopeAngle", slopeAngle_);
    fields("slopeLength", slopeLength_);
    fields.Positive("escalatorWidth", stepWidth_);  // the storey stair keeps its tread as "stepWidth"
    fields("gap", gap_);
    fields("landingDepth", landing_);
    fields("flatSteps", flatSteps_);
    fields("single", single_);
    fields("cross", cross_);
    fields("sameDirection", sameDirection_);
    fields("hole", hole_);
}

void TDbAutoStair::ScaleBy(double factor) {
    TDbStoreyStair::ScaleBy(factor);
    for (double* value : {&slopeLength_, &stepWidth_, &gap_, &landing_, &flatSteps_})
        *value *= factor;
}
