// A dormer, as far as the numbering of windows needs it: the size and the label of its window.
#pragma once

#include "package/entities/annotation/text.h"
#include "package/entities/openings/label_rules.h"

// In drawing units.
struct TDormerPar {
    double windowWidth = 1200;
    double windowHeight = 900;

    double GetWindowWidth() const { return windowWidth; }
    double GetWindowHeight() const { return windowHeight; }
};

// The location is the middle of the window's sill.
class TDbDormer : public AcDbClass<TDbDormer, TDbAnnotation> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_DORMER";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    const TDormerPar& GetDormerPar() const { return parameters_; }
    void SetDormerPar(const TDormerPar& parameters) { parameters_ = parameters; }
    const CString& GetLabel() const { return label_; }
    void SetLabel(const CString& label) { label_ = label; }
    AutoLabel GetAutoLabel() const;

private:
    TDormerPar parameters_;
    CString label_;
};
