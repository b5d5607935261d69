/*
 * Collects primitives as faces and lines on a page that does not depend on zoom or pan, then keeps
 * the pieces of them that no face hides. Add is called for each primitive and Finish once after
 * the last; gathered_ exists only between construction and Finish, and its absence marks the
 * result as ready. Each kept line carries an index into inks_, which tells how to paint it.
 */
#include "host/ui/paint/seen_lines.h"

#include <algorithm>

#include "host/geometry/hidden_lines.h"
#include "host/geometry/mesh3d.h"

namespace {

// Arcs become chords of this angle, which stray from them by a thousandth of their radius, whatever the zoom.
constexpr double kChordAngle = 0.089;  // radians
// Marks a ring whose edges are all hidden, however many it has. Fills use it: they cover what lies
// behind them but add no outline.
constexpr unsigned kAllEdges = ~0u;

// What a zoom, a pan and the visual style change of a view.
View Unzoomed(View view) {
    // Fixed values here make views that differ only in zoom, pan or style compare equal in Shows.
    view.centerX = 0;
    view.centerY = 0;
    view.height = 1;
    view.style = VisualStyle::Hidden;
    return view;
}

}  // namespace

// What Add collects and Finish uses up, already in page coordinates.
struct SeenLines::Gathered {
    explicit Gathered(const View& page) : projector(page, 1, 1) {}

    // A picture one unit high and wide, whose middle is the page's origin.
    AcGePoint3d Page(const AcGePoint3d& world) const {
        const AcGePoint3d pixel = projector.ToPixels(world);
        // Moves the origin to the middle and turns y upwards: pixel (0.75, 0.25) becomes (0.25,
        // 0.25). The nearness in z is kept, for it decides what hides what.
        return {pixel.x - 0.5, 0.5 - pixel.y, pixel.z};
    }

    void AddLine(AcGePoint3d from, AcGePoint3d to, int ink) {
        if (projector.Clips() && !projector.ClipSegment(from, to)) return;
        lines.push_back({Page(from), Page(to), ink});
    }

    // Cut by the clip planes; a ring that is cut shows all its edges.
    MeshLoop Ring(const Path& path, unsigned hiddenEdges) const {
        std::vector<AcGePoint3d> points = PathPoints(path, true);
        if (projector.Clips()) {
            const std::size_t before = points.size();
            points = projector.ClipRing(points);
            // The mask goes by edge number, which no longer fits once the count of points changes.
            // kAllEdges holds for any count and is kept.
            if (points.size() != before && hiddenEdges != kAllEdges) hiddenEdges = 0;
        }
        std::ranges::transform(points, points.begin(), [&](const AcGePoint3d& p) { return Page(p); });
        return MeshLoop(std::move(points), hiddenEdges);
    }

    void AddFace(const Primitive& primitive, unsigned hiddenEdges, int ink) {
        // Each ink gets its own layer in the mesh, made at its first face, because a layer is what
        // the outline pieces bring back. If ink 2 comes first, the table grows to three entries,
        // with -1 for inks 0 and 1, which have no layer yet.
        if (ink >= static_cast<int>(layerOfInk.size())) layerOfInk.resize(ink + 1, -1);
        if (layerOfInk[ink] < 0) {
            layerOfInk[ink] = faces.Layer(Format(L"%d", ink));
            inkOfLayer.resize(faces.LayerCount(), 0);
            inkOfLayer[layerOfInk[ink]] = ink;
        }
        MeshFace face;
        face.outline = Ring(primitive.path, hiddenEdges);
        // Clipping can leave fewer than three points, which enclose nothing; the face is then
        // dropped with its holes.
        if (face.outline.Size() < 3) return;
        // The mask belongs to the outline, so holes show all their edges unless the whole face
        // hides its own.
        for (const Path& hole : primitive.loops)
            if (MeshLoop loop = Ring(hole, hiddenEdges == kAllEdges ? kAllEdges : 0); loop.Size() >= 3)
                face.holes.push_back(std::move(loop));
        face.layer = layerOfInk[ink];
        face.body = primitive.body;
        faces.AddFace(std::move(face));
    }

    ViewProjector projector;
    Mesh3d faces;
    std::vector<Line> lines;
    std::vector<int> layerOfInk;
    std::vector<int> inkOfLayer{0};
};

SeenLines::SeenLines(const View& view) : page_(Unzoomed(view)), gathered_(std::make_unique<Gathered>(page_)) {}

// Defined here because destroying the unique_ptr needs the complete Gathered.
SeenLines::~SeenLines() = default;

bool SeenLines::Shows(const View& view) const {
    return !gathered_ && Unzoomed(view) == page_;
}

// Finds or adds the ink by a linear search. Only colour, alpha and whether it is a face count as a
// match; the other traits stay those of the primitive that came first. Inks are only appended, so
// indices handed out earlier stay valid.
int SeenLines::InkOf(const Primitive& primitive) {
    const bool edge = primitive.kind == Primitive::Kind::Face;
    const auto same = [&](const Primitive& ink) {
        return (ink.kind == Primitive::Kind::Face) == edge && ink.traits.color == primitive.traits.color &&
               ink.traits.transparency.alpha() == primitive.traits.transparency.alpha();
    };
    const auto found = std::ranges::find_if(inks_, same);
    if (found != inks_.end()) return static_cast<int>(found - inks_.begin());
    Primitive ink;
    ink.kind = edge ? Primitive::Kind::Face : Primitive::Kind::Path;
    ink.traits = primitive.traits;
    inks_.push_back(std::move(ink));
    return static_cast<int>(inks_.size()) - 1;
}

void SeenLines::Add(const Primitive& primitive) {
    if (primitive.path.empty() || !gathered_) return;
    switch (primitive.kind) {
        case Primitive::Kind::Face:
            return gathered_->AddFace(primitive, primitive.hiddenEdges, InkOf(primitive));
        case Primitive::Kind::Fill:
            return gathered_->AddFace(primitive, kAllEdges, InkOf(primitive));
        case Primitive::Kind::Path: {
            const std::vector<AcGePoint3d> points = PathPoints(primitive.path, primitive.closed, kChordAngle);
            const int ink = InkOf(primitive);
            // Four points give four chords when closed, the last from point 3 to point 0, and
            // three when open. Two points give one chord even when closed, as the way back would
            // repeat it.
            const std::size_t ends = primitive.closed && points.size() > 2 ? points.size() : points.size() - 1;
            for (std::size_t i = 0; i < ends; ++i)
                gathered_->AddLine(points[i], points[(i + 1) % points.size()], ink);
            return;
        }
        case Primitive::Kind::Pattern: {
            std::vector<AcGePoint3d> pairs;
            if (!PatternSegments(primitive, pairs)) return;
            const int ink = InkOf(primitive);
            for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
                gathered_->AddLine(pairs[i], pairs[i + 1], ink);
            return;
        }
        default:
            return;
    }
}

void SeenLines::Finish() {
    if (!gathered_) return;
    // Taking the data out of gathered_ ends the gathering: later calls of Add and Finish return at
    // once, and Shows can answer true.
    const std::unique_ptr<Gathered> gathered = std::move(gathered_);
    // As the map of the view sees it: from straight above the page, joins between faces in one plane shown.
    HiddenLineScene scene(gathered->faces, HiddenLineView(AcGeVector3d::kZAxis), FlatJoins::AsMarked);
    const CollinearTolerance exact{KyvGeLib::_DIST_SNAP, KyvGeLib::_angSnap};
    // Edges of faces come back with a layer, which inkOfLayer turns into the ink again.
    for (const Segment2d& piece : scene.Outline(exact).visible)
        lines_.push_back({piece.from, piece.to, gathered->inkOfLayer[piece.layer]});
    // Loose lines hide nothing themselves, but are cut by the faces; one line can leave several
    // pieces, each in its ink.
    for (const Line& line : gathered->lines)
        ForSeenPieces(scene, line.from, line.to, [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            lines_.push_back({a, b, line.ink});
        });
}
