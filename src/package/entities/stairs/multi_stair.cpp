/*
 * Lays flights and landings along a path and serves drawing, bodies, exploding, step counts and
 * validity from that one layout. LayoutInput() gathers the values that shape it, and Laid() keeps
 * the result until those values differ. Because the members are public and written directly, no
 * setter can announce a change, so the inputs are compared on every request. Layout heights start
 * at the stair's base, and the elevation is added when the pieces are used. Loaded values pass
 * through ResetDamaged() before anything is laid out from them.
 */
#include "package/entities/stairs/multi_stair.h"

#include <cmath>

#include "host/db/curves.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/entities/stairs/flights.h"
#include "package/entities/stairs/path_stair.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

bool IsSegment(unsigned char type) {
    return type == kMultiFlight || type == kMultiLanding;
}

// A segment without a type of its own alternates flight, landing, flight.
unsigned char DefaultSegment(std::size_t segment) {
    return segment % 2 == 0 ? kMultiFlight : kMultiLanding;
}

}  // namespace

// The type is stored unchecked; CountsInRange() refuses an unknown one later. Setting segment 2 on
// an empty list first adds flight, landing, flight, then overwrites the last.
void TDbMultiStair::SetSegType(long segment, unsigned char type) {
    if (segment < 0) return;
    // Segments skipped on the way keep the type they had without one.
    while (m_segTypes.size() <= static_cast<std::size_t>(segment))
        m_segTypes.push_back(DefaultSegment(m_segTypes.size()));
    m_segTypes[segment] = type;
}

int TDbMultiStair::GetTotalStepNum() const {
    // Rounds to the nearest count, so a quotient just under 20 still gives 20, and 3000 over 170
    // (17.6) gives 18. The actual riser is then not exactly the step height asked for.
    return m_dStepHeight > 0 ? static_cast<int>(std::floor(m_dStairHeight / m_dStepHeight + 0.5)) : 0;
}

int TDbMultiStair::GetLaidStepNum() const {
    int laid = 0;
    for (const StairFlight& flight : Laid()->flights)
        laid += flight.steps;
    return laid;
}

// This is also the key of the layout kept by Laid(): a member that affects the layout but is not
// copied here would leave an outdated layout in use. Elevation, cut height and text height are
// absent because they are applied to a finished layout.
PathStair TDbMultiStair::LayoutInput() const {
    PathStair pathStair;
    pathStair.path = m_path;
    pathStair.types = m_segTypes;
    pathStair.width = m_dWidth;
    pathStair.stepWidth = m_dStepWidth;
    pathStair.stepHeight = m_dStepHeight;
    pathStair.totalSteps = GetTotalStepNum();
    pathStair.baseSide = m_nBaseSide;
    pathStair.ramp = Has(kMultiRamp);
    pathStair.slant = Has(kMultiSlant);
    pathStair.onGround = Has(kMultiOnGround);
    pathStair.beams = {Has(kMultiLeftBeam), Has(kMultiRightBeam)};
    pathStair.handrails = {Has(kMultiLeftHandrail), Has(kMultiRightHandrail)};
    // Balusters need the common railings flag and a side that is not against a wall; the handrail
    // flags are independent of both.
    pathStair.balusters = {Has(kMultiRailings) && !Has(kMultiLeftAgainstWall),
                           Has(kMultiRailings) && !Has(kMultiRightAgainstWall)};
    pathStair.railHeight = m_dRailHeight;
    pathStair.railWidth = m_dRailWidth;
    pathStair.railOffset = m_dRailOffset;
    pathStair.railStartExt = m_dRailStartExt;
    pathStair.railEndExt = m_dRailEndExt;
    pathStair.unit = DwgConfig(database()).UnitFactor();
    return pathStair;
}

std::shared_ptr<const StairLayout> TDbMultiStair::Laid() const {
    PathStair input = LayoutInput();
    if (!laidOut_ || !(laidOut_->input == input)) {
        // The layout must be made before the input is moved into the kept object.
        StairLayout layout = PathLayout(input);
        // A new object replaces the old one rather than changing it, so a caller still holding the
        // earlier layout can go on reading it.
        laidOut_ = std::make_shared<const LaidOut>(LaidOut{std::move(input), std::move(layout)});
    }
    // The returned pointer addresses the layout but shares ownership of the whole LaidOut, which
    // keeps it alive.
    return {laidOut_, &laidOut_->layout};
}

StairLayout TDbMultiStair::Layout() const {
    return *Laid();
}

bool TDbMultiStair::IsBuildable(const StairLayout& layout) {
    if (layout.flights.empty()) return false;
    // One invalid flight refuses the whole stair; landings are not tested.
    for (const StairFlight& flight : layout.flights)
        if (!flight.IsValid()) return false;
    return true;
}

bool TDbMultiStair::CountsInRange() const {
    // Its dialog takes no more risers than a byte holds, and each segment is a flight or a landing.
    return GetTotalStepNum() <= kMostFlightSteps && std::ranges::all_of(m_segTypes, IsSegment);
}

void TDbMultiStair::ResetDamaged(FieldVisitor& fields) {
    const TDbMultiStair fresh;
    // More risers than its dialog takes: the step or the height that alone gives a count in range gets its default,
    // or else both.
    const auto fits = [](double stairHeight, double stepHeight) {
        // A step height that is zero, negative or NaN gives no count to judge, so it passes here.
        return !(stepHeight > 0) || RisersOf(stairHeight, stepHeight, kMostFlightSteps + 1) <= kMostFlightSteps;
    };
    if (!fits(m_dStairHeight, m_dStepHeight)) {
        const bool stepAlone = fits(m_dStairHeight, fresh.m_dStepHeight);
        // With defaults of 3000 and 150, a height of 3000 with step 1 resets the step alone, a
        // height of 150000 with step 150 the height alone, and 150000 with step 1 both. Where
        // either reset would do, the step gives way and the height is kept.
        if (stepAlone || !fits(fresh.m_dStairHeight, m_dStepHeight)) {
            m_dStepHeight = fresh.m_dStepHeight;
            fields.Reset("stepHeight");
        }
        if (!stepAlone) {
            m_dStairHeight = fresh.m_dStairHeight;
            fields.Reset("stairHeight");
        }
    }
    for (std::size_t i = 0; i < m_segTypes.size(); ++i)
        if (!IsSegment(m_segTypes[i])) {
            // The default follows the position, so a damaged segment 3 becomes a landing whatever
            // its neighbours are.
            m_segTypes[i] = DefaultSegment(i);
            fields.RefuseField("segments");
        }
}

bool TDbMultiStair::IsValid() const {
    // The order matters: the count is checked first, so that a stair with far too many risers is
    // refused before Laid() lays them out.
    return CountsInRange() && IsWithinBound(m_dStepHeight) && IsBuildable(*Laid());
}

CString TDbMultiStair::GetDefaultLayer() const {
    return LAY_STAIR;
}

StairStyle TDbMultiStair::Style() const {
    StairStyle style;
    style.arrowLayer = m_idArrowLayer;
    style.handrailLayer = m_idHandrailLayer;
    style.railLayer = m_idRailLayer;
    style.textStyle = m_idTextStyle;
    // Worked out on each call, so a text height of 0 follows the current paper scale.
    style.textHeight = m_dTextHeight > 0 ? m_dTextHeight : kStandardTextHeight * PaperScale(*this);
    style.singleBreak = DwgConfig(database()).Has(kConfigStairSingleBreak);
    style.arrows = Has(kMultiAscentMark);
    return style;
}

std::vector<Mesh3d> TDbMultiStair::Bodies() const {
    const auto layout = Laid();
    if (!IsBuildable(*layout)) return {};
    return LayoutBodies(*layout, Style(), AcGeMatrix3d::translation({0, 0, m_dElevation}));
}

void TDbMultiStair::Draw(DrawSink& sink) const {
    const auto layout = Laid();
    // Drawing asks only for a flight to exist, whereas Bodies() and ExplodeTo() need every flight
    // to be valid.
    if (layout->flights.empty()) return;
    sink.Transform(AcGeMatrix3d::translation({0, 0, m_dElevation}));
    const StairStyle style = Style();
    // The storey is a public number, so it is held to 0 to 2 before the cast.
    const StairCut cut{static_cast<StoreyType>(std::clamp(m_nFloorType, 0, 2)), m_dCutHeight};
    DrawStairLayout(sink, *layout, cut, style);
}

std::vector<AcGePoint3d> TDbMultiStair::getGripPoints() const {
    std::vector<AcGePoint3d> grips;
    // The path is kept flat, so each vertex is raised to the elevation for its grip.
    for (int i = 0; i < m_path.Length(); ++i)
        grips.push_back(m_path[i].WithZ(m_dElevation));
    return grips;
}

bool TDbMultiStair::ExplodeTo(EntityList& pieces) const {
    const auto layout = Laid();
    // Tested before any piece is added, so on false the caller's list is unchanged. Handrails and
    // balusters yield no pieces.
    if (!IsBuildable(*layout)) return false;
    for (const StairFlight& flight : layout->flights) {
        auto piece = std::make_unique<TDbCurveStair>();
        piece->SetSideCurve2d(flight.left, flight.right);
        piece->SetStepNum(flight.steps);
        piece->SetStepHeight(flight.stepHeight);
        // Set after the sides, because SetSideCurve2d() also sets the location, from a point at
        // height 0.
        piece->SetElevation(m_dElevation + flight.bottom);
        piece->SetAscent(flight.ramp);
        piece->SetSlant(flight.slant);
        piece->SetOnGround(flight.onGround);
        piece->SetSideBeam(0, flight.leftBeam);
        piece->SetSideBeam(1, flight.rightBeam);
        piece->setPropertiesFrom(this);
        pieces.push_back(std::move(piece));
    }
    for (const StairLanding& landing : layout->landings) {
        auto outline = std::make_unique<AcDbPolyline>(landing.outline, true, m_dElevation + landing.top);
        outline->setPropertiesFrom(this);
        pieces.push_back(std::move(outline));
    }
    return true;
}

EntityList TDbMultiStair::explode() const {
    EntityList pieces;
    ExplodeTo(pieces);
    return pieces;
}

void TDbMultiStair::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields.Derived("kind", CString(L"多跑楼梯"));
    // An empty path has no first vertex to read, so the origin stands in.
    fields.Derived("position", m_path.Length() > 0 ? m_path[0].WithZ(m_dElevation) : AcGePoint3d());
    fields.Derived("steps", GetTotalStepNum());
    fields("flags", m_nFlags);
    fields("storey", m_nFloorType, 0, 2);
    fields("baseSide", m_nBaseSide, 0, 1);
    fields("path", m_path);
    fields("elevation", m_dElevation);
    fields.Positive("width", m_dWidth);
    fields.Positive("stairHeight", m_dStairHeight);
    fields.Positive("stepWidth", m_dStepWidth);
    fields.Positive("stepHeight", m_dStepHeight);
    fields("railHeight", m_dRailHeight);
    fields("railWidth", m_dRailWidth);
    fields("railToSide", m_dRailOffset);
    fields("handrailLayer", m_idHandrailLayer);
    fields("railLayer", m_idRailLayer);
    fields("segments", m_segTypes);
    fields("railEndExtension", m_dRailEndExt);
    fields("railStartExtension", m_dRailStartExt);
    fields("cutHeight", m_dCutHeight);
    fields("textHeight", m_dTextHeight);
    fields("arrowLayer", m_idArrowLayer);
    fields("textStyle", m_idTextStyle);
    // Done last, since the riser check needs both heights and the segment check the whole list.
    if (fields.IsLoading()) ResetDamaged(fields);
}

void TDbMultiStair::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    m_path.TransformBy(matrix);
    m_path.SetElevation(0);
    // The path was just flattened, so its height is carried here: an elevation of 3000 moved up by
    // 500 becomes 3500.
    m_dElevation = (matrix * AcGePoint3d(0, 0, m_dElevation)).z;
    // A mirror exchanges left and right, so the same path becomes the stair's other side.
    if (matrix.MirrorsPlan()) m_nBaseSide = 1 - m_nBaseSide;
    const double factor = matrix.scale();
    for (double* length :
         {&m_dWidth, &m_dStepWidth, &m_dRailWidth, &m_dRailOffset, &m_dRailEndExt, &m_dRailStartExt, &m_dTextHeight})
        *length *= factor;
    // Heights follow the transformed z axis. Stair and step height grow alike, so 3000 over 150
    // doubled to 6000 over 300 still has 20 risers.
    const double rise = matrix.ZAxis().length();
    for (double* height : {&m_dStairHeight, &m_dStepHeight, &m_dRailHeight, &m_dCutHeight})
        *height *= rise;
}
