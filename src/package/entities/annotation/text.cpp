/*
 * Lays lettering out in millimetres of paper and places it in the drawing. Draw asks the virtual
 * Layout for the lines, height and alignment, so the text with paragraphs replaces the layout
 * alone and inherits the drawing. Sizes are stored as on paper; the paper scale comes in through
 * PaperToWorld and where a size is given or asked for in drawing units.
 */
#include "package/entities/annotation/text.h"

#include "host/db/fields.h"
#include "package/services/layers.h"

void TDbAnnotation::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("position", location_);
}

void TDbAnnotation::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    location_.transformBy(matrix);
    SetRotation(MapTextRotation(GetRotation(), matrix));
    // The factor goes into the print scale and leaves the stored height alone: at a factor of 2 a
    // print scale of 100 becomes 200, and 3.5 on paper stays 3.5.
    SetPScale(GetPScale() * matrix.scale());
}

AcGeMatrix3d TDbAnnotation::PaperToWorld() const {
    return PlacedAt(location_, GetRotation()) * AcGeMatrix3d::scaling(PaperScale(*this));
}

void TDbText::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const Lettering lettering = Layout();
    sink.Transform(PaperToWorld());
    // The mask goes first, or it would cover the letters.
    if (mask_ && sink.IsPlan()) lettering.DrawMask(sink);
    lettering.Draw(sink);
}

void TDbText::Fields(FieldVisitor& fields) {
    TDbAnnotation::Fields(fields);
    fields("text", text_);
    fields.Positive("height", height_);
    fields("alignment", alignment_, int{kAlignTopLeft}, int{kAlignBottomRight});
    fields("textStyle", style_);
    fields("mask", mask_);
}

CString TDbText::GetDefaultLayer() const {
    return LAY_TEXT;
}

double TDbText::GetHeight(SizeIn unit) const {
    return unit == SizeIn::Paper ? height_ : height_ * PaperScale(*this);
}

void TDbText::SetHeight(double height, SizeIn unit) {
    height_ = unit == SizeIn::Paper ? height : height / PaperScale(*this);
}

Lettering TDbText::Layout() const {
    return {.lines = {text_}, .height = height_, .alignment = alignment_, .style = style_};
}

void TDbMText::Fields(FieldVisitor& fields) {
    TDbText::Fields(fields);
    fields("pageWidth", pageWidth_);
    fields("lineSpace", lineSpace_);
}

void TDbMText::SetPageWidth(double width, SizeIn unit) {
    // Kept on paper, like the height it is broken against, so a later change of print scale leaves
    // the line breaks as they are.
    pageWidth_ = unit == SizeIn::Paper ? width : width / PaperScale(*this);
}

Lettering TDbMText::Layout() const {
    Lettering lettering = TDbText::Layout();
    lettering.lines = BreakIntoLines(GetText(), lettering.height, pageWidth_);
    lettering.gap = lineSpace_;
    return lettering;
}
