#include "package/entities/accessories/balcony.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"

void TDbBalcony::Draw(DrawSink& sink) const {
    for (int edge = 0; edge < outline_.TotalSegments(); ++edge)
        if (HasRailAt(edge)) sink.Curve(outline_.Nth(edge));
}

void TDbBalcony::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("railed", railed_);
}

void TDbBalcony::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    outline_.SetElevation(0);
}

void TDbBalcony::SetOutline(const TGGePoly2D& outline, const std::vector<int>& railed) {
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(0);
    railed_ = railed;
}

bool TDbBalcony::HasRailAt(int edge) const {
    return std::ranges::count(railed_, edge) > 0;
}
