// Each drawn edge is tested against the faces whose picture on the page it crosses, found through a grid over the
// page, the nearest first.
// A face hides the part of the edge that lies inside its picture and behind its plane; what no face hides shows.
#include "host/geometry/hidden_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "host/geometry/box_tree.h"

namespace {

constexpr double kDepthTolerance = 0.01;  // a face must lie this far in front of an edge to hide it
constexpr double kPageTolerance = 0.01;   // an edge on a face's outline is not inside it
constexpr double kTurnedAway = 1e-9;      // below this a face is seen edge on
constexpr std::size_t kFirstFew = 4;      // faces from each cell that an edge is tested against before the rest

struct Picture {
    std::vector<std::vector<AcGePoint3d>> rings;  // on the page, outline first
    AcGeVector3d normal;                          // in the page's frame
    double offset = 0;                            // normal · p = offset
    double nearest = 0;                           // the depth of its corner nearest to the eye
    AcDbExtents box;
    AcDbExtents reach;  // the box grown by the page tolerance

    double DepthAt(double x, double y) const { return (offset - normal.x * x - normal.y * y) / normal.z; }
};

using Interval = std::pair<double, double>;

// The parameters along a-b at which it meets the ring's edges, overlaps included.
void Crossings(const AcGePoint3d& a, const AcGePoint3d& b, const std::vector<AcGePoint3d>& ring,
               std::vector<double>& at) {
    const AcGeVector3d run = b - a;
    const double runLength = run.Length2d();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const AcGePoint3d& p = ring[i];
        const AcGePoint3d& q = ring[(i + 1) % ring.size()];
        const AcGeVector3d edge = q - p;
        const double denominator = run.Cross2d(edge);
        const double edgeLength = edge.Length2d();
        if (std::abs(denominator) <= 1e-12 * runLength * edgeLength) {
            // Parallel: where it runs along the edge, its ends bound a piece.
            if (std::abs(run.Cross2d(p - a)) > kPageTolerance * runLength) continue;
            for (const AcGePoint3d& end : {p, q})
                at.push_back((end - a).Dot2d(run) / (runLength * runLength));
            continue;
        }
        const double t = (p - a).Cross2d(edge) / denominator;
        const double s = (p - a).Cross2d(run) / denominator;
        const double slack = kPageTolerance / std::max(edgeLength, 1e-12);
        if (s < -slack || s > 1 + slack) continue;
        at.push_back(t);
    }
}

bool Encloses(const std::vector<AcGePoint3d>& ring, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const AcGePoint3d& p = ring[i];
        const AcGePoint3d& q = ring[j];
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
    }
    return inside;
}

double DistanceToRing(const std::vector<AcGePoint3d>& ring, const AcGePoint3d& point) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const AcGePoint3d& p = ring[i];
        const AcGeVector3d edge = ring[(i + 1) % ring.size()] - p;
        const double squared = edge.Dot2d(edge);
        const double t = squared > 0 ? std::clamp((point - p).Dot2d(edge) / squared, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, point.Distance2d(p + edge * t));
    }
    return nearest;
}

// Strictly inside the picture, away from its outline and its holes.
bool Inside(const Picture& picture, const AcGePoint3d& point) {
    bool inside = false;
    for (const auto& ring : picture.rings) {
        if (DistanceToRing(ring, point) <= kPageTolerance) return false;
        if (Encloses(ring, point.x, point.y)) inside = !inside;
    }
    return inside;
}

// Where along a-b the picture hides it.
void HiddenBy(const Picture& picture, const AcGePoint3d& a, const AcGePoint3d& b, std::vector<double>& cuts,
              std::vector<Interval>& hidden) {
    // The face's depth less the edge's: it hides where that is positive, which is one side of a parameter.
    const double d0 = picture.DepthAt(a.x, a.y) - a.z;
    const double d1 = picture.DepthAt(b.x, b.y) - b.z;
    if (d0 <= kDepthTolerance && d1 <= kDepthTolerance) return;
    double from = 0, to = 1;
    if (d0 <= kDepthTolerance) from = (kDepthTolerance - d0) / (d1 - d0);
    if (d1 <= kDepthTolerance) to = (kDepthTolerance - d0) / (d1 - d0);
    cuts.clear();
    cuts.push_back(from);
    cuts.push_back(to);
    for (const auto& ring : picture.rings)
        Crossings(a, b, ring, cuts);
    std::ranges::sort(cuts);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double t0 = std::max(cuts[i], from), t1 = std::min(cuts[i + 1], to);
        if (t1 - t0 <= 1e-12) continue;
        const AcGePoint3d middle = a + (b - a) * ((t0 + t1) / 2);
        if (Inside(picture, middle)) hidden.emplace_back(t0, t1);
    }
}

std::vector<Interval> Union(std::vector<Interval> intervals) {
    std::ranges::sort(intervals);
    std::vector<Interval> joined;
    for (const Interval& piece : intervals) {
        if (!joined.empty() && piece.first <= joined.back().second + 1e-12)
            joined.back().second = std::max(joined.back().second, piece.second);
        else
            joined.push_back(piece);
    }
    return joined;
}

// Where an edge meets a face at a common corner, the depth tolerance would leave a crumb of it showing.
constexpr double kCrumb = 0.05;

std::vector<Interval> Widened(std::vector<Interval> intervals, double crumb) {
    for (Interval& piece : intervals) {
        if (piece.first <= crumb) piece.first = 0;
        if (piece.second >= 1 - crumb) piece.second = 1;
        piece.first -= crumb / 2;
        piece.second += crumb / 2;
    }
    intervals = Union(std::move(intervals));
    for (Interval& piece : intervals) {
        piece.first = std::max(0.0, piece.first + crumb / 2);
        piece.second = std::min(1.0, piece.second - crumb / 2);
        if (piece.first <= crumb) piece.first = 0;
        if (piece.second >= 1 - crumb) piece.second = 1;
    }
    return intervals;
}

bool HidesAll(const std::vector<Interval>& covered) {
    return covered.size() == 1 && covered.front().first <= 0 && covered.front().second >= 1;
}

// Whether the segment a-b on the page meets the box, its border included.
bool Crosses(const AcDbExtents& box, const AcGePoint3d& a, const AcGePoint3d& b) {
    double from = 0, to = 1;
    const auto clip = [&](double start, double run, double low, double high) {
        if (run == 0) return start >= low && start <= high;
        double t0 = (low - start) / run, t1 = (high - start) / run;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        return from <= to;
    };
    return clip(a.x, b.x - a.x, box.minPoint().x, box.maxPoint().x) &&
           clip(a.y, b.y - a.y, box.minPoint().y, box.maxPoint().y);
}

// The faces' pictures by the cells of a grid over the page that their boxes meet, in each cell the nearest to the eye
// first.
class PageGrid {
public:
    PageGrid(const std::vector<Picture>& pictures, const std::vector<std::size_t>& faces) {
        AcDbExtents bounds;
        double typical = 0;
        for (const std::size_t f : faces) {
            const AcDbExtents& box = pictures[f].box;
            if (!std::isfinite(box.Width() * box.Height())) continue;
            bounds.addExt(box);
            typical += std::max(box.Width(), box.Height());
        }
        if (bounds.IsEmpty()) return;
        origin_ = bounds.minPoint();
        // About a face to a cell, and not many more cells than faces.
        cell_ = std::max({typical / static_cast<double>(faces.size()), kPageTolerance,
                          std::sqrt(bounds.Width() * bounds.Height() / (4.0 * static_cast<double>(faces.size())))});
        columns_ = static_cast<int>(bounds.Width() / cell_) + 1;
        rows_ = static_cast<int>(bounds.Height() / cell_) + 1;
        // Counted first, so that the cells lie one after another in one array.
        start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        const auto each = [&](const auto& visit) {
            for (const std::size_t f : faces) {
                const AcDbExtents& box = pictures[f].box;
                if (std::isfinite(box.Width() * box.Height()))
                    ForCells(box.minPoint(), box.maxPoint(), [&](std::size_t cell) { visit(cell, f); });
            }
        };
        each([&](std::size_t cell, std::size_t) { ++start_[cell + 1]; });
        std::partial_sum(start_.begin(), start_.end(), start_.begin());
        entries_.resize(start_.back());
        std::vector<std::size_t> filled(start_.begin(), start_.end() - 1);
        each([&](std::size_t cell, std::size_t f) { entries_[filled[cell]++] = {pictures[f].nearest, f}; });
        for (std::size_t cell = 0; cell + 1 < start_.size(); ++cell)
            std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(start_[cell]),
                      entries_.begin() + static_cast<std::ptrdiff_t>(start_[cell + 1]),
                      [](const Entry& p, const Entry& q) {
                          return p.nearest > q.nearest || (p.nearest == q.nearest && p.face < q.face);
                      });
    }

    // The faces that reach nearer to the eye than `behind`, in every cell that the segment a-b, grown by more than
    // the page tolerance, meets; at most `most` from each cell, and a face may come more than once. The segment is
    // walked in pieces no longer than a cell.
    template <typename Visit>
    void Along(const AcGePoint3d& a, const AcGePoint3d& b, double behind, std::size_t most, Visit&& visit) const {
        if (entries_.empty()) return;
        const double reach = 2 * kPageTolerance;
        const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(a.Distance2d(b) / cell_), 1e6)));
        AcGePoint3d from = a;
        for (int i = 1; i <= pieces; ++i) {
            const AcGePoint3d to = i == pieces ? b : a + (b - a) * (static_cast<double>(i) / pieces);
            ForCells({std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, 0},
                     {std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach, 0}, [&](std::size_t cell) {
                         const std::size_t end = start_[cell] + std::min(most, start_[cell + 1] - start_[cell]);
                         for (std::size_t e = start_[cell]; e < end && entries_[e].nearest >= behind; ++e)
                             visit(entries_[e].face);
                     });
            from = to;
        }
    }

private:
    struct Entry {
        double nearest;
        std::size_t face;
    };

    int Column(double x) const {
        return static_cast<int>(std::clamp(std::floor((x - origin_.x) / cell_), 0.0, columns_ - 1.0));
    }
    int Row(double y) const {
        return static_cast<int>(std::clamp(std::floor((y - origin_.y) / cell_), 0.0, rows_ - 1.0));
    }
    template <typename Visit>
    void ForCells(const AcGePoint3d& low, const AcGePoint3d& high, Visit&& visit) const {
        for (int r = Row(low.y); r <= Row(high.y); ++r)
            for (int c = Column(low.x); c <= Column(high.x); ++c)
                visit(static_cast<std::size_t>(r) * columns_ + c);
    }

    AcGePoint3d origin_;
    double cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<std::size_t> start_;  // where each cell's entries begin, and the end
    std::vector<Entry> entries_;
};

int Facing(double z) {
    return z > kTurnedAway ? 1 : z < -kTurnedAway ? -1 : 0;
}

}  // namespace

HiddenLineView::HiddenLineView(const AcGeVector3d& towardsEye) : z_(towardsEye.normal()) {
    if (z_.isZeroLength()) z_ = AcGeVector3d::kZAxis;
    x_ = AcGeVector3d::kZAxis.crossProduct(z_);
    if (x_.length() < 1e-9) x_ = z_.z > 0 ? AcGeVector3d::kXAxis : -AcGeVector3d::kXAxis;
    x_ = x_.normal();
    y_ = z_.crossProduct(x_).normal();
}

AcGePoint3d HiddenLineView::Project(const AcGePoint3d& world) const {
    const AcGeVector3d v = world.asVector();
    return {v.dotProduct(x_), v.dotProduct(y_), v.dotProduct(z_)};
}

double HiddenLineResult::VisibleLength() const {
    double length = 0;
    for (const Segment2d& segment : visible)
        length += segment.Length();
    return length;
}

double HiddenLineResult::HiddenLength() const {
    double length = 0;
    for (const Segment2d& segment : hidden)
        length += segment.Length();
    return length;
}

namespace {

std::vector<AcGeVector3d> Normals(const WeldedMesh& mesh) {
    std::vector<AcGeVector3d> normals(mesh.faces.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f)
        normals[f] = mesh.Normal(static_cast<int>(f));
    return normals;
}

std::vector<DrawnEdge> DrawnEdges(const WeldedMesh& mesh, const std::vector<AcGeVector3d>& normals,
                                  const HiddenLineView& view) {
    const double parallel = std::cos(KyvGeLib::_angSnap);
    std::vector<DrawnEdge> drawn;
    std::vector<AcGeVector3d> inward;
    std::vector<WeldedMesh::Side> outer;
    for (auto& [key, sides] : mesh.Edges()) {
        // Towards each face's inside, across the edge in its plane: the same whichever way the face runs.
        const AcGeVector3d along = mesh.vertices[key.second] - mesh.vertices[key.first];
        inward.clear();
        for (const WeldedMesh::Side& side : sides)
            inward.push_back(normals[side.face].crossProduct(side.forward ? along : -along).normal());
        // Faces that lie on one another, as where two bodies touch, are inside the building: they make no line.
        outer.clear();
        for (std::size_t i = 0; i < sides.size(); ++i) {
            bool covered = false;
            for (std::size_t j = 0; j < sides.size() && !covered; ++j)
                covered = j != i && std::abs(normals[sides[i].face].dotProduct(normals[sides[j].face])) >= parallel &&
                          inward[i].dotProduct(inward[j]) > 0.9;
            if (!covered) outer.push_back(sides[i]);
        }
        if (outer.empty()) continue;
        bool shown = std::ranges::any_of(
            outer, [&](const WeldedMesh::Side& side) { return !mesh.RingOf(side.face, side.ring).hidden[side.index]; });
        bool silhouette = false;
        if (outer.size() == 2) {
            // Neighbours that agree run the edge in opposite directions: the second is turned to agree.
            const bool agree = outer[0].forward != outer[1].forward;
            const AcGeVector3d& a = normals[outer[0].face];
            const AcGeVector3d b = normals[outer[1].face] * (agree ? 1 : -1);
            const int first = Facing(a.dotProduct(view.TowardsEye()));
            const int second = Facing(b.dotProduct(view.TowardsEye()));
            silhouette = first * second < 0 || (first == 0) != (second == 0);
            // One plane running on across the edge: no line.
            if (!silhouette && a.dotProduct(b) >= parallel) shown = false;
        }
        if (shown || silhouette) drawn.push_back({key, std::move(outer)});
    }
    return drawn;
}

}  // namespace

std::vector<DrawnEdge> DrawnEdges(const WeldedMesh& mesh, const HiddenLineView& view) {
    return DrawnEdges(mesh, Normals(mesh), view);
}

HiddenLineResult HiddenLines(const Mesh3d& faces, const HiddenLineView& view, const CollinearTolerance& merge) {
    const WeldedMesh mesh = faces.Weld();
    std::vector<AcGePoint3d> page(mesh.vertices.size());
    std::ranges::transform(mesh.vertices, page.begin(), [&](const AcGePoint3d& p) { return view.Project(p); });

    const std::vector<AcGeVector3d> normals = Normals(mesh);
    std::vector<Picture> pictures(mesh.faces.size());
    std::vector<std::size_t> items;
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        Picture& picture = pictures[f];
        const auto& face = mesh.faces[f];
        const AcGeVector3d& normal = normals[f];
        picture.normal = {normal.dotProduct(view.Right()), normal.dotProduct(view.Up()),
                          normal.dotProduct(view.TowardsEye())};
        const auto ring = [&](const WeldedMesh::Ring& r) {
            std::vector<AcGePoint3d> points;
            for (const int corner : r.corners)
                points.push_back(page[corner]);
            return points;
        };
        picture.rings.push_back(ring(face.outline));
        for (const auto& hole : face.holes)
            picture.rings.push_back(ring(hole));
        picture.nearest = -std::numeric_limits<double>::infinity();
        for (const AcGePoint3d& p : picture.rings.front()) {
            picture.box.addPoint(p);
            picture.nearest = std::max(picture.nearest, p.z);
        }
        picture.offset = picture.normal.dotProduct(picture.rings.front().front().asVector());
        picture.reach = picture.box.Grown(kPageTolerance);
        if (std::abs(picture.normal.z) > kTurnedAway) items.push_back(f);
    }
    const PageGrid grid(pictures, items);
    std::vector<std::size_t> askedFor(mesh.faces.size(), 0);
    std::size_t asking = 0;

    HiddenLineResult result;
    std::vector<std::pair<double, std::size_t>> candidates;
    std::vector<double> cuts;
    std::vector<Interval> hidden;
    for (const DrawnEdge& edge : DrawnEdges(mesh, normals, view)) {
        const auto& sides = edge.sides;
        const std::pair<int, int> key = edge.vertices;
        const AcGePoint3d& a = page[key.first];
        const AcGePoint3d& b = page[key.second];
        if (a.Distance2d(b) <= KyvGeLib::_DIST_SNAP) continue;
        const int layer = mesh.faces[sides[0].face].layer;
        hidden.clear();
        // Only faces that reach in front of the edge's far end and whose box the edge crosses can hide any of it.
        // The few nearest in each cell go first, and most edges that lie behind other bodies are wholly hidden
        // by them; only then the rest. Each face is weighed once.
        const double behind = std::min(a.z, b.z) - kDepthTolerance;
        const double crumb = kCrumb / a.Distance2d(b);
        ++asking;
        bool settled = false;
        for (const std::size_t most : {kFirstFew, std::numeric_limits<std::size_t>::max()}) {
            candidates.clear();
            grid.Along(a, b, behind, most, [&](std::size_t f) {
                if (askedFor[f] == asking) return;
                askedFor[f] = asking;
                const Picture& picture = pictures[f];
                if (picture.nearest < behind || !Crosses(picture.reach, a, b)) return;
                if (std::ranges::any_of(sides, [&](const auto& side) { return side.face == static_cast<int>(f); }))
                    return;
                candidates.emplace_back(-picture.nearest, f);
            });
            std::ranges::sort(candidates);
            for (const auto& [depth, f] : candidates) {
                const std::size_t before = hidden.size();
                HiddenBy(pictures[f], a, b, cuts, hidden);
                // More pieces can only join what is hidden already: once all of it is, the other faces change
                // nothing.
                if (hidden.size() > before && HidesAll(Union(Widened(hidden, crumb)))) {
                    settled = true;
                    break;
                }
            }
            if (settled) break;
        }
        double start = 0;
        const auto piece = [&](double t0, double t1) {
            return Segment2d{(a + (b - a) * t0).WithZ(0), (a + (b - a) * t1).WithZ(0), layer};
        };
        for (const Interval& covered : Union(Widened(hidden, crumb))) {
            if (covered.first > start) result.visible.push_back(piece(start, covered.first));
            result.hidden.push_back(piece(std::max(covered.first, 0.0), std::min(covered.second, 1.0)));
            start = std::max(start, covered.second);
        }
        if (start < 1) result.visible.push_back(piece(start, 1));
    }
    const auto tiny = [](const Segment2d& s) { return s.Length() <= KyvGeLib::_DIST_SNAP; };
    std::erase_if(result.visible, tiny);
    std::erase_if(result.hidden, tiny);
    result.visible = MergeCollinear(std::move(result.visible), merge);
    result.hidden = MergeCollinear(std::move(result.hidden), merge);
    return result;
}

std::vector<Segment2d> MergeCollinear(std::vector<Segment2d> segments, const CollinearTolerance& tolerance) {
    // A crumb has no direction of its own, and would join pieces of any.
    std::erase_if(segments, [](const Segment2d& s) { return s.Length() <= KyvGeLib::_DIST_SNAP; });
    const std::size_t n = segments.size();
    std::vector<AcGeVector3d> along(n);
    std::vector<BoxTree::Item> items;
    for (std::size_t i = 0; i < n; ++i) {
        along[i] = (segments[i].to - segments[i].from).normal();
        items.push_back({AcDbExtents(segments[i].from, segments[i].to).Grown(tolerance.distance), i});
    }
    const BoxTree index(items);
    std::vector<std::size_t> group(n);
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](std::size_t i) {
        while (group[i] != i)
            i = group[i] = group[group[i]];
        return i;
    };
    // Two pieces go together when their directions agree, the shorter lies along the longer, and they overlap or
    // nearly meet.
    const double turn = std::sin(tolerance.angle);
    const auto together = [&](std::size_t i, std::size_t j) {
        if (segments[i].Length() < segments[j].Length()) std::swap(i, j);
        if (std::abs(along[i].Cross2d(along[j])) > turn) return false;
        const AcGePoint3d& origin = segments[i].from;
        const AcGeVector3d& d = along[i];
        for (const AcGePoint3d& p : {segments[j].from, segments[j].to})
            if (std::abs(d.Cross2d(p - origin)) > tolerance.distance) return false;
        const double a = (segments[j].from - origin).Dot2d(d), b = (segments[j].to - origin).Dot2d(d);
        return std::max(a, b) >= -tolerance.distance && std::min(a, b) <= segments[i].Length() + tolerance.distance;
    };
    std::vector<BoxTree::Key> near;
    for (std::size_t i = 0; i < n; ++i) {
        index.Query(items[i].box, near);
        for (const BoxTree::Key j : near)
            if (j > i && root(i) != root(j) && together(i, j)) group[root(i)] = root(j);
    }
    std::vector<std::vector<std::size_t>> members(n);
    for (std::size_t i = 0; i < n; ++i)
        members[root(i)].push_back(i);

    std::vector<Segment2d> merged;
    std::vector<std::pair<double, double>> runs;
    for (const auto& list : members) {
        if (list.empty()) continue;
        if (list.size() == 1) {
            merged.push_back(segments[list.front()]);
            continue;
        }
        // Along the longest piece, the union of the pieces' shadows.
        const std::size_t longest =
            *std::ranges::max_element(list, {}, [&](std::size_t i) { return segments[i].Length(); });
        const AcGePoint3d& origin = segments[longest].from;
        const AcGeVector3d& d = along[longest];
        runs.clear();
        for (const std::size_t i : list) {
            const double a = (segments[i].from - origin).Dot2d(d), b = (segments[i].to - origin).Dot2d(d);
            runs.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::ranges::sort(runs);
        double from = runs.front().first, to = runs.front().second;
        const auto emit = [&] { merged.push_back({origin + d * from, origin + d * to, segments[longest].layer}); };
        for (const auto& [a, b] : runs) {
            if (a > to + tolerance.distance) {
                emit();
                from = a;
            }
            to = std::max(to, b);
        }
        emit();
    }
    return merged;
}
