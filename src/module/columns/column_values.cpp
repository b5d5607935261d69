#include "module/columns/column_values.h"

#include "module/app/choice_tables.h"
#include "module/app/input.h"
#include "module/app/wall_kinds.h"
#include "package/services/config.h"
#include "package/services/layers.h"

namespace {

using Data = TColumnData;

constexpr ColumnShape kShapes[] = {
    {L"矩形", Data::kRectangle, 0},        {L"圆形", Data::kCircle, 0},      {L"正三角形", Data::kTriangle, 3},
    {L"正五边形", Data::kPentagon, 5},     {L"正六边形", Data::kHexagon, 6}, {L"正八边形", Data::kOctagon, 8},
    {L"正十二边形", Data::kDodecagon, 12}, {L"异形柱", Data::kIrregular, 0},
};

constexpr ColumnMaterial kMaterials[] = {
    {L"钢筋砼", Data::kConcrete}, {L"混凝土", Data::kConcrete}, {L"砖", Data::kBrick},   {L"耐火砖", Data::kBrick},
    {L"石材", Data::kStone},      {L"毛石", Data::kStone},      {L"金属", Data::kMetal},
};
constexpr int kPlainConcreteIndex = 1;
constexpr wchar_t kMaterialNameKey[] = L"Z73s5";

// Standing on a level side.
TGGePoly2D RegularPolygon(int sides, double side) {
    const double radius = side / 2 / std::sin(kPi / sides);
    std::vector<AcGePoint3d> corners;
    for (int k = 0; k < sides; ++k)
        corners.push_back(AcGePoint3d().Polar(-kHalfPi - kPi / sides + k * kTwoPi / sides, radius));
    return TGGePoly2D(corners);
}

// A word such as "当前层高" stays.
void ScaleLength(CString& text, double scale) {
    if (const std::optional<double> length = text.ParseDouble()) text = Format(L"%.10g", *length * scale);
}

}  // namespace

const ColumnShape& ColumnShapeAt(int index) {
    return kShapes[index >= 0 && index < std::ssize(kShapes) ? index : 0];
}

const ColumnMaterial& ColumnMaterialAt(int index) {
    return kMaterials[index >= 0 && index < std::ssize(kMaterials) ? index : 0];
}

std::vector<CString> ColumnShapeNames() {
    return NamesOf(kShapes);
}

std::vector<CString> ColumnMaterialNames() {
    return NamesOf(kMaterials);
}

int ShapeIndexOf(const TDbColumn& column) {
    const auto hasCode = [&](const ColumnShape& row) { return row.code == column.GetSectionShape(); };
    return IndexWhere(kShapes, hasCode, kIrregularShapeIndex);
}

int MaterialIndexOf(const TDbColumn& column) {
    if (CString name; column.GetSpecialtyData().Lookup(kMaterialNameKey, name))
        return IndexWhere(
            kMaterials, [&](const ColumnMaterial& row) { return name == row.name; }, kPlainConcreteIndex);
    return IndexWhere(
        kMaterials, [&](const ColumnMaterial& row) { return row.code == column.GetMaterial(); }, kBrickMaterialIndex);
}

void SetColumnMaterial(TDbColumn& column, const ColumnMaterial& material) {
    column.SetMaterial(material.code);
    column.GetSpecialtyData().SetAt(kMaterialNameKey, CString(material.name));
}

CString LengthText(double length) {
    return Format(L"%.10g", std::round(length / DocGetUnitFactor()) * DocGetUnitFactor());
}

std::vector<CString> ColumnSizeChoices() {
    constexpr int kSmallest = 350;
    constexpr int kLargest = 1200;
    constexpr int kStep = 50;
    std::vector<CString> sizes;
    for (int size = kSmallest; size <= kLargest; size += kStep)
        sizes.push_back(Format(L"%d", size));
    return sizes;
}

std::vector<CString> InDrawingUnits(std::vector<CString> choices) {
    for (CString& choice : choices)
        if (const std::optional<double> millimetres = choice.ParseDouble())
            choice = LengthText(*millimetres * DocGetUnitFactor());
    return choices;
}

void ColumnValues::ToDrawingUnits() {
    if (unit > 0 && unit != DocGetUnitFactor()) {
        const double scale = DocGetUnitFactor() / unit;
        for (CString* length : {&width, &depth, &height, &offsetX, &offsetY})
            ScaleLength(*length, scale);
        irregularOutline.TransformBy(AcGeMatrix3d::scaling(scale));
    }
    unit = DocGetUnitFactor();
    constexpr double kFirstSize = 600;  // millimetres
    if (width.IsEmpty()) width = LengthText(kFirstSize * DocGetUnitFactor());
    if (depth.IsEmpty()) depth = LengthText(kFirstSize * DocGetUnitFactor());
    if (height.IsEmpty()) height = FormatLengthByLuprec(GetCurDwgFloorHeight());
}

void ColumnValues::SetOffset(const AcGeVector3d& offset, int decimals) {
    constexpr int kMillimetreDecimalsOfMetre = 3;
    if (DocGetCurMeterUnitDraw()) decimals += kMillimetreDecimalsOfMetre;
    const CString format = Format(L"%%.%df", decimals);
    const auto text = [&](double value) { return Format(format, std::abs(value) < KyvGeLib::_DIST_SNAP ? 0 : value); };
    offsetX = text(offset.x);
    offsetY = text(offset.y);
}

double ColumnValues::Height() const {
    return HeightFromText(height);
}

std::optional<TGGePoly2D> ColumnValues::BuildOutline() const {
    const ColumnShape& kind = ColumnShapeAt(shape);
    const double size = width.ToDouble();
    if (IsIrregular() ? irregularOutline.IsEmpty() : size < KyvGeLib::_DIST_SNAP) return std::nullopt;
    if (kind.code == Data::kRectangle && depth.ToDouble() < KyvGeLib::_DIST_SNAP) return std::nullopt;
    if (kind.code == Data::kCircle) return TGGeCircle({}, size / 2).AsPoly2D();

    TGGePoly2D outline = irregularOutline;
    if (kind.code == Data::kRectangle) outline = TGGeRectAngle({}, size, depth.ToDouble()).AsPoly2D();
    if (kind.sides > 0) outline = RegularPolygon(kind.sides, size);
    outline.TransformBy(AcGeMatrix3d::rotation(ToRadians(rotation.ToDouble())));
    return outline;
}

bool ColumnValues::FillColumn(TDbColumn& column, double axisAngle) const {
    std::optional<TGGePoly2D> outline = BuildOutline();
    if (!outline || Height() < KyvGeLib::_DIST_SNAP) return false;
    outline->TransformBy(AcGeMatrix3d::translation(column.GetLocation().asVector()) *
                         AcGeMatrix3d::rotation(axisAngle));
    column.SetSectionShape(ColumnShapeAt(shape).code);
    column.SetOutlinePoly(*outline);
    column.SetHeight(Height());
    SetColumnMaterial(column, ColumnMaterialAt(material));
    return true;
}

std::unique_ptr<TDbColumn> ColumnValues::ColumnAt(const AcGePoint3d& point, double axisAngle) const {
    auto column = std::make_unique<TDbColumn>();
    column->setLayer(InitLayer(LAY_COLU));
    column->SetLocation(point + Offset().Rotated(axisAngle));
    FillColumn(*column, axisAngle);
    return column;
}
