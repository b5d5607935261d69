#include "package/entities/annotation/axis_label_set.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"

namespace {

constexpr double kBubbleRadius = 4.0;  // millimetres of paper
constexpr double kTextHeight = 5.0;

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
    if (index >= 0 && index < GetAxisNum()) labels_.erase(labels_.begin() + index);
}

void TDbAxisLabelSet::SetFirstAxis(const TGGeCurveSegment& axis) {
    assertWriteEnabled();
    if (!labels_.empty()) labels_.front().axis = AsPoly(axis);
}

void TDbAxisLabelSet::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    const double paper = PaperScale(*this);
    const double radius = kBubbleRadius * paper;
    for (const Label& label : labels_) {
        const TGGeCurveSegment axis = label.axis.Nth(0);
        const AcGePoint3d start = axis.StartPoint();
        const AcGePoint3d center = start - axis.Tangent(start).normal() * radius;
        sink.Circle(center, radius);
        Lettering lettering{.lines = {label.name}, .height = kTextHeight, .alignment = kAlignMiddleCenter};
        const DrawScope scope(sink);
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
