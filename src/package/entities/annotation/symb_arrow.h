// A slope arrow: a line from its tail to its head with an arrowhead, and the grade written along it. The arrowhead and
// the text are sizes on paper, scaled by the print scale.
#pragma once

#include "package/entities/entity_base.h"

class TDbSymbArrow : public AcDbClass<TDbSymbArrow, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_SYMBARROW";

    // Where the text stands against the line.
    enum TArTextAlign : int {
        kBeyondTail = 1,  // in line with it, before the tail
        kCentered = 2,    // above its middle
        kAtTail = 3,      // above it, from the tail
    };

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    bool IsValid() const override;
    CString GetDefaultLayer() const override;

    // From the tail to the head, in the world.
    void SetPoly2D(const TGGePoly2D& path);
    const AcGePoint3d& GetTail() const { return tail_; }
    const AcGePoint3d& GetHead() const { return head_; }
    // Millimetres on paper.
    void SetArrowSize(double size) { arrowSize_ = size; }
    double GetArrowSize() const { return arrowSize_; }
    // A half arrow has its barb on the left of the line only.
    void SetFullArrow(bool full) { fullArrow_ = full; }
    void SetText(const CString& text) { text_ = text; }
    const CString& GetText() const { return text_; }
    void SetTextHeight(double height) { textHeight_ = height; }
    void SetTextAlign(TArTextAlign align) { textAlign_ = align; }
    void SetTextStyleId(AcDbObjectId style) { textStyle_ = style; }

private:
    AcGePoint3d tail_, head_;
    double arrowSize_ = 3;
    bool fullArrow_ = true;
    CString text_;
    double textHeight_ = 3.5;
    int textAlign_ = kCentered;
    AcDbObjectId textStyle_;
};
