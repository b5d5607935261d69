// The labels of axes: each a bubble with the axis's name beyond the start of its axis.
#pragma once

#include <vector>

#include "package/entities/entity_base.h"

class TDbAxisLabelSet : public AcDbClass<TDbAxisLabelSet, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_AXIS_LABEL";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return !labels_.empty(); }

    void AddLabel(const TGGeCurveSegment& axis, const CString& name);
    int GetAxisNum() const { return static_cast<int>(labels_.size()); }
    TGGeCurveSegment GetAxis(int index) const { return labels_.at(index).axis.Nth(0); }
    const CString& GetName(int index) const { return labels_.at(index).name; }
    // The index of the label whose axis lies on `axis`, and its name; negative for none.
    int HitLabel(const TGGeCurveSegment& axis, CString* name = nullptr) const;
    void RemoveLabel(int index, int reserved = 0);
    // The first label now belongs to this axis, and its bubble follows it.
    void SetFirstAxis(const TGGeCurveSegment& axis);

private:
    struct Label {
        TGGePoly2D axis;  // one segment
        CString name;
        void Fields(FieldVisitor& fields);
    };
    std::vector<Label> labels_;
};
