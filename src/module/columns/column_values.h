// The values of the next standard column, which last while the module is loaded, and the column that they describe.
#pragma once

#include <optional>

#include "package/entities/columns/column.h"

struct ColumnShape {
    const wchar_t* name;
    TColumnData::TSectionShape code;
    int sides;  // of a regular polygon
};

struct ColumnMaterial {
    const wchar_t* name;
    TColumnData::TColumnMaterial code;
};

inline constexpr int kIrregularShapeIndex = 7;
inline constexpr int kBrickMaterialIndex = 2;

// An index outside the list gives the first entry.
const ColumnShape& ColumnShapeAt(int index);
const ColumnMaterial& ColumnMaterialAt(int index);
std::vector<CString> ColumnShapeNames();
std::vector<CString> ColumnMaterialNames();
int ShapeIndexOf(const TDbColumn& column);
int MaterialIndexOf(const TDbColumn& column);
// Sets the material's code and files its name with the column.
void SetColumnMaterial(TDbColumn& column, const ColumnMaterial& material);

// In drawing units, to the whole millimetre.
CString LengthText(double length);
// The sizes that the size lists offer, in millimetres.
std::vector<CString> ColumnSizeChoices();
// The numbers among the choices, read as millimetres, in drawing units; a word such as "当前层高" stays.
std::vector<CString> InDrawingUnits(std::vector<CString> choices);

// As the dialog shows them: lengths in the units of the drawing last used, the rotation in degrees.
struct ColumnValues {
    int shape = 0;
    int material = kBrickMaterialIndex;
    CString width;  // also a circle's diameter and a polygon's side
    CString depth;
    CString height;
    CString offsetX = L"0";  // from the insertion point to the centre
    CString offsetY = L"0";
    CString rotation = L"0";
    TGGePoly2D irregularOutline;  // about the origin
    double unit = 0;              // a millimetre in the units that the lengths are written in; 0 before any

    // Writes the lengths in the units of the drawing at hand, so that values kept from a drawing in other units keep
    // their real size. The sizes and the height are empty until first needed; then the sizes are 600 millimetres and
    // the height is the floor height.
    void ToDrawingUnits();
    bool IsIrregular() const { return shape == kIrregularShapeIndex; }
    AcGeVector3d Offset() const { return {offsetX.ToDouble(), offsetY.ToDouble()}; }
    // To so many decimals of a millimetre, in the drawing's units.
    void SetOffset(const AcGeVector3d& offset, int decimals = 2);
    double Height() const;

    // About the origin; nothing for sizes that make no column.
    std::optional<TGGePoly2D> BuildOutline() const;
    // Shapes the column about its location, and turns it by the angle of the axes there. False, with nothing changed,
    // when the values make no column.
    bool FillColumn(TDbColumn& column, double axisAngle = 0) const;
    // The column for an insertion point; it is not valid when the values make none.
    std::unique_ptr<TDbColumn> ColumnAt(const AcGePoint3d& point, double axisAngle) const;
};

inline ColumnValues g_columnValues;
