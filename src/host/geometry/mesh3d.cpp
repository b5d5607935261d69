#include "host/geometry/mesh3d.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <numeric>
#include <unordered_map>

#include "host/geometry/boolean.h"
#include "host/geometry/flat_index.h"
#include "host/geometry/relation.h"

namespace {

using Points = std::vector<AcGePoint3d>;

// Corners farther than this from a face's plane make it a bent face, which is cut into flat triangles.
constexpr double kFlatness = 0.01;

// Hidden flags follow their edges when a ring is turned round.
std::vector<bool> ReversedFlags(const std::vector<bool>& hidden) {
    const std::size_t n = hidden.size();
    std::vector<bool> turned(n);
    for (std::size_t j = 0; j < n; ++j)
        turned[j] = hidden[(2 * n - 2 - j) % n];
    return turned;
}

// Numbers each point by the first vertex within the tolerance of it, or by a new vertex. The vertices are kept in a
// hash of cells a few tolerances wide; the point's own cell is searched first, as it holds the vertex that most
// points repeat, then the cells next to it that come within the tolerance.
class VertexWelder {
public:
    VertexWelder(std::vector<AcGePoint3d>& vertices, double tolerance, std::size_t expected)
        : vertices_(vertices), tolerance_(tolerance), cell_(std::max(4 * tolerance, 1e-9)), heads_(expected) {}

    int operator()(const AcGePoint3d& p) {
        const std::array<std::int64_t, 3> own{Cell(p.x), Cell(p.y), Cell(p.z)};
        int found = InCell(own, p);
        if (found >= 0) return found;
        const std::array<double, 3> at{p.x, p.y, p.z};
        std::array<std::int64_t, 3> low{}, high{};
        for (int k = 0; k < 3; ++k) {
            low[k] = Cell(at[k] - tolerance_);
            high[k] = Cell(at[k] + tolerance_);
        }
        for (std::int64_t x = low[0]; x <= high[0] && found < 0; ++x)
            for (std::int64_t y = low[1]; y <= high[1] && found < 0; ++y)
                for (std::int64_t z = low[2]; z <= high[2] && found < 0; ++z)
                    if (std::array{x, y, z} != own) found = InCell({x, y, z}, p);
        return found >= 0 ? found : Add(own, p);
    }

private:
    // Values beyond the cells that a whole number counts, or not numbers at all, share the cells at the ends.
    std::int64_t Cell(double value) const {
        constexpr double kFarthest = 0x1p60;
        const double at = std::floor(value / cell_);
        return static_cast<std::int64_t>(at > -kFarthest ? std::min(at, kFarthest) : -kFarthest);
    }
    // Cells that share a key share a chain; the distance test keeps them apart.
    static std::uint64_t Key(const std::array<std::int64_t, 3>& cell) {
        const auto mix = [](std::int64_t v) { return static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15ull; };
        return mix(cell[0]) ^ std::rotl(mix(cell[1]), 21) ^ std::rotl(mix(cell[2]), 42);
    }
    int InCell(const std::array<std::int64_t, 3>& cell, const AcGePoint3d& p) const {
        for (int id = heads_.Find(Key(cell)); id >= 0; id = next_[id])
            if (vertices_[id].distanceTo(p) <= tolerance_) return id;
        return -1;
    }
    int Add(const std::array<std::int64_t, 3>& cell, const AcGePoint3d& p) {
        const int id = static_cast<int>(vertices_.size());
        vertices_.push_back(p);
        next_.push_back(-1);
        last_.push_back(id);
        const auto [head, added] = heads_.Insert(Key(cell), id);
        if (!added) {
            // Each chain runs in the order the vertices came, so the oldest near vertex is found first.
            next_[last_[head]] = id;
            last_[head] = id;
        }
        return id;
    }

    std::vector<AcGePoint3d>& vertices_;
    double tolerance_;
    double cell_;
    FlatKeyIndex heads_;     // a cell's key to the first vertex in it
    std::vector<int> next_;  // the next vertex in the same chain
    std::vector<int> last_;  // of a chain's first vertex, its last
};

// The vertices by the cells of a regular grid over their box, about one edge long, for finding the corners that lie
// on an edge. The grid holds not many more cells than vertices.
class VertexCells {
public:
    VertexCells(const std::vector<AcGePoint3d>& vertices, double cell) {
        for (const AcGePoint3d& p : vertices)
            box_.addPoint(p);
        // Beyond the doubles, or not numbers at all: nothing is near anything.
        if (box_.IsEmpty() || !std::isfinite(Extent(0) + Extent(1) + Extent(2))) return;
        const double most = 8.0 * static_cast<double>(vertices.size()) + 64;
        cell_ = std::max(cell, 1e-9);
        std::array<double, 3> counts{};
        for (;;) {
            for (int k = 0; k < 3; ++k)
                counts[k] = std::floor(Extent(k) / cell_) + 1;
            if (counts[0] * counts[1] * counts[2] <= most) break;
            cell_ *= 1.5;
        }
        for (int k = 0; k < 3; ++k)
            count_[k] = static_cast<std::int64_t>(counts[k]);
        lists_ = CellLists(static_cast<std::size_t>(count_[0] * count_[1] * count_[2]));
        for (const AcGePoint3d& p : vertices)
            lists_.Count(Index(p));
        lists_.Open();
        for (int id = 0; id < static_cast<int>(vertices.size()); ++id)
            lists_.Place(Index(vertices[id]), id);
    }

    // The ids of every cell that the segment a-b, grown by `reach`, meets, each once. The segment is walked in
    // pieces no longer than a cell, each piece's box grown by the reach; along a line the cells run one way on each
    // axis, so a cell is new unless the piece before met it.
    template <typename Visit>
    void Along(const AcGePoint3d& a, const AcGePoint3d& b, double reach, Visit&& visit) const {
        if (lists_.Cells() == 0) return;
        // A segment between two of the vertices crosses no more cells than there are along the three axes.
        const double pieces = std::ceil(a.distanceTo(b) / cell_);
        const double mostPieces = static_cast<double>(count_[0] + count_[1] + count_[2]);
        const int steps = pieces > 1 ? static_cast<int>(std::min(pieces, mostPieces)) : 1;
        std::array<std::int64_t, 6> before{1, 0, 1, 0, 1, 0};  // meets no cell
        AcGePoint3d from = a;
        for (int s = 1; s <= steps; ++s) {
            const AcGePoint3d to = s == steps ? b : a + (b - a) * (static_cast<double>(s) / steps);
            const std::array<std::int64_t, 6> range{
                Cell(0, std::min(from.x, to.x) - reach), Cell(0, std::max(from.x, to.x) + reach),
                Cell(1, std::min(from.y, to.y) - reach), Cell(1, std::max(from.y, to.y) + reach),
                Cell(2, std::min(from.z, to.z) - reach), Cell(2, std::max(from.z, to.z) + reach)};
            for (std::int64_t x = range[0]; x <= range[1]; ++x)
                for (std::int64_t y = range[2]; y <= range[3]; ++y)
                    for (std::int64_t z = range[4]; z <= range[5]; ++z) {
                        if (x >= before[0] && x <= before[1] && y >= before[2] && y <= before[3] && z >= before[4] &&
                            z <= before[5])
                            continue;
                        const std::size_t cell = static_cast<std::size_t>((z * count_[1] + y) * count_[0] + x);
                        for (const int* id = lists_.Begin(cell); id != lists_.End(cell); ++id)
                            visit(*id);
                    }
            before = range;
            from = to;
        }
    }

private:
    static double Axis(const AcGePoint3d& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
    double Extent(int axis) const { return Axis(box_.maxPoint(), axis) - Axis(box_.minPoint(), axis); }
    std::int64_t Cell(int axis, double value) const {
        const double at = std::floor((value - Axis(box_.minPoint(), axis)) / cell_);
        return at > 0 ? static_cast<std::int64_t>(std::min(at, static_cast<double>(count_[axis] - 1))) : 0;
    }
    std::size_t Index(const AcGePoint3d& p) const {
        return static_cast<std::size_t>((Cell(2, p.z) * count_[1] + Cell(1, p.y)) * count_[0] + Cell(0, p.x));
    }

    AcDbExtents box_;
    double cell_ = 1;
    std::array<std::int64_t, 3> count_{0, 0, 0};
    CellLists lists_;
};

std::uint64_t EdgeKey(int a, int b) {
    const auto lo = static_cast<std::uint64_t>(std::min(a, b));
    const auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return lo << 32 | hi;
}

// The distance of a point from a segment, and where along it (0 to 1) its foot lies.
std::pair<double, double> SegmentDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeVector3d run = b - a;
    const double squared = run.dotProduct(run);
    const double t = squared > 0 ? std::clamp((p - a).dotProduct(run) / squared, 0.0, 1.0) : 0.0;
    return {p.distanceTo(a + run * t), t};
}

Points ToWorld(const TGGePoly2D& ring, const AcGeMatrix3d& toWorld) {
    Points points;
    for (const AcGePoint3d& p : ring.Points())
        points.push_back(toWorld * AcGePoint3d(p.x, p.y, 0));
    return points;
}

// Edges of the result that lie on a hidden edge of the source stay hidden; new edges show.
class HiddenEdgeLookup {
public:
    void Add(const MeshFace& face) {
        const auto add = [&](const MeshLoop& loop) {
            for (std::size_t i = 0; i < loop.Size(); ++i)
                if (loop.hidden[i]) edges_.push_back({loop.points[i], loop.points[(i + 1) % loop.Size()]});
        };
        add(face.outline);
        std::ranges::for_each(face.holes, add);
    }
    bool IsHidden(const AcGePoint3d& from, const AcGePoint3d& to) const {
        const AcGePoint3d middle = from.MidPoint(to);
        const double tolerance = 10 * KyvGeLib::_DIST_SNAP;
        return std::ranges::any_of(edges_, [&](const auto& edge) {
            return SegmentDistance(middle, edge.first, edge.second).first <= tolerance &&
                   SegmentDistance(from, edge.first, edge.second).first <= tolerance &&
                   SegmentDistance(to, edge.first, edge.second).first <= tolerance;
        });
    }
    void Mark(MeshLoop& loop) const {
        for (std::size_t i = 0; i < loop.Size(); ++i)
            loop.hidden[i] = IsHidden(loop.points[i], loop.points[(i + 1) % loop.Size()]);
    }

private:
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges_;
};

// Regions of a face's plane back in space, as faces that take the source's layer, body and hidden edges.
void AddRegions(Mesh3d& mesh, const std::vector<TGGeRegion2D>& regions, const MeshFace& source,
                const std::function<AcGePoint3d(const AcGePoint3d&)>& toWorld) {
    HiddenEdgeLookup lookup;
    lookup.Add(source);
    const AcGeVector3d normal = source.Normal();
    for (const TGGeRegion2D& region : regions) {
        const auto place = [&](const TGGePoly2D& ring) {
            Points points;
            for (const AcGePoint3d& p : ring.Points())
                points.push_back(toWorld(p));
            MeshLoop loop(points);
            lookup.Mark(loop);
            return loop;
        };
        MeshFace face;
        face.layer = source.layer;
        face.body = source.body;
        face.outline = place(region.outline);
        if (AreaVector(face.outline.points).dotProduct(normal) < 0) face.outline.Reverse();
        for (const TGGePoly2D& hole : region.holes)
            face.holes.push_back(place(hole));
        mesh.AddFace(std::move(face));
    }
}

// The corners of a triangle in a face's own plane, for the ear test.
struct Corner2d {
    double x, y;
    int id;
};

double Cross(const Corner2d& a, const Corner2d& b, const Corner2d& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool SamePlace(const Corner2d& a, const Corner2d& b) {
    return std::abs(a.x - b.x) <= 1e-9 && std::abs(a.y - b.y) <= 1e-9;
}

// Inside or on the border of the triangle abc (anticlockwise).
bool InClosedTriangle(const Corner2d& p, const Corner2d& a, const Corner2d& b, const Corner2d& c, double eps) {
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

std::size_t Rightmost(const std::vector<Corner2d>& ring) {
    return static_cast<std::size_t>(
        std::distance(ring.begin(), std::ranges::max_element(ring, {}, [](const Corner2d& c) { return c.x; })));
}

// The nearest edge of the outline to the right of a point, level with it, and on it the end farther right: its
// distance to the right and that end's index; none when no edge lies there.
std::optional<std::pair<double, std::size_t>> NearestToTheRight(const std::vector<Corner2d>& outer,
                                                                const Corner2d& from) {
    double nearest = std::numeric_limits<double>::infinity();
    std::size_t best = 0;
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const Corner2d& a = outer[i];
        const Corner2d& b = outer[(i + 1) % outer.size()];
        if ((a.y > from.y) == (b.y > from.y) && a.y != from.y && b.y != from.y) continue;
        if (a.y == b.y) {
            const double x = std::min(a.x, b.x);
            if (a.y == from.y && x >= from.x && x - from.x < nearest) {
                nearest = x - from.x;
                best = a.x < b.x ? i : (i + 1) % outer.size();
            }
            continue;
        }
        const double x = a.x + (from.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < from.x - 1e-12 || x - from.x >= nearest) continue;
        nearest = x - from.x;
        best = a.x > b.x ? i : (i + 1) % outer.size();
    }
    if (!std::isfinite(nearest)) return std::nullopt;
    return std::pair(nearest, best);
}

// A reflex corner of the outline inside the triangle from the point to where the level line hits and the chosen
// vertex would block the cut to that vertex: then the one at the least angle is taken instead.
std::size_t UnblockedVertex(const std::vector<Corner2d>& outer, const Corner2d& from, const Corner2d& hit,
                            std::size_t best) {
    const Corner2d candidate = outer[best];
    const bool upper = candidate.y >= from.y;
    const Corner2d& t1 = upper ? hit : candidate;
    const Corner2d& t2 = upper ? candidate : hit;
    double leastAngle = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const Corner2d& p = outer[i];
        if (i == best || SamePlace(p, candidate)) continue;
        const Corner2d& before = outer[(i + outer.size() - 1) % outer.size()];
        const Corner2d& after = outer[(i + 1) % outer.size()];
        if (Cross(before, p, after) > 0) continue;  // convex corners cannot block
        if (!InClosedTriangle(p, from, t1, t2, 1e-12) || p.x < from.x) continue;
        const double angle = std::atan2(std::abs(p.y - from.y), p.x - from.x);
        if (angle < leastAngle) {
            leastAngle = angle;
            best = i;
        }
    }
    return best;
}

// Joins each hole to the outline by a cut to a vertex that it sees, so that one ring remains.
std::vector<Corner2d> BridgeHoles(std::vector<Corner2d> outer, std::vector<std::vector<Corner2d>> holes) {
    std::ranges::sort(holes, std::greater<>(), [&](const std::vector<Corner2d>& h) { return h[Rightmost(h)].x; });
    for (const auto& hole : holes) {
        const std::size_t m = Rightmost(hole);
        const Corner2d& from = hole[m];
        const auto nearest = NearestToTheRight(outer, from);
        if (!nearest) continue;
        const std::size_t best = UnblockedVertex(outer, from, {from.x + nearest->first, from.y, -1}, nearest->second);
        std::vector<Corner2d> joined(outer.begin(), outer.begin() + static_cast<std::ptrdiff_t>(best) + 1);
        for (std::size_t k = 0; k <= hole.size(); ++k)
            joined.push_back(hole[(m + k) % hole.size()]);
        joined.push_back(outer[best]);
        joined.insert(joined.end(), outer.begin() + static_cast<std::ptrdiff_t>(best) + 1, outer.end());
        outer = std::move(joined);
    }
    return outer;
}

}  // namespace

int ChordsForArc(double radius, double angle, double deviation) {
    constexpr double kMostChords = 1 << 16;
    angle = std::abs(angle);
    if (!(radius > 0 && angle > 0)) return 1;
    const double ratio = 1 - std::clamp(deviation / radius, 0.0, 1.0);
    const double step = 2 * std::acos(ratio);
    const double chords = step > 0 ? std::ceil(angle / step - 1e-9) : 1;
    // Even a coarse setting leaves a round thing round, and a fine one leaves it drawable; counted in doubles, as an
    // absurd angle would overflow a whole number.
    const double fewest = std::max(1.0, std::ceil(angle / (kPi / 2)));
    const double most = std::max({4.0, fewest, angle / kTwoPi * 256});
    return static_cast<int>(std::min(std::clamp(chords, fewest, most), kMostChords));
}

MeshLoop::MeshLoop(std::vector<AcGePoint3d> corners, unsigned hiddenEdges) : points(std::move(corners)) {
    hidden.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        hidden[i] = i < 32 ? (hiddenEdges >> i & 1) != 0 : hiddenEdges == ~0u;
}

void MeshLoop::Reverse() {
    std::ranges::reverse(points);
    hidden = ReversedFlags(hidden);
}

double MeshFace::Area() const {
    const AcGeVector3d normal = Normal();
    double area = AreaVector(outline.points).length();
    for (const MeshLoop& hole : holes)
        area -= std::abs(AreaVector(hole.points).dotProduct(normal));
    return area / 2;
}

AcDbExtents MeshFace::Extents() const {
    AcDbExtents box;
    for (const AcGePoint3d& p : outline.points)
        box.addPoint(p);
    return box;
}

void MeshFace::Reverse() {
    outline.Reverse();
    for (MeshLoop& hole : holes)
        hole.Reverse();
}

TGGeRegion2D MeshFace::ToRegion(const TGGePlane& plane) const {
    const AcGeMatrix3d toPlane = plane.ToPlane();
    const auto flat = [&](const MeshLoop& loop) {
        Points points;
        for (const AcGePoint3d& p : loop.points) {
            const AcGePoint3d q = toPlane * p;
            points.emplace_back(q.x, q.y);
        }
        return TGGePoly2D(points);
    };
    TGGeRegion2D region(flat(outline));
    for (const MeshLoop& hole : holes)
        region.holes.push_back(flat(hole));
    return region;
}

// ---- The welded form

Points WeldedMesh::Points(const Ring& ring) const {
    ::Points points;
    for (const int corner : ring.corners)
        points.push_back(vertices[corner]);
    return points;
}

namespace {

// Calls visit(face, ring, index, from, to) for every side of every ring, in order.
template <typename Visit>
void EachSide(const WeldedMesh& mesh, Visit&& visit) {
    for (int f = 0; f < static_cast<int>(mesh.faces.size()); ++f)
        for (int r = 0; r <= static_cast<int>(mesh.faces[f].holes.size()); ++r) {
            const WeldedMesh::Ring& ring = mesh.RingOf(f, r);
            const int n = static_cast<int>(ring.corners.size());
            for (int i = 0; i < n; ++i)
                visit(f, r, i, ring.corners[i], ring.corners[(i + 1) % n]);
        }
}

// The edge of each side, the edges numbered as they first come, and each edge's (lower, higher) vertex number.
// Sides are sorted by their lower vertex first, so that those of one edge are found among a vertex's few.
struct SideEdges {
    std::vector<int> edgeOf;
    std::vector<std::pair<int, int>> keys;
};

SideEdges NumberEdges(const WeldedMesh& mesh) {
    std::vector<int> lower, higher;
    EachSide(mesh, [&](int, int, int, int a, int b) {
        lower.push_back(std::min(a, b));
        higher.push_back(std::max(a, b));
    });
    const std::size_t n = lower.size();
    std::vector<int> start(mesh.vertices.size() + 1, 0);
    for (const int v : lower)
        ++start[v + 1];
    for (std::size_t v = 1; v < start.size(); ++v)
        start[v] += start[v - 1];
    std::vector<int> byVertex(n);
    {
        std::vector<int> filled(start.begin(), start.end() - 1);
        for (std::size_t s = 0; s < n; ++s)
            byVertex[filled[lower[s]]++] = static_cast<int>(s);
    }
    // Each side's first side on the same edge; a vertex's sides are in order, so that one comes before it.
    std::vector<int> first(n);
    for (std::size_t v = 0; v + 1 < start.size(); ++v)
        for (int k = start[v]; k < start[v + 1]; ++k) {
            const int s = byVertex[k];
            first[s] = s;
            for (int j = start[v]; j < k; ++j)
                if (higher[byVertex[j]] == higher[s]) {
                    first[s] = first[byVertex[j]];
                    break;
                }
        }
    SideEdges edges;
    edges.edgeOf.resize(n);
    for (std::size_t s = 0; s < n; ++s) {
        if (first[s] != static_cast<int>(s)) {
            edges.edgeOf[s] = edges.edgeOf[first[s]];
            continue;
        }
        edges.edgeOf[s] = static_cast<int>(edges.keys.size());
        edges.keys.emplace_back(lower[s], higher[s]);
    }
    return edges;
}

}  // namespace

WeldedMesh::EdgeTable WeldedMesh::EdgeList() const {
    SideEdges numbered = NumberEdges(*this);
    // The sides counted into their edges, then placed in order.
    EdgeTable table;
    table.keys = std::move(numbered.keys);
    table.first.assign(table.keys.size() + 1, 0);
    for (const int edge : numbered.edgeOf)
        ++table.first[edge + 1];
    for (std::size_t e = 1; e < table.first.size(); ++e)
        table.first[e] += table.first[e - 1];
    std::vector<int> filled(table.first.begin(), table.first.end() - 1);
    table.sides.resize(numbered.edgeOf.size());
    std::size_t s = 0;
    EachSide(*this, [&](int f, int r, int i, int a, int b) {
        table.sides[filled[numbered.edgeOf[s++]]++] = {f, r, i, a < b};
    });
    return table;
}

std::vector<std::pair<std::pair<int, int>, std::vector<WeldedMesh::Side>>> WeldedMesh::Edges() const {
    const EdgeTable table = EdgeList();
    std::vector<std::pair<std::pair<int, int>, std::vector<Side>>> edges;
    edges.reserve(table.Size());
    for (std::size_t e = 0; e < table.Size(); ++e)
        edges.push_back({table.keys[e], std::vector<Side>(table.Begin(e), table.End(e))});
    return edges;
}

bool WeldedMesh::IsClosed() const {
    if (faces.empty()) return false;
    const EdgeTable edges = EdgeList();
    for (std::size_t e = 0; e < edges.Size(); ++e)
        if (edges.Count(e) != 2) return false;
    return true;
}

bool WeldedMesh::IsConsistentlyOriented() const {
    const EdgeTable edges = EdgeList();
    for (std::size_t e = 0; e < edges.Size(); ++e)
        if (edges.Count(e) == 2 && edges.Begin(e)[0].forward == edges.Begin(e)[1].forward) return false;
    return true;
}

namespace {

void ReverseRing(WeldedMesh::Ring& ring) {
    std::ranges::reverse(ring.corners);
    ring.hidden = ReversedFlags(ring.hidden);
}

void ReverseFace(WeldedMesh::Face& face) {
    ReverseRing(face.outline);
    for (WeldedMesh::Ring& hole : face.holes)
        ReverseRing(hole);
}

// Six times the signed volume that a face's rings span with a reference point.
double SpannedVolume(const WeldedMesh& mesh, const WeldedMesh::Face& face, const AcGePoint3d& reference) {
    double sum = 0;
    const auto ring = [&](const WeldedMesh::Ring& r) {
        const std::size_t n = r.corners.size();
        for (std::size_t i = 1; i + 1 < n; ++i) {
            const AcGeVector3d a = mesh.vertices[r.corners[0]] - reference;
            const AcGeVector3d b = mesh.vertices[r.corners[i]] - reference;
            const AcGeVector3d c = mesh.vertices[r.corners[i + 1]] - reference;
            sum += a.dotProduct(b.crossProduct(c));
        }
    };
    ring(face.outline);
    std::ranges::for_each(face.holes, ring);
    return sum;
}

AcGePoint3d Reference(const WeldedMesh& mesh) {
    AcDbExtents box;
    for (const AcGePoint3d& p : mesh.vertices)
        box.addPoint(p);
    return box.IsEmpty() ? AcGePoint3d() : box.Center();
}

}  // namespace

bool WeldedMesh::OrientOutward() {
    const auto edges = Edges();
    std::vector<std::vector<std::pair<int, std::size_t>>> neighbours(faces.size());
    bool sound = true;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        const auto& sides = edges[e].second;
        if (sides.size() > 2) sound = false;
        if (sides.size() != 2) continue;
        neighbours[sides[0].face].push_back({sides[1].face, e});
        neighbours[sides[1].face].push_back({sides[0].face, e});
    }
    // Whether each face is to be turned, found by walking each body from one face.
    std::vector<int> turn(faces.size(), -1);
    const AcGePoint3d reference = Reference(*this);
    for (std::size_t start = 0; start < faces.size(); ++start) {
        if (turn[start] >= 0) continue;
        std::vector<std::size_t> body{start};
        turn[start] = 0;
        for (std::size_t k = 0; k < body.size(); ++k) {
            const std::size_t f = body[k];
            for (const auto& [other, e] : neighbours[f]) {
                const auto& sides = edges[e].second;
                const bool sameWay = sides[0].forward == sides[1].forward;
                const int wanted = turn[f] ^ (sameWay ? 1 : 0);
                if (turn[other] < 0) {
                    turn[other] = wanted;
                    body.push_back(other);
                } else if (turn[other] != wanted) {
                    sound = false;
                }
            }
        }
        double volume = 0;
        for (const std::size_t f : body)
            volume += SpannedVolume(*this, faces[f], reference) * (turn[f] ? -1 : 1);
        if (volume < 0)
            for (const std::size_t f : body)
                turn[f] ^= 1;
    }
    for (std::size_t f = 0; f < faces.size(); ++f)
        if (turn[f] == 1) ReverseFace(faces[f]);
    return sound;
}

double WeldedMesh::Volume() const {
    const AcGePoint3d reference = Reference(*this);
    double sum = 0;
    for (const Face& face : faces)
        sum += SpannedVolume(*this, face, reference);
    return sum / 6;
}

void WeldedMesh::HideCoplanarEdges() {
    std::vector<std::optional<TGGePlane>> planes(faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f)
        planes[f] = TGGePlane::OfPolygon(Points(faces[f].outline));
    for (const auto& [key, sides] : Edges()) {
        if (sides.size() != 2 || sides[0].forward == sides[1].forward) continue;
        const auto& a = planes[sides[0].face];
        const auto& b = planes[sides[1].face];
        if (!a || !b || faces[sides[0].face].layer != faces[sides[1].face].layer) continue;
        if (a->Normal().dotProduct(b->Normal()) < std::cos(KyvGeLib::_angSnap) || !a->IsCoplanar(*b)) continue;
        for (const Side& side : sides)
            RingOf(side.face, side.ring).hidden[side.index] = true;
    }
}

namespace {

// A corner's number in a record: from 1, negative when the edge that starts there is hidden.
int RecordNumber(int corner, bool hidden) {
    return hidden ? -(corner + 1) : corner + 1;
}

// A face without holes of three or four corners that turns the same way at each is one record as it stands.
std::optional<std::array<int, 4>> WholeRecord(const WeldedMesh& mesh, const WeldedMesh::Face& face) {
    const WeldedMesh::Ring& outline = face.outline;
    const std::size_t n = outline.corners.size();
    if (!face.holes.empty() || (n != 3 && n != 4)) return std::nullopt;
    const Points points = mesh.Points(outline);
    const AcGeVector3d normal = AreaVector(points);
    for (std::size_t i = 0; i < n; ++i)
        if ((points[(i + 1) % n] - points[i])
                .crossProduct(points[(i + 2) % n] - points[(i + 1) % n])
                .dotProduct(normal) <= 0)
            return std::nullopt;
    std::array<int, 4> record{};
    for (std::size_t i = 0; i < n; ++i)
        record[i] = RecordNumber(outline.corners[i], outline.hidden[i]);
    return record;
}

std::uint64_t DirectedKey(int from, int to) {
    return static_cast<std::uint64_t>(from) << 32 | static_cast<std::uint32_t>(to);
}

// The edges of a face's rings that are drawn, by their corners in the direction they run.
class DrawnRingEdges {
public:
    explicit DrawnRingEdges(const WeldedMesh::Face& face) {
        Note(face.outline);
        for (const WeldedMesh::Ring& hole : face.holes)
            Note(hole);
    }
    bool Drawn(int from, int to) const {
        const auto found = edges_.find(DirectedKey(from, to));
        return found != edges_.end() && !found->second;
    }
    // A cut inside the face is drawn neither way.
    bool Cut(int from, int to) const { return !Drawn(from, to) && !Drawn(to, from); }

private:
    void Note(const WeldedMesh::Ring& ring) {
        for (std::size_t i = 0; i < ring.corners.size(); ++i)
            edges_[DirectedKey(ring.corners[i], ring.corners[(i + 1) % ring.corners.size()])] = ring.hidden[i];
    }
    std::unordered_map<std::uint64_t, bool> edges_;  // hidden or not
};

// The triangles of a face as records: two across a hidden cut make one where together they are convex.
void PairTriangles(const std::vector<AcGePoint3d>& vertices, const std::vector<std::array<int, 3>>& triangles,
                   const DrawnRingEdges& rings, const AcGeVector3d& normal, std::vector<std::array<int, 4>>& records) {
    std::unordered_map<std::uint64_t, std::size_t> byCut;
    for (std::size_t t = 0; t < triangles.size(); ++t)
        for (int i = 0; i < 3; ++i)
            byCut[DirectedKey(triangles[t][i], triangles[t][(i + 1) % 3])] = t;
    const auto convex = [&](const std::array<int, 4>& q) {
        for (int i = 0; i < 4; ++i) {
            const AcGePoint3d& a = vertices[q[i]];
            const AcGePoint3d& b = vertices[q[(i + 1) % 4]];
            const AcGePoint3d& c = vertices[q[(i + 2) % 4]];
            if ((b - a).crossProduct(c - b).dotProduct(normal) < -1e-9 * normal.length()) return false;
        }
        return true;
    };
    const auto number = [&](int from, int to) { return RecordNumber(from, !rings.Drawn(from, to)); };
    std::vector<bool> used(triangles.size());
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        if (used[t]) continue;
        used[t] = true;
        const auto& tri = triangles[t];
        bool paired = false;
        for (int i = 0; i < 3 && !paired; ++i) {
            const int b = tri[i], c = tri[(i + 1) % 3], a = tri[(i + 2) % 3];
            if (!rings.Cut(b, c)) continue;
            const auto other = byCut.find(DirectedKey(c, b));
            if (other == byCut.end() || used[other->second]) continue;
            int d = -1;
            for (const int corner : triangles[other->second])
                if (corner != b && corner != c) d = corner;
            const std::array<int, 4> quad{a, b, d, c};
            if (d < 0 || !convex(quad)) continue;
            used[other->second] = paired = true;
            records.push_back({number(a, b), number(b, d), number(d, c), number(c, a)});
        }
        if (!paired) records.push_back({number(tri[0], tri[1]), number(tri[1], tri[2]), number(tri[2], tri[0]), 0});
    }
}

}  // namespace

std::vector<std::array<int, 4>> WeldedMesh::Records() const {
    std::vector<std::array<int, 4>> records;
    for (const Face& face : faces) {
        if (const auto whole = WholeRecord(*this, face)) {
            records.push_back(*whole);
            continue;
        }
        std::vector<std::vector<int>> rings{face.outline.corners};
        for (const Ring& hole : face.holes)
            rings.push_back(hole.corners);
        const AcGeVector3d normal = AreaVector(Points(face.outline));
        PairTriangles(vertices, TriangulateRings(vertices, rings, normal), DrawnRingEdges(face), normal, records);
    }
    return records;
}

std::vector<std::array<int, 3>> TriangulateRings(const std::vector<AcGePoint3d>& points,
                                                 const std::vector<std::vector<int>>& rings,
                                                 const AcGeVector3d& normal) {
    std::vector<std::array<int, 3>> triangles;
    if (rings.empty() || rings[0].size() < 3) return triangles;
    const TGGePlane plane(points[rings[0][0]], normal);
    if (normal.isZeroLength()) return triangles;
    const AcGeVector3d ux = plane.XAxis();
    const AcGeVector3d uy = plane.YAxis();
    const AcGePoint3d origin = points[rings[0][0]];
    const auto flat = [&](const std::vector<int>& ring, bool anticlockwise) {
        std::vector<Corner2d> corners;
        for (const int id : ring) {
            const AcGeVector3d v = points[id] - origin;
            corners.push_back({v.dotProduct(ux), v.dotProduct(uy), id});
        }
        double area = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Corner2d& a = corners[i];
            const Corner2d& b = corners[(i + 1) % corners.size()];
            area += a.x * b.y - b.x * a.y;
        }
        if ((area > 0) != anticlockwise) std::ranges::reverse(corners);
        return corners;
    };
    std::vector<std::vector<Corner2d>> holes;
    for (std::size_t r = 1; r < rings.size(); ++r)
        if (rings[r].size() >= 3) holes.push_back(flat(rings[r], false));
    std::vector<Corner2d> ring = BridgeHoles(flat(rings[0], true), std::move(holes));

    double size = 0;
    for (const Corner2d& c : ring)
        size = std::max({size, std::abs(c.x), std::abs(c.y)});
    const double eps = 1e-12 * size * size;
    // Ear clipping that treats a corner on the cut of an ear as blocking, so that corners on straight edges stay.
    std::vector<std::size_t> next(ring.size()), prev(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) {
        next[i] = (i + 1) % ring.size();
        prev[i] = (i + ring.size() - 1) % ring.size();
    }
    std::size_t left = ring.size();
    std::size_t at = 0;
    std::size_t sinceEar = 0;
    bool relaxed = false;
    while (left > 3) {
        const std::size_t a = prev[at], b = at, c = next[at];
        bool ear = Cross(ring[a], ring[b], ring[c]) > eps;
        for (std::size_t k = next[c]; ear && k != a; k = next[k]) {
            const Corner2d& p = ring[k];
            if (SamePlace(p, ring[a]) || SamePlace(p, ring[b]) || SamePlace(p, ring[c])) continue;
            ear = relaxed ? !(Cross(ring[a], ring[b], p) > eps && Cross(ring[b], ring[c], p) > eps &&
                              Cross(ring[c], ring[a], p) > eps)
                          : !InClosedTriangle(p, ring[a], ring[b], ring[c], eps);
        }
        if (ear) {
            triangles.push_back({ring[a].id, ring[b].id, ring[c].id});
            next[a] = c;
            prev[c] = a;
            --left;
            at = c;
            sinceEar = 0;
            relaxed = false;
            continue;
        }
        at = next[at];
        if (++sinceEar > left) {
            if (relaxed) {
                // Only slivers thinner than the tolerance are left.
                break;
            }
            relaxed = true;
            sinceEar = 0;
        }
    }
    if (left == 3) {
        const std::size_t b = at, a = prev[b], c = next[b];
        if (Cross(ring[a], ring[b], ring[c]) > eps) triangles.push_back({ring[a].id, ring[b].id, ring[c].id});
    }
    return triangles;
}

// ---- The model

Mesh3d::Mesh3d() : layers_{CString(L"0")} {}

int Mesh3d::Layer(const CString& name) {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].CompareNoCase(name) == 0) return static_cast<int>(i);
    layers_.push_back(name);
    return static_cast<int>(layers_.size()) - 1;
}

void Mesh3d::AddFace(MeshFace face) {
    const auto clean = [](MeshLoop& loop) {
        MeshLoop kept;
        for (std::size_t i = 0; i < loop.Size(); ++i) {
            if (!kept.points.empty() && loop.points[i].isEqualTo(kept.points.back())) {
                kept.hidden.back() = loop.hidden[i];
                continue;
            }
            kept.points.push_back(loop.points[i]);
            kept.hidden.push_back(loop.hidden[i]);
        }
        while (kept.points.size() > 1 && kept.points.back().isEqualTo(kept.points.front())) {
            kept.points.pop_back();
            kept.hidden.pop_back();
        }
        loop = std::move(kept);
    };
    clean(face.outline);
    const AcGeVector3d normal = AreaVector(face.outline.points);
    if (face.outline.Size() < 3 || normal.length() / 2 <= KyvGeLib::g_distZero) return;
    std::erase_if(face.holes, [&](MeshLoop& hole) {
        clean(hole);
        return hole.Size() < 3 || AreaVector(hole.points).length() / 2 <= KyvGeLib::g_distZero;
    });
    for (MeshLoop& hole : face.holes)
        if (AreaVector(hole.points).dotProduct(normal) > 0) hole.Reverse();
    // A face that is not flat becomes flat triangles, the cuts between them hidden.
    const TGGePlane plane(face.outline.points.front(), normal);
    const auto offPlane = [&](const MeshLoop& loop) {
        return std::ranges::any_of(loop.points, [&](const AcGePoint3d& p) { return !plane.Contains(p, kFlatness); });
    };
    if (offPlane(face.outline) || std::ranges::any_of(face.holes, offPlane)) return AddTriangles(face);
    faces_.push_back(std::move(face));
}

void Mesh3d::AddTriangles(const MeshFace& face) {
    std::vector<AcGePoint3d> points;
    std::vector<std::vector<int>> rings;
    std::unordered_map<std::uint64_t, bool> hidden;
    const auto add = [&](const MeshLoop& loop) {
        auto& ring = rings.emplace_back();
        const int first = static_cast<int>(points.size());
        for (std::size_t i = 0; i < loop.Size(); ++i) {
            ring.push_back(static_cast<int>(points.size()));
            points.push_back(loop.points[i]);
        }
        for (std::size_t i = 0; i < loop.Size(); ++i)
            hidden[EdgeKey(first + static_cast<int>(i), first + static_cast<int>((i + 1) % loop.Size()))] =
                loop.hidden[i];
    };
    add(face.outline);
    std::ranges::for_each(face.holes, add);
    for (const auto& t : TriangulateRings(points, rings, AreaVector(face.outline.points))) {
        MeshFace piece;
        piece.layer = face.layer;
        piece.body = face.body;
        piece.outline.points = {points[t[0]], points[t[1]], points[t[2]]};
        for (int i = 0; i < 3; ++i) {
            const auto found = hidden.find(EdgeKey(t[i], t[(i + 1) % 3]));
            piece.outline.hidden.push_back(found == hidden.end() || found->second);
        }
        if (AreaVector(piece.outline.points).length() / 2 > KyvGeLib::g_distZero) faces_.push_back(std::move(piece));
    }
}

void Mesh3d::AddFace(const std::vector<AcGePoint3d>& outline, unsigned hiddenEdges, int layer, int body) {
    MeshFace face;
    face.outline = MeshLoop(outline, hiddenEdges);
    face.layer = layer;
    face.body = body;
    AddFace(std::move(face));
}

void Mesh3d::Append(const Mesh3d& other, const AcGeMatrix3d* placement) {
    if (placement) {
        Mesh3d placed = other;
        placed.TransformBy(*placement);
        return Append(placed);
    }
    std::vector<int> layers;
    for (int i = 0; i < other.LayerCount(); ++i)
        layers.push_back(Layer(other.LayerName(i)));
    for (MeshFace face : other.faces_) {
        face.layer = layers[face.layer];
        faces_.push_back(std::move(face));
    }
}

void Mesh3d::TransformBy(const AcGeMatrix3d& matrix) {
    const bool mirrors = (matrix * AcGeVector3d::kXAxis)
                             .crossProduct(matrix * AcGeVector3d::kYAxis)
                             .dotProduct(matrix * AcGeVector3d::kZAxis) < 0;
    for (MeshFace& face : faces_) {
        for (AcGePoint3d& p : face.outline.points)
            p.transformBy(matrix);
        for (MeshLoop& hole : face.holes)
            for (AcGePoint3d& p : hole.points)
                p.transformBy(matrix);
        // A mirror keeps each face's outside where it was.
        if (mirrors) face.Reverse();
    }
}

AcDbExtents Mesh3d::Extents() const {
    AcDbExtents box;
    for (const MeshFace& face : faces_)
        box.addExt(face.Extents());
    return box;
}

Mesh3d Mesh3d::Select(int body, int layer) const {
    Mesh3d part;
    part.layers_ = layers_;
    for (const MeshFace& face : faces_)
        if ((body < 0 || face.body == body) && (layer < 0 || face.layer == layer)) part.faces_.push_back(face);
    return part;
}

namespace {

// A ring by vertex numbers; corners that weld into their neighbour go, their edge's flag with them.
WeldedMesh::Ring WeldRing(const MeshLoop& loop, VertexWelder& vertexOf) {
    WeldedMesh::Ring ring;
    ring.corners.reserve(loop.Size());
    ring.hidden.reserve(loop.Size());
    for (std::size_t i = 0; i < loop.Size(); ++i) {
        const int id = vertexOf(loop.points[i]);
        if (!ring.corners.empty() && ring.corners.back() == id) {
            ring.hidden.back() = loop.hidden[i];
            continue;
        }
        ring.corners.push_back(id);
        ring.hidden.push_back(loop.hidden[i]);
    }
    while (ring.corners.size() > 1 && ring.corners.back() == ring.corners.front()) {
        ring.corners.pop_back();
        ring.hidden.pop_back();
    }
    return ring;
}

// The faces by vertex numbers; rings that weld into fewer than three corners go.
WeldedMesh WeldCorners(const std::vector<MeshFace>& faces, double tolerance) {
    std::size_t corners = 0;
    for (const MeshFace& face : faces) {
        corners += face.outline.Size();
        for (const MeshLoop& hole : face.holes)
            corners += hole.Size();
    }
    WeldedMesh welded;
    welded.vertices.reserve(corners);
    welded.faces.reserve(faces.size());
    VertexWelder vertexOf(welded.vertices, tolerance, corners / 3);
    for (const MeshFace& face : faces) {
        WeldedMesh::Face welds{WeldRing(face.outline, vertexOf), {}, face.layer, face.body};
        if (welds.outline.corners.size() < 3) continue;
        for (const MeshLoop& hole : face.holes) {
            WeldedMesh::Ring ring = WeldRing(hole, vertexOf);
            if (ring.corners.size() >= 3) welds.holes.push_back(std::move(ring));
        }
        welded.faces.push_back(std::move(welds));
    }
    return welded;
}

// The mean length of the faces' outline edges.
double MeanEdge(const WeldedMesh& welded) {
    double total = 0;
    std::size_t count = 0;
    for (const auto& face : welded.faces)
        for (std::size_t i = 0; i < face.outline.corners.size(); ++i, ++count)
            total += welded.vertices[face.outline.corners[i]].distanceTo(
                welded.vertices[face.outline.corners[(i + 1) % face.outline.corners.size()]]);
    return count ? total / static_cast<double>(count) : 1.0;
}

// The vertices that lie inside each edge, in order from its lower vertex number to its higher: those of edge e are
// ids[start[e]] up to ids[start[e + 1]].
struct CornersOnEdges {
    std::vector<int> start{0};
    std::vector<int> ids;
};

CornersOnEdges FindCornersOnEdges(const std::vector<AcGePoint3d>& vertices,
                                  const std::vector<std::pair<int, int>>& edges, double tolerance, double cell) {
    const VertexCells cells(vertices, std::max(cell, 4 * tolerance));
    CornersOnEdges corners;
    corners.start.reserve(edges.size() + 1);
    std::vector<std::pair<double, int>> found;
    const double reach = 2 * tolerance;
    for (const auto& [a, b] : edges) {
        const AcGePoint3d& pa = vertices[a];
        const AcGePoint3d& pb = vertices[b];
        const AcGeVector3d run = pb - pa;
        const double squared = run.dotProduct(run);
        const double length = std::sqrt(squared);
        const AcGePoint3d low(std::min(pa.x, pb.x) - reach, std::min(pa.y, pb.y) - reach, std::min(pa.z, pb.z) - reach);
        const AcGePoint3d high(std::max(pa.x, pb.x) + reach, std::max(pa.y, pb.y) + reach,
                               std::max(pa.z, pb.z) + reach);
        found.clear();
        if (squared > 0)
            cells.Along(pa, pb, reach, [&](int id) {
                const AcGePoint3d& p = vertices[id];
                if (p.x < low.x || p.x > high.x || p.y < low.y || p.y > high.y || p.z < low.z || p.z > high.z) return;
                if (id == a || id == b) return;
                const double t = (p - pa).dotProduct(run) / squared;
                if (t * length <= tolerance || (1 - t) * length <= tolerance) return;
                if (p.distanceTo(pa + run * t) > tolerance) return;
                found.emplace_back(t, id);
            });
        std::ranges::sort(found);
        for (const auto& [t, id] : found)
            corners.ids.push_back(id);
        corners.start.push_back(static_cast<int>(corners.ids.size()));
    }
    return corners;
}

// Puts into each edge of the rings the vertices that lie inside it, in order along it; the pieces keep its flag.
void SplitAtCorners(WeldedMesh& welded, double tolerance) {
    const SideEdges edges = NumberEdges(welded);
    const CornersOnEdges corners = FindCornersOnEdges(welded.vertices, edges.keys, tolerance, MeanEdge(welded) / 2);
    std::size_t side = 0;
    const auto split = [&](WeldedMesh::Ring& ring) {
        const std::size_t n = ring.corners.size();
        bool any = false;
        for (std::size_t i = 0; i < n && !any; ++i) {
            const int e = edges.edgeOf[side + i];
            any = corners.start[e + 1] > corners.start[e];
        }
        if (!any) {
            side += n;
            return;
        }
        WeldedMesh::Ring result;
        const auto add = [&](int id, bool hidden) {
            if (result.corners.empty() || result.corners.back() != id) {
                result.corners.push_back(id);
                result.hidden.push_back(hidden);
            }
        };
        for (std::size_t i = 0; i < n; ++i, ++side) {
            const int a = ring.corners[i];
            const int e = edges.edgeOf[side];
            add(a, ring.hidden[i]);
            if (a < ring.corners[(i + 1) % n])
                for (int k = corners.start[e]; k < corners.start[e + 1]; ++k)
                    add(corners.ids[k], ring.hidden[i]);
            else
                for (int k = corners.start[e + 1]; k-- > corners.start[e];)
                    add(corners.ids[k], ring.hidden[i]);
        }
        ring = std::move(result);
    };
    for (auto& face : welded.faces) {
        split(face.outline);
        for (auto& hole : face.holes)
            split(hole);
    }
}

}  // namespace

WeldedMesh Mesh3d::Weld(double tolerance) const {
    WeldedMesh welded = WeldCorners(faces_, tolerance);
    // Corners that lie inside another face's edge go into it, so that faces that abut meet edge to edge.
    SplitAtCorners(welded, tolerance);
    return welded;
}

namespace {

std::vector<std::optional<TGGePlane>> FacePlanes(const WeldedMesh& welded) {
    std::vector<std::optional<TGGePlane>> planes(welded.faces.size());
    for (std::size_t f = 0; f < planes.size(); ++f)
        planes[f] = TGGePlane::OfPolygon(welded.Points(welded.faces[f].outline));
    return planes;
}

// Faces joined across each edge to a neighbour of the same layer and body that agrees in direction and lies in the
// same plane; the groups in the order of their first faces, each in order.
std::vector<std::vector<std::size_t>> CoplanarGroups(const WeldedMesh& welded,
                                                     const std::vector<std::optional<TGGePlane>>& planes,
                                                     double tolerance) {
    const std::size_t n = welded.faces.size();
    std::vector<std::size_t> group(n);
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](std::size_t f) {
        while (group[f] != f)
            f = group[f] = group[group[f]];
        return f;
    };
    const WeldedMesh::EdgeTable edges = welded.EdgeList();
    for (std::size_t e = 0; e < edges.Size(); ++e) {
        const WeldedMesh::Side* sides = edges.Begin(e);
        if (edges.Count(e) != 2 || sides[0].forward == sides[1].forward) continue;
        const int a = sides[0].face, b = sides[1].face;
        const auto& fa = welded.faces[a];
        const auto& fb = welded.faces[b];
        if (fa.layer != fb.layer || fa.body != fb.body || !planes[a] || !planes[b]) continue;
        if (planes[a]->Normal().dotProduct(planes[b]->Normal()) < std::cos(KyvGeLib::_angSnap)) continue;
        if (!planes[a]->IsCoplanar(*planes[b], tolerance)) continue;
        group[root(a)] = root(b);
    }
    std::vector<std::vector<std::size_t>> members;
    std::vector<std::size_t> numberOf(n, n);
    for (std::size_t f = 0; f < n; ++f) {
        std::size_t& number = numberOf[root(f)];
        if (number == n) {
            number = members.size();
            members.emplace_back();
        }
        members[number].push_back(f);
    }
    return members;
}

MeshFace Unwelded(const WeldedMesh& welded, const WeldedMesh::Face& w) {
    MeshFace face;
    face.layer = w.layer;
    face.body = w.body;
    face.outline.points = welded.Points(w.outline);
    face.outline.hidden = w.outline.hidden;
    for (const auto& hole : w.holes) {
        MeshLoop loop;
        loop.points = welded.Points(hole);
        loop.hidden = hole.hidden;
        face.holes.push_back(std::move(loop));
    }
    return face;
}

// The union of a group of faces in one plane, as the faces of its regions; edges that lay on a hidden edge of one of
// them stay hidden.
std::vector<MeshFace> United(const WeldedMesh& welded, const std::vector<std::size_t>& list, const TGGePlane& plane) {
    std::vector<TGGeRegion2D> regions;
    HiddenEdgeLookup lookup;
    for (const std::size_t f : list) {
        const MeshFace face = Unwelded(welded, welded.faces[f]);
        regions.push_back(face.ToRegion(plane));
        lookup.Add(face);
    }
    const WeldedMesh::Face& source = welded.faces[list.front()];
    const AcGeMatrix3d toWorld = plane.ToWorld();
    std::vector<MeshFace> united;
    for (const TGGeRegion2D& region : CombineRegions(regions, {}, AcDb::kBoolUnite)) {
        MeshFace& face = united.emplace_back();
        face.layer = source.layer;
        face.body = source.body;
        face.outline = MeshLoop(ToWorld(region.outline, toWorld));
        if (AreaVector(face.outline.points).dotProduct(plane.Normal()) < 0) face.outline.Reverse();
        lookup.Mark(face.outline);
        for (const TGGePoly2D& hole : region.holes) {
            face.holes.emplace_back(ToWorld(hole, toWorld));
            lookup.Mark(face.holes.back());
        }
    }
    return united;
}

}  // namespace

Mesh3d Mesh3d::MergeCoplanar(double tolerance) const {
    const WeldedMesh welded = Weld(tolerance);
    const std::vector<std::optional<TGGePlane>> planes = FacePlanes(welded);
    Mesh3d merged;
    merged.layers_ = layers_;
    for (const auto& list : CoplanarGroups(welded, planes, tolerance)) {
        if (list.size() == 1 || !planes[list.front()]) {
            for (const std::size_t f : list)
                merged.AddFace(Unwelded(welded, welded.faces[f]));
            continue;
        }
        for (MeshFace& face : United(welded, list, *planes[list.front()]))
            merged.AddFace(std::move(face));
    }
    return merged;
}

// ---- Cutting

namespace {

// A convex polygon that covers a box in the plane, clipped to one side of the line a x + b y + c = 0.
TGGePoly2D HalfPlane(const AcDbExtents& box, double a, double b, double c) {
    const AcDbExtents grown = box.Grown(std::max(box.Width(), box.Height()) + 1);
    const Points square{grown.minPoint(),
                        {grown.maxPoint().x, grown.minPoint().y},
                        grown.maxPoint(),
                        {grown.minPoint().x, grown.maxPoint().y}};
    Points kept;
    for (std::size_t i = 0; i < square.size(); ++i) {
        const AcGePoint3d& p = square[i];
        const AcGePoint3d& q = square[(i + 1) % square.size()];
        const double fp = a * p.x + b * p.y + c;
        const double fq = a * q.x + b * q.y + c;
        if (fp >= 0) kept.push_back(p);
        if ((fp >= 0) != (fq >= 0)) kept.push_back(p + (q - p) * (fp / (fp - fq)));
    }
    return TGGePoly2D(kept);
}

std::vector<TGGeRegion2D> Within(const TGGeRegion2D& region, const TGGePoly2D& cutter, bool inside) {
    return CombineRegions({region}, {TGGeRegion2D(cutter)}, inside ? AcDb::kBoolIntersect : AcDb::kBoolSubtract);
}

}  // namespace

Mesh3d::Split Mesh3d::CutByPlane(const TGGePlane& plane) const {
    Split split;
    split.front.layers_ = split.back.layers_ = layers_;
    const double tolerance = KyvGeLib::_DIST_SNAP;
    for (const MeshFace& face : faces_) {
        double lowest = 0, highest = 0;
        for (const AcGePoint3d& p : face.outline.points) {
            const double d = plane.SignedDistance(p);
            lowest = std::min(lowest, d);
            highest = std::max(highest, d);
        }
        if (lowest >= -tolerance && highest <= tolerance) {
            (face.Normal().dotProduct(plane.Normal()) >= 0 ? split.front : split.back).faces_.push_back(face);
            continue;
        }
        if (lowest >= -tolerance || highest <= tolerance) {
            (lowest >= -tolerance ? split.front : split.back).faces_.push_back(face);
            continue;
        }
        const std::optional<TGGePlane> own = face.Plane();
        if (!own) continue;
        // In the face's own coordinates the cutting plane is a line.
        const AcGeMatrix3d toWorld = own->ToWorld();
        const AcGePoint3d o = toWorld * AcGePoint3d(0, 0, 0);
        const double c = plane.SignedDistance(o);
        const double a = plane.SignedDistance(toWorld * AcGePoint3d(1, 0, 0)) - c;
        const double b = plane.SignedDistance(toWorld * AcGePoint3d(0, 1, 0)) - c;
        const TGGeRegion2D region = face.ToRegion(*own);
        const TGGePoly2D front = HalfPlane(region.outline.GetExtend(), a, b, c);
        const auto back = [&](const AcGePoint3d& p) { return toWorld * AcGePoint3d(p.x, p.y, 0); };
        AddRegions(split.front, Within(region, front, true), face, back);
        AddRegions(split.back, Within(region, front, false), face, back);
    }
    return split;
}

namespace {

// A face that is not upright is cut in plan, and the pieces lifted back onto its plane.
void CutSloping(const MeshFace& face, const TGGePlane& plane, const TGGePoly2D& outline, MeshSplit& split) {
    const auto plan = [](const MeshLoop& loop) {
        Points points;
        for (const AcGePoint3d& p : loop.points)
            points.emplace_back(p.x, p.y);
        return TGGePoly2D(points);
    };
    TGGeRegion2D region(plan(face.outline));
    for (const MeshLoop& hole : face.holes)
        region.holes.push_back(plan(hole));
    const AcGeVector3d n = plane.Normal();
    const auto lift = [&](const AcGePoint3d& p) {
        return AcGePoint3d(p.x, p.y, (plane.Offset() - n.x * p.x - n.y * p.y) / n.z);
    };
    AddRegions(split.front, Within(region, outline, true), face, lift);
    AddRegions(split.back, Within(region, outline, false), face, lift);
}

// The strips of an upright face, in its plane's coordinates, that stand over the inside of the outline: they run
// between the places where its foot crosses the outline. The outline belongs to the inside, so that a face along it
// goes with the faces it bounds.
std::vector<TGGeRegion2D> StripsInside(const TGGeRegion2D& region, const AcGeMatrix3d& toWorld,
                                       const TGGePoly2D& outline) {
    const AcDbExtents own = region.outline.GetExtend();
    const auto foot = [&](double u) {
        const AcGePoint3d p = toWorld * AcGePoint3d(u, 0, 0);
        return AcGePoint3d(p.x, p.y);
    };
    const double from = own.minPoint().x, to = own.maxPoint().x;
    std::vector<double> stops{from, to};
    const TGGeCurveSegment run(foot(from), foot(to));
    for (const AcGePoint3d& hit : outline.Intersection(run))
        stops.push_back(from + hit.Distance2d(foot(from)));
    std::ranges::sort(stops);
    std::vector<TGGeRegion2D> strips;
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i + 1] - stops[i] <= KyvGeLib::_DIST_SNAP) continue;
        if (GetPointPolyRelation(foot((stops[i] + stops[i + 1]) / 2), outline) == kOutside) continue;
        strips.emplace_back(
            TGGeRectAngle(AcGePoint3d(stops[i], own.minPoint().y - 1), AcGePoint3d(stops[i + 1], own.maxPoint().y + 1))
                .AsPoly2D());
    }
    return strips;
}

// An upright face is cut along the verticals where its foot crosses the outline.
void CutUpright(const MeshFace& face, const TGGePlane& plane, const TGGePoly2D& outline, MeshSplit& split,
                std::vector<MeshFace>& outside) {
    const AcGeMatrix3d toWorld = plane.ToWorld();
    const TGGeRegion2D region = face.ToRegion(plane);
    const std::vector<TGGeRegion2D> strips = StripsInside(region, toWorld, outline);
    if (strips.empty()) {
        outside.push_back(face);
        return;
    }
    const auto back = [&](const AcGePoint3d& p) { return toWorld * AcGePoint3d(p.x, p.y, 0); };
    AddRegions(split.front, CombineRegions({region}, strips, AcDb::kBoolIntersect), face, back);
    AddRegions(split.back, CombineRegions({region}, strips, AcDb::kBoolSubtract), face, back);
}

bool ApartInPlan(const AcDbExtents& a, const AcDbExtents& b) {
    return a.maxPoint().x < b.minPoint().x || a.minPoint().x > b.maxPoint().x || a.maxPoint().y < b.minPoint().y ||
           a.minPoint().y > b.maxPoint().y;
}

}  // namespace

Mesh3d::Split Mesh3d::CutByBoundary(const TGGePoly2D& boundary) const {
    Split split;
    split.front.layers_ = split.back.layers_ = layers_;
    TGGePoly2D outline = boundary;
    outline.SetElevation(0);
    outline.SetClosed();
    const AcDbExtents area = outline.GetExtend();
    for (const MeshFace& face : faces_) {
        const std::optional<TGGePlane> plane = face.Plane();
        if (!plane || ApartInPlan(face.Extents(), area))
            split.back.faces_.push_back(face);
        else if (std::abs(plane->Normal().z) > 1e-6)
            CutSloping(face, *plane, outline, split);
        else
            CutUpright(face, *plane, outline, split, split.back.faces_);
    }
    return split;
}

// ---- Sampling

std::vector<double> Mesh3d::VerticalHits(const AcGePoint3d& planPoint) const {
    std::vector<double> hits;
    const AcGePoint3d p(planPoint.x, planPoint.y);
    // A point on a face's edge is on the face; one on a hole's edge too.
    const auto relation = [&](const MeshLoop& loop) {
        Points points;
        for (const AcGePoint3d& q : loop.points)
            points.emplace_back(q.x, q.y);
        return GetPointPolyRelation(p, TGGePoly2D(points));
    };
    const auto inHole = [&](const MeshLoop& hole) { return relation(hole) == kInside; };
    for (const MeshFace& face : faces_) {
        const AcDbExtents box = face.Extents();
        if (!box.Contains2d(p)) continue;
        const std::optional<TGGePlane> plane = face.Plane();
        if (!plane || std::abs(plane->Normal().z) <= KyvGeLib::g_fZero) continue;
        if (relation(face.outline) == kOutside || std::ranges::any_of(face.holes, inHole)) continue;
        const AcGeVector3d n = plane->Normal();
        hits.push_back((plane->Offset() - n.x * p.x - n.y * p.y) / n.z);
    }
    std::ranges::sort(hits);
    // Faces that meet along an edge or at a corner under the point are met there once.
    const auto same = std::ranges::unique(hits, [](double a, double b) { return b - a <= KyvGeLib::_DIST_SNAP; });
    hits.erase(same.begin(), same.end());
    return hits;
}

std::optional<double> Mesh3d::HeightAt(const AcGePoint3d& planPoint) const {
    const std::vector<double> hits = VerticalHits(planPoint);
    if (hits.empty()) return std::nullopt;
    return hits.back();
}

// ---- Checks

namespace {

// A face in its plane, for testing where edges pass through it.
struct FlatFace {
    TGGePlane plane;
    std::vector<std::vector<AcGePoint3d>> rings;             // in the plane's coordinates
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> edges;  // in space
    AcDbExtents box;
    AcGeMatrix3d toPlane;
    const MeshFace* face = nullptr;
};

// Whether two faces lie in one plane, either way round, and overlap there by more than a sliver, as where a path
// runs back along itself.
bool OverlapInPlane(const FlatFace& a, const FlatFace& b, double tolerance) {
    if (std::abs(a.plane.Normal().dotProduct(b.plane.Normal())) < std::cos(KyvGeLib::_angSnap)) return false;
    if (std::abs(a.plane.SignedDistance(b.face->outline.points.front())) > tolerance) return false;
    const TGGeRegion2D first = a.face->ToRegion(a.plane);
    const TGGeRegion2D second = b.face->ToRegion(a.plane);
    double area = 0;
    for (const TGGeRegion2D& common : CombineRegions({first}, {second}, AcDb::kBoolIntersect))
        area += common.Area();
    return area > tolerance * std::sqrt(std::min(first.Area(), second.Area()));
}

bool StrictlyInside(const FlatFace& face, const AcGePoint3d& p, double tolerance) {
    bool inside = false;
    for (const auto& ring : face.rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const AcGePoint3d& a = ring[i];
            const AcGePoint3d& b = ring[j];
            if (SegmentDistance(p, a, b).first <= tolerance) return false;
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
    }
    return inside;
}

// Whether the segment passes through the face's inside, away from the segment's own ends.
bool Pierces(const AcGePoint3d& a, const AcGePoint3d& b, const FlatFace& face, double tolerance) {
    const double da = face.plane.SignedDistance(a);
    const double db = face.plane.SignedDistance(b);
    if ((da > -tolerance && db > -tolerance) || (da < tolerance && db < tolerance)) return false;
    AcGePoint3d hit = face.toPlane * (a + (b - a) * (da / (da - db)));
    hit.z = 0;
    return StrictlyInside(face, hit, tolerance);
}

}  // namespace

bool Mesh3d::HasSelfIntersection(double tolerance) const {
    std::vector<FlatFace> flats;
    for (const MeshFace& face : faces_) {
        const std::optional<TGGePlane> plane = face.Plane();
        if (!plane) continue;
        FlatFace flat{*plane, {}, {}, face.Extents(), plane->ToPlane(), &face};
        const auto add = [&](const MeshLoop& loop) {
            auto& ring = flat.rings.emplace_back();
            for (std::size_t i = 0; i < loop.Size(); ++i) {
                AcGePoint3d q = flat.toPlane * loop.points[i];
                ring.push_back(q.WithZ(0));
                flat.edges.emplace_back(loop.points[i], loop.points[(i + 1) % loop.Size()]);
            }
        };
        add(face.outline);
        std::ranges::for_each(face.holes, add);
        flats.push_back(std::move(flat));
    }
    std::ranges::sort(flats, {}, [](const FlatFace& f) { return f.box.minPoint().x; });
    for (std::size_t i = 0; i < flats.size(); ++i) {
        const FlatFace& a = flats[i];
        for (std::size_t j = i + 1; j < flats.size(); ++j) {
            const FlatFace& b = flats[j];
            if (b.box.minPoint().x > a.box.maxPoint().x + tolerance) break;
            if (b.box.minPoint().y > a.box.maxPoint().y + tolerance ||
                b.box.maxPoint().y < a.box.minPoint().y - tolerance ||
                b.box.minPoint().z > a.box.maxPoint().z + tolerance ||
                b.box.maxPoint().z < a.box.minPoint().z - tolerance)
                continue;
            for (const auto& [from, to] : a.edges)
                if (Pierces(from, to, b, tolerance)) return true;
            for (const auto& [from, to] : b.edges)
                if (Pierces(from, to, a, tolerance)) return true;
            if (OverlapInPlane(a, b, tolerance)) return true;
        }
    }
    return false;
}

// ---- Sweeps

std::vector<AcGePoint3d> SweepPathPoints(const std::vector<PolyNode>& path, bool closed, double deviation) {
    Points points;
    const std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back(path[i].point);
        if (!closed && i + 1 == n) break;
        const PolyNode& node = path[i];
        const AcGePoint3d& end = path[(i + 1) % n].point;
        if (node.bulge == 0) continue;
        const TGGeCurveSegment arc(node.point.WithZ(0), end.WithZ(0), node.bulge);
        const int chords = ChordsForArc(arc.GetRadius(), node.bulge, deviation);
        const double length = arc.GetLength();
        for (int k = 1; k < chords; ++k) {
            const double share = static_cast<double>(k) / chords;
            points.push_back(arc.PointAt(length * share).WithZ(node.point.z + (end.z - node.point.z) * share));
        }
    }
    if (closed && points.size() > 1 && points.back().isEqualTo(points.front())) points.pop_back();
    std::vector<AcGePoint3d> kept;
    for (const AcGePoint3d& p : points)
        if (kept.empty() || !p.isEqualTo(kept.back())) kept.push_back(p);
    return kept;
}

std::vector<AcGePoint3d> CircleSection(double radius, double deviation) {
    const int sides = std::max(3, ChordsForArc(radius, kTwoPi, deviation));
    Points points;
    for (int i = 0; i < sides; ++i)
        points.emplace_back(radius * std::cos(kTwoPi * i / sides), radius * std::sin(kTwoPi * i / sides));
    return points;
}

namespace {

// The section's rings along the spine. The section's axes along the first run: x level and to the right, y up. Each
// corner mirrors them onto the next run, so that both runs meet the mitre plane in the same polygon.
std::vector<Points> MitredRings(const Points& section, const Points& spine, const std::vector<AcGeVector3d>& runs,
                                bool closedPath) {
    const std::size_t n = spine.size();
    const std::size_t segments = runs.size();
    AcGeVector3d side = runs[0].crossProduct(AcGeVector3d::kZAxis);
    if (side.isZeroLength()) side = AcGeVector3d::kXAxis;
    side = side.normal();
    AcGeVector3d up = side.crossProduct(runs[0]).normal();
    const auto mitre = [&](std::size_t before, std::size_t after) {
        AcGeVector3d normal = runs[before] + runs[after];
        if (normal.length() < 1e-9) normal = runs[before];
        return normal.normal();
    };
    const auto ringAt = [&](const AcGePoint3d& origin, const AcGeVector3d& run, const AcGeVector3d& cutNormal) {
        Points ring;
        const double along = run.dotProduct(cutNormal);
        for (const AcGePoint3d& s : section) {
            const AcGePoint3d q = origin + side * s.x + up * s.y;
            ring.push_back(q - run * ((q - origin).dotProduct(cutNormal) / along));
        }
        return ring;
    };
    const auto mirror = [](const AcGeVector3d& v, const AcGeVector3d& normal) {
        return v - normal * (2 * v.dotProduct(normal));
    };
    // On a closed path, the first corner's frame has to be known: the frames go round once, and the mismatch is
    // small for a level path, where mirrors keep the section upright.
    std::vector<Points> rings;
    rings.push_back(ringAt(spine[0], runs[0], closedPath ? mitre(segments - 1, 0) : runs[0]));
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t before = i - 1;
        if (!closedPath && i == n - 1) {
            rings.push_back(ringAt(spine[i], runs[before], runs[before]));
            break;
        }
        const AcGeVector3d cut = mitre(before, i % segments);
        rings.push_back(ringAt(spine[i], runs[before], cut));
        // The mirror in the mitre plane takes the run before onto the run after, reversed, and leaves the mitre
        // polygon where it is; so the mirrored frame, along the new run, gives the next run the same polygon.
        side = mirror(side, cut);
        up = mirror(up, cut);
    }
    return rings;
}

// The faces between the rings, and on an open path with a closed section the end caps.
void AddSweepFaces(Mesh3d& mesh, const Points& section, const std::vector<Points>& rings, const SweepOptions& options) {
    const std::size_t corners = section.size();
    const std::size_t strips = options.closedSection ? corners : corners - 1;
    const std::size_t count = options.closedPath ? rings.size() : rings.size() - 1;
    // The section runs anticlockwise seen along the path: the quads then face out.
    const bool anticlockwise = TGGePoly2D(section).PathArea() > 0;
    // Edges along the path lie between two strips: on a smooth section they are not drawn.
    const unsigned along = options.smooth ? 0b1010u : 0u;
    for (std::size_t r = 0; r < count; ++r) {
        const Points& a = rings[r];
        const Points& b = rings[(r + 1) % rings.size()];
        for (std::size_t k = 0; k < strips; ++k) {
            const std::size_t k1 = (k + 1) % corners;
            Points quad{a[k], b[k], b[k1], a[k1]};
            if (!anticlockwise) quad = {a[k1], b[k1], b[k], a[k]};
            mesh.AddFace(quad, along, options.layer, options.body);
        }
    }
    if (options.closedSection && !options.closedPath) {
        Points start = rings.front();
        Points end = rings.back();
        // Seen from behind the start, the section turns as drawn; the end is seen from the other side.
        std::ranges::reverse(anticlockwise ? end : start);
        mesh.AddFace(start, 0, options.layer, options.body);
        mesh.AddFace(end, 0, options.layer, options.body);
    }
}

// The corners of an open path where the mitred rings of a run next to them cross or fold back: a run shorter than
// the section is wide between two turns, or a path that turns right back.
std::vector<bool> FoldedCorners(const std::vector<Points>& rings, const std::vector<AcGeVector3d>& runs) {
    std::vector<bool> folded(rings.size(), false);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        bool crossed = false;
        for (std::size_t k = 0; k < rings[r].size() && !crossed; ++k)
            crossed = (rings[r + 1][k] - rings[r][k]).dotProduct(runs[r]) <= KyvGeLib::_DIST_SNAP;
        if (r + 1 < runs.size() && (runs[r] + runs[r + 1]).length() < 1e-9) crossed = true;
        if (!crossed) continue;
        if (r > 0) folded[r] = true;
        if (r + 2 < rings.size()) folded[r + 1] = true;
    }
    return folded;
}

}  // namespace

void Sweep(Mesh3d& mesh, const std::vector<AcGePoint3d>& section, const std::vector<PolyNode>& path,
           const SweepOptions& options) {
    const Points spine = SweepPathPoints(path, options.closedPath, options.deviation);
    const std::size_t n = spine.size();
    // A closed path of two points would run there and back along itself, enclosing nothing.
    if (n < (options.closedPath ? 3u : 2u) || section.size() < 2) return;
    const std::size_t segments = options.closedPath ? n : n - 1;
    std::vector<AcGeVector3d> runs;
    for (std::size_t i = 0; i < segments; ++i)
        runs.push_back((spine[(i + 1) % n] - spine[i]).normal());
    const std::vector<Points> rings = MitredRings(section, spine, runs, options.closedPath);
    const std::vector<bool> folded = options.closedPath ? std::vector<bool>(n, false) : FoldedCorners(rings, runs);
    if (std::ranges::none_of(folded, std::identity())) return AddSweepFaces(mesh, section, rings, options);

    // Where a mitre would fold, the runs on either side are swept apart, each with a square end reaching on past
    // the corner by the section's reach, so that together they leave no notch at the corner. The pieces overlap
    // there, and the check for self-intersection reports them.
    double reach = 0;
    for (const AcGePoint3d& corner : section)
        reach = std::max(reach, corner.asVector().Length2d());
    std::size_t first = 0;
    std::vector<PolyNode> piece{{spine[0], 0}};
    for (std::size_t i = 1; i < n; ++i) {
        piece.push_back({spine[i], 0});
        if (i + 1 < n && !folded[i]) continue;
        if (first > 0) piece.front().point -= runs[first] * reach;
        if (i + 1 < n) piece.back().point += runs[i - 1] * reach;
        Sweep(mesh, section, piece, options);
        piece = {{spine[i], 0}};
        first = i;
    }
}
