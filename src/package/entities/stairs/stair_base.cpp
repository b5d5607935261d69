/*
 * Turns a stair's stored values into plan or 3D output, loads and saves them field by field, and
 * keeps them consistent when the stair is moved, scaled or mirrored. Drawing and body building
 * start from the Layout a kind supplies in its own coordinates, pass through IsValid, and reach
 * the world through Placement. The storey stair layer adds the cut, rail and storey values, and
 * chains to the base for fields and validity.
 */
#include "package/entities/stairs/stair_base.h"

#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/entities/stairs/stair_rules.h"
#include "package/services/config.h"
#include "package/services/layers.h"

AcGeMatrix3d TDbStairBase::Placement() const {
    return PlacedAt(location_.WithZ(GetElevation()), rotation_);
}

CString TDbStairBase::GetDefaultLayer() const {
    return LAY_STAIR;
}

bool TDbStairBase::CountsInRange() const {
    // Where the flights count the risers, the stored number must equal their sum: two counts of 10
    // and 10 demand a stored 20.
    return IsStepCount(stepNum_, MostStepNum()) && (!StepsOfFlights() || *StepsOfFlights() == stepNum_);
}

// Counts and bounds are tested first, so that Layout is not asked to work from values already
// refused.
bool TDbStairBase::IsValid() const {
    if (!CountsInRange() || !IsWithinBound(stepHeight_) || !IsWithinBound(elevation_)) return false;
    if (GetTotalSteps() < 2 || stepHeight_ <= 0 || GetStairWidth() <= 0) return false;
    // While it draws, the stair asks about the layout that it is drawing.
    const StairLayout own = drawing_ ? StairLayout() : Layout();
    const StairLayout& layout = drawing_ ? *drawing_ : own;
    if (layout.flights.empty()) return false;
    for (const StairFlight& flight : layout.flights)
        if (!flight.IsValid()) return false;
    return true;
}

std::vector<Mesh3d> TDbStairBase::Bodies() const {
    if (!IsValid()) return {};
    return LayoutBodies(Layout(), Style(), Placement());
}

StairStyle TDbStairBase::Style() const {
    StairStyle style;
    style.textLayer = textLayer_;
    style.arrowLayer = arrowLayer_;
    style.handrailLayer = handrailLayer_;
    style.railLayer = railLayer_;
    style.textStyle = textStyle_;
    // A stored height of 0 stands for the standard paper height, multiplied by the drawing's paper
    // scale.
    style.textHeight = textHeight_ > 0 ? textHeight_ : kStandardTextHeight * PaperScale(*this);
    // Cancels the stair's own rotation, so a stair turned by 30 degrees gives its text -30.
    style.textRotation = -Placement().XAxis().Angle();
    style.singleBreak = DwgConfig(database()).Has(kConfigStairSingleBreak);
    style.arrows = ShowsArrows();
    return style;
}

StairCut TDbStairBase::Cut() const {
    return {StoreyType::Middle, stepHeight_ * 5};
}

void TDbStairBase::DrawPlan(DrawSink& sink, const StairLayout& layout) const {
    DrawStairLayout(sink, layout, Cut(), Style());
}

void TDbStairBase::Draw(DrawSink& sink) const {
    if (sink.Is3D() && !(flags3d_ & kStairHas3D)) return;
    if (sink.IsPlan() && flags2d_ == kStairNo2D) return;
    // Laid out once: the kind's validity looks at the same layout.
    const StairLayout layout = Layout();
    // Lends the local layout to IsValid, which would otherwise build a second one. It must be
    // cleared before this function returns, since the pointer would then outlive the layout.
    drawing_ = &layout;
    const bool valid = IsValid();
    drawing_ = nullptr;
    if (!valid) return;
    sink.Transform(Placement());
    if (sink.Is3D()) return DrawStair3D(sink, layout, Style());
    DrawPlan(sink, layout);
}

void TDbStairBase::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields.Derived("kind", KindName());
    fields("position", location_);
    fields("rotation", rotation_);
    fields("elevation", elevation_);
    // A total that the flights count is judged against them once they are read.
    if (StepsOfFlights())
        fields("stepNum", stepNum_);
    else
        fields("stepNum", stepNum_, kLeastStairSteps, MostStepNum());
    fields.Derived("steps", GetTotalSteps());
    fields.Positive("stepHeight", stepHeight_);
    fields.Derived("width", GetStairWidth());
    fields.Derived("stairHeight", GetStairHeight());
    fields("flags2d", flags2d_, int{kStairNo2D}, int{kStairUpperCut});
    fields("flags3d", flags3d_, 0, int{kStairHas3D});
    fields("ascent", ascent_);
    fields("onGround", onGround_);
    fields("slant", slant_);
    fields("textLayer", textLayer_);
    fields("arrowLayer", arrowLayer_);
    fields("handrailLayer", handrailLayer_);
    fields("railLayer", railLayer_);
    fields("textStyle", textStyle_);
    fields("textHeight", textHeight_);
    KindFields(fields);
    // KindFields may have just read flight counts, so the total can be settled only after it.
    DeriveTotal(fields);
}

void TDbStairBase::DeriveTotal(FieldVisitor& fields) {
    if (!fields.IsLoading()) return;
    // A total stored beside the flights that it counts is theirs: another program, or a hand, may leave it disagreeing.
    if (const std::optional<int> total = StepsOfFlights(); total && *total != stepNum_) {
        stepNum_ = *total;
        fields.Reset("stepNum");
    }
}

// Position stays flat while height lives in the elevation, so the two are mapped separately. With
// a scale of 2 about the origin, elevation 300 becomes 600 and a 150 riser 300; a pure lift of 500
// makes elevation 300 into 800 and leaves the riser alone.
void TDbStairBase::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    location_.transformBy(matrix);
    location_.z = 0;
    rotation_ = matrix.MapAngle(rotation_);
    const double factor = matrix.scale();
    // The tolerance keeps rounding in a plain move or turn from altering the lengths. A text
    // height of 0 survives scaling and keeps its meaning.
    if (std::abs(factor - 1) > 1e-12) {
        textHeight_ *= factor;
        ScaleBy(factor);
    }
    elevation_ = (matrix * AcGePoint3d(0, 0, elevation_)).z;
    stepHeight_ *= matrix.ZAxis().length();
    // Runs last, when rotation and lengths already have their new values.
    if (matrix.MirrorsPlan()) Mirror();
}

bool TDbStoreyStair::CountsInRange() const {
    return IsSectionStep(sectStep_) && TDbStairBase::CountsInRange();
}

bool TDbStoreyStair::IsValid() const {
    if (railWidth_ <= 0 || Cut().height <= 0) return false;
    return TDbStairBase::IsValid();
}

StairCut TDbStoreyStair::Cut() const {
    // An ascending stair is cut at its stored height, another at a step count: 5 steps of 150 cut
    // at 750.
    const double height = IsAscent() ? sectElev_ : GetStepHeight() * sectStep_;
    return {static_cast<StoreyType>(storey_), height};
}

void TDbStoreyStair::Fields(FieldVisitor& fields) {
    TDbStairBase::Fields(fields);
    fields("storey", storey_, 0, 2);
    fields("sectionStep", sectStep_, double{kLeastSectionStep}, double{kMostStairSteps});
    fields("sectionHeight", sectElev_);
    fields("arrow", arrow_);
    fields("outerHandrail", outHandrail_);
    fields("innerRail", innerRail_);
    fields("outerRail", outRail_);
    fields("railHeight", railHeight_);
    fields.Positive("railWidth", railWidth_);
    fields("railToSide", railToSide_);
    fields("railExtension", railDist_);
    fields("railExtensionAtTurn", railDistMid_);
    fields("startSide", startSide_, 0, 1);
    fields.Positive("stepWidth", stepWidth_);
    fields("evacuationRadius", evaRadius_);
    // Repeats the base's check, because a total that depends on fields read since then could have
    // changed.
    DeriveTotal(fields);
}

// The section step is a count and stays as it is; the cut it gives still grows, because
// transformBy scales the step height.
void TDbStoreyStair::ScaleBy(double factor) {
    stepWidth_ *= factor;
    railWidth_ *= factor;
    railToSide_ *= factor;
    railDist_ *= factor;
    railDistMid_ *= factor;
    sectElev_ *= factor;
    railHeight_ *= factor;
}
