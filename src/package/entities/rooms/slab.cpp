#include "package/entities/rooms/slab.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/services/layers.h"

void TDbSlab::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    if (sink.Is3D()) {
        const double bottom = elevation_ + std::min(thickness_, 0.0);
        return sink.Prism({ToPath(outline_)}, bottom, bottom + std::abs(thickness_));
    }
    for (int edge = 0; edge < outline_.TotalSegments(); ++edge)
        if (IsVisibleAt(edge)) sink.Curve(outline_.Nth(edge));
}

void TDbSlab::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("elevation", elevation_);
    fields("thickness", thickness_);
    fields("hiddenEdges", hiddenEdges_);
    if (fields.IsLoading()) outline_.SetElevation(elevation_);
}

void TDbSlab::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    if (!outline_.IsEmpty()) elevation_ = outline_[0].z;
    thickness_ *= matrix.ZAxis().z;
}

CString TDbSlab::GetDefaultLayer() const {
    return LAY_GROUND;
}

void TDbSlab::SetOutline(const TGGePoly2D& outline) {
    elevation_ = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(elevation_);
    hiddenEdges_.clear();
}

bool TDbSlab::IsVisibleAt(int edge) const {
    return std::ranges::count(hiddenEdges_, edge) == 0;
}

void TDbSlab::SetVisibilityAt(int edge, bool visible) {
    std::erase(hiddenEdges_, edge);
    if (!visible) hiddenEdges_.push_back(edge);
}
