/*
 * Holds a closed outline and draws it edge by edge, in plan views only.
 */
#include "package/entities/annotation/symb_cut.h"

#include "host/db/draw.h"
#include "host/db/fields.h"

void TDbSymbCut::SetOutline(const TGGePoly2D& outline) {
    assertWriteEnabled();
    outline_ = outline;
    // Closing the copy lets callers pass an open path: three corners still get the edge from the
    // last back to the first.
    outline_.SetClosed();
}

void TDbSymbCut::Draw(DrawSink& sink) const {
    if (!IsValid() || !sink.IsPlan()) return;
    sink.SetColor(g_nNoPlotEdgeColor);
    for (int i = 0; i < outline_.Length(); ++i)
        sink.Curve(outline_.Nth(i));
}

void TDbSymbCut::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
}

void TDbSymbCut::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
}
