// The mark across a wall that was broken on purpose.
#pragma once

#include "package/entities/entity_base.h"

class ZudKatana : public AcDbClass<ZudKatana, TDbCurveEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_KATANA";

    // How near to a wall's end a break may come, in the current drawing's unit.
    static double GetLessLength();

    // Places the mark where `wall` ends and `newPiece` starts.
    void Init(AcDbObjectId newPiece, AcDbObjectId wall);
    // Moves to where the new piece starts now. Erases the mark when that piece is gone or no wall ends there any more.
    void FollowPieces();

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<TGGeCurveSegment> segments() const override { return {TGGeLine(left_, right_)}; }

private:
    AcGePoint3d left_;
    AcGePoint3d right_;
    double height_ = 0;
    AcDbObjectId before_;
    AcDbObjectId after_;
};
