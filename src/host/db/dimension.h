// A dimension read from a drawing. Its graphics are those of its block, as for any entity that is kept from a file,
// and what it measures is readable: its kind, its definition points, the text that overrides the measurement.
#pragma once

#include <array>

#include "host/db/proxy_entity.h"

// What a dimension measures, as the low bits of its type flags say.
enum class DimensionKind { Rotated, Aligned, Angular, Diameter, Radius, Angular3Point, Ordinate };

class AcDbDimension : public AcDbClass<AcDbDimension, AcDbProxyEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"DIMENSION";
    AcDbDimension() { typeName = kDxfName; }

    void Fields(FieldVisitor& fields) override;
    void transformBy(const AcGeMatrix3d& matrix) override;

    DimensionKind kind = DimensionKind::Rotated;
    // All in world coordinates. Which of `points` a kind uses: the extension lines' origins of a linear dimension
    // (13, 14); the vertex and the legs of an angular one (13 to 16); the point on the curve of a radius or diameter
    // (15); the measured point and the leader's end of an ordinate (13, 14).
    AcGePoint3d definitionPoint;  // where the dimension line lies; the centre of a radius, the far point of a diameter
    AcGePoint3d textPosition;     // the middle of the text
    std::array<AcGePoint3d, 4> points;
    CString textOverride;  // "<>" stands for the measurement inside it; empty is the measurement alone
    CString styleName;
    double measurement = 0;  // as the drawing last measured it
    double rotation = 0;     // of a rotated dimension's line, in radians
};
