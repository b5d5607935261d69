/*
 * Gives a dimension's fields to a visitor, and keeps its points, line angle and measured value in
 * step with a transform.
 */
#include "host/db/dimension.h"

#include "host/db/fields.h"

void AcDbDimension::Fields(FieldVisitor& fields) {
    AcDbProxyEntity::Fields(fields);
    fields("kind", kind, DimensionKind::Rotated, DimensionKind::Ordinate);
    fields("definitionPoint", definitionPoint);
    fields("textPosition", textPosition);
    fields("points", points);
    fields("textOverride", textOverride);
    fields("style", styleName);
    fields("measurement", measurement);
    fields("rotation", rotation);
}

void AcDbDimension::transformBy(const AcGeMatrix3d& matrix) {
    AcDbProxyEntity::transformBy(matrix);
    definitionPoint.transformBy(matrix);
    textPosition.transformBy(matrix);
    for (AcGePoint3d& point : points)
        point.transformBy(matrix);
    rotation = matrix.MapAngle(rotation);
    // An angle stays the same however the drawing is scaled, but a length grows with it: 250 under
    // a scale of 2 becomes 500.
    if (kind != DimensionKind::Angular && kind != DimensionKind::Angular3Point) measurement *= matrix.scale();
}
