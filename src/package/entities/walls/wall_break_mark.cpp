#include "package/entities/walls/wall_break_mark.h"

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"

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

void ZudKatana::Draw(DrawSink& sink) const {
    if (sink.IsPlan()) return sink.Line(left_, right_);
    const AcGeVector3d up(0, 0, height_);
    sink.Polyline(std::vector{left_, left_ + up, right_ + up, right_});
}

void ZudKatana::Fields(FieldVisitor& fields) {
    TDbCurveEntity::Fields(fields);
    fields("start", left_);
    fields("end", right_);
    fields("height", height_);
    fields("before", before_);
    fields("after", after_);
}

void ZudKatana::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    left_.transformBy(matrix);
    right_.transformBy(matrix);
    height_ *= matrix.ZAxis().length();
}
