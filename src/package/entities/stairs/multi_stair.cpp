#include "package/entities/stairs/multi_stair.h"

#include <cmath>
#include <variant>

#include "host/db/curves.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/entities/stairs/flights.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

using Points = std::vector<AcGePoint3d>;

// Turns sharper than this between two directions count as corners.
constexpr double kStraightCosine = 1 - 1e-9;

// A run of the path that is walked level: a landing, with the directions in which it is entered and left.
struct LevelRun {
    Points points;
    AcGeVector3d enter, leave;
    double top = 0;
};

// The points of a chain at a distance beside a run, towards the flight side given by `normalOf`: square to the
// directions at both ends, mitred at each corner.
Points BesideRun(const LevelRun& run, double distance, const std::function<AcGeVector3d(AcGeVector3d)>& normalOf) {
    Points beside;
    const std::size_t m = run.points.size();
    const auto add = [&](const AcGePoint3d& point) {
        if (beside.empty() || !beside.back().IsEqual2d(point)) beside.push_back(point);
    };
    for (std::size_t j = 0; j < m; ++j) {
        const AcGePoint3d& p = run.points[j];
        const AcGeVector3d a = j == 0 ? run.enter : (p - run.points[j - 1]).normal();
        const AcGeVector3d b = j + 1 == m ? run.leave : (run.points[j + 1] - p).normal();
        if (j == 0) add(p + normalOf(a) * distance);
        if (a.Dot2d(b) < kStraightCosine) {
            // Where the two parallels meet; nearly opposite directions keep the square end.
            const AcGeVector3d na = normalOf(a), nb = normalOf(b);
            const double cross = a.Cross2d(b);
            if (std::abs(cross) > 1e-6) {
                const AcGePoint3d from = p + na * distance;
                const double t = (p + nb * distance - from).Cross2d(b) / cross;
                add(from + a * t);
            }
        } else if (j != 0 && j + 1 != m) {
            add(p + normalOf(a) * distance);
        }
        if (j + 1 == m) add(p + normalOf(b) * distance);
    }
    return beside;
}

Points ChordsOf(const TGGeCurveSegment& curve) {
    if (curve.IsLine()) return {curve.StartPoint(), curve.EndPoint()};
    return curve.AsFence(std::max(2, ChordsForArc(curve.GetRadius(), std::abs(curve.GetBulge()))));
}

}  // namespace

void TDbMultiStair::SetSegType(long segment, unsigned char type) {
    if (segment < 0) return;
    if (m_segTypes.size() <= static_cast<std::size_t>(segment)) m_segTypes.resize(segment + 1, kMultiLanding);
    m_segTypes[segment] = type;
}

MultiSegment TDbMultiStair::SegmentType(int segment) const {
    if (segment >= 0 && static_cast<std::size_t>(segment) < m_segTypes.size())
        return m_segTypes[segment] == kMultiLanding ? kMultiLanding : kMultiFlight;
    return segment % 2 == 0 ? kMultiFlight : kMultiLanding;
}

int TDbMultiStair::GetTotalStepNum() const {
    return m_dStepHeight > 0 ? static_cast<int>(std::floor(m_dStairHeight / m_dStepHeight + 0.5)) : 0;
}

int TDbMultiStair::GetLaidStepNum() const {
    int laid = 0;
    for (const StairFlight& flight : Layout().flights)
        laid += flight.steps;
    return laid;
}

StairLayout TDbMultiStair::Layout() const {
    StairLayout layout;
    if (m_path.Length() < 2 || m_dStepWidth <= 0 || m_dStepHeight <= 0 || m_dWidth <= 0) return layout;
    const bool ramp = Has(kMultiRamp);
    const double w = m_dWidth, s = m_dStepWidth, h = m_dStepHeight;
    const double unit = DwgConfig(database()).UnitFactor();
    const int total = GetTotalStepNum();
    // The flight lies to the right of a left side, and to the left of a right one.
    const double towardsFlight = m_nBaseSide == 0 ? -1 : 1;
    const auto normalOf = [&](const AcGeVector3d& direction) { return direction.Left() * towardsFlight; };
    int laid = 0;
    LevelRun run;
    // The flights (by number) and the level runs between them in the order walked, for the handrails.
    std::vector<std::variant<std::size_t, LevelRun>> walk;
    const auto closeRun = [&](const AcGeVector3d& leave) {
        run.leave = leave;
        const bool corner = run.points.size() == 1 && run.enter.Dot2d(leave) < kStraightCosine;
        // A bare corner needs a landing only where the flights' ends leave a gap, away from the turn.
        const bool gap = corner && run.enter.Cross2d(leave) * towardsFlight < 0;
        if (run.points.size() >= 2 || gap) {
            Points outline = run.points;
            Points beside = BesideRun(run, w, normalOf);
            outline.insert(outline.end(), beside.rbegin(), beside.rend());
            StairLanding landing;
            landing.outline = TGGePoly2D(outline);
            landing.outline.MakeClockwise();
            landing.top = laid * h;
            run.top = landing.top;
            walk.emplace_back(run);
            landing.thickness = kLandingThickness * unit;
            if (landing.outline.Area() > KyvGeLib::_DIST_SNAP) layout.landings.push_back(landing);
        }
        run = {};
    };
    const std::vector<TGGeCurveSegment> segments = m_path.Segments();
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        TGGeCurveSegment segment = segments[i];
        segment.SetElevation(0);
        const double length = segment.GetLength();
        const AcGeVector3d enter = segment.Tangent(segment.StartPoint());
        if (SegmentType(i) == kMultiFlight && laid < total) {
            const int treads = static_cast<int>(std::floor(length / s + 1e-9));
            const int risers = std::min(ramp ? treads : treads + 1, total - laid);
            if (risers >= 2) {
                if (!run.points.empty()) closeRun(enter);
                const double run3 = s * (ramp ? risers : risers - 1);
                const TGGeCurveSegment side = segment.SubCurve(0, run3);
                const std::optional<TGGeCurveSegment> other = side.Parallel(towardsFlight * w);
                if (!other) return {};
                StairFlight flight;
                flight.left = m_nBaseSide == 0 ? side : *other;
                flight.right = m_nBaseSide == 0 ? *other : side;
                flight.steps = risers;
                flight.bottom = laid * h;
                flight.stepHeight = h;
                flight.ramp = ramp;
                flight.slant = ramp && Has(kMultiSlant);
                flight.onGround = Has(kMultiOnGround) && laid == 0;
                flight.leftBeam = Has(kMultiLeftBeam);
                flight.rightBeam = Has(kMultiRightBeam);
                flight.unit = unit;
                walk.emplace_back(layout.flights.size());
                layout.flights.push_back(flight);
                laid += risers;
                // What the flight leaves of its segment is walked level, on into the next landing.
                const AcGePoint3d end = side.EndPoint();
                run.enter = side.Tangent(end);
                run.points = {end};
                if (run3 < length - KyvGeLib::_DIST_SNAP) run.points.push_back(segment.EndPoint());
                continue;
            }
        }
        if (run.points.empty()) {
            run.enter = enter;
            run.points = {segment.StartPoint()};
        }
        const Points chords = ChordsOf(segment);
        for (std::size_t c = 1; c < chords.size(); ++c)
            if (!chords[c].IsEqual2d(run.points.back())) run.points.push_back(chords[c]);
    }
    // Beyond the last riser lies the floor above, unless the path ran out of room first.
    if (!run.points.empty() && laid < total) closeRun(segments.back().Tangent(segments.back().EndPoint()));
    layout.height = laid * h;

    // Handrails along either side, rising with the flights and level across the landings.
    const double inset = m_dRailOffset + m_dRailWidth / 2;
    for (const int sideIndex : {0, 1}) {
        if (!Has(sideIndex == 0 ? kMultiLeftHandrail : kMultiRightHandrail)) continue;
        StairRail rail;
        rail.width = m_dRailWidth;
        rail.height = m_dRailHeight;
        rail.unit = unit;
        rail.balusters = Has(kMultiRailings) && !Has(sideIndex == 0 ? kMultiLeftAgainstWall : kMultiRightAgainstWall);
        const double fromPath = sideIndex == m_nBaseSide ? inset : w - inset;
        for (const auto& step : walk) {
            if (const std::size_t* index = std::get_if<std::size_t>(&step)) {
                const StairRail piece =
                    FlightHandrail(layout.flights[*index], sideIndex, inset, m_dRailWidth, m_dRailHeight);
                rail.path.insert(rail.path.end(), piece.path.begin(), piece.path.end());
                continue;
            }
            const LevelRun& level = std::get<LevelRun>(step);
            for (const AcGePoint3d& point : BesideRun(level, fromPath, normalOf))
                rail.path.push_back(point.WithZ(level.top + m_dRailHeight));
        }
        if (rail.path.size() >= 2) {
            const AcGeVector3d first = (rail.path[1] - rail.path[0]).normal();
            const AcGeVector3d last = (rail.path.back() - rail.path[rail.path.size() - 2]).normal();
            if (m_dRailStartExt > 0) rail.path.insert(rail.path.begin(), rail.path.front() - first * m_dRailStartExt);
            if (m_dRailEndExt > 0) rail.path.push_back(rail.path.back() + last * m_dRailEndExt);
            (rail.balusters ? layout.rails : layout.handrails).push_back(rail);
        }
    }
    return layout;
}

bool TDbMultiStair::IsValid() const {
    const StairLayout layout = Layout();
    if (layout.flights.empty()) return false;
    for (const StairFlight& flight : layout.flights)
        if (!flight.IsValid()) return false;
    return true;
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
    style.textHeight = m_dTextHeight > 0 ? m_dTextHeight : kStandardTextHeight * PaperScale(*this);
    style.singleBreak = DwgConfig(database()).Has(kConfigStairSingleBreak);
    style.arrows = Has(kMultiAscentMark);
    return style;
}

std::vector<Mesh3d> TDbMultiStair::Bodies() const {
    if (!IsValid()) return {};
    return LayoutBodies(Layout(), Style(), AcGeMatrix3d::translation({0, 0, m_dElevation}));
}

void TDbMultiStair::Draw(DrawSink& sink) const {
    const StairLayout layout = Layout();
    if (layout.flights.empty()) return;
    sink.Transform(AcGeMatrix3d::translation({0, 0, m_dElevation}));
    const StairStyle style = Style();
    const StairCut cut{static_cast<StoreyType>(std::clamp(m_nFloorType, 0, 2)), m_dCutHeight};
    DrawStairLayout(sink, layout, cut, style);
}

std::vector<AcGePoint3d> TDbMultiStair::getGripPoints() const {
    std::vector<AcGePoint3d> grips;
    for (int i = 0; i < m_path.Length(); ++i)
        grips.push_back(m_path[i].WithZ(m_dElevation));
    return grips;
}

bool TDbMultiStair::ExplodeTo(EntityList& pieces) const {
    if (!IsValid()) return false;
    const StairLayout layout = Layout();
    for (const StairFlight& flight : layout.flights) {
        auto piece = std::make_unique<TDbCurveStair>();
        piece->SetSideCurve2d(flight.left, flight.right);
        piece->SetStepNum(flight.steps);
        piece->SetStepHeight(flight.stepHeight);
        piece->SetElevation(m_dElevation + flight.bottom);
        piece->SetAscent(flight.ramp);
        piece->SetSlant(flight.slant);
        piece->SetOnGround(flight.onGround);
        piece->SetSideBeam(0, flight.leftBeam);
        piece->SetSideBeam(1, flight.rightBeam);
        piece->setPropertiesFrom(this);
        pieces.push_back(std::move(piece));
    }
    for (const StairLanding& landing : layout.landings) {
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
    fields.Derived("position", m_path.Length() > 0 ? m_path[0].WithZ(m_dElevation) : AcGePoint3d());
    fields.Derived("steps", GetTotalStepNum());
    fields("flags", m_nFlags);
    fields("storey", m_nFloorType, 0, 2);
    fields("baseSide", m_nBaseSide, 0, 1);
    fields("path", m_path);
    fields("elevation", m_dElevation);
    fields("width", m_dWidth);
    fields("stairHeight", m_dStairHeight);
    fields("stepWidth", m_dStepWidth);
    fields("stepHeight", m_dStepHeight);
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
}

void TDbMultiStair::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    m_path.TransformBy(matrix);
    m_path.SetElevation(0);
    m_dElevation = (matrix * AcGePoint3d(0, 0, m_dElevation)).z;
    if (matrix.MirrorsPlan()) m_nBaseSide = 1 - m_nBaseSide;
    const double factor = matrix.scale();
    for (double* length :
         {&m_dWidth, &m_dStepWidth, &m_dRailWidth, &m_dRailOffset, &m_dRailEndExt, &m_dRailStartExt, &m_dTextHeight})
        *length *= factor;
    const double rise = matrix.ZAxis().length();
    for (double* height : {&m_dStairHeight, &m_dStepHeight, &m_dRailHeight, &m_dCutHeight})
        *height *= rise;
}
