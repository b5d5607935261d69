#include "package/entities/accessories/balcony.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

std::vector<double> TDbBalcony::RailDistances() const {
    // Offsets move to the left, which is outwards for a clockwise outline; a positive width goes inwards.
    const double inwards = outline_.PathArea() > 0 ? railWidth_ : -railWidth_;
    std::vector<double> distances(GetEdgeNum(), 0.0);
    for (int edge = 0; edge < GetEdgeNum(); ++edge)
        if (HasRailAt(edge)) distances[edge] = inwards;
    return distances;
}

namespace {

constexpr double kChordAngle = 0.1;

// Each edge as points from its start, arcs cut into as many chords on both outlines.
std::vector<std::vector<AcGePoint3d>> EdgePoints(const TGGePoly2D& outline, const std::vector<int>& chords) {
    std::vector<std::vector<AcGePoint3d>> edges;
    for (int edge = 0; edge < outline.TotalSegments(); ++edge) {
        const TGGeCurveSegment curve = outline.Nth(edge);
        std::vector<AcGePoint3d> points;
        for (int i = 0; i <= chords[edge]; ++i)
            points.push_back(curve.PointAt(curve.GetLength() * i / chords[edge]).WithZ(0));
        edges.push_back(std::move(points));
    }
    return edges;
}

// The levels of a balcony's body: the top of the slab and its underside, and the top and bottom of the railed bands.
struct BodyLevels {
    double floor, under, bandTop, bandBottom;
};

// The band along a railed edge, chord by chord between its outer and its inner points: its top, its bottom, its outer
// face, and its inner face above and below the slab.
void DrawBand(DrawSink& sink, const std::vector<AcGePoint3d>& out, const std::vector<AcGePoint3d>& in,
              const BodyLevels& z) {
    const auto quad = [&](const AcGePoint3d& a, const AcGePoint3d& b, double low, double high) {
        if (high > low) sink.Face({a.WithZ(low), b.WithZ(low), b.WithZ(high), a.WithZ(high)});
    };
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const double top = z.bandTop, bottom = z.bandBottom;
        sink.Face({in[i].WithZ(top), in[i + 1].WithZ(top), out[i + 1].WithZ(top), out[i].WithZ(top)});
        sink.Face({out[i].WithZ(bottom), out[i + 1].WithZ(bottom), in[i + 1].WithZ(bottom), in[i].WithZ(bottom)});
        quad(out[i], out[i + 1], bottom, top);
        quad(in[i + 1], in[i], z.floor, top);
        quad(in[i + 1], in[i], bottom, z.under);
    }
}

// The face of an edge without a rail: up the end of the band before, along the slab, and down the end of the band
// after.
std::vector<AcGePoint3d> OpenSide(const std::vector<AcGePoint3d>& out, const std::vector<AcGePoint3d>& in,
                                  bool railedBefore, bool railedAfter, const BodyLevels& z) {
    const int chords = static_cast<int>(out.size()) - 1;
    std::vector<AcGePoint3d> side;
    const auto add = [&](const AcGePoint3d& point, double level) {
        const AcGePoint3d at = point.WithZ(level);
        if (side.empty() || side.back().distanceTo(at) > KyvGeLib::_DIST_SNAP) side.push_back(at);
    };
    add(out.front(), railedBefore ? z.bandBottom : z.under);
    add(out.front(), railedBefore ? z.bandTop : z.floor);
    if (railedBefore) {
        add(in.front(), z.bandTop);
        add(in.front(), z.floor);
    }
    for (int i = 1; i < chords; ++i)
        add(in[i], z.floor);
    if (railedAfter) {
        add(in.back(), z.floor);
        add(in.back(), z.bandTop);
    }
    add(out.back(), railedAfter ? z.bandTop : z.floor);
    add(out.back(), railedAfter ? z.bandBottom : z.under);
    if (railedAfter) {
        add(in.back(), z.bandBottom);
        add(in.back(), z.under);
    }
    for (int i = chords - 1; i > 0; --i)
        add(in[i], z.under);
    if (railedBefore) {
        add(in.front(), z.under);
        add(in.front(), z.bandBottom);
    }
    return side;
}

}  // namespace

// One closed body. Along the railed edges a band, as wide as the rail, runs from under the girder (or the slab) up to
// the top of the parapet; inside the bands lies the slab. An edge without a rail shows the slab, and the ends of the
// bands that meet it.
void TDbBalcony::DrawBody(DrawSink& sink) const {
    const double floor = GetElevation();
    const double under = floor - slabThickness_;
    const double bandTop = floor + std::max(railHeight_, 0.0);
    const double bandBottom = HasGirder() ? floor - girderThickness_ : under;
    const int edges = GetEdgeNum();
    if (railWidth_ == 0 || (bandTop == floor && bandBottom == under) || railed_.empty())
        return sink.Prism({ToPath(outline_)}, under, floor);
    std::vector<int> chords(edges, 1);
    for (int edge = 0; edge < edges; ++edge)
        chords[edge] = std::max(1, static_cast<int>(std::ceil(std::abs(outline_.GetBulge(edge)) / kChordAngle)));
    const TGGePoly2D moved = OffsetEdges(outline_, RailDistances());
    // The bands lie between the outer and the inner outline; the slab fills the inner one.
    const bool inwards = railWidth_ > 0;
    const auto outer = EdgePoints(inwards ? outline_ : moved, chords);
    const auto inner = EdgePoints(inwards ? moved : outline_, chords);
    const auto at = [](const AcGePoint3d& point, double z) { return point.WithZ(z); };
    const auto ring = [&](const std::vector<std::vector<AcGePoint3d>>& points, double z) {
        std::vector<AcGePoint3d> face;
        for (int edge = 0; edge < edges; ++edge)
            for (int i = 0; i < chords[edge]; ++i)
                face.push_back(at(points[edge][i], z));
        return face;
    };

    sink.Face(ring(inner, floor));
    std::vector<AcGePoint3d> bottom = ring(inner, under);
    std::reverse(bottom.begin(), bottom.end());
    sink.Face(bottom);
    const BodyLevels levels{floor, under, bandTop, bandBottom};
    for (int edge = 0; edge < edges; ++edge) {
        if (HasRailAt(edge)) {
            DrawBand(sink, outer[edge], inner[edge], levels);
            continue;
        }
        const bool railedBefore = HasRailAt((edge + edges - 1) % edges);
        const bool railedAfter = HasRailAt((edge + 1) % edges);
        sink.Face(OpenSide(outer[edge], inner[edge], railedBefore, railedAfter, levels));
    }
}

std::vector<std::vector<TGGePoly2D>> TDbBalcony::RailStrips() const {
    const int count = GetEdgeNum();
    std::vector<std::vector<TGGePoly2D>> strips;
    if (count < 2 || railWidth_ == 0) return strips;
    const TGGePoly2D moved = OffsetEdges(outline_, RailDistances());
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
    if (sink.Is3D()) return DrawBody(sink);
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
    // Edges the outline does not have, or named twice, come only from a damaged file.
    if (fields.IsLoading()) {
        std::vector<int> edges;
        for (const int edge : railed_)
            if (edge >= 0 && edge < GetEdgeNum() && std::ranges::count(edges, edge) == 0) edges.push_back(edge);
        if (edges.size() != railed_.size()) {
            railed_ = edges;
            fields.Reset("railed");
        }
    }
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
