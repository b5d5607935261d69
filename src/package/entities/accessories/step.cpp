#include "package/entities/accessories/step.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/accessories/edge_offset.h"
#include "package/services/layers.h"

void TDbStep::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const double rise = std::abs(height_);
    const double base = GetElevation();
    if (sink.Is3D()) {
        // Each riser's body stands inside the next larger one, from the lowest level up to its own tread.
        const double bottom = IsSunken() ? base - count_ * rise : base;
        for (int riser = 0; riser < count_; ++riser) {
            const double top = IsSunken() ? base - riser * rise : base + (count_ - riser) * rise;
            sink.Prism({ToPath(RiserOutline(riser))}, bottom, top);
        }
        return;
    }
    const TGGePoly2D platform = PlatformOutline();
    sink.PickArea({ToPath(RiserOutline(count_ - 1), base)});
    sink.Outline(platform, base);
    for (int riser = 1; riser < count_; ++riser) {
        const TGGePoly2D nosing = RiserOutline(riser);
        for (int edge = 0; edge < nosing.TotalSegments(); ++edge)
            if (HasStepAt(edge) || (sealed_ && riser == count_ - 1)) sink.Curve(nosing.Nth(edge));
    }
}

void TDbStep::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("stepWidth", width_);
    fields("stepHeight", height_);
    fields("stepNum", count_);
    fields("noSteps", noSteps_);
    fields("sealed", sealed_);
}

void TDbStep::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    const double scale = matrix.XAxis().length();
    width_ *= scale;
    height_ *= scale;
}

bool TDbStep::IsValid() const {
    return outline_.Length() >= 2 && outline_.Area() > 0 && width_ != 0 && height_ != 0 && count_ >= 1;
}

CString TDbStep::GetDefaultLayer() const {
    return LAY_STAIR;
}

void TDbStep::SetPolyOutline(const TGGePoly2D& outline) {
    const double z = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(z);
    noSteps_.clear();
}

bool TDbStep::HasStepAt(int edge) const {
    return std::ranges::count(noSteps_, edge) == 0;
}

void TDbStep::SetStepAt(int edge, bool step) {
    std::erase(noSteps_, edge);
    if (!step && edge >= 0 && edge < GetEdgeNum()) noSteps_.push_back(edge);
}

std::vector<double> TDbStep::Distances(double distance) const {
    // Offsets move to the left, which is outwards for a clockwise outline.
    const double outwards = outline_.PathArea() > 0 ? -distance : distance;
    std::vector<double> distances(GetEdgeNum(), 0.0);
    for (int edge = 0; edge < GetEdgeNum(); ++edge)
        if (HasStepAt(edge)) distances[edge] = outwards;
    return distances;
}

TGGePoly2D TDbStep::PlatformOutline() const {
    if (width_ > 0) return outline_;
    return OffsetEdges(outline_, Distances((count_ - 1) * width_));
}

TGGePoly2D TDbStep::RiserOutline(int riser) const {
    const double tread = std::abs(width_);
    if (width_ > 0) return riser == 0 ? outline_ : OffsetEdges(outline_, Distances(riser * tread));
    return riser == count_ - 1 ? outline_ : OffsetEdges(outline_, Distances((riser - (count_ - 1)) * tread));
}
