/*
 * Reduces straight, arc and free-sided flights to one form, a pair of side curves with steps, and
 * derives the layout, the edge curves and the plan drawing from it. Each kind's Flight() supplies
 * the sides, and FlightBetween() adds what the kinds share. Flights are built at height 0, and
 * Placement() takes them into the world. A kind that keeps angles or curves of its own must
 * therefore update them in transformBy() along with the base.
 */
#include "package/entities/stairs/flights.h"

#include "host/db/fields.h"
#include "package/services/config.h"

namespace {

// The arrow of a flight starts this share of it in from the first riser.
constexpr double kArrowInset = 0.02;
// And stops this share short of a break line.
constexpr double kArrowGap = 0.08;

// A curve as :dump and files keep it: both ends and the included angle.
struct StoredCurve {
    AcGePoint3d start, end;
    double angle = 0;

    void Fields(FieldVisitor& fields) {
        fields("start", start);
        fields("end", end);
        fields("angle", angle);
    }
};

void CurveField(FieldVisitor& fields, FieldVisitor::Name name, TGGeCurveSegment& curve) {
    StoredCurve stored{curve.StartPoint(), curve.EndPoint(), curve.GetBulge()};
    fields(name, stored);
    // The stored copy goes back into the curve only on loading; saving or dumping leaves the curve
    // untouched.
    if (fields.IsLoading()) curve = TGGeCurveSegment(stored.start, stored.end, stored.angle);
}

}  // namespace

StairFlight TDbStair::FlightBetween(const TGGeCurveSegment& left, const TGGeCurveSegment& right) const {
    StairFlight flight;
    flight.left = left;
    flight.right = right;
    // Height is left to Placement(); a side that kept its own z would be raised twice.
    flight.left.SetElevation(0);
    flight.right.SetElevation(0);
    flight.steps = GetStepNum();
    flight.stepHeight = GetStepHeight();
    flight.ramp = IsAscent();
    flight.slant = IsAscent() && HasSlant();
    flight.onGround = IsOnGround();
    flight.leftBeam = beams_[0];
    flight.rightBeam = beams_[1];
    flight.unit = DwgConfig(database()).UnitFactor();
    return flight;
}

StairLayout TDbStair::Layout() const {
    StairLayout layout;
    layout.flights.push_back(Flight());
    layout.height = GetStairHeight();
    return layout;
}

TGGeDirectionCurve TDbStair::GetEdgeCurve(int side) const {
    const StairFlight flight = Flight();
    // Any side other than 0 counts as the right one.
    TGGeDirectionCurve edge = side == 0 ? flight.left : flight.right;
    edge.TransformBy(Placement());
    return edge;
}

double TDbStair::GetTreadLength(int side) const {
    // The last riser ends on the upper floor, so treads are one fewer than risers: 10 steps over
    // 2430 give 270. A single step has no tread, and 0 avoids dividing by zero.
    return GetStepNum() > 1 ? GetEdgeCurve(side).GetLength() / (GetStepNum() - 1) : 0;
}

void TDbStair::DrawPlan(DrawSink& sink, const StairLayout& layout) const {
    const StairFlight& flight = layout.flights.front();
    const StairStyle style = Style();
    const double low = sectionPos_[0], high = sectionPos_[1];
    // Positions along the flight are fractions from 0 at the first riser to 1 at the top. In the
    // stretches below, the last two arguments are true at an end that meets a break line.
    const auto up = [&](double to) { DrawArrow(sink, FlightAxis(flight, kArrowInset, to), L"上", style); };
    switch (flags2d_) {
        case kStairNoCut:
            DrawFlightStretch(sink, flight, 0, 1, false, false);
            up(1);
            break;
        case kStairLowerCut:
            DrawFlightStretch(sink, flight, 0, low, false, true);
            DrawBreakLine(sink, flight, low, style);
            up(std::max(low - kArrowGap, kArrowInset * 2));
            // With the cut at 0.4 the arrow stops at 0.32. A cut at 0.05 would give -0.03, behind
            // the arrow's start at 0.02, so it stops at 0.04 instead.
            break;
        case kStairDoubleCut:
            DrawFlightStretch(sink, flight, 0, low, false, true);
            DrawFlightStretch(sink, flight, high, 1, true, false);
            DrawBreakLine(sink, flight, low, style);
            DrawBreakLine(sink, flight, high, style, -1);
            up(std::max(low - kArrowGap, kArrowInset * 2));
            break;
        case kStairUpperCut: {
            DrawFlightStretch(sink, flight, high, 1, true, false);
            DrawBreakLine(sink, flight, high, style, -1);
            // The mirror of the rule for the up arrow: a cut at 0.6 gives 0.68, and one near the
            // top is held at 0.96 so that some length remains.
            std::vector<AcGePoint3d> down = FlightAxis(flight, std::min(high + kArrowGap, 1 - kArrowInset * 2), 1);
            // The axis is taken from low to high, but this arrow has to run from the top down to
            // the break.
            std::reverse(down.begin(), down.end());
            DrawArrow(sink, down, L"下", style);
            break;
        }
        default:
            break;
    }
}

void TDbStair::KindFields(FieldVisitor& fields) {
    fields("leftBeam", beams_[0]);
    fields("rightBeam", beams_[1]);
    fields("cuts", sectionPos_);
}

double TDbLineStair::GetLength() const {
    // A ramp covers a full step width for every step, while steps need no tread after the last
    // riser: 20 steps of 270 run 5400 as a ramp and 5130 as steps.
    return stepWidth_ * (IsAscent() ? GetStepNum() : GetStepNum() - 1);
}

StairFlight TDbLineStair::Flight() const {
    const double length = GetLength();
    const double half = width_ / 2;
    // Climbing along +x puts the left side at positive y: a width of 1200 gives sides at 600 and
    // -600.
    return FlightBetween(TGGeCurveSegment({0, half}, {length, half}), TGGeCurveSegment({0, -half}, {length, -half}));
}

void TDbLineStair::KindFields(FieldVisitor& fields) {
    TDbStair::KindFields(fields);
    fields.Positive("flightWidth", width_);
    fields.Positive("stepWidth", stepWidth_);
}

void TDbLineStair::ScaleBy(double factor) {
    width_ *= factor;
    stepWidth_ *= factor;
}

bool TDbArcStair::IsValid() const {
    // The sweep may have either sign, but must be neither practically zero nor a full turn.
    // Comparisons with NaN fail, so NaN is refused as well.
    return radiusIn_ > 0 && radiusOut_ > radiusIn_ && std::abs(sweep_) > 1e-6 && std::abs(sweep_) < kTwoPi &&
           TDbStair::IsValid();
}

StairFlight TDbArcStair::Flight() const {
    // This is the angle relative to the stair's rotation, not the world angle that GetStartAngle()
    // returns.
    const AcGeVector3d start = AcGeVector3d::FromAngle(startAngle_);
    const TGGeCurveSegment inner = TGGeCurveSegment::Around({}, AcGePoint3d() + start * radiusIn_, sweep_);
    const TGGeCurveSegment outer = TGGeCurveSegment::Around({}, AcGePoint3d() + start * radiusOut_, sweep_);
    // Going anticlockwise the centre lies on the left, so the inner arc is the left side; going
    // clockwise it is the right.
    return sweep_ > 0 ? FlightBetween(inner, outer) : FlightBetween(outer, inner);
}

void TDbArcStair::transformBy(const AcGeMatrix3d& matrix) {
    // Read before the base call, because the world angle includes the rotation, which that call
    // may change. SetStartAngle() then subtracts the rotation as it stands afterwards.
    const double start = GetStartAngle();
    TDbStair::transformBy(matrix);
    SetStartAngle(matrix.MapAngle(start));
    // A mirror turns the climb the other way round.
    if (matrix.MirrorsPlan()) sweep_ = -sweep_;
}

void TDbArcStair::KindFields(FieldVisitor& fields) {
    TDbStair::KindFields(fields);
    fields("innerRadius", radiusIn_);
    fields("outerRadius", radiusOut_);
    fields("startAngle", startAngle_);
    fields("sweep", sweep_);
}

void TDbArcStair::ScaleBy(double factor) {
    radiusIn_ *= factor;
    radiusOut_ *= factor;
}

double TDbCurveStair::GetStairWidth() const {
    // Measured at the first riser only; sides that spread or close in give another width further
    // up.
    return left_.StartPoint().Distance2d(right_.StartPoint());
}

AcGeMatrix3d TDbCurveStair::Placement() const {
    // The sides are already in world coordinates, so only the elevation is added; applying
    // location or rotation would move them a second time.
    return AcGeMatrix3d::translation({0, 0, GetElevation()});
}

void TDbCurveStair::SetSideCurve2d(const TGGeDirectionCurve& left, const TGGeDirectionCurve& right) {
    left_ = left;
    right_ = right;
    left_.SetElevation(0);
    right_.SetElevation(0);
    SetLocation(left_.StartPoint());
}

void TDbCurveStair::transformBy(const AcGeMatrix3d& matrix) {
    TDbStair::transformBy(matrix);
    left_.TransformBy(matrix);
    right_.TransformBy(matrix);
    // A mirror turns left into right.
    if (matrix.MirrorsPlan()) std::swap(left_, right_);
    // The matrix may have lifted the curves; their height belongs to the elevation alone.
    left_.SetElevation(0);
    right_.SetElevation(0);
}

StairFlight TDbCurveStair::Flight() const {
    return FlightBetween(left_, right_);
}

void TDbCurveStair::KindFields(FieldVisitor& fields) {
    TDbStair::KindFields(fields);
    CurveField(fields, "left", left_);
    CurveField(fields, "right", right_);
}
