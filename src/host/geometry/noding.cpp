#include "host/geometry/noding.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace {

using Edge = PlanarArrangement::Edge;

// Snapping bends an edge a little, which can make new meetings. They die out in two or three rounds.
constexpr int kMostRounds = 12;
// The centre of a nearly closed arc would jump when its ends are snapped, so wider arcs are halved.
constexpr double kWidestArc = 1.5 * kPi;

// Gives points that lie within the tolerance of each other one number.
class VertexPool {
public:
    explicit VertexPool(double tolerance) : tolerance_(tolerance) {}

    int Add(const AcGePoint3d& point) {
        if (const int known = Nearest(point); known >= 0) return known;
        const int added = static_cast<int>(points_.size());
        cells_.emplace(CellKey(Cell(point.x), Cell(point.y)), added);
        points_.push_back(point.WithZ(0));
        return added;
    }
    const AcGePoint3d& operator[](int vertex) const { return points_[vertex]; }
    std::vector<AcGePoint3d> Release() { return std::move(points_); }

private:
    // The shift keeps round coordinates away from the borders of the cells.
    std::int64_t Cell(double coordinate) const {
        constexpr double kCellTolerances = 64;
        constexpr double kShift = 0.37;
        constexpr double kLastCell = 1e18;
        const double cell = std::floor(coordinate / (kCellTolerances * tolerance_) + kShift);
        return static_cast<std::int64_t>(std::clamp(cell, -kLastCell, kLastCell));
    }
    static std::uint64_t CellKey(std::uint64_t column, std::uint64_t row) { return std::rotl(column, 32) ^ row; }

    int Nearest(const AcGePoint3d& point) const {
        int nearest = -1;
        double least = tolerance_;
        for (auto column = Cell(point.x - tolerance_); column <= Cell(point.x + tolerance_); ++column) {
            for (auto row = Cell(point.y - tolerance_); row <= Cell(point.y + tolerance_); ++row) {
                for (auto [entry, last] = cells_.equal_range(CellKey(column, row)); entry != last; ++entry) {
                    const double distance = point.Distance2d(points_[entry->second]);
                    if (distance > least) continue;
                    least = distance;
                    nearest = entry->second;
                }
            }
        }
        return nearest;
    }

    double tolerance_;
    std::vector<AcGePoint3d> points_;
    std::unordered_multimap<std::uint64_t, int> cells_;
};

class Noder {
public:
    explicit Noder(double tolerance) : tolerance_(tolerance), pool_(tolerance) {}

    void AddCurve(const TGGeCurveSegment& curve, int index) {
        const double length = curve.GetLength();
        if (!std::isfinite(length) || length <= tolerance_) return;
        if (std::abs(curve.GetBulge()) > kWidestArc) {
            AddCurve(curve.SubCurve(0, length / 2), index);
            AddCurve(curve.SubCurve(length / 2, length), index);
            return;
        }
        const int from = pool_.Add(curve.StartPoint());
        const int to = pool_.Add(curve.EndPoint());
        AddEdge(from, to, curve.GetBulge(), {{index, false}});
    }

    NodedCurves Finish() {
        for (int round = 0; round < kMostRounds && FindCuts(); ++round)
            ApplyCuts();
        return {pool_.Release(), std::move(edges_)};
    }

private:
    struct Cut {
        std::size_t edge;
        double along;
        int vertex;
        auto operator<=>(const Cut&) const = default;
    };

    // An edge that is there already only gains the sources.
    void AddEdge(int from, int to, double bulge, std::vector<PlanarArrangement::Source> sources, bool isNew = true) {
        if (from == to) return;
        const TGGeCurveSegment curve(pool_[from], pool_[to], bulge);
        const std::uint64_t ends = static_cast<std::uint64_t>(std::min(from, to)) << 32 | std::max(from, to);
        for (auto [entry, last] = edgesByEnds_.equal_range(ends); entry != last; ++entry) {
            Edge& known = edges_[entry->second];
            if (!known.curve.MidPoint().IsEqual2d(curve.MidPoint(), tolerance_)) continue;
            for (const auto& source : sources)
                known.sources.push_back({source.curve, source.reversed != (known.from != from)});
            return;
        }
        edgesByEnds_.emplace(ends, edges_.size());
        edges_.push_back({curve, from, to, std::move(sources)});
        isNew_.push_back(isNew);
    }

    bool FindCuts() {
        std::vector<BoxTree::Item> boxes;
        boxes.reserve(edges_.size());
        for (const Edge& edge : edges_)
            boxes.push_back({edge.curve.GetExtend(), boxes.size()});
        const BoxTree tree(boxes);
        std::vector<BoxTree::Key> near;
        cuts_.clear();
        for (std::size_t edge = 0; edge < edges_.size(); ++edge) {
            if (!isNew_[edge]) continue;
            tree.Query(boxes[edge].box.Grown(tolerance_), near);
            std::ranges::sort(near);
            for (const std::size_t other : near)
                if (other > edge || !isNew_[other]) CutEachOther(edge, other);
        }
        return !cuts_.empty();
    }

    // The commonest pair by far: two lines that leave one vertex a right angle or more apart.
    bool PartAtOnce(const Edge& a, const Edge& b) const {
        if (!a.curve.IsLine() || !b.curve.IsLine()) return false;
        const double alike = (pool_[a.to] - pool_[a.from]).Dot2d(pool_[b.to] - pool_[b.from]);
        if (a.from == b.from || a.to == b.to) return alike <= 0;
        return (a.from == b.to || a.to == b.from) && alike >= 0;
    }

    void CutEachOther(std::size_t a, std::size_t b) {
        if (PartAtOnce(edges_[a], edges_[b])) return;
        for (const AcGePoint3d& point : edges_[a].curve.Intersection(edges_[b].curve, tolerance_)) {
            const int vertex = pool_.Add(point);
            AddCut(a, vertex);
            AddCut(b, vertex);
        }
    }

    void AddCut(std::size_t index, int vertex) {
        const Edge& edge = edges_[index];
        if (vertex == edge.from || vertex == edge.to) return;
        const double along = edge.curve.PathDistance(pool_[vertex]);
        if (along > 0 && along < edge.curve.GetLength()) cuts_.push_back({index, along, vertex});
    }

    void ApplyCuts() {
        std::ranges::sort(cuts_);
        std::vector<Edge> old = std::exchange(edges_, {});
        isNew_.clear();
        edgesByEnds_.clear();
        auto cut = cuts_.begin();
        for (std::size_t index = 0; index < old.size(); ++index) {
            Edge& edge = old[index];
            const double curvature = edge.curve.Curvature();
            Cut last{index, 0, edge.from};
            for (; cut != cuts_.end() && cut->edge == index; last = *cut++)
                AddEdge(last.vertex, cut->vertex, (cut->along - last.along) * curvature, edge.sources);
            const double bulge = edge.curve.GetBulge() - last.along * curvature;
            AddEdge(last.vertex, edge.to, bulge, std::move(edge.sources), last.vertex != edge.from);
        }
    }

    double tolerance_;
    VertexPool pool_;
    std::vector<Edge> edges_;
    std::vector<bool> isNew_;  // For each edge: not yet tried against its neighbours.
    std::unordered_multimap<std::uint64_t, std::size_t> edgesByEnds_;
    std::vector<Cut> cuts_;
};

}  // namespace

NodedCurves NodeCurves(const std::vector<TGGeCurveSegment>& curves, double tolerance) {
    constexpr double kLeastTolerance = 1e-9;
    Noder noder(std::max(tolerance, kLeastTolerance));
    for (std::size_t i = 0; i < curves.size(); ++i)
        noder.AddCurve(curves[i], static_cast<int>(i));
    return noder.Finish();
}
