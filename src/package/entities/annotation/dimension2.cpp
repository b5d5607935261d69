/*
 * Dimensions a row of points along one line: each point is projected onto the line, and each gap
 * between neighbouring feet is annotated with its length. The constructor sorts the points along
 * the direction, and drawing relies on that order. Feet and texts are not stored but derived from
 * the points, the line point and the direction, so they follow any edit or transformation.
 * ConvertDim builds such an object from a host dimension with two points.
 */
#include "package/entities/annotation/dimension2.h"

#include <algorithm>
#include <cmath>

#include "host/db/dimension.h"
#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {
constexpr double kTickSize = 1.5;  // millimetres of paper
constexpr double kTextHeight = 3.5;
constexpr double kTextGap = 1;
constexpr double kMillimetresInAMetre = 1000;
constexpr int kMetreDecimals = 3;

// A length as the drawing annotates it: whole millimetres, or metres to the millimetre without trailing zeros.
CString AnnotatedLength(double length, const TDbConfig& config) {
    const double millimetres = length / config.UnitFactor();
    if (!config.Has(kConfigMeterAnnotation)) return Format(L"%d", static_cast<int>(std::lround(millimetres)));
    CString text = Format(L"%.*f", kMetreDecimals, millimetres / kMillimetresInAMetre);
    // Zeros go before the point, which shields those of the whole part: 10000 mm becomes "10.000",
    // then "10.", then "10". Trimming "10" itself would leave "1".
    text.TrimRight(L"0");
    text.TrimRight(L".");
    return text;
}

}  // namespace

TDbDimension2::TDbDimension2(std::vector<AcGePoint3d> points, const AcGePoint3d& linePoint, double direction)
    : points_(std::move(points)), linePoint_(linePoint), direction_(direction) {
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction_);
    // Sorts by the signed distance from the line point along the direction, so points may be given
    // in any order. Equal points are kept and give a segment of length 0.
    std::ranges::sort(points_, {}, [&](const AcGePoint3d& p) { return (p - linePoint_).dotProduct(along); });
}

std::vector<AcGePoint3d> TDbDimension2::GetPolySegOnDimLine() const {
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction_);
    std::vector<AcGePoint3d> feet;
    // With the line through (0, 1000) at angle 0, the point (500, 0) has its foot at (500, 1000).
    // Foot i belongs to point i, which Draw and FindAndRemoveSegment count on.
    for (const AcGePoint3d& p : points_)
        feet.push_back(linePoint_ + along * (p - linePoint_).dotProduct(along));
    return feet;
}

bool TDbDimension2::FindAndRemoveSegment(const AcGePoint3d& onLine) {
    const std::vector<AcGePoint3d> feet = GetPolySegOnDimLine();
    for (std::size_t i = 0; i < feet.size(); ++i)
        if (feet[i].Distance2d(onLine) < KyvGeLib::_DIST_SNAP) {
            // Write access is asserted only once a foot is hit, so a miss changes and demands
            // nothing.
            assertWriteEnabled();
            // Removing an inner point joins the segments on its two sides: 0, 1000, 3000 without
            // the 1000 leaves one segment of 3000. An end point takes its only segment with it.
            points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

void TDbDimension2::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    const double paper = PaperScale(*this);
    const std::vector<AcGePoint3d> feet = GetPolySegOnDimLine();
    const AcGeVector3d along = AcGeVector3d::FromAngle(direction_);
    // Half of a tick, turned 45 degrees from the line; it is laid off to both sides of the foot.
    const AcGeVector3d tick = AcGeVector3d::FromAngle(direction_ + kPi / 4) * (kTickSize * paper);
    sink.Line(feet.front(), feet.back());
    for (std::size_t i = 0; i < feet.size(); ++i) {
        sink.Line(points_[i], feet[i]);
        sink.Line(feet[i] - tick, feet[i] + tick);
    }
    const TDbConfig& config = ShownConfig(sink, database());
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < feet.size(); ++i) {
        const CString text = AnnotatedLength(feet[i].Distance2d(feet[i + 1]), config);
        Lettering lettering{.lines = {text}, .height = kTextHeight, .alignment = kAlignBottomCenter};
        // The text stands over the middle of the segment, a paper gap to the left of the
        // direction; it is anchored at its bottom, so it grows away from the line.
        const AcGePoint3d middle = feet[i] + (feet[i + 1] - feet[i]) * 0.5 + along.Left() * (kTextGap * paper);
        const DrawScope scope(sink);
        sink.Transform(PlacedAt(middle, direction_) * AcGeMatrix3d::scaling(paper));
        lettering.Draw(sink);
    }
}

void TDbDimension2::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("points", points_);
    fields("linePoint", linePoint_);
    fields("direction", direction_);
}

void TDbDimension2::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (AcGePoint3d& p : points_)
        p.transformBy(matrix);
    linePoint_.transformBy(matrix);
    // The direction must turn with the points, or their feet would fall elsewhere and the lengths
    // would change.
    direction_ = matrix.MapAngle(direction_);
}

CString TDbDimension2::GetDefaultLayer() const {
    return LAY_DIMAX;
}

std::unique_ptr<TDbDimension2> ConvertDim(const AcDbDimension& source) {
    if (source.kind != DimensionKind::Rotated && source.kind != DimensionKind::Aligned) return nullptr;
    const AcGePoint3d first = source.points[0];
    const AcGePoint3d second = source.points[1];
    // A rotated dimension measures along its own angle, an aligned one along its points. From (0,
    // 0) to (300, 400), rotated at 0 gives 300 and aligned gives 500.
    const double direction = source.kind == DimensionKind::Rotated ? source.rotation : (second - first).Angle();
    auto dimension = std::make_unique<TDbDimension2>(std::vector{first, second}, source.definitionPoint, direction);
    dimension->setPropertiesFrom(&source);
    // The caller owns the new dimension and gets null when it is not valid, as for other kinds;
    // the source is left as it was.
    return dimension->IsValid() ? std::move(dimension) : nullptr;
}
