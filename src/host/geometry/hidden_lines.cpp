// Each drawn edge is tested against the faces whose picture on the page it crosses, found through a grid over the
// page, the nearest first.
// A face hides the part of the edge that lies inside its picture and behind its plane; what no face hides shows.
#include "host/geometry/hidden_lines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>

#include "host/geometry/flat_index.h"

namespace {

constexpr double kTurnedAway = 1e-9;   // below this a face is seen edge on
constexpr std::size_t kFirstFew = 16;  // faces from each cell that an edge is tested against before the rest
constexpr double kBesideOutline = 4;   // page tolerances beside a line along an outline, where it is looked at again

using Ring = std::span<const AcGePoint3d>;

// The tolerances of the pass, as shares of the model's size: the outline is the same in millimetres and in metres,
// and at whatever size it is shown.
struct Tolerances {
    explicit Tolerances(double size) {
        const double unit = std::max(size, 1e-6);
        weld = 2e-8 * unit;
        depth = 2.5e-7 * unit;
        page = 2.5e-7 * unit;
        crumb = 1.25e-6 * unit;
    }

    double weld;   // corners nearer than this are one, and shorter edges are none
    double depth;  // a face must lie this far in front of an edge to hide it
    double page;   // an edge on a face's outline is not inside it
    double crumb;  // where an edge meets a face at a common corner, the depth tolerance would leave this of it showing
};

double SizeOf(const AcDbExtents& box) {
    return box.IsEmpty() ? 0 : box.minPoint().distanceTo(box.maxPoint());
}

// A box on the page.
struct PageBox {
    double x0, y0, x1, y1;

    bool Contains(const AcGePoint3d& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    // Whether the box of the segment a-b meets this one.
    bool Meets(const AcGePoint3d& a, const AcGePoint3d& b) const {
        return std::max(a.x, b.x) >= x0 && std::min(a.x, b.x) <= x1 && std::max(a.y, b.y) >= y0 &&
               std::min(a.y, b.y) <= y1;
    }
};

struct Picture {
    int firstRing = 0, endRing = 0;  // into the rings of all pictures, outline first
    AcGeVector3d normal;             // in the page's frame
    double offset = 0;               // normal · p = offset
    double nearest = 0;              // the depth of its corner nearest to the eye
    double tolerance = 0;            // it hides what lies farther than this behind it

    double DepthAt(double x, double y) const { return (offset - normal.x * x - normal.y * y) / normal.z; }
};

// The faces as the view pictures them, every ring's corners on the page one after another in one array.
class Pictures {
public:
    Pictures(const WeldedMesh& mesh, const std::vector<AcGePoint3d>& page, const std::vector<AcGeVector3d>& normals,
             const HiddenLineView& view, const Tolerances& tolerances);

    const Picture& operator[](std::size_t face) const { return pictures_[face]; }
    // The box of the face's outline on the page.
    const AcDbExtents& Box(std::size_t face) const { return boxes_[face]; }
    std::size_t Size() const { return pictures_.size(); }
    Ring RingAt(int ring) const {
        return {points_.data() + start_[ring], static_cast<std::size_t>(start_[ring + 1] - start_[ring])};
    }
    // The ring's box grown by the page tolerance: nothing outside it is near the ring.
    const PageBox& RingBox(int ring) const { return ringBoxes_[ring]; }
    // The faces that are not seen edge on.
    const std::vector<std::size_t>& Seen() const { return seen_; }
    const Tolerances& Tolerance() const { return tolerances_; }

private:
    Tolerances tolerances_;
    std::vector<Picture> pictures_;
    std::vector<AcDbExtents> boxes_;
    std::vector<AcGePoint3d> points_;
    std::vector<int> start_{0};
    std::vector<PageBox> ringBoxes_;
    std::vector<std::size_t> seen_;
};

using Interval = std::pair<double, double>;

// The parameters along a-b at which it meets the ring's edges, overlaps included.
void Crossings(const AcGePoint3d& a, const AcGePoint3d& b, Ring ring, double tolerance, std::vector<double>& at) {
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
            if (std::abs(run.Cross2d(p - a)) > tolerance * runLength) continue;
            for (const AcGePoint3d& end : {p, q})
                at.push_back((end - a).Dot2d(run) / (runLength * runLength));
            continue;
        }
        const double t = (p - a).Cross2d(edge) / denominator;
        const double s = (p - a).Cross2d(run) / denominator;
        const double slack = tolerance / std::max(edgeLength, 1e-12);
        if (s < -slack || s > 1 + slack) continue;
        at.push_back(t);
    }
}

bool Encloses(Ring ring, double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const AcGePoint3d& p = ring[i];
        const AcGePoint3d& q = ring[j];
        if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) inside = !inside;
    }
    return inside;
}

double DistanceToRing(Ring ring, const AcGePoint3d& point) {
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

enum class Where { Outside, Inside, OnOutline };

// Strictly inside the picture, away from its outline and its holes; or on the outline or a hole's, where the face
// alone cannot tell.
Where Inside(const Pictures& pictures, const Picture& picture, const AcGePoint3d& point) {
    bool inside = false;
    for (int r = picture.firstRing; r < picture.endRing; ++r) {
        // Far from a ring, the point is neither on it nor inside it.
        if (!pictures.RingBox(r).Contains(point)) continue;
        const Ring ring = pictures.RingAt(r);
        if (DistanceToRing(ring, point) <= pictures.Tolerance().page) return Where::OnOutline;
        if (Encloses(ring, point.x, point.y)) inside = !inside;
    }
    return inside ? Where::Inside : Where::Outside;
}

// Where along a-b the picture hides it, and where, in front of it, a-b runs along the picture's outline.
void HiddenBy(const Pictures& pictures, const Picture& picture, const AcGePoint3d& a, const AcGePoint3d& b,
              std::vector<double>& cuts, std::vector<Interval>& hidden, std::vector<Interval>* alongOutline) {
    // The face's depth less the edge's: it hides where that is positive, which is one side of a parameter.
    const double d0 = picture.DepthAt(a.x, a.y) - a.z;
    const double d1 = picture.DepthAt(b.x, b.y) - b.z;
    const double tolerance = picture.tolerance;
    if (d0 <= tolerance && d1 <= tolerance) return;
    double from = 0, to = 1;
    if (d0 <= tolerance) from = (tolerance - d0) / (d1 - d0);
    if (d1 <= tolerance) to = (tolerance - d0) / (d1 - d0);
    cuts.clear();
    cuts.push_back(from);
    cuts.push_back(to);
    const AcGePoint3d start = a + (b - a) * from, end = a + (b - a) * to;
    for (int r = picture.firstRing; r < picture.endRing; ++r)
        if (pictures.RingBox(r).Meets(start, end)) Crossings(a, b, pictures.RingAt(r), pictures.Tolerance().page, cuts);
    std::ranges::sort(cuts);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double t0 = std::max(cuts[i], from), t1 = std::min(cuts[i + 1], to);
        if (t1 - t0 <= 1e-12) continue;
        const AcGePoint3d middle = a + (b - a) * ((t0 + t1) / 2);
        const Where where = Inside(pictures, picture, middle);
        if (where == Where::Inside)
            hidden.emplace_back(t0, t1);
        else if (where == Where::OnOutline && alongOutline)
            alongOutline->emplace_back(t0, t1);
    }
}

// Joins the pieces that overlap or touch, in place.
void Unite(std::vector<Interval>& intervals) {
    std::ranges::sort(intervals);
    std::size_t kept = 0;
    for (const Interval& piece : intervals) {
        if (kept > 0 && piece.first <= intervals[kept - 1].second + 1e-12)
            intervals[kept - 1].second = std::max(intervals[kept - 1].second, piece.second);
        else
            intervals[kept++] = piece;
    }
    intervals.resize(kept);
}

// The hidden pieces united, with the gaps between them and at the ends that are no longer than a crumb closed.
void Widened(const std::vector<Interval>& hidden, double crumb, std::vector<Interval>& intervals) {
    intervals.assign(hidden.begin(), hidden.end());
    for (Interval& piece : intervals) {
        if (piece.first <= crumb) piece.first = 0;
        if (piece.second >= 1 - crumb) piece.second = 1;
        piece.first -= crumb / 2;
        piece.second += crumb / 2;
    }
    Unite(intervals);
    for (Interval& piece : intervals) {
        piece.first = std::max(0.0, piece.first + crumb / 2);
        piece.second = std::min(1.0, piece.second - crumb / 2);
        if (piece.first <= crumb) piece.first = 0;
        if (piece.second >= 1 - crumb) piece.second = 1;
    }
}

bool HidesAll(const std::vector<Interval>& covered) {
    return covered.size() == 1 && covered.front().first <= 0 && covered.front().second >= 1;
}

// Whether the segment a-b on the page meets the box, its border included: their boxes overlap, and the box's
// corners do not all lie on one side of the line.
bool Crosses(const PageBox& box, const AcGePoint3d& a, const AcGePoint3d& b) {
    if (std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1 || std::max(a.y, b.y) < box.y0 ||
        std::min(a.y, b.y) > box.y1)
        return false;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const auto side = [&](double x, double y) { return dx * (y - a.y) - dy * (x - a.x); };
    const double s0 = side(box.x0, box.y0), s1 = side(box.x1, box.y0), s2 = side(box.x1, box.y1),
                 s3 = side(box.x0, box.y1);
    return !((s0 > 0 && s1 > 0 && s2 > 0 && s3 > 0) || (s0 < 0 && s1 < 0 && s2 < 0 && s3 < 0));
}

// The faces' pictures by the cells of a grid over the page that their boxes meet, in each cell the nearest to the eye
// first.
class PageGrid {
public:
    explicit PageGrid(const Pictures& pictures) {
        const std::vector<std::size_t>& faces = pictures.Seen();
        AcDbExtents bounds;
        double typical = 0;
        for (const std::size_t f : faces) {
            const AcDbExtents& box = pictures.Box(f);
            if (!std::isfinite(box.Width() * box.Height())) continue;
            bounds.addExt(box);
            typical += std::max(box.Width(), box.Height());
        }
        if (bounds.IsEmpty()) return;
        origin_ = bounds.minPoint();
        // About a face to a cell, and not many more cells than faces.
        reach_ = 2 * pictures.Tolerance().page;
        cell_ = std::max({typical / static_cast<double>(faces.size()), pictures.Tolerance().page,
                          std::sqrt(bounds.Width() * bounds.Height() / (4.0 * static_cast<double>(faces.size())))});
        columns_ = static_cast<int>(bounds.Width() / cell_) + 1;
        rows_ = static_cast<int>(bounds.Height() / cell_) + 1;
        // Counted first, so that the cells lie one after another in one array.
        start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        const auto each = [&](const auto& visit) {
            for (const std::size_t f : faces) {
                const AcDbExtents& box = pictures.Box(f);
                if (std::isfinite(box.Width() * box.Height()))
                    ForCells(box.minPoint(), box.maxPoint(), [&](std::size_t cell) { visit(cell, f); });
            }
        };
        each([&](std::size_t cell, std::size_t) { ++start_[cell + 1]; });
        std::partial_sum(start_.begin(), start_.end(), start_.begin());
        entries_.resize(start_.back());
        std::vector<std::size_t> filled(start_.begin(), start_.end() - 1);
        each([&](std::size_t cell, std::size_t f) {
            const AcDbExtents reach = pictures.Box(f).Grown(pictures.Tolerance().page);
            entries_[filled[cell]++] = {
                pictures[f].nearest,
                {reach.minPoint().x, reach.minPoint().y, reach.maxPoint().x, reach.maxPoint().y},
                f};
        });
        for (std::size_t cell = 0; cell + 1 < start_.size(); ++cell)
            std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(start_[cell]),
                      entries_.begin() + static_cast<std::ptrdiff_t>(start_[cell + 1]),
                      [](const Entry& p, const Entry& q) {
                          return p.nearest > q.nearest || (p.nearest == q.nearest && p.face < q.face);
                      });
    }

    // The faces that reach nearer to the eye than `behind` and whose box, grown by the page tolerance, the segment
    // a-b meets, in every cell that a-b, grown by more than the page tolerance, meets; the nearest `first` to `last`
    // cell, and a face may come more than once. The segment is walked in pieces no longer than a cell.
    template <typename Visit>
    void Along(const AcGePoint3d& a, const AcGePoint3d& b, double behind, std::size_t first, std::size_t last,
               Visit&& visit) const {
        if (entries_.empty()) return;
        const double reach = reach_;
        const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(a.Distance2d(b) / cell_), 1e6)));
        std::array<int, 4> before{1, 0, 1, 0};  // meets no cell
        AcGePoint3d from = a;
        for (int i = 1; i <= pieces; ++i) {
            const AcGePoint3d to = i == pieces ? b : a + (b - a) * (static_cast<double>(i) / pieces);
            const std::array<int, 4> range{Column(std::min(from.x, to.x) - reach),
                                           Column(std::max(from.x, to.x) + reach), Row(std::min(from.y, to.y) - reach),
                                           Row(std::max(from.y, to.y) + reach)};
            for (int r = range[2]; r <= range[3]; ++r)
                for (int c = range[0]; c <= range[1]; ++c) {
                    if (c >= before[0] && c <= before[1] && r >= before[2] && r <= before[3]) continue;
                    const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
                    const std::size_t size = start_[cell + 1] - start_[cell];
                    const std::size_t end = start_[cell] + std::min(last, size);
                    for (std::size_t e = start_[cell] + std::min(first, size); e < end && entries_[e].nearest >= behind;
                         ++e)
                        if (Crosses(entries_[e].reach, a, b)) visit(entries_[e].face);
                }
            before = range;
            from = to;
        }
    }

private:
    struct Entry {
        double nearest;
        PageBox reach;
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
    double reach_ = 0;  // beyond the page tolerance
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

Pictures::Pictures(const WeldedMesh& mesh, const std::vector<AcGePoint3d>& page,
                   const std::vector<AcGeVector3d>& normals, const HiddenLineView& view, const Tolerances& tolerances)
    : tolerances_(tolerances) {
    const double grown = tolerances.page;
    pictures_.resize(mesh.faces.size());
    boxes_.resize(mesh.faces.size());
    const auto addRing = [&](const WeldedMesh::Ring& ring) {
        PageBox box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
                    -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (const int corner : ring.corners) {
            const AcGePoint3d& p = page[corner];
            points_.push_back(p);
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
        }
        start_.push_back(static_cast<int>(points_.size()));
        ringBoxes_.push_back({box.x0 - grown, box.y0 - grown, box.x1 + grown, box.y1 + grown});
    };
    for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
        Picture& picture = pictures_[f];
        const auto& face = mesh.faces[f];
        const AcGeVector3d& normal = normals[f];
        picture.normal = {normal.dotProduct(view.Right()), normal.dotProduct(view.Up()),
                          normal.dotProduct(view.TowardsEye())};
        picture.firstRing = static_cast<int>(start_.size()) - 1;
        addRing(face.outline);
        for (const auto& hole : face.holes)
            addRing(hole);
        picture.endRing = static_cast<int>(start_.size()) - 1;
        const Ring outline = RingAt(picture.firstRing);
        picture.nearest = -std::numeric_limits<double>::infinity();
        for (const AcGePoint3d& p : outline) {
            boxes_[f].addPoint(p);
            picture.nearest = std::max(picture.nearest, p.z);
        }
        picture.offset = picture.normal.dotProduct(outline.front().asVector());
        if (std::abs(picture.normal.z) <= kTurnedAway) continue;
        seen_.push_back(f);
        picture.tolerance = tolerances.depth;
    }
}

// The drawn edges in flat arrays: the sides of drawn edge d that are not covered by another face are
// sides[first[d]] up to sides[first[d + 1]].
struct DrawnTable {
    std::vector<std::pair<int, int>> vertices;
    std::vector<int> first{0};
    std::vector<WeldedMesh::Side> sides;

    std::size_t Size() const { return vertices.size(); }
    std::span<const WeldedMesh::Side> SidesOf(std::size_t d) const {
        return {sides.data() + first[d], static_cast<std::size_t>(first[d + 1] - first[d])};
    }
};

// The sides of an edge less those of faces that lie on another of its faces, as where two bodies touch: those are
// inside the building and make no line.
void OuterSides(const WeldedMesh& mesh, const std::vector<AcGeVector3d>& normals, std::pair<int, int> key,
                std::span<const WeldedMesh::Side> sides, std::vector<AcGeVector3d>& inward,
                std::vector<WeldedMesh::Side>& outer) {
    const double parallel = std::cos(KyvGeLib::_angSnap);
    // Towards each face's inside, across the edge in its plane: the same whichever way the face runs.
    const AcGeVector3d along = mesh.vertices[key.second] - mesh.vertices[key.first];
    inward.clear();
    for (const WeldedMesh::Side& side : sides)
        inward.push_back(normals[side.face].crossProduct(side.forward ? along : -along).normal());
    outer.clear();
    for (std::size_t i = 0; i < sides.size(); ++i) {
        bool covered = false;
        for (std::size_t j = 0; j < sides.size() && !covered; ++j)
            covered = j != i && std::abs(normals[sides[i].face].dotProduct(normals[sides[j].face])) >= parallel &&
                      inward[i].dotProduct(inward[j]) > 0.9;
        if (!covered) outer.push_back(sides[i]);
    }
}

// Whether an edge with these outer sides is a line on the page: marked visible on a side and not inside one plane,
// or a silhouette.
bool IsDrawn(const WeldedMesh& mesh, const std::vector<AcGeVector3d>& normals,
             const std::vector<WeldedMesh::Side>& outer, const HiddenLineView& view, FlatJoins joins) {
    bool shown = std::ranges::any_of(
        outer, [&](const WeldedMesh::Side& side) { return !mesh.RingOf(side.face, side.ring).hidden[side.index]; });
    if (outer.size() != 2) return shown;
    // Neighbours that agree run the edge in opposite directions: the second is turned to agree.
    const bool agree = outer[0].forward != outer[1].forward;
    const AcGeVector3d& a = normals[outer[0].face];
    const AcGeVector3d b = normals[outer[1].face] * (agree ? 1 : -1);
    const int first = Facing(a.dotProduct(view.TowardsEye()));
    const int second = Facing(b.dotProduct(view.TowardsEye()));
    if (first * second < 0 || (first == 0) != (second == 0)) return true;
    // One plane running on across the edge: no line, unless the edge is to be drawn as marked.
    return shown && (joins == FlatJoins::AsMarked || a.dotProduct(b) < std::cos(KyvGeLib::_angSnap));
}

DrawnTable FindDrawnEdges(const WeldedMesh& mesh, const std::vector<AcGeVector3d>& normals, const HiddenLineView& view,
                          FlatJoins joins) {
    const WeldedMesh::EdgeTable edges = mesh.EdgeList();
    DrawnTable drawn;
    std::vector<AcGeVector3d> inward;
    std::vector<WeldedMesh::Side> outer;
    for (std::size_t e = 0; e < edges.Size(); ++e) {
        OuterSides(mesh, normals, edges.keys[e], {edges.Begin(e), edges.Count(e)}, inward, outer);
        if (outer.empty() || !IsDrawn(mesh, normals, outer, view, joins)) continue;
        drawn.vertices.push_back(edges.keys[e]);
        drawn.sides.insert(drawn.sides.end(), outer.begin(), outer.end());
        drawn.first.push_back(static_cast<int>(drawn.sides.size()));
    }
    return drawn;
}

// Finds where the faces hide each edge on the page.
class EdgeHider {
public:
    EdgeHider(const Pictures& pictures) : pictures_(pictures), grid_(pictures), askedFor_(pictures.Size(), 0) {}

    // The pieces of a-b, as parameters from 0 to 1, that faces other than its own hide, united. With `seams`, where
    // a-b runs along the outline of a face in front of it, as behind the seam where two faces meet, it is hidden if
    // faces hide it on both sides.
    const std::vector<Interval>& Hide(const AcGePoint3d& a, const AcGePoint3d& b, std::span<const WeldedMesh::Side> own,
                                      bool seams = false);

private:
    // What faces hide of a-b, in `covered`; where it runs along their outlines, in `alongOutline` when given.
    void Cover(const AcGePoint3d& a, const AcGePoint3d& b, std::span<const WeldedMesh::Side> own,
               std::vector<Interval>* alongOutline, std::vector<Interval>& covered);
    // The faces that may hide some of a-b, nearest first; from each cell, those from the nearest `first` to `last`.
    void Candidates(const AcGePoint3d& a, const AcGePoint3d& b, double behind, std::size_t first, std::size_t last,
                    std::span<const WeldedMesh::Side> own);

    const Pictures& pictures_;
    const PageGrid grid_;
    std::vector<std::uint32_t> askedFor_;
    std::uint32_t asking_ = 0;
    std::vector<std::pair<double, std::size_t>> candidates_;
    std::vector<double> cuts_;
    std::vector<Interval> hidden_;
    std::vector<Interval> covered_;
    std::vector<Interval> alongOutline_, beside_, seam_;
};

void EdgeHider::Candidates(const AcGePoint3d& a, const AcGePoint3d& b, double behind, std::size_t first,
                           std::size_t last, std::span<const WeldedMesh::Side> own) {
    candidates_.clear();
    grid_.Along(a, b, behind, first, last, [&](std::size_t f) {
        if (askedFor_[f] == asking_) return;
        askedFor_[f] = asking_;
        if (std::ranges::any_of(own, [&](const auto& side) { return side.face == static_cast<int>(f); })) return;
        candidates_.emplace_back(-pictures_[f].nearest, f);
    });
    std::ranges::sort(candidates_);
}

// The parts that two lists of united pieces both cover.
void Common(const std::vector<Interval>& x, const std::vector<Interval>& y, std::vector<Interval>& both) {
    both.clear();
    for (std::size_t i = 0, j = 0; i < x.size() && j < y.size();) {
        const double from = std::max(x[i].first, y[j].first), to = std::min(x[i].second, y[j].second);
        if (to > from) both.emplace_back(from, to);
        if (x[i].second < y[j].second)
            ++i;
        else
            ++j;
    }
}

const std::vector<Interval>& EdgeHider::Hide(const AcGePoint3d& a, const AcGePoint3d& b,
                                             std::span<const WeldedMesh::Side> own, bool seams) {
    alongOutline_.clear();
    Cover(a, b, own, seams ? &alongOutline_ : nullptr, covered_);
    if (alongOutline_.empty() || HidesAll(covered_)) return covered_;
    // Beside the line, a little farther than a point on an outline may lie from it, on the left and on the right.
    Unite(alongOutline_);
    const AcGeVector3d run = b - a;
    const AcGeVector3d across =
        AcGeVector3d(-run.y, run.x, 0) * (kBesideOutline * pictures_.Tolerance().page / run.Length2d());
    Cover(a + across, b + across, own, nullptr, beside_);
    Common(alongOutline_, beside_, seam_);
    if (seam_.empty()) return covered_;
    Cover(a - across, b - across, own, nullptr, beside_);
    Common(seam_, beside_, alongOutline_);
    if (alongOutline_.empty()) return covered_;
    hidden_.assign(covered_.begin(), covered_.end());
    hidden_.insert(hidden_.end(), alongOutline_.begin(), alongOutline_.end());
    Widened(hidden_, pictures_.Tolerance().crumb / a.Distance2d(b), covered_);
    return covered_;
}

void EdgeHider::Cover(const AcGePoint3d& a, const AcGePoint3d& b, std::span<const WeldedMesh::Side> own,
                      std::vector<Interval>* alongOutline, std::vector<Interval>& covered) {
    hidden_.clear();
    // Only faces that reach in front of the edge's far end and whose box the edge crosses can hide any of it. The
    // few nearest in each cell go first, and most edges that lie behind other bodies are wholly hidden by them; only
    // then the rest. Each face is weighed once.
    const double behind = std::min(a.z, b.z) - pictures_.Tolerance().depth;
    const double crumb = pictures_.Tolerance().crumb / a.Distance2d(b);
    ++asking_;
    constexpr std::array<std::pair<std::size_t, std::size_t>, 2> passes{
        {{0, kFirstFew}, {kFirstFew, std::numeric_limits<std::size_t>::max()}}};
    for (const auto& [first, last] : passes) {
        Candidates(a, b, behind, first, last, own);
        for (const auto& [depth, f] : candidates_) {
            const std::size_t before = hidden_.size();
            HiddenBy(pictures_, pictures_[f], a, b, cuts_, hidden_, alongOutline);
            if (hidden_.size() == before) continue;
            // More pieces can only join what is hidden already: once all of it is, the other faces change nothing.
            Widened(hidden_, crumb, covered);
            if (HidesAll(covered)) return;
        }
    }
    Widened(hidden_, crumb, covered);
}

// The seen and the hidden pieces of a-b, as the hidden parameters divide it.
void AddPieces(const AcGePoint3d& a, const AcGePoint3d& b, int layer, const std::vector<Interval>& hidden,
               HiddenLineResult& result) {
    double start = 0;
    const auto piece = [&](double t0, double t1) {
        return Segment2d{(a + (b - a) * t0).WithZ(0), (a + (b - a) * t1).WithZ(0), layer};
    };
    for (const Interval& covered : hidden) {
        if (covered.first > start) result.visible.push_back(piece(start, covered.first));
        result.hidden.push_back(piece(std::max(covered.first, 0.0), std::min(covered.second, 1.0)));
        start = std::max(start, covered.second);
    }
    if (start < 1) result.visible.push_back(piece(start, 1));
}

}  // namespace

std::vector<DrawnEdge> DrawnEdges(const WeldedMesh& mesh, const HiddenLineView& view) {
    const DrawnTable table = FindDrawnEdges(mesh, Normals(mesh), view, FlatJoins::Left);
    std::vector<DrawnEdge> drawn;
    drawn.reserve(table.Size());
    for (std::size_t d = 0; d < table.Size(); ++d) {
        const auto sides = table.SidesOf(d);
        drawn.push_back({table.vertices[d], std::vector<WeldedMesh::Side>(sides.begin(), sides.end())});
    }
    return drawn;
}

struct HiddenLineScene::State {
    State(const Mesh3d& faces, const HiddenLineView& view, FlatJoins joins)
        : tolerances(SizeOf(faces.Extents())),
          mesh(faces.Weld(tolerances.weld)),
          view(view),
          joins(joins),
          page(Projected(mesh, view)),
          normals(Normals(mesh)),
          pictures(mesh, page, normals, view, tolerances),
          hider(pictures) {}

    static std::vector<AcGePoint3d> Projected(const WeldedMesh& mesh, const HiddenLineView& view) {
        std::vector<AcGePoint3d> page(mesh.vertices.size());
        std::ranges::transform(mesh.vertices, page.begin(), [&](const AcGePoint3d& p) { return view.Project(p); });
        return page;
    }

    const Tolerances tolerances;
    const WeldedMesh mesh;
    const HiddenLineView view;
    const FlatJoins joins;
    const std::vector<AcGePoint3d> page;
    const std::vector<AcGeVector3d> normals;
    const Pictures pictures;
    EdgeHider hider;
};

HiddenLineScene::HiddenLineScene(const Mesh3d& faces, const HiddenLineView& view, FlatJoins joins)
    : state_(std::make_unique<State>(faces, view, joins)) {}

HiddenLineScene::~HiddenLineScene() = default;

HiddenLineResult HiddenLineScene::Outline(const CollinearTolerance& merge) {
    const DrawnTable drawn = FindDrawnEdges(state_->mesh, state_->normals, state_->view, state_->joins);
    HiddenLineResult result;
    for (std::size_t d = 0; d < drawn.Size(); ++d) {
        const auto sides = drawn.SidesOf(d);
        const AcGePoint3d& a = state_->page[drawn.vertices[d].first];
        const AcGePoint3d& b = state_->page[drawn.vertices[d].second];
        if (a.Distance2d(b) <= state_->tolerances.weld) continue;
        AddPieces(a, b, state_->mesh.faces[sides[0].face].layer, state_->hider.Hide(a, b, sides), result);
    }
    const auto tiny = [&](const Segment2d& s) { return s.Length() <= state_->tolerances.weld; };
    std::erase_if(result.visible, tiny);
    std::erase_if(result.hidden, tiny);
    result.visible = MergeCollinear(std::move(result.visible), merge);
    result.hidden = MergeCollinear(std::move(result.hidden), merge);
    return result;
}

std::vector<std::pair<double, double>> HiddenLineScene::HiddenParts(const AcGePoint3d& from, const AcGePoint3d& to) {
    const AcGePoint3d a = state_->view.Project(from), b = state_->view.Project(to);
    // Seen end on, a line is a point: a tiny run across it asks whether that point is hidden.
    const bool endOn = a.Distance2d(b) <= state_->tolerances.weld;
    const AcGeVector3d across(state_->tolerances.weld, 0, 0);
    // A line that lies behind the seam where two faces meet, as one drawn at the height of a floor behind the walls
    // of two storeys, is hidden by both. The faces' own edges are not looked at so: behind a seam, most of them lie
    // on the lines of the faces in front anyway.
    const std::vector<Interval>& hidden =
        endOn ? state_->hider.Hide(a - across, a + across, {}, true) : state_->hider.Hide(a, b, {}, true);
    if (endOn && !HidesAll(hidden)) return {};
    return endOn ? std::vector<Interval>{{0.0, 1.0}} : hidden;
}

HiddenLineResult HiddenLines(const Mesh3d& faces, const HiddenLineView& view, const CollinearTolerance& merge) {
    return HiddenLineScene(faces, view).Outline(merge);
}

namespace {

// The segments by the cells of a grid over the page that each meets, grown by a reach, and by their direction: each
// cell is split into bins of directions, half a turn round.
class SegmentCells {
public:
    static constexpr int kBins = 12;

    SegmentCells(const std::vector<Segment2d>& segments, const std::vector<double>& lengths,
                 const std::vector<double>& directions, double reach)
        : reach_(reach) {
        AcDbExtents bounds;
        double total = 0;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            bounds.addPoint(segments[i].from.WithZ(0));
            bounds.addPoint(segments[i].to.WithZ(0));
            total += lengths[i];
        }
        if (bounds.IsEmpty()) return;
        bounds = bounds.Grown(reach);
        origin_ = bounds.minPoint();
        const double n = static_cast<double>(segments.size());
        // About a segment to a cell, and not many more cells than segments.
        cell_ = std::max({total / n, 2 * reach, std::sqrt(bounds.Width() * bounds.Height() / (4 * n))});
        columns_ = static_cast<int>(bounds.Width() / cell_) + 1;
        rows_ = static_cast<int>(bounds.Height() / cell_) + 1;
        lists_ = CellLists(static_cast<std::size_t>(columns_) * rows_ * kBins);
        for (std::size_t i = 0; i < segments.size(); ++i)
            Along(segments[i].from, segments[i].to, [&](std::size_t cell) { lists_.Count(cell + Bin(directions[i])); });
        lists_.Open();
        for (std::size_t i = 0; i < segments.size(); ++i)
            Along(segments[i].from, segments[i].to,
                  [&](std::size_t cell) { lists_.Place(cell + Bin(directions[i]), static_cast<int>(i)); });
    }

    // The bin of a direction, an angle from 0 to half a turn.
    static int Bin(double direction) { return std::clamp(static_cast<int>(direction / kPi * kBins), 0, kBins - 1); }

    // The segments in the cells that a-b, grown by the reach, meets, in the bins of the directions within the
    // angle of a-b's; one may come more than once.
    template <typename Visit>
    void Near(const AcGePoint3d& a, const AcGePoint3d& b, double direction, double angle, Visit&& visit) const {
        if (lists_.Cells() == 0) return;
        std::array<int, kBins> bins{};
        int count = 0;
        const int low = static_cast<int>(std::floor((direction - angle) / kPi * kBins));
        const int high = static_cast<int>(std::floor((direction + angle) / kPi * kBins));
        for (int k = low; k <= high && count < kBins; ++k)
            bins[count++] = (k % kBins + kBins) % kBins;
        Along(a, b, [&](std::size_t cell) {
            for (int k = 0; k < count; ++k)
                for (const int* i = lists_.Begin(cell + bins[k]); i != lists_.End(cell + bins[k]); ++i)
                    visit(static_cast<std::size_t>(*i));
        });
    }

private:
    // The first bin of each cell that a-b, grown by the reach, meets, once: walked in pieces no longer than a cell.
    template <typename Visit>
    void Along(const AcGePoint3d& a, const AcGePoint3d& b, Visit&& visit) const {
        const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(a.Distance2d(b) / cell_), 1e6)));
        std::array<int, 4> before{1, 0, 1, 0};  // meets no cell
        AcGePoint3d from = a;
        for (int k = 1; k <= pieces; ++k) {
            const AcGePoint3d to = k == pieces ? b : a + (b - a) * (static_cast<double>(k) / pieces);
            const std::array<int, 4> range{Column(std::min(from.x, to.x) - reach_),
                                           Column(std::max(from.x, to.x) + reach_),
                                           Row(std::min(from.y, to.y) - reach_), Row(std::max(from.y, to.y) + reach_)};
            for (int r = range[2]; r <= range[3]; ++r)
                for (int c = range[0]; c <= range[1]; ++c)
                    if (c < before[0] || c > before[1] || r < before[2] || r > before[3])
                        visit((static_cast<std::size_t>(r) * columns_ + c) * kBins);
            before = range;
            from = to;
        }
    }
    int Column(double x) const {
        return static_cast<int>(std::clamp(std::floor((x - origin_.x) / cell_), 0.0, columns_ - 1.0));
    }
    int Row(double y) const {
        return static_cast<int>(std::clamp(std::floor((y - origin_.y) / cell_), 0.0, rows_ - 1.0));
    }

    double reach_;
    AcGePoint3d origin_;
    double cell_ = 1;
    int columns_ = 0, rows_ = 0;
    CellLists lists_;
};

// Numbers of groups, joined as pairs are found; each group is named by one of its members.
class Groups {
public:
    explicit Groups(std::size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    std::size_t Root(std::size_t i) {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void Join(std::size_t i, std::size_t j) { parent_[Root(i)] = Root(j); }

private:
    std::vector<std::size_t> parent_;
};

struct Pieces {
    std::vector<Segment2d> segments;
    std::vector<AcGeVector3d> along;
    std::vector<double> lengths;
    std::vector<double> directions;  // angles from 0 to half a turn
};

// Whether two pieces go together: their directions agree, the shorter lies along the longer, and they overlap or
// nearly meet.
bool Together(const Pieces& pieces, std::size_t i, std::size_t j, const CollinearTolerance& tolerance, double turn) {
    if (pieces.lengths[i] < pieces.lengths[j]) std::swap(i, j);
    const AcGeVector3d& d = pieces.along[i];
    if (std::abs(d.Cross2d(pieces.along[j])) > turn) return false;
    const Segment2d& longer = pieces.segments[i];
    const Segment2d& shorter = pieces.segments[j];
    for (const AcGePoint3d& p : {shorter.from, shorter.to})
        if (std::abs(d.Cross2d(p - longer.from)) > tolerance.distance) return false;
    const double a = (shorter.from - longer.from).Dot2d(d), b = (shorter.to - longer.from).Dot2d(d);
    return std::max(a, b) >= -tolerance.distance && std::min(a, b) <= pieces.lengths[i] + tolerance.distance;
}

// The members of each group, smallest first, the groups in the order of their first members.
std::vector<std::vector<std::size_t>> GroupsOf(const Pieces& pieces, const CollinearTolerance& tolerance) {
    const std::size_t n = pieces.segments.size();
    // Pieces that go together lie within √2 of the distance of each other somewhere, so share a cell grown by more.
    const SegmentCells cells(pieces.segments, pieces.lengths, pieces.directions, 1.5 * tolerance.distance);
    Groups groups(n);
    const double turn = std::sin(tolerance.angle);
    std::vector<std::size_t> askedBy(n, n);
    for (std::size_t i = 0; i < n; ++i)
        cells.Near(pieces.segments[i].from, pieces.segments[i].to, pieces.directions[i], tolerance.angle + 1e-9,
                   [&](std::size_t j) {
                       if (j <= i || askedBy[j] == i) return;
                       askedBy[j] = i;
                       if (groups.Root(i) != groups.Root(j) && Together(pieces, i, j, tolerance, turn))
                           groups.Join(i, j);
                   });
    std::vector<std::vector<std::size_t>> members;
    std::vector<std::size_t> numberOf(n, n);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t& number = numberOf[groups.Root(i)];
        if (number == n) {
            number = members.size();
            members.emplace_back();
        }
        members[number].push_back(i);
    }
    return members;
}

// Along the longest piece of a group, the union of the pieces' shadows.
void MergeGroup(const Pieces& pieces, const std::vector<std::size_t>& list, const CollinearTolerance& tolerance,
                std::vector<std::pair<double, double>>& runs, std::vector<Segment2d>& merged) {
    if (list.size() == 1) {
        merged.push_back(pieces.segments[list.front()]);
        return;
    }
    const std::size_t longest = *std::ranges::max_element(list, {}, [&](std::size_t i) { return pieces.lengths[i]; });
    const AcGePoint3d& origin = pieces.segments[longest].from;
    const AcGeVector3d& d = pieces.along[longest];
    runs.clear();
    for (const std::size_t i : list) {
        const double a = (pieces.segments[i].from - origin).Dot2d(d), b = (pieces.segments[i].to - origin).Dot2d(d);
        runs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::ranges::sort(runs);
    double from = runs.front().first, to = runs.front().second;
    const auto emit = [&] { merged.push_back({origin + d * from, origin + d * to, pieces.segments[longest].layer}); };
    for (const auto& [a, b] : runs) {
        if (a > to + tolerance.distance) {
            emit();
            from = a;
        }
        to = std::max(to, b);
    }
    emit();
}

}  // namespace

std::vector<Segment2d> MergeCollinear(std::vector<Segment2d> segments, const CollinearTolerance& tolerance) {
    // A crumb has no direction of its own, and would join pieces of any.
    std::erase_if(segments, [](const Segment2d& s) { return s.Length() <= KyvGeLib::_DIST_SNAP; });
    Pieces pieces{std::move(segments), {}, {}, {}};
    for (const Segment2d& s : pieces.segments) {
        const AcGeVector3d along = (s.to - s.from).normal();
        pieces.along.push_back(along);
        pieces.lengths.push_back(s.Length());
        const double direction = std::atan2(along.y, along.x);
        pieces.directions.push_back(direction < 0 ? direction + kPi : direction >= kPi ? direction - kPi : direction);
    }
    std::vector<Segment2d> merged;
    std::vector<std::pair<double, double>> runs;
    for (const auto& list : GroupsOf(pieces, tolerance))
        MergeGroup(pieces, list, tolerance, runs, merged);
    return merged;
}
