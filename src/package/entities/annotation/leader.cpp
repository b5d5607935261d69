/*
 * A note is drawn as one horizontal line on paper, long enough for the wider of its two texts,
 * with leaders running to the target points. The targets are world points, as is the line, so
 * these are drawn before the sink is switched to paper coordinates for the texts.
 */
#include "package/entities/annotation/leader.h"

#include <algorithm>

#include "host/db/fields.h"
#include "package/services/config.h"

// The line reaches past the texts at either end, where a leader may start, by the drawing's distance, a share of the
// text height.
void TDbSymbMultiLeader::Draw(DrawSink& sink) const {
    const TDbConfig& config = ShownConfig(sink, database());
    const double width =
        std::max(LetteringWidth(above_, kStandardTextHeight), LetteringWidth(below_, kStandardTextHeight));
    const double endGap = config.leaderTextDistance * kStandardTextHeight;
    const TGGeLine line(GetLocation(), PaperToWorld() * AcGePoint3d(width + 2 * endGap, 0));
    sink.Curve(line);
    for (const AcGePoint3d& target : targets_)
        sink.Line(line.NearPoint(target), target);

    // Both texts go into one Lettering, so an empty one still keeps its place. With a ratio of 0.5
    // and texts 3.5 high, the upper text spans 1.75 to 5.25 above the line, and the pitch of 7
    // puts the top of the lower one 1.75 below it.
    const double clearance = config.textToBaseRatio;
    sink.Transform(PaperToWorld() * PlacedAt({endGap, kStandardTextHeight * (1 + clearance)}, 0));
    Lettering{.lines = {above_, below_}, .gap = 2 * clearance, .alignment = kAlignTopLeft}.Draw(sink);
}

void TDbSymbMultiLeader::Fields(FieldVisitor& fields) {
    TDbAnnotation::Fields(fields);
    fields("text1", above_);
    fields("text2", below_);
    fields("targets", targets_);
}

void TDbSymbMultiLeader::transformBy(const AcGeMatrix3d& matrix) {
    TDbAnnotation::transformBy(matrix);
    for (AcGePoint3d& target : targets_)
        target.transformBy(matrix);
}
