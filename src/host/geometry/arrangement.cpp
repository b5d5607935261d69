/*
 * Divides the plane into the faces that a set of curves encloses, and answers questions about
 * them. The constructor first has the curves cut at their meeting points, then links each directed
 * step along an edge to the one that follows it round the face on its left, and last gathers the
 * loops of steps into faces with islands. The queries read the finished tables, so these steps
 * must run in that order. Faces are known by their place in faces_, which shells_ shares, and the
 * outer face comes first.
 */
#include "host/geometry/arrangement.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <span>

#include "host/geometry/noding.h"

namespace {

using Step = PlanarArrangement::Step;

// Figures are named by vertex numbers, which start at 0, so this value skips none.
constexpr int kNoFigure = -1;

// Packs an edge and its direction into one index for the flat tables: edge 3 gives 6 forwards and
// 7 reversed. StepAt undoes it.
std::size_t IndexOf(Step step) {
    return 2 * static_cast<std::size_t>(step.edge) + step.reversed;
}
Step StepAt(std::size_t index) {
    return {static_cast<int>(index / 2), index % 2 == 1};
}
// The face on the left of the result is the one on the right of the given step.
Step Back(Step step) {
    return {step.edge, !step.reversed};
}

// Numbers gathered into groups, each named by one of its members.
class Groups {
public:
    explicit Groups(std::size_t count) : parent_(count) { std::iota(parent_.begin(), parent_.end(), 0); }
    // Shortens the chain while following it, which is why it is not const. A later Join can change
    // a group's name, so names are to be compared or stored only once all joins are done.
    int Of(int member) {
        while (parent_[member] != member)
            member = parent_[member] = parent_[parent_[member]];
        return member;
    }
    // Joining two members of one group changes nothing, as the name then points to itself.
    void Join(int a, int b) { parent_[Of(a)] = Of(b); }

private:
    std::vector<int> parent_;
};

// A step, seen from the vertex that it leaves.
struct Spoke {
    // The order of the fields is the sort order: spokes of one vertex come together, then run
    // anticlockwise by direction, and the unique step settles ties.
    int vertex;
    double direction;
    std::size_t step;
    int farVertex;
    double chord;
    // At distance d along an arc, the line of sight has turned by asin(d * curvature / 2): with a
    // curvature of 0.1 and a distance of 10 that is 30 degrees.
    double curvature;

    auto operator<=>(const Spoke&) const = default;
    // How far the sight to the point at that distance has turned away from the direction.
    double Drift(double reach) const { return std::asin(std::clamp(reach * curvature / 2, -1.0, 1.0)); }
};

// Curves that leave almost the same way may cross within the tolerance, so they are compared where they have parted.
bool EndsUpClockwiseOf(const Spoke& spoke, const Spoke& other) {
    constexpr double kAlmostSameWay = 0.1;
    // The remainder brings the difference to within half a turn, so directions just either side of
    // zero count as close.
    const double turn = std::remainder(spoke.direction - other.direction, kTwoPi);
    if (std::abs(turn) > kAlmostSameWay) return false;
    // The shorter chord is used because both curves must still be there at that distance. If they
    // end at the same vertex, they would meet again at the full chord and look alike, so half of
    // it is taken.
    const double reach = std::min(spoke.chord, other.chord) / (spoke.farVertex == other.farVertex ? 2 : 1);
    return turn + spoke.Drift(reach) - other.Drift(reach) < 0;
}

// Mends the anticlockwise order of a vertex's spokes, which are sorted by direction.
void OrderTangentSpokes(std::span<Spoke> fan) {
    // Round a vertex only the cyclic order matters, and two spokes have just one.
    if (fan.size() <= 2) return;
    // Starting after the widest gap keeps near neighbours together.
    const auto gapBefore = [&](std::size_t i) {
        // The first spoke's gap reaches back across the full turn to the last one.
        return fan[i].direction - (i == 0 ? fan.back().direction - kTwoPi : fan[i - 1].direction);
    };
    std::size_t widest = 0;
    for (std::size_t i = 1; i < fan.size(); ++i)
        if (gapBefore(i) > gapBefore(widest)) widest = i;
    std::ranges::rotate(fan, fan.begin() + static_cast<std::ptrdiff_t>(widest));
    // Sorts by insertion, swapping neighbours only. The comparison ignores spokes more than the
    // limit apart, so it is not the consistent ordering that a library sort requires.
    for (std::size_t next = 1; next < fan.size(); ++next)
        for (std::size_t i = next; i > 0 && EndsUpClockwiseOf(fan[i], fan[i - 1]); --i)
            std::swap(fan[i], fan[i - 1]);
}

}  // namespace

PlanarArrangement::PlanarArrangement(const std::vector<TGGeCurveSegment>& curves, double tolerance) {
    NodedCurves noded = NodeCurves(curves, tolerance);
    vertices_ = std::move(noded.vertices);
    edges_ = std::move(noded.edges);
    LinkSteps();
    BuildFaces();
}

// The result always starts at the vertex that the step leaves.
TGGeCurveSegment PlanarArrangement::Curve(Step step) const {
    return step.reversed ? edges_[step.edge].curve.Reversed() : edges_[step.edge].curve;
}

// Fills next_, which TraceLoops follows. Each edge gives two spokes, one at either end.
void PlanarArrangement::LinkSteps() {
    std::vector<Spoke> spokes(2 * edges_.size());
    for (std::size_t i = 0; i < spokes.size(); ++i) {
        const Step step = StepAt(i);
        const TGGeCurveSegment curve = Curve(step);
        const double chord = curve.StartPoint().Distance2d(curve.EndPoint());
        spokes[i] = {StartOf(step), curve.Direction(), i, StartOf(Back(step)), chord, curve.Curvature()};
    }
    std::ranges::sort(spokes);

    // Who comes in along a spoke leaves by the next one clockwise.
    next_.resize(spokes.size());
    // Handles one vertex at a time: first to end is the run of its spokes.
    for (std::size_t first = 0, end = 0; first < spokes.size(); first = end) {
        while (end < spokes.size() && spokes[end].vertex == spokes[first].vertex)
            ++end;
        OrderTangentSpokes(std::span(spokes).subspan(first, end - first));
        // With spokes to the east, north and west, who comes in along the north one leaves to the
        // east, a left turn that keeps the face between them on the left. The first spoke wraps to
        // the last, and a lone spoke leads back along itself.
        for (std::size_t i = first; i < end; ++i)
            next_[IndexOf(Back(StepAt(spokes[i].step)))] = StepAt(spokes[(i == first ? end : i) - 1].step);
    }
}

// The steps that are not walked must be those with the same kind of face on both sides, or with the wrong one on the
// left.
std::vector<PlanarArrangement::Loop> PlanarArrangement::TraceLoops(const std::function<bool(Step)>& walked) const {
    std::vector<Loop> loops;
    std::vector<bool> seen(next_.size());
    for (std::size_t first = 0; first < next_.size(); ++first) {
        if (seen[first] || !walked(StepAt(first))) continue;
        Loop& loop = loops.emplace_back();
        // Walks until it meets a step already taken, which closes the loop.
        for (Step step = StepAt(first); !seen[IndexOf(step)];) {
            seen[IndexOf(step)] = true;
            loop.push_back(step);
            // A step that is not walked is passed over at the same vertex: coming back along it
            // leads to the next spoke clockwise.
            step = next_[IndexOf(step)];
            while (!walked(step))
                step = next_[IndexOf(Back(step))];
        }
    }
    return loops;
}

TGGePoly2D PlanarArrangement::PathOf(const Loop& loop) const {
    std::vector<PolyNode> nodes;
    nodes.reserve(loop.size());
    for (const Step step : loop) {
        // An arc walked backwards bulges to the other side. Subtracting from 0 keeps a straight
        // edge at plain 0 instead of minus 0.
        const double bulge = edges_[step.edge].curve.GetBulge();
        nodes.push_back({vertices_[StartOf(step)], step.reversed ? 0 - bulge : bulge});
    }
    return TGGePoly2D::FromNodes(std::move(nodes));
}

void PlanarArrangement::BuildFaces() {
    // Edges that hang together form one figure, and the groups must be complete before a shell
    // stores its figure's name.
    Groups figures(vertices_.size());
    for (const Edge& edge : edges_)
        figures.Join(edge.from, edge.to);

    // Of the loops of a connected figure, the one with the least signed area runs round its outside.
    std::vector<Loop> loops = TraceLoops([](Step) { return true; });
    std::vector<Shell> shells;
    std::vector<int> outside(vertices_.size(), -1);
    for (const Loop& loop : loops) {
        Shell shell{PathOf(loop), 0, figures.Of(StartOf(loop.front()))};
        shell.area = shell.path.PathArea();
        // Faces are walked anticlockwise and have positive area, the outside clockwise. A single
        // square gives +1 and -1, and the second is its outside. An open line has one loop of area
        // 0, which is its outside as well.
        int& least = outside[shell.figure];
        if (least < 0 || shell.area < shells[least].area) least = static_cast<int>(shells.size());
        shells.push_back(std::move(shell));
    }

    const auto setFace = [this](const Loop& loop, int face) {
        for (const Step step : loop)
            (step.reversed ? edges_[step.edge].rightFace : edges_[step.edge].leftFace) = face;
    };
    // Place 0 is set aside for the outer face in both lists, so a face's number fits either.
    faces_.resize(1);
    shells_.resize(1);
    std::vector<BoxTree::Item> boxes;
    std::vector<int> islands;
    // Islands wait for the second pass, because finding the face round them needs the shells and
    // boxes of all faces.
    for (int i = 0; i < std::ssize(loops); ++i) {
        if (outside[shells[i].figure] == i) {
            islands.push_back(i);
            continue;
        }
        // The order matters: the loop and the shell are read here before they are moved away
        // below.
        setFace(loops[i], static_cast<int>(faces_.size()));
        boxes.push_back({shells[i].path.GetExtend(), faces_.size()});
        faces_.push_back({std::move(loops[i]), {}, shells[i].area});
        shells_.push_back(std::move(shells[i]));
    }
    shellBoxes_ = BoxTree(boxes);

    for (const int i : islands) {
        // The figure's own faces are skipped, since the point lies on their border and they cannot
        // hold the island.
        const int face = SmallestFaceRound(shells[i].path[0], shells[i].figure);
        setFace(loops[i], face);
        faces_[face].islands.push_back(std::move(loops[i]));
        // The island's area is negative or zero, so adding it takes the island out: 100 and -10
        // leave 90.
        if (face != kOuterFace) faces_[face].area += shells[i].area;
    }
}

// Faces round a point lie one inside another, so the one with the smallest outline is the
// innermost. Shell areas are compared because they stay fixed while islands reduce the areas in
// faces_. If no outline encloses the point, the outer face is the answer.
int PlanarArrangement::SmallestFaceRound(const AcGePoint3d& point, int skippedFigure) const {
    int smallest = kOuterFace;
    for (const BoxTree::Key face : shellBoxes_.Query({point, point})) {
        const Shell& shell = shells_[face];
        if (shell.figure == skippedFigure || (smallest != kOuterFace && shell.area >= shells_[smallest].area)) continue;
        if (shell.path.Encloses(point)) smallest = static_cast<int>(face);
    }
    return smallest;
}

int PlanarArrangement::FaceAt(const AcGePoint3d& point) const {
    return SmallestFaceRound(point, kNoFigure);
}

// Wherever the loop comes back to a vertex, the ring that it has walked since is a border of its own.
void PlanarArrangement::AddBorders(const Loop& loop, TGGeRegion2D& region) const {
    // Holds the steps not yet part of a closed ring, and the map tells where in it each vertex was
    // left. A loop A B C A D E thus gives the rings A B C and A D E.
    Loop open;
    std::map<int, std::size_t> placeOfVertex;
    for (const Step step : loop) {
        placeOfVertex[StartOf(step)] = open.size();
        open.push_back(step);
        const auto met = placeOfVertex.find(StartOf(Back(step)));
        if (met == placeOfVertex.end()) continue;
        const Loop ring(open.begin() + static_cast<std::ptrdiff_t>(met->second), open.end());
        open.resize(met->second);
        // The ring's vertices must be forgotten, or their places would point past the end of the
        // shortened list.
        for (const Step walked : ring)
            placeOfVertex.erase(StartOf(walked));
        if (ring.front().edge == ring.back().edge) continue;  // Out and back along a dangling edge.

        TGGePoly2D border = PathOf(ring);
        // Loops have the face on their left, so an outline of +100 becomes -100 when reversed, and
        // a hole becomes positive. Finished outlines therefore run clockwise and holes
        // anticlockwise. Of several outlines the largest stays.
        border.Reverse();
        if (border.PathArea() > 0)
            region.holes.push_back(std::move(border));
        else if (border.Area() >= region.outline.Area())
            region.outline = std::move(border);
    }
}

// The outer face has no outer loop, so its region has holes at most and an empty outline.
TGGeRegion2D PlanarArrangement::FaceRegion(int face) const {
    TGGeRegion2D region;
    AddBorders(faces_[face].outer, region);
    for (const Loop& island : faces_[face].islands)
        AddBorders(island, region);
    return region;
}

// The outer face is never offered to chosen and is never taken.
std::vector<TGGeRegion2D> PlanarArrangement::MergedRegions(const std::function<bool(int face)>& chosen) const {
    std::vector<bool> taken(faces_.size());
    for (int face = kOuterFace + 1; face < std::ssize(faces_); ++face)
        taken[face] = chosen(face);
    // Faces are joined across shared edges only; two that touch at a mere vertex stay separate
    // regions.
    Groups joined(faces_.size());
    for (const Edge& edge : edges_)
        if (taken[edge.leftFace] && taken[edge.rightFace]) joined.Join(edge.leftFace, edge.rightFace);

    std::map<int, TGGeRegion2D> regionOfGroup;
    // Walks just the edges with a taken face on the left and none on the right, so borders between
    // taken faces vanish. Loops of one group meet in one region, its outline and its holes alike.
    for (const Loop& loop : TraceLoops([&](Step step) { return taken[LeftOf(step)] && !taken[LeftOf(Back(step))]; }))
        AddBorders(loop, regionOfGroup[joined.Of(LeftOf(loop.front()))]);

    // Sorts by area, the largest first. The pointers stay good because a map does not move its
    // elements.
    std::multimap<double, TGGeRegion2D*, std::greater<>> byArea;
    for (auto& [group, region] : regionOfGroup)
        if (!region.outline.IsEmpty()) byArea.emplace(region.Area(), &region);
    std::vector<TGGeRegion2D> regions;
    for (const auto& [area, region] : byArea)
        regions.push_back(std::move(*region));
    return regions;
}

// Spreads from the outer face, whose number is 0, across borders to each face not yet reached. The
// result does not depend on the path if the counted curves form closed rings.
std::vector<int> PlanarArrangement::WindingNumbers(const std::function<bool(int curve)>& counted) const {
    std::vector<int> winding(faces_.size());
    std::vector<bool> reached(faces_.size());
    std::vector<int> waiting{kOuterFace};
    reached[kOuterFace] = true;
    const auto crossBorder = [&](const Loop& loop) {
        for (const Step step : loop) {
            const int beyond = LeftOf(Back(step));
            if (reached[beyond]) continue;
            reached[beyond] = true;
            waiting.push_back(beyond);
            winding[beyond] = winding[LeftOf(step)];
            // Crossing goes from the step's left to its right. An anticlockwise circle is walked
            // clockwise from outside, against the curve, so its inside gets +1. Curves that share
            // an edge each count.
            for (const Source& source : edges_[step.edge].sources)
                if (counted(source.curve)) winding[beyond] += source.reversed == step.reversed ? -1 : 1;
        }
    };
    while (!waiting.empty()) {
        const Face& face = faces_[waiting.back()];
        waiting.pop_back();
        crossBorder(face.outer);
        for (const Loop& island : face.islands)
            crossBorder(island);
    }
    return winding;
}

// Holes are left out: a square inside a larger one gives two full outlines, the larger one uncut.
std::vector<TGGePoly2D> GetAllPolyFromCurves(const std::vector<TGGeCurveSegment>& curves) {
    const PlanarArrangement plan(curves);
    std::vector<TGGePoly2D> outlines;
    for (int face = PlanarArrangement::kOuterFace + 1; face < std::ssize(plan.Faces()); ++face)
        outlines.push_back(plan.FaceRegion(face).outline);
    return outlines;
}
