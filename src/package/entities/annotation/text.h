// The package's texts. Their size is that on paper, and they know the superscript of "lettering.h".
#pragma once

#include "package/entities/annotation/lettering.h"
#include "package/entities/entity_base.h"

class AcDbText;

// An annotation that stands at a point and is turned about it. Scaling it changes its print scale.
class TDbAnnotation : public AcDbClass<TDbAnnotation, TDbEntity> {
public:
    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;
    std::vector<AcGePoint3d> getGripPoints() const override { return {location_}; }

    const AcGePoint3d& GetLocation() const { return location_; }
    void SetLocation(const AcGePoint3d& point) { location_ = point; }
    double GetRotation() const { return GetLayoutRotation(); }
    void SetRotation(double angle) { SetLayoutRotation(angle); }

protected:
    // From millimetres of paper, measured from the location, to the world.
    AcGeMatrix3d PaperToWorld() const;

private:
    AcGePoint3d location_;
};

enum class SizeIn { Drawing, Paper };

class TDbText : public AcDbClass<TDbText, TDbAnnotation> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_TEXT";

    void Draw(DrawSink& sink) const override;
    void Fields(FieldVisitor& fields) override;
    bool IsValid() const override { return !text_.IsEmpty() && height_ > 0; }
    CString GetDefaultLayer() const override;

    const CString& GetText() const { return text_; }
    void SetText(const CString& text) { text_ = text; }
    double GetHeight(SizeIn unit) const;
    void SetHeight(double height, SizeIn unit);  // 3.5 on paper at first
    // The TextAlignment that says where on the text the location lies; bottom left at first.
    int GetAlignment() const { return alignment_; }
    void SetAlignment(int alignment) { alignment_ = alignment; }
    void SetTextStyle(AcDbObjectId style) { style_ = style; }
    // Takes over a plain text's string, place, height, rotation, alignment, style and layer. False for an empty one.
    bool ConvertFrom(const AcDbText& text);
    bool IsMask() const { return mask_; }
    void SetMask(bool on) { mask_ = on; }

protected:
    // In millimetres of paper.
    virtual Lettering Layout() const;

private:
    CString text_;
    double height_ = kStandardTextHeight;
    int alignment_ = kAlignBottomLeft;
    AcDbObjectId style_;
    bool mask_ = false;
};

// Paragraphs, parted by CR LF.
class TDbMText : public AcDbClass<TDbMText, TDbText> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_MTEXT";

    void Fields(FieldVisitor& fields) override;

    // Where lines wrap; 0 for no wrapping.
    void SetPageWidth(double width, SizeIn unit);
    // The gap between two lines, in text heights.
    void SetLineSpace(double gap) { lineSpace_ = gap; }

protected:
    Lettering Layout() const override;

private:
    double pageWidth_ = 0;
    double lineSpace_ = Lettering().gap;
};
