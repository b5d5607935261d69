/*
 * A mark is kept as the lower left and upper right corners of its frame, in world coordinates,
 * while its text is laid out in millimetres of paper and scaled when drawn. It appears only in
 * plan views. The constructor and transformBy both put the corners in order, which IsValid needs.
 */
#include "package/entities/annotation/prompt_mark.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/annotation/lettering.h"
#include "package/services/layers.h"

namespace {
constexpr double kTextHeight = 3.5;  // millimetres of paper
}  // namespace

TDbPromptMark::TDbPromptMark(const AcGePoint3d& corner, const AcGePoint3d& opposite, const CString& text)
    : text_(text) {
    const AcDbExtents box(corner, opposite);
    min_ = box.minPoint();
    max_ = box.maxPoint();
}

void TDbPromptMark::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    sink.Polyline({min_, {max_.x, min_.y, min_.z}, max_, {min_.x, max_.y, min_.z}}, true);
    if (text_.IsEmpty()) return;
    const double paper = PaperScale(*this);
    Lettering lettering{.lines = {text_}, .height = kTextHeight, .alignment = kAlignBottomLeft, .style = style_};
    // Scaling comes first, then the move in world units. At 100 units to the millimetre the text
    // is 350 high and starts 175 above the frame.
    sink.Transform(PlacedAt(AcGePoint3d(min_.x, max_.y + kTextHeight * paper * 0.5, min_.z), 0) *
                   AcGeMatrix3d::scaling(paper));
    lettering.Draw(sink);
}

void TDbPromptMark::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("min", min_);
    fields("max", max_);
    fields("text", text_);
    fields("textStyle", style_);
}

void TDbPromptMark::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    min_.transformBy(matrix);
    max_.transformBy(matrix);
    // A mirroring or a half turn swaps the corners: (0,0) and (4,2) turned about the origin give
    // (-4,-2) as the new minimum. Without sorting, the width would be negative and the mark
    // invalid.
    const AcDbExtents box(min_, max_);
    min_ = box.minPoint();
    max_ = box.maxPoint();
}

CString TDbPromptMark::GetDefaultLayer() const {
    return LAY_ERRORMSG;
}

int TDbPromptMark::CompareTo(const TDbPromptMark& other) const {
    // The result tells only equal from different and gives no order to sort by. The text style
    // does not count.
    if (!min_.isEqualTo(other.min_) || !max_.isEqualTo(other.max_)) return 1;
    return text_ == other.text_ ? 0 : 1;
}
