// The ellipse and the spline.
#include <algorithm>

#include "host/db/curves.h"
#include "host/db/draw.h"
#include "host/db/fields.h"

namespace {

using Points = std::vector<AcGePoint3d>;

constexpr double kEllipseStep = kPi / 48;
constexpr int kChordsPerSpan = 12;
// Evaluate works in fixed arrays of this size plus one, so IsSound must refuse a higher degree
// before Evaluate runs.
constexpr int kHighestDegree = 25;

// Keeps the knot and control point indices that Evaluate forms in range: degree 3 with 4 control
// points needs 8 knots.
bool IsSound(const AcDbSpline& spline) {
    const std::size_t count = spline.controlPoints.size();
    return spline.degree >= 1 && spline.degree <= kHighestDegree && count > std::size_t(spline.degree) &&
           spline.knots.size() == count + spline.degree + 1 && std::is_sorted(spline.knots.begin(), spline.knots.end());
}

// De Boor's algorithm on weighted points, for a parameter between knots `span` and `span` + 1.
AcGePoint3d Evaluate(const AcDbSpline& spline, int span, double t) {
    const int degree = spline.degree;
    const bool rational = spline.weights.size() == spline.controlPoints.size();
    AcGeVector3d points[kHighestDegree + 1];
    double weights[kHighestDegree + 1];
    for (int j = 0; j <= degree; ++j) {
        weights[j] = rational ? spline.weights[span - degree + j] : 1;
        points[j] = spline.controlPoints[span - degree + j].asVector() * weights[j];
    }
    for (int level = 1; level <= degree; ++level) {
        // Running j downwards leaves points[j - 1] at the previous level's value until it has been
        // used.
        for (int j = degree; j >= level; --j) {
            const double from = spline.knots[span - degree + j];
            // Since j >= level, the divisor covers at least the knots `span` to `span` + 1, so it
            // is above zero as long as the caller skips empty spans.
            const double share = (t - from) / (spline.knots[span + 1 + j - level] - from);
            points[j] = points[j - 1] * (1 - share) + points[j] * share;
            weights[j] = std::lerp(weights[j - 1], weights[j], share);
        }
    }
    return AcGePoint3d::kOrigin + points[degree] / (weights[degree] != 0 ? weights[degree] : 1);
}

Points AlongControlPoints(const AcDbSpline& spline) {
    Points points;
    const int chords = spline.degree == 1 ? 1 : kChordsPerSpan;
    for (int span = spline.degree; span < int(spline.controlPoints.size()); ++span) {
        const double from = spline.knots[span];
        const double to = spline.knots[span + 1];
        if (!(to > from)) continue;
        // Later spans leave out their first point, which the span before has already added: one
        // cubic span gives 13 points, two give 25.
        for (int i = points.empty() ? 0 : 1; i <= chords; ++i)
            points.push_back(Evaluate(spline, span, std::lerp(from, to, double(i) / chords)));
    }
    return points;
}

// A Catmull-Rom curve.
Points ThroughFitPoints(const Points& fit, bool closed) {
    const int count = int(fit.size());
    // Neighbours beyond the ends wrap round on a closed curve. On an open one the end point
    // repeats, which makes the end tangent half of the end chord.
    const auto at = [&](int i) { return fit[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    Points points{fit.front()};
    for (int span = 0; span < count - (closed ? 0 : 1); ++span) {
        const AcGeVector3d chord = at(span + 1) - at(span);
        const AcGeVector3d leaving = (at(span + 1) - at(span - 1)) / 2;
        const AcGeVector3d arriving = (at(span + 2) - at(span)) / 2;
        for (int i = 1; i <= kChordsPerSpan; ++i) {
            const double t = double(i) / kChordsPerSpan;
            // The cubic Hermite form, relative to the span's first point. At t = 1 only the chord
            // is left, which lands on the next fit point; at t = 0.5 it is half the chord plus
            // (leaving - arriving) / 8.
            points.push_back(at(span) + chord * (t * t * (3 - 2 * t)) +
                             (leaving * (1 - t) - arriving * t) * (t * (1 - t)));
        }
    }
    return points;
}

AcGeVector3d MinorAxis(const AcDbEllipse& ellipse) {
    return ellipse.normal.normal().crossProduct(ellipse.majorAxis) * ellipse.radiusRatio;
}

}  // namespace

Points AcDbEllipse::samplePoints() const {
    double sweep = WrapAngle(endParam - startParam);
    // Equal parameters mean the whole ellipse. This also ensures at least one chord to divide by;
    // a sweep of 1 gives 16 chords and 17 points.
    if (!(sweep > KyvGeLib::g_fZero)) sweep = kTwoPi;
    const int chords = int(std::ceil(sweep / kEllipseStep));
    const AcGeVector3d minorAxis = MinorAxis(*this);
    Points points;
    for (int i = 0; i <= chords; ++i) {
        const double t = startParam + sweep * i / chords;
        points.push_back(center + majorAxis * std::cos(t) + minorAxis * std::sin(t));
    }
    return points;
}

void AcDbEllipse::Draw(DrawSink& sink) const {
    sink.Polyline(samplePoints());
}

void AcDbEllipse::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("center", center);
    fields("majorAxis", majorAxis);
    fields("normal", normal);
    fields("radiusRatio", radiusRatio);
    fields("startParam", startParam);
    fields("endParam", endParam);
}

// The transformed axes are conjugate diameters; the true axes lie at the parameter `shift` from them.
void AcDbEllipse::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    const AcGeVector3d u = matrix * majorAxis;
    // Must be taken before majorAxis and normal change, as MinorAxis reads both.
    const AcGeVector3d v = matrix * MinorAxis(*this);
    // The angle at which |u cos t + v sin t| is greatest. For u (1, 0, 0) and v (1, 1, 0) it is
    // about 58.3 degrees, and the axes measure 1.618 and 0.618.
    const double shift = std::atan2(2 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v)) / 2;
    const AcGeVector3d minorAxis = v * std::cos(shift) - u * std::sin(shift);
    center.transformBy(matrix);
    majorAxis = u * std::cos(shift) + v * std::sin(shift);
    if (majorAxis.isZeroLength() || minorAxis.isZeroLength()) return;
    // Taken from the new axes, the normal turns over when a matrix mirrors the ellipse in its
    // plane, so the parameters keep their direction and need only the shift.
    normal = majorAxis.normal().crossProduct(minorAxis.normal()).normal();
    radiusRatio = std::min(1.0, minorAxis.length() / majorAxis.length());
    startParam -= shift;
    endParam -= shift;
}

Points AcDbSpline::samplePoints() const {
    if (IsSound(*this)) return AlongControlPoints(*this);
    // ThroughFitPoints reads the first fit point at once, so it must not get an empty list.
    return fitPoints.empty() ? controlPoints : ThroughFitPoints(fitPoints, closed);
}

void AcDbSpline::Draw(DrawSink& sink) const {
    sink.Polyline(samplePoints());
}

void AcDbSpline::Fields(FieldVisitor& fields) {
    AcDbEntity::Fields(fields);
    fields("degree", degree);
    fields("closed", closed);
    fields("knots", knots);
    fields("weights", weights);
    fields("controlPoints", controlPoints);
    fields("fitPoints", fitPoints);
}

void AcDbSpline::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // Either set may be the one that samplePoints uses, so both move; knots and weights do not
    // depend on position.
    for (AcGePoint3d& point : controlPoints)
        point.transformBy(matrix);
    for (AcGePoint3d& point : fitPoints)
        point.transformBy(matrix);
}
