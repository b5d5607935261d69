// A chain of linear dimensions: measured points, and the line on which their distances are written.
#pragma once

#include <vector>

#include "package/entities/entity_base.h"

class AcDbDimension;

class TDbDimension2 : public AcDbClass<TDbDimension2, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_DIMENSION";

    TDbDimension2() = default;
    // The line runs through `linePoint` along `direction`; points keep their order along it.
    TDbDimension2(std::vector<AcGePoint3d> points, const AcGePoint3d& linePoint, double direction);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return points_.size() >= 2; }
    CString GetDefaultLayer() const override;

    const std::vector<AcGePoint3d>& GetPoints() const { return points_; }
    // The measured points carried onto the dimension line.
    std::vector<AcGePoint3d> GetPolySegOnDimLine() const;
    int GetSegmentNum() const { return points_.empty() ? 0 : static_cast<int>(points_.size()) - 1; }
    // Takes away the measured point whose foot on the line is that point, and with it the segment that it ends.
    bool FindAndRemoveSegment(const AcGePoint3d& onLine);

private:
    std::vector<AcGePoint3d> points_;
    AcGePoint3d linePoint_;
    double direction_ = 0;
};

// A linear dimension of the drawing as a package dimension, in no database; null for other kinds.
std::unique_ptr<TDbDimension2> ConvertDim(const AcDbDimension& source);
