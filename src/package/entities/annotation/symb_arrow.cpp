/*
 * An arrow is kept as two world points, while arrowhead and text are sized in millimetres of paper
 * and multiplied by the paper scale when drawn. It appears only in plan views and is measured
 * there without heights. The text gets its place and direction from the two points each time, so
 * moving them is enough to move everything.
 */
#include "package/entities/annotation/symb_arrow.h"

#include <cmath>

#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/layers.h"

namespace {

constexpr double kBarbShare = 1.0 / 3;  // half the arrowhead's width, in arrow lengths
constexpr double kTextGap = 0.5;        // between line and text, in text heights

}  // namespace

bool TDbSymbArrow::IsValid() const {
    return tail_.Distance2d(head_) > KyvGeLib::_DIST_SNAP;
}

void TDbSymbArrow::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    const double paper = PaperScale(*this);
    AcGeVector3d along = head_ - tail_;
    // The length must be the flat one that IsValid has checked; it is then above zero and normal()
    // has a direction to work with.
    along.z = 0;
    const double length = along.length();
    along = along.normal();
    const AcGeVector3d across = along.Left();
    // The head is never longer than the arrow: one of 300 units on an arrow of 200 is cut to 200,
    // and its base then lies on the tail.
    const double size = std::min(arrowSize_ * paper, length);
    const AcGePoint3d base = head_ - along * size;
    sink.Line(tail_, base);
    std::vector<AcGePoint3d> head{head_, base + across * (size * kBarbShare)};
    // Half an arrowhead ends at the middle of its base, which leaves only the side to the left of
    // the direction.
    head.push_back(fullArrow_ ? base - across * (size * kBarbShare) : base);
    sink.Fill({ToPath(head)});
    sink.Polyline(head, true);
    if (text_.IsEmpty()) return;

    // Read from the left: a line that points leftwards carries its text the other way round.
    const bool turned = along.x < -1e-9 || (std::abs(along.x) <= 1e-9 && along.y < 0);
    const double height = textHeight_ * paper;
    double rotation = along.Angle() + (turned ? kPi : 0);
    Lettering lettering{.lines = {text_}, .height = textHeight_, .style = textStyle_};
    AcGePoint3d at;
    switch (textAlign_) {
        case kBeyondTail:
            // The text runs away from the tail. When turned, its reading direction is opposite to
            // the arrow's, so it starts at the tail instead of ending there.
            lettering.alignment = turned ? kAlignMiddleLeft : kAlignMiddleRight;
            at = tail_ - along * (height * kTextGap);
            break;
        case kAtTail:
            lettering.alignment = turned ? kAlignBottomRight : kAlignBottomLeft;
            // `across` points below the text of a turned arrow, so the sign is reversed to keep
            // the text above its line.
            at = tail_ + across * (height * kTextGap * (turned ? -1 : 1));
            break;
        default:
            lettering.alignment = kAlignBottomCenter;
            at = tail_ + (head_ - tail_) * 0.5 + across * (height * kTextGap * (turned ? -1 : 1));
            break;
    }
    // `at` is already in world units, so the scaling may act only on the lettering and comes
    // first.
    sink.Transform(PlacedAt(at, rotation) * AcGeMatrix3d::scaling(paper));
    lettering.Draw(sink);
}

void TDbSymbArrow::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("tail", tail_);
    fields("head", head_);
    fields.Positive("arrowSize", arrowSize_);
    fields("fullArrow", fullArrow_);
    fields("text", text_);
    fields.Positive("textHeight", textHeight_);
    fields("textAlign", textAlign_, int{kBeyondTail}, int{kAtTail});
    fields("textStyle", textStyle_);
}

void TDbSymbArrow::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    tail_.transformBy(matrix);
    head_.transformBy(matrix);
}

CString TDbSymbArrow::GetDefaultLayer() const {
    return LAY_ARROW_DIM;
}

void TDbSymbArrow::SetPoly2D(const TGGePoly2D& path) {
    // Length is the number of points here. Only the two ends are used, bends between them are
    // lost, and a shorter path leaves the arrow as it was.
    if (path.Length() < 2) return;
    tail_ = path[0];
    head_ = path[path.Length() - 1];
}
