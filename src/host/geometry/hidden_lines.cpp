// Each drawn edge is tested against the faces whose picture on the page meets its own, found through a box index.
// A face hides the part of the edge that lies inside its picture and behind its plane; what no face hides shows.
#include "host/geometry/hidden_lines.h"

#include <algorithm>
#include <numeric>

#include "host/geometry/box_tree.h"

namespace {

constexpr double kDepthTolerance = 0.01;  // a face must lie this far in front of an edge to hide it
constexpr double kPageTolerance = 0.01;   // an edge on a face's outline is not inside it
constexpr double kTurnedAway = 1e-9;      // below this a face is seen edge on

struct Picture {
    std::vector<std::vector<AcGePoint3d>> rings;  // on the page, outline first
    AcGeVector3d normal;                          // in the page's frame
    double offset = 0;                            // normal · p = offset
    double nearest = 0;                           // the depth of its corner nearest to the eye
    AcDbExtents box;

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

std::vector<DrawnEdge> DrawnEdges(const WeldedMesh& mesh, const HiddenLineView& view) {
    std::vector<AcGeVector3d> normals(mesh.faces.size());
    for (std::size_t f = 0; f < mesh.faces.size(); ++f)
        normals[f] = mesh.Normal(static_cast<int>(f));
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

HiddenLineResult HiddenLines(const Mesh3d& faces, const HiddenLineView& view, const CollinearTolerance& merge) {
    const WeldedMesh mesh = faces.Weld();
    std::vector<AcGePoint3d> page(mesh.vertices.size());
    std::ranges::transform(mesh.vertices, page.begin(), [&](const AcGePoint3d& p) { return view.Project(p); });

    std::vector<Picture> pictures(mesh.faces.size());
    std::vector<BoxTree::Item> items;
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        Picture& picture = pictures[f];
        const auto& face = mesh.faces[f];
        const AcGeVector3d normal = mesh.Normal(static_cast<int>(f));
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
        if (std::abs(picture.normal.z) > kTurnedAway) items.push_back({picture.box, f});
    }
    const BoxTree index(items);

    HiddenLineResult result;
    std::vector<BoxTree::Key> near;
    std::vector<double> cuts;
    std::vector<Interval> hidden;
    for (const DrawnEdge& edge : DrawnEdges(mesh, view)) {
        const auto& sides = edge.sides;
        const std::pair<int, int> key = edge.vertices;
        const AcGePoint3d& a = page[key.first];
        const AcGePoint3d& b = page[key.second];
        if (a.Distance2d(b) <= KyvGeLib::_DIST_SNAP) continue;
        const int layer = mesh.faces[sides[0].face].layer;
        hidden.clear();
        AcDbExtents box(a, b);
        index.Query(box.Grown(kPageTolerance), near);
        for (const BoxTree::Key f : near) {
            if (std::ranges::any_of(sides, [&](const auto& side) { return side.face == static_cast<int>(f); }))
                continue;
            if (pictures[f].nearest < std::min(a.z, b.z) - kDepthTolerance) continue;
            HiddenBy(pictures[f], a, b, cuts, hidden);
        }
        double start = 0;
        const auto piece = [&](double t0, double t1) {
            return Segment2d{(a + (b - a) * t0).WithZ(0), (a + (b - a) * t1).WithZ(0), layer};
        };
        for (const Interval& covered : Union(Widened(hidden, kCrumb / a.Distance2d(b)))) {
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
    const auto together = [&](std::size_t i, std::size_t j) {
        if (segments[i].Length() < segments[j].Length()) std::swap(i, j);
        if (std::abs(along[i].Cross2d(along[j])) > std::sin(tolerance.angle)) return false;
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
