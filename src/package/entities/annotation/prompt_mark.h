// A mark left in a drawing for later: a frame round a range with a short text above it.
#pragma once

#include "package/entities/entity_base.h"

class TDbPromptMark : public AcDbClass<TDbPromptMark, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_PROMPTMARK";

    TDbPromptMark() = default;
    TDbPromptMark(const AcGePoint3d& corner, const AcGePoint3d& opposite, const CString& text);

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override { return Width() > 1e-6 && Height() > 1e-6; }
    CString GetDefaultLayer() const override;

    double Width() const { return max_.x - min_.x; }
    double Height() const { return max_.y - min_.y; }
    const CString& GetText() const { return text_; }
    void SetTextStyle(AcDbObjectId style) { style_ = style; }
    // 0 for one of the same range and text.
    int CompareTo(const TDbPromptMark& other) const;

private:
    AcGePoint3d min_, max_;
    CString text_;
    AcDbObjectId style_;
};
