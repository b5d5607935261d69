/*
 * Keeps a line, upright in 3D, across the place where one wall was broken into two pieces. Init
 * takes its position and height from the faces at the old wall's end, and FollowPieces later takes
 * them from the start of the new piece. The mark therefore depends on after_ for its life, while
 * before_ is only recorded.
 */
#include "package/entities/walls/wall_break_mark.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/links.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"

namespace {

// Any wall counts, since the piece before a break may itself have been broken since.
bool ContinuesAWall(const TDbWall& piece) {
    // The piece itself is skipped because a piece shorter than its own thickness ends near its own
    // start and would keep the mark alive.
    const AcGePoint3d start = piece.GetBaseCurve().StartPoint();
    for (const TDbWall* wall : EntitiesOf<TDbWall>(NeighbourIds(piece, {start, start})))
        if (wall != &piece && wall->GetBaseCurve().EndPoint().Distance2d(start) < piece.GetWidth()) return true;
    return false;
}

}  // namespace

double ZudKatana::GetLessLength() {
    constexpr double kShortestPiece = 50;
    return kShortestPiece * DocGetUnitFactor();
}

void ZudKatana::Init(AcDbObjectId newPiece, AcDbObjectId wall) {
    const TAcDbObjectPtr<TDbWall> before(wall);
    if (!before) return;
    assertWriteEnabled();
    before_ = wall;
    after_ = newPiece;
    left_ = before->UntrimmedFace(kLeftSide).EndPoint();
    right_ = before->UntrimmedFace(kRightSide).EndPoint();
    height_ = before->GetHeight();
}

void ZudKatana::FollowPieces() {
    const TAcDbObjectPtr<TDbWall> after(after_);
    if (!after || !ContinuesAWall(*after)) {
        erase();
        return;
    }
    assertWriteEnabled();
    left_ = after->UntrimmedFace(kLeftSide).StartPoint();
    right_ = after->UntrimmedFace(kRightSide).StartPoint();
    height_ = after->GetHeight();
}

void ZudKatana::Draw(DrawSink& sink) const {
    // The plan shows the bare line; other views get the two uprights and the top edge, without a
    // line along the floor.
    if (sink.IsPlan()) return sink.Line(left_, right_);
    const AcGeVector3d up(0, 0, height_);
    sink.Polyline(std::vector{left_, left_ + up, right_ + up, right_});
}

void ZudKatana::Fields(FieldVisitor& fields) {
    TDbCurveEntity::Fields(fields);
    fields("start", left_);
    fields("end", right_);
    fields.Positive("height", height_);
    LinkField<TDbWall>(fields, "before", before_);
    LinkField<TDbWall>(fields, "after", after_);
}

void ZudKatana::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    left_.transformBy(matrix);
    right_.transformBy(matrix);
    // Height follows the matrix's vertical scale alone, so stretching the plan leaves it as it is.
    height_ *= matrix.ZAxis().length();
}
