#include "package/entities/accessories/balcony.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/fields.h"
#include "package/entities/accessories/edge_offset.h"
#include "package/services/layers.h"

namespace {

// The strip between the outline's edges first..last (cyclic) and the same edges of the moved outline.
TGGePoly2D Strip(const TGGePoly2D& outline, const TGGePoly2D& moved, int first, int last) {
    const int count = outline.TotalSegments();
    std::vector<PolyNode> nodes;
    for (int edge = first;; edge = (edge + 1) % count) {
        nodes.push_back({outline[edge], outline.GetBulge(edge)});
        if (edge == last) break;
    }
    const int end = (last + 1) % count;
    nodes.push_back({outline[end], 0});
    nodes.push_back({moved[end], 0});
    for (int edge = last;; edge = (edge + count - 1) % count) {
        nodes.back().bulge = -moved.GetBulge(edge);
        nodes.push_back({moved[edge], 0});
        if (edge == first) break;
    }
    return TGGePoly2D::FromNodes(std::move(nodes), true);
}

}  // namespace

std::vector<std::vector<TGGePoly2D>> TDbBalcony::RailStrips() const {
    const int count = GetEdgeNum();
    std::vector<std::vector<TGGePoly2D>> strips;
    if (count < 2 || railWidth_ == 0) return strips;
    // Offsets move to the left, which is outwards for a clockwise outline; a positive width goes inwards.
    const double inwards = outline_.PathArea() > 0 ? railWidth_ : -railWidth_;
    std::vector<double> distances(count, 0.0);
    for (int edge = 0; edge < count; ++edge)
        if (HasRailAt(edge)) distances[edge] = inwards;
    const TGGePoly2D moved = OffsetEdges(outline_, distances);
    int start = -1;
    for (int edge = 0; edge < count && start < 0; ++edge)
        if (!HasRailAt(edge)) start = edge;
    if (start < 0) {
        // Railed all round: a ring.
        strips.push_back({outline_, moved});
        return strips;
    }
    for (int k = 1; k <= count; ++k) {
        const int edge = (start + k) % count;
        if (!HasRailAt(edge)) continue;
        int last = edge;
        while (HasRailAt((last + 1) % count)) {
            last = (last + 1) % count;
            ++k;
        }
        strips.push_back({Strip(outline_, moved, edge, last)});
    }
    return strips;
}

void TDbBalcony::Draw(DrawSink& sink) const {
    if (!IsValid()) return;
    const double floor = GetElevation();
    const std::vector<std::vector<TGGePoly2D>> strips = RailStrips();
    const auto loops = [](const std::vector<TGGePoly2D>& strip) {
        std::vector<Path> paths;
        for (const TGGePoly2D& loop : strip)
            paths.push_back(ToPath(loop));
        return paths;
    };
    if (sink.Is3D()) {
        sink.Prism({ToPath(outline_)}, floor - slabThickness_, floor);
        for (const std::vector<TGGePoly2D>& strip : strips) {
            if (HasGirder()) sink.Prism(loops(strip), floor - girderThickness_, floor - slabThickness_);
            if (railHeight_ > 0) sink.Prism(loops(strip), floor, floor + railHeight_);
        }
        return;
    }
    sink.PickArea({ToPath(outline_, floor)});
    sink.Outline(outline_, floor);
    if (railHeight_ <= 0) return;
    for (const std::vector<TGGePoly2D>& strip : strips)
        for (const TGGePoly2D& loop : strip)
            sink.Outline(loop, floor);
}

void TDbBalcony::Fields(FieldVisitor& fields) {
    TDbEntity::Fields(fields);
    fields("outline", outline_);
    fields("railed", railed_);
    fields("railWidth", railWidth_);
    fields("railHeight", railHeight_);
    fields("slabThickness", slabThickness_);
    fields("girderThickness", girderThickness_);
}

void TDbBalcony::transformBy(const AcGeMatrix3d& matrix) {
    assertWriteEnabled();
    outline_.TransformBy(matrix);
    const double scale = matrix.XAxis().length();
    railWidth_ *= scale;
    railHeight_ *= scale;
    slabThickness_ *= scale;
    girderThickness_ *= scale;
}

CString TDbBalcony::GetDefaultLayer() const {
    return LAY_GROUND;
}

void TDbBalcony::SetOutline(const TGGePoly2D& outline) {
    const double z = outline.IsEmpty() ? 0 : outline[0].z;
    outline_ = outline;
    outline_.SetClosed();
    outline_.SetElevation(z);
    railed_.clear();
    for (int edge = 0; edge < GetEdgeNum(); ++edge)
        railed_.push_back(edge);
}

void TDbBalcony::SetOutline(const TGGePoly2D& outline, const std::vector<int>& railed) {
    SetOutline(outline);
    railed_ = railed;
}

bool TDbBalcony::HasRailAt(int edge) const {
    return std::ranges::count(railed_, edge) > 0;
}

void TDbBalcony::SetRailAt(int edge, bool rail) {
    std::erase(railed_, edge);
    if (rail && edge >= 0 && edge < GetEdgeNum()) railed_.push_back(edge);
}
