#include "package/entities/roofs/dormer.h"

#include "host/db/fields.h"
#include "package/services/config.h"

void TDbDormer::Draw(DrawSink& sink) const {
    const double half = parameters_.windowWidth / 2;
    const double top = parameters_.windowHeight;
    sink.Transform(PlacedAt(GetLocation(), GetRotation()));
    if (sink.Is3D()) return sink.Face({{-half, 0, 0}, {half, 0, 0}, {half, 0, top}, {-half, 0, top}});

    const double height = kStandardTextHeight * PaperScale(*this);
    sink.Line({-half, 0}, {half, 0});
    sink.Transform(PlacedAt({0, -height * DwgConfig(database()).textToBaseRatio}, 0));
    Lettering{.lines = {label_}, .height = height, .alignment = kAlignTopCenter}.Draw(sink);
}

void TDbDormer::Fields(FieldVisitor& fields) {
    TDbAnnotation::Fields(fields);
    fields("label", label_);
    fields("width", parameters_.windowWidth);
    fields("height", parameters_.windowHeight);
}

void TDbDormer::transformBy(const AcGeMatrix3d& matrix) {
    TDbAnnotation::transformBy(matrix);
    parameters_.windowWidth *= matrix.scale();
    parameters_.windowHeight *= matrix.ZAxis().length();
}

AutoLabel TDbDormer::GetAutoLabel() const {
    const double unit = DwgConfig(database()).UnitFactor();
    return TOpeningLabelData().MakeLabel(LabelClass::Dormer, {}, parameters_.windowWidth / unit,
                                         parameters_.windowHeight / unit);
}
