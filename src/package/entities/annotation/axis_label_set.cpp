/*
 * Keeps pairs of an axis and its name, and draws each as a circle that touches the start of the
 * axis with the name in its middle. Only the axis and the name are stored; Draw works out the size
 * and place of the bubble each time from the paper scale and the configured style. Labels are
 * addressed by their index, which HitLabel finds from an axis.
 */
#include "package/entities/annotation/axis_label_set.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/config.h"

namespace {

constexpr double kBubbleRadius = 4.0;  // millimetres of paper
constexpr double kTextHeight = 5.0;
constexpr double kTextRoom = 0.8;  // of the bubble's diameter, what a name may fill

// How a name fits its bubble, by the drawing's axis-label style: kept inside by a smaller text, or the bubble grown
// round it (the old style), or left to run out of it. In millimetres of paper.
struct BubbleFit {
    double radius = kBubbleRadius;
    double textHeight = kTextHeight;
};

// The room is 2 * 4 * 0.8 = 6.4. A name 8 wide gets a radius of 8 / 1.6 = 5 in the old style, and
// otherwise a text height of 5 * 6.4 / 8 = 4. A name that fits keeps both defaults in any style.
BubbleFit FitBubble(const CString& name, int style) {
    const double width = LetteringWidth(name, kTextHeight);
    const double room = 2 * kBubbleRadius * kTextRoom;
    if (width <= room || style == kOpenCircle) return {};
    if (style == kOldCircle) return {.radius = width / (2 * kTextRoom)};
    return {.textHeight = kTextHeight * room / width};
}

TGGePoly2D AsPoly(const TGGeCurveSegment& axis) {
    TGGePoly2D poly;
    poly.AppendSegment(axis);
    return poly;
}

}  // namespace

void TDbAxisLabelSet::Label::Fields(FieldVisitor& fields) {
    fields("axis", axis);
    fields("name", name);
}

void TDbAxisLabelSet::AddLabel(const TGGeCurveSegment& axis, const CString& name) {
    assertWriteEnabled();
    labels_.push_back({AsPoly(axis), name});
}

int TDbAxisLabelSet::HitLabel(const TGGeCurveSegment& axis, CString* name) const {
    for (int i = 0; i < GetAxisNum(); ++i) {
        const TGGeCurveSegment own = GetAxis(i);
        const double tolerance = KyvGeLib::_DIST_SNAP;
        // The middle is tested as well as the ends, since an arc and its chord share both ends.
        // Direction plays no part, and the first label that passes wins.
        if (axis.Distance2d(own.StartPoint()) > tolerance || axis.Distance2d(own.EndPoint()) > tolerance ||
            axis.Distance2d(own.MidPoint()) > tolerance)
            continue;
        if (name) *name = labels_[i].name;
        return i;
    }
    return -1;
}

void TDbAxisLabelSet::RemoveLabel(int index, int /*reserved*/) {
    assertWriteEnabled();
    // An index out of range is ignored. Labels behind the removed one move down by one, so indices
    // found earlier no longer hold for them.
    if (index >= 0 && index < GetAxisNum()) labels_.erase(labels_.begin() + index);
}

void TDbAxisLabelSet::SetFirstAxis(const TGGeCurveSegment& axis) {
    assertWriteEnabled();
    if (!labels_.empty()) labels_.front().axis = AsPoly(axis);
}

void TDbAxisLabelSet::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    const double paper = PaperScale(*this);
    const int style = ShownConfig(sink, database()).axisLabelStyle;
    for (const Label& label : labels_) {
        const BubbleFit fit = FitBubble(label.name, style);
        const double radius = fit.radius * paper;
        const TGGeCurveSegment axis = label.axis.Nth(0);
        const AcGePoint3d start = axis.StartPoint();
        // Moving back by exactly the radius keeps the circle touching the axis, however far a long
        // name has made it grow. Reversing an axis would move its bubble to the other end.
        const AcGePoint3d center = start - axis.Tangent(start).normal() * radius;
        sink.Circle(center, radius);
        Lettering lettering{.lines = {label.name}, .height = fit.textHeight, .alignment = kAlignMiddleCenter};
        const DrawScope scope(sink);
        // The circle was drawn in drawing units, with its radius already scaled; the lettering is
        // in millimetres of paper and takes its scale from this transform.
        sink.Transform(PlacedAt(center, 0) * AcGeMatrix3d::scaling(paper));
        lettering.Draw(sink);
    }
}

void TDbAxisLabelSet::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("labels", labels_);
}

void TDbAxisLabelSet::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    for (Label& label : labels_)
        label.axis.TransformBy(matrix);
}
