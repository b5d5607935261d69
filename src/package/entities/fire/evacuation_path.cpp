/*
 * Measures and draws a walk to an exit as an open run of straight segments, with an arrow at
 * vertex 0 and the length as a label. Length, limit check and label text are worked out from the
 * vertices on demand, so they need no update after a change of shape. A label placed by hand keeps
 * its stored point, while any other is computed afresh from the labelled segment. Drawing and
 * extents place the label in the same way, so a change to one belongs in the other too.
 */
#include "package/entities/fire/evacuation_path.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

constexpr int kOverLimitColor = 1;  // red
constexpr double kMillimetersInAMeter = 1000;
// The arrow at the exit, in text heights; never narrower than the line.
constexpr double kArrowLength = 2;
constexpr double kArrowHalfWidth = 0.6;

// Greater by x, then by y: the end of a segment that its label reads towards.
bool IsGreater(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Within the snap distance two x values count as equal, so a nearly vertical segment reads
    // upwards whichever way it leans.
    if (std::abs(a.x - b.x) > KyvGeLib::_DIST_SNAP) return a.x > b.x;
    return a.y > b.y;
}

std::pair<AcGePoint3d, AcGePoint3d> LowerAndGreater(const AcGePoint3d& p, const AcGePoint3d& q) {
    return IsGreater(p, q) ? std::pair{q, p} : std::pair{p, q};
}

}  // namespace

int LabelledSegment(const TGGePoly2D& path) {
    // Four vertices give three segments and index 1. Five give four segments that meet at vertex
    // 2, so the choice is between segments 1 and 2.
    const int segments = path.Length() - 1;
    if (segments < 1) return -1;
    if (segments % 2 == 1) return segments / 2;
    const int middle = segments / 2;
    const double before = path[middle - 1].Distance2d(path[middle]);
    const double after = path[middle].Distance2d(path[middle + 1]);
    return before > after ? middle - 1 : middle;
}

CString TDbEvacuationPath::GetDefaultLayer() const {
    return LAY_EVAC_PATH;
}

void TDbEvacuationPath::SetPoly2D(const TGGePoly2D& path) {
    path_ = path;
    path_.SetClosed(false);
    for (PolyNode& node : path_.Nodes())
        node.bulge = 0;
    if (!textPlaced_) textPosition_ = GetDefaultTextLocation();
}

double TDbEvacuationPath::GetLengthInMeters() const {
    // With a unit factor of 1, 25300 drawing units give 25.3 m.
    return path_.GetLength() / (kMillimetersInAMeter * DwgConfig(database()).UnitFactor());
}

bool TDbEvacuationPath::IsOverLimit() const {
    // The unrounded length counts: 30.001 m is over a limit of 30, although the label shows
    // 30.00m.
    return codeLimit_ > 0 && GetLengthInMeters() > codeLimit_;
}

AcGePoint3d TDbEvacuationPath::GetTextLocation() const {
    return textPlaced_ ? textPosition_ : GetDefaultTextLocation();
}

void TDbEvacuationPath::SetTextLocation(const AcGePoint3d& point, bool placedByHand) {
    textPlaced_ = placedByHand;
    textPosition_ = placedByHand ? point : GetDefaultTextLocation();
}

AcGePoint3d TDbEvacuationPath::GetDefaultTextLocation() const {
    const int segment = LabelledSegment(path_);
    if (segment < 0) return path_.IsEmpty() ? AcGePoint3d() : path_[0];
    // From (0, 0) to (10000, 0), with text height 350 and line width 200, the label starts at
    // (5000 - 700, 350 + 100), that is (4300, 450).
    const auto [a, b] = LowerAndGreater(path_[segment], path_[segment + 1]);
    const AcGeVector3d along = (b - a).normal();
    // Back along the segment so that the label's middle comes near the segment's, and off to its side by about one
    // text height beyond the line's edge.
    return a.MidPoint(b) - along * (2 * textHeight_) + along.Left() * (textHeight_ + lineWidth_ / 2);
}

CString TDbEvacuationPath::GetLabelText() const {
    CString text = Format(L"%.2fm", GetLengthInMeters());
    if (IsOverLimit()) text += Format(L"(限值%gm)", codeLimit_);
    return text;
}

void TDbEvacuationPath::DrawArrowAndLine(DrawSink& sink) const {
    std::vector<AcGePoint3d> points = path_.Points();
    if (!pathMark_) return sink.Polyline(points);

    const AcGePoint3d tip = points[0];
    const AcGeVector3d back = points[1] - tip;
    const double room = back.Length2d();
    // A first segment shorter than two text heights shortens the arrow, so that its base does not
    // pass vertex 1.
    const double length = std::min(kArrowLength * textHeight_, room);
    const double halfWidth = std::max(kArrowHalfWidth * textHeight_, lineWidth_);
    const AcGeVector3d along = back.normal();
    const AcGePoint3d base = tip + along * length;
    sink.Fill({ToPath(std::vector{tip, base + along.Left() * halfWidth, base - along.Left() * halfWidth})});

    // The line starts at the arrow's base, or its wide end would cover the tip. Where the arrow
    // takes up the whole first segment, the base falls on vertex 1 and the doubled point goes; a
    // path of two vertices then shows the arrow alone.
    points[0] = base;
    if (length >= room - KyvGeLib::_DIST_SNAP) points.erase(points.begin());
    if (points.size() >= 2) sink.Polyline(points, false, lineWidth_);
}

void TDbEvacuationPath::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    if (IsOverLimit()) sink.SetColor(kOverLimitColor);
    if (sink.Is3D()) return sink.Polyline(path_.Points());

    DrawArrowAndLine(sink);
    if (!showText_) return;
    const auto [a, b] = LowerAndGreater(path_[LabelledSegment(path_)], path_[LabelledSegment(path_) + 1]);
    const DrawScope scope(sink);
    sink.Transform(PlacedAt(GetTextLocation(), (b - a).Angle()));
    Lettering{.lines = {GetLabelText()}, .height = textHeight_, .alignment = kAlignBottomLeft, .style = textStyle_}
        .Draw(sink);
}

AcDbExtents TDbEvacuationPath::geomExtents() const {
    AcDbExtents box = path_.GetExtend();
    if (!IsValid()) return box;
    // The arrow and the wide line reach sideways past the vertices that the box was built from.
    box = box.Grown(std::max(kArrowHalfWidth * textHeight_, lineWidth_));
    if (showText_) {
        const auto [a, b] = LowerAndGreater(path_[LabelledSegment(path_)], path_[LabelledSegment(path_) + 1]);
        AcDbExtents label =
            Lettering{.lines = {GetLabelText()}, .height = textHeight_, .alignment = kAlignBottomLeft}.Box();
        label.transformBy(PlacedAt(GetTextLocation(), (b - a).Angle()));
        box.addExt(label);
    }
    return box;
}

std::vector<AcGePoint3d> TDbEvacuationPath::getGripPoints() const {
    std::vector<AcGePoint3d> grips = path_.Points();
    grips.push_back(GetTextLocation());
    return grips;
}

bool TDbEvacuationPath::moveGripPointsAt(const std::vector<int>& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // Taken before the vertices move, because a label not placed by hand follows them and would
    // otherwise be shifted twice.
    const AcGePoint3d label = GetTextLocation();
    bool labelMoved = false;
    for (const int index : indices) {
        if (index >= 0 && index < path_.Length()) path_[index] += offset;
        if (index == path_.Length()) labelMoved = true;
    }
    if (labelMoved)
        SetTextLocation(label + offset, true);
    else if (!textPlaced_)
        textPosition_ = GetDefaultTextLocation();
    return true;
}

void TDbEvacuationPath::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("path", path_);
    fields.Derived("length", GetLengthInMeters());
    fields("lineWidth", lineWidth_);
    fields("codeLimit", codeLimit_);
    fields("textStyle", textStyle_);
    fields.Positive("textHeight", textHeight_);
    fields("textPosition", textPosition_);
    fields("textPlaced", textPlaced_);
    fields("showText", showText_);
    fields("pathMark", pathMark_);
}

void TDbEvacuationPath::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    path_.TransformBy(matrix);
    textPosition_.transformBy(matrix);
    // The length of the transformed X axis serves as the scale for widths and heights. The code
    // limit is in metres and stays, so enlarging a path can carry it over the limit.
    const double scale = matrix.XAxis().length();
    lineWidth_ *= scale;
    textHeight_ *= scale;
}
