// The picture is worked out in the view's display coordinates: a parallel view turns the world there, a perspective
// view first shrinks what lies farther away, as on screen. Faces and lines alike are taken there, so that the hidden
// lines are those of a view from straight above.
#include "module/views/flat_map_picture.h"

#include <algorithm>
#include <cmath>

#include "host/db/draw.h"
#include "host/db/entity.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"
#include "host/db/text.h"
#include "host/geometry/hidden_lines.h"
#include "host/geometry/mesh3d.h"
#include "host/geometry/poly_clip.h"
#include "host/ui/paint/text_outlines.h"

namespace {

// Arcs seen at a slant become chords of this angle, which stray from them by a thousandth of their radius at most,
// whatever the zoom.
constexpr double kChordAngle = 0.089;  // radians
// The letters of a text that faces cover in part follow their outlines this closely.
constexpr double kLetterDeviationInPixels = 0.25;
// A face primitive whose edges are all hidden shows none of them, its holes' included.
constexpr unsigned kAllEdges = ~0u;

// From the world to the picture: the display coordinates of the view, on the target's plane in perspective, with z
// growing towards the eye.
class Page {
public:
    Page(const View& view, double width, double height) : view_(view), projector_(view, width, height) {}

    const ViewProjector& Projector() const { return projector_; }
    double UnitsPerPixel() const { return 1 / projector_.Scale(); }

    AcGePoint3d operator()(const AcGePoint3d& world) const {
        const AcGePoint3d pixel = projector_.ToPixels(world);
        return {view_.centerX + (pixel.x - projector_.Width() / 2) * UnitsPerPixel(),
                view_.centerY - (pixel.y - projector_.Height() / 2) * UnitsPerPixel(), pixel.z * UnitsPerPixel()};
    }
    AcGePoint3d LowerLeft() const {
        return {view_.centerX - projector_.Width() / 2 * UnitsPerPixel(),
                view_.centerY - projector_.Height() / 2 * UnitsPerPixel()};
    }
    AcGePoint3d UpperRight() const {
        return {view_.centerX + projector_.Width() / 2 * UnitsPerPixel(),
                view_.centerY + projector_.Height() / 2 * UnitsPerPixel()};
    }

private:
    View view_;
    ViewProjector projector_;
};

// A straight piece in the picture, z kept for hiding.
struct PageLine {
    AcGePoint3d from;
    AcGePoint3d to;
    int look = 0;
};

// A text as the view places it: the left end of its base line and the ends of its base line and its left side,
// as the painter takes them to the picture.
struct SeenRun {
    FlatText text;
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
};

SeenRun SeenText(const TextRun& run, const Page& page, int look) {
    const AcGeVector3d along = AcGeVector3d::FromAngle(run.rotation);
    const AcGeVector3d up = along.Left() * (run.mirrored ? -1 : 1) + along * std::tan(run.oblique);
    const AcGePoint3d origin = page(run.origin);
    SeenRun seen{{run.text, origin.WithZ(0), 0, 0, 1, 0, false, SymbolName(run.style), look},
                 origin,
                 page(run.origin + along * run.width()) - origin,
                 page(run.origin + up * run.height) - origin};
    FlatText& text = seen.text;
    const AcGeVector3d x(seen.x.x, seen.x.y, 0), y(seen.y.x, seen.y.y, 0);
    text.rotation = x.Angle();
    const AcGeVector3d direction = x.normal();
    const double rise = direction.Cross2d(y);
    text.height = std::abs(rise);
    text.mirrored = rise < 0;
    if (text.height <= 0) return seen;
    text.oblique = std::atan(direction.Dot2d(y) / text.height);
    const double unstretched = TextWidth(run.text, text.height);
    if (unstretched > 0) text.widthFactor = x.Length2d() / unstretched;
    return seen;
}

// Sorts what the entities draw into faces, loose lines and texts, all in the picture's coordinates.
class Gatherer {
public:
    Gatherer(const Page& page, const View& view, FlatPicture& picture)
        : page_(page), plan_(view.IsPlan()), picture_(picture) {}

    void Add(const Primitive& primitive) {
        if (primitive.path.empty()) return;
        switch (primitive.kind) {
            case Primitive::Kind::Path:
                return plan_ ? AddPlanPath(primitive) : AddPath(primitive);
            case Primitive::Kind::Face:
                return AddFace(primitive);
            case Primitive::Kind::Text:
                return AddText(primitive);
            case Primitive::Kind::Mask:
                return plan_ ? AddPlanMask(primitive) : void();
            default:
                return;  // fills and hatches are areas, not lines; in 3D masks hide nothing
        }
    }

    const Mesh3d& Faces() const { return faces_; }
    const std::vector<PageLine>& Lines() const { return lines_; }
    const std::vector<PageLine>& Edges() const { return edges_; }
    const std::vector<SeenRun>& Texts() const { return texts_; }
    // The look of a layer of the faces.
    int LookOfFaceLayer(int layer) const { return lookOfFaceLayer_[layer]; }

private:
    int Look(const Primitive& primitive) {
        // Only a plan shows line types: the screen draws a 3D view's lines whole.
        const CString linetype = plan_ && primitive.traits.linetype ? SymbolName(primitive.traits.linetype) : CString();
        const FlatLook look{SymbolName(primitive.traits.layer), primitive.declared.color, primitive.traits.color,
                            linetype, linetype.IsEmpty() ? 1 : primitive.traits.linetypeScale};
        const auto found = std::ranges::find(picture_.looks, look);
        if (found != picture_.looks.end()) return static_cast<int>(found - picture_.looks.begin());
        picture_.looks.push_back(look);
        return static_cast<int>(picture_.looks.size()) - 1;
    }

    // A plan is turned at most, and keeps its arcs.
    void AddPlanPath(const Primitive& primitive) {
        Path seen = primitive.path;
        for (PathVertex& vertex : seen)
            vertex.point = page_(vertex.point).WithZ(0);
        const int look = Look(primitive);
        const bool circle = primitive.closed && seen.size() == 2 && std::abs(seen[0].angle - kPi) < 1e-9 &&
                            std::abs(seen[1].angle - kPi) < 1e-9;
        if (circle) {
            const AcGePoint3d center = seen[0].point + (seen[1].point - seen[0].point) / 2;
            picture_.curves.push_back({TGGeCircle(center, center.Distance2d(seen[0].point)), look});
            return;
        }
        for (const TGGeCurveSegment& curve : ToSegments(seen, primitive.closed))
            if (curve.GetLength() > KyvGeLib::_DIST_SNAP) picture_.curves.push_back({curve, look});
    }

    // What a plan drew before a mask, under it, is cut away.
    void AddPlanMask(const Primitive& primitive) {
        Path seen = primitive.path;
        for (PathVertex& vertex : seen)
            vertex.point = page_(vertex.point).WithZ(0);
        const TGGePoly2D outline = ToPoly2D(seen, true);
        const AcDbExtents box = outline.GetExtend();
        std::vector<FlatCurve> kept;
        std::vector<TGGeCurveSegment> inside, outside;
        for (const FlatCurve& piece : picture_.curves) {
            if (!box.Intersects2d(piece.curve.GetExtend())) {
                kept.push_back(piece);
                continue;
            }
            inside.clear();
            outside.clear();
            KyvExport2::PolyClip({piece.curve}, outline, inside, outside);
            for (const TGGeCurveSegment& curve : outside)
                kept.push_back({curve, piece.look});
        }
        picture_.curves = std::move(kept);
    }

    void AddPath(const Primitive& primitive) {
        const std::vector<AcGePoint3d> points = PathPoints(primitive.path, primitive.closed, kChordAngle);
        const int look = Look(primitive);
        const std::size_t ends = primitive.closed && points.size() > 2 ? points.size() : points.size() - 1;
        for (std::size_t i = 0; i < ends; ++i)
            AddLine(points[i], points[(i + 1) % points.size()], look, lines_);
    }

    void AddLine(AcGePoint3d from, AcGePoint3d to, int look, std::vector<PageLine>& into) const {
        if (page_.Projector().Clips() && !page_.Projector().ClipSegment(from, to)) return;
        into.push_back({page_(from), page_(to), look});
    }

    void AddFace(const Primitive& primitive) {
        const int look = Look(primitive);
        if (look >= static_cast<int>(meshLayerOfLook_.size())) meshLayerOfLook_.resize(look + 1, -1);
        if (meshLayerOfLook_[look] < 0) {
            meshLayerOfLook_[look] = faces_.Layer(Format(L"%d", look));
            lookOfFaceLayer_.resize(faces_.LayerCount(), 0);
            lookOfFaceLayer_[meshLayerOfLook_[look]] = look;
        }
        // Cut by the clip planes; a ring that is cut shows all its edges.
        const auto ring = [&](const Path& path, unsigned hiddenEdges) {
            std::vector<AcGePoint3d> points = PathPoints(path, true);
            if (page_.Projector().Clips()) {
                const std::size_t before = points.size();
                points = page_.Projector().ClipRing(points);
                if (points.size() != before) hiddenEdges = 0;
            }
            std::ranges::transform(points, points.begin(), page_);
            return MeshLoop(std::move(points), hiddenEdges);
        };
        MeshFace face;
        face.outline = ring(primitive.path, primitive.hiddenEdges);
        if (face.outline.Size() < 3) return;
        for (const Path& hole : primitive.loops)
            if (MeshLoop loop = ring(hole, 0); loop.Size() >= 3) face.holes.push_back(std::move(loop));
        face.layer = meshLayerOfLook_[look];
        face.body = primitive.body;
        AddWireEdges(face, primitive.hiddenEdges == kAllEdges, look);
        faces_.AddFace(std::move(face));
    }

    // The edges as a wire frame shows them.
    void AddWireEdges(const MeshFace& face, bool noneShown, int look) {
        if (noneShown) return;
        const auto add = [&](const MeshLoop& loop) {
            for (std::size_t i = 0; i < loop.Size(); ++i)
                if (!loop.hidden[i]) edges_.push_back({loop.points[i], loop.points[(i + 1) % loop.Size()], look});
        };
        add(face.outline);
        std::ranges::for_each(face.holes, add);
    }

    void AddText(const Primitive& primitive) {
        const TextRun& run = primitive.text;
        AcGePoint3d origin = run.origin, end = run.origin;
        if (page_.Projector().Clips() && !page_.Projector().ClipSegment(origin, end)) return;
        texts_.push_back(SeenText(run, page_, Look(primitive)));
    }

    const Page& page_;
    const bool plan_;
    FlatPicture& picture_;
    Mesh3d faces_;
    std::vector<int> meshLayerOfLook_;
    std::vector<int> lookOfFaceLayer_{0};
    std::vector<PageLine> lines_;
    std::vector<PageLine> edges_;
    std::vector<SeenRun> texts_;
};

void AddLine(const AcGePoint3d& from, const AcGePoint3d& to, int look, FlatPicture& picture) {
    if (from.Distance2d(to) > KyvGeLib::_DIST_SNAP) picture.curves.push_back({{from.WithZ(0), to.WithZ(0)}, look});
}

// Everything, hiding nothing.
void AddWireFrame(const Gatherer& gathered, FlatPicture& picture) {
    for (const auto& lines : {gathered.Edges(), gathered.Lines()})
        for (const PageLine& line : lines)
            AddLine(line.from, line.to, line.look, picture);
    for (const SeenRun& run : gathered.Texts())
        picture.texts.push_back(run.text);
}

// A text that faces cover in part leaves the strokes of its letters that show, or the line through its middle that
// stands for a text too small to read; one that no face covers stays a text.
void AddSeenText(const SeenRun& run, HiddenLineScene& scene, double depth, FlatPicture& picture) {
    const double pixels = run.text.height / picture.window.unitsPerPixel;
    const auto place = [&](const AcGePoint3d& unit) {
        return (run.origin + run.x * unit.x + run.y * unit.y).WithZ(depth);
    };
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> strokes;
    if (pixels < kSmallestLegibleText) {
        strokes.emplace_back(place({0, 0.5}), place({1, 0.5}));
    } else {
        for (const auto& ring : TextOutlines(run.text.text, kLetterDeviationInPixels / pixels))
            for (std::size_t i = 0; i < ring.size(); ++i)
                strokes.emplace_back(place(ring[i]), place(ring[(i + 1) % ring.size()]));
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> seen;
    bool whole = true;
    for (const auto& [from, to] : strokes)
        ForSeenPieces(scene, from, to, [&](const AcGePoint3d& a, const AcGePoint3d& b) {
            whole = whole && a == from && b == to;
            seen.emplace_back(a, b);
        });
    if (whole && seen.size() == strokes.size()) return picture.texts.push_back(run.text);
    for (const auto& [from, to] : seen)
        AddLine(from, to, run.text.look, picture);
}

// What no face hides.
void AddSeen(const Gatherer& gathered, FlatPicture& picture) {
    // The picture shows what the view shows, joins between faces in one plane included; what lies behind a face is
    // hidden however small the view shows it.
    HiddenLineScene scene(gathered.Faces(), HiddenLineView(AcGeVector3d::kZAxis), FlatJoins::AsMarked);
    // Pieces are kept as they are found: removing duplicates is for the user to choose.
    const CollinearTolerance exact{KyvGeLib::_DIST_SNAP, KyvGeLib::_angSnap};
    const HiddenLineResult outline = scene.Outline(exact);
    for (const Segment2d& piece : outline.visible)
        AddLine(piece.from, piece.to, gathered.LookOfFaceLayer(piece.layer), picture);
    for (const PageLine& line : gathered.Lines())
        ForSeenPieces(scene, line.from, line.to,
                      [&](const AcGePoint3d& a, const AcGePoint3d& b) { AddLine(a, b, line.look, picture); });
    // On screen texts lie behind every body.
    const double behindAll = gathered.Faces().IsEmpty() ? 0 : gathered.Faces().Extents().minPoint().z - 1;
    for (const SeenRun& run : gathered.Texts())
        AddSeenText(run, scene, behindAll, picture);
}

}  // namespace

void KeepWithin(FlatPicture& picture, const AcDbExtents& window) {
    const TGGePoly2D border = TGGeRectAngle(window).AsPoly2D();
    std::vector<FlatCurve> kept;
    std::vector<TGGeCurveSegment> inside, outside;
    for (const FlatCurve& piece : picture.curves) {
        const AcDbExtents box = piece.curve.GetExtend();
        if (window.Contains2d(box)) {
            kept.push_back(piece);
        } else if (window.Intersects2d(box)) {
            inside.clear();
            outside.clear();
            KyvExport2::PolyClip({piece.curve}, border, inside, outside);
            for (const TGGeCurveSegment& curve : inside)
                kept.push_back({curve, piece.look});
        }
    }
    picture.curves = std::move(kept);
    std::erase_if(picture.texts, [&](const FlatText& text) { return !window.Contains2d(text.position); });
}

ViewWindow WindowOfView(const View& view, double widthPixels, double heightPixels) {
    const Page page(view, widthPixels, heightPixels);
    return {page.LowerLeft(), page.UpperRight(), page.UnitsPerPixel()};
}

FlatPicture PictureOfView(const View& view, double widthPixels, double heightPixels, const AcDbObjectIdArray& entities,
                          const AcDbObjectIdArray& frozenLayers) {
    const Page page(view, widthPixels, heightPixels);
    FlatPicture picture;
    picture.window = {page.LowerLeft(), page.UpperRight(), page.UnitsPerPixel()};
    Gatherer gathered(page, view, picture);
    DrawOptions options;
    options.view = view.IsPlan() ? ViewKind::Plan : ViewKind::Model3D;
    DrawSink sink(options, [&](const Primitive& primitive) {
        if (std::ranges::count(frozenLayers, primitive.traits.layer) == 0) gathered.Add(primitive);
    });
    for (const AcDbObjectId id : entities)
        if (const TAcDbObjectPtr<AcDbEntity> entity{id}) sink.Entity(*entity);
    if (view.IsPlan() || view.style == VisualStyle::Wireframe)
        AddWireFrame(gathered, picture);
    else
        AddSeen(gathered, picture);
    // The view shows nothing outside its window.
    KeepWithin(picture, AcDbExtents(picture.window.lowerLeft, picture.window.upperRight));
    return picture;
}
