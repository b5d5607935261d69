// A note with one text above its line and one below, and leaders to what it speaks of.
#pragma once

#include "package/entities/annotation/text.h"

// The location is the left end of the line.
class TDbSymbMultiLeader : public AcDbClass<TDbSymbMultiLeader, TDbAnnotation> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_MULTILEADER";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    const CString& GetText1() const { return above_; }
    void SetText1(const CString& text) { above_ = text; }
    const CString& GetText2() const { return below_; }
    void SetText2(const CString& text) { below_ = text; }
    void AddLeader(const AcGePoint3d& target) { targets_.push_back(target); }

private:
    CString above_;
    CString below_;
    std::vector<AcGePoint3d> targets_;
};
