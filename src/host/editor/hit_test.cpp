#include "host/editor/hit_test.h"

#include "host/db/layout.h"
#include "host/editor/paper_space.h"

#include <algorithm>
#include <optional>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/db/text.h"
#include "host/editor/reader.h"
#include "host/editor/view.h"
#include "host/geometry/curve.h"
#include "host/geometry/relation.h"

namespace {

constexpr size_t kDeepestNesting = 64;
constexpr double kMissed = std::numeric_limits<double>::infinity();

// The plan itself, which the spatial index knows; any other projection flattens through a view.
bool IsPlainPlan(const DrawOptions& projection) {
    return projection.view == ViewKind::Plan && projection.transform == AcGeMatrix3d::kIdentity;
}

// A perspective or clipped view is tested as the painter shows it: cut by the eye and the clip planes, and what lies
// farther off drawn smaller. Its shapes lie on the target's plane, in the display units that the pick box counts in.
class Picture {
public:
    // None for a plan and for an unclipped parallel view, whose display coordinates are their picture already.
    static std::optional<Picture> Of(const DrawOptions& projection) {
        if (IsPlainPlan(projection) || !CurrentView().Clips()) return std::nullopt;
        return Picture(CurrentView());
    }

    // A point in display coordinates, as the projection's transform gives it, where the picture shows it.
    AcGePoint3d Seen(const AcGePoint3d& display) const { return OnTarget(projector_.ToPixels(toWorld_ * display)); }

    // The pieces of a line that the view shows; a single point stays one when it is shown.
    std::vector<Path> Strokes(const Path& path, bool closed) const {
        const std::vector<AcGePoint3d> points = World(path, closed);
        std::vector<Path> pieces;
        if (points.size() == 1) {
            AcGePoint3d from = points[0], to = points[0];
            if (projector_.ClipSegment(from, to)) pieces.push_back({{OnTarget(projector_.ToPixels(from))}});
            return pieces;
        }
        for (std::size_t i = closed ? 0 : 1; i < points.size(); ++i) {
            AcGePoint3d from = points[(i + points.size() - 1) % points.size()], to = points[i];
            if (!projector_.ClipSegment(from, to)) continue;
            const AcGePoint3d a = OnTarget(projector_.ToPixels(from)), b = OnTarget(projector_.ToPixels(to));
            // Pieces that join go on as one line.
            if (!pieces.empty() && pieces.back().back().point.isEqualTo(a)) {
                pieces.back().push_back({b});
                continue;
            }
            pieces.push_back({{a}, {b}});
        }
        return pieces;
    }

    // A ring cut down to what the view shows; empty when none of it is.
    Path Ring(const Path& path) const {
        Path ring;
        for (const AcGePoint3d& point : projector_.ClipRing(World(path, true)))
            ring.push_back({OnTarget(projector_.ToPixels(point))});
        return ring;
    }

private:
    explicit Picture(const View& view)
        : view_(view), projector_(view, ViewportPixels().x, ViewportPixels().y), toWorld_(view.DisplayToWorld()) {}

    std::vector<AcGePoint3d> World(const Path& path, bool closed) const {
        std::vector<AcGePoint3d> points = PathPoints(path, closed);
        for (AcGePoint3d& point : points)
            point = toWorld_ * point;
        return points;
    }

    AcGePoint3d OnTarget(const AcGePoint3d& pixel) const {
        return {view_.centerX + (pixel.x - projector_.Width() / 2) / projector_.Scale(),
                view_.centerY - (pixel.y - projector_.Height() / 2) / projector_.Scale()};
    }

    View view_;
    ViewProjector projector_;
    AcGeMatrix3d toWorld_;
};

// A world point where the projection's picture shows it.
AcGePoint3d Flattened(const AcGePoint3d& world, const DrawOptions& projection, const std::optional<Picture>& picture) {
    const AcGePoint3d display = projection.transform * world;
    return picture ? picture->Seen(display) : display;
}

// What an entity draws, flattened.
class Shape {
public:
    Shape(const AcDbEntity& entity, const DrawOptions& projection)
        : picture_(Picture::Of(projection)), facesCover_(projection.view == ViewKind::Model3D) {
        DrawSink(projection, [this](const Primitive& primitive) {
            if (picture_) return AddSeen(primitive);
            Add(primitive);
        }).Entity(entity);
    }

    // A click on a filled or hatched area counts as far as the pick box reaches, so that any line under it wins.
    double Distance(const AcGePoint3d& point, double radius) const {
        double nearest = Covers(point) ? radius : kMissed;
        for (const Stroke& stroke : strokes_) {
            const double distance = stroke.curve.Distance2d(point) - stroke.halfWidth;
            nearest = std::min(nearest, std::max(distance, stroke.ofArea ? radius : 0.0));
        }
        for (const AcGePoint3d& dot : dots_)
            nearest = std::min(nearest, dot.Distance2d(point));
        return nearest;
    }

    bool Crosses(const std::vector<TGGeCurveSegment>& border) const {
        return std::ranges::any_of(border, [this](const TGGeCurveSegment& edge) {
            const auto meets = [&](const Stroke& stroke) { return !stroke.curve.Intersection(edge).empty(); };
            return std::ranges::any_of(strokes_, meets) || Covers(edge.StartPoint());
        });
    }

    bool HasPointIn(const TGGePoly2D& area) const {
        return std::ranges::any_of(dots_, [&](const AcGePoint3d& dot) { return IsIn(dot, area); }) ||
               std::ranges::any_of(strokes_,
                                   [&](const Stroke& stroke) { return IsIn(stroke.curve.StartPoint(), area); });
    }

    bool LiesIn(const TGGePoly2D& area) const {
        if (strokes_.empty() && dots_.empty()) return false;
        return std::ranges::all_of(dots_, [&](const AcGePoint3d& dot) { return IsIn(dot, area); }) &&
               std::ranges::all_of(strokes_, [&](const Stroke& stroke) { return CurveLiesIn(stroke.curve, area); });
    }

private:
    struct Stroke {
        TGGeCurveSegment curve;
        double halfWidth = 0;
        bool ofArea = false;
    };

    static bool IsIn(const AcGePoint3d& point, const TGGePoly2D& area) {
        return GetPointPolyRelation(point, area) != kOutside;
    }

    static bool CurveLiesIn(const TGGeCurveSegment& curve, const TGGePoly2D& area) {
        if (!IsIn(curve.StartPoint(), area) || !IsIn(curve.EndPoint(), area)) return false;
        TPointList cuts(curve);
        GetPolyLineIntersections(curve, area, cuts);
        return std::ranges::all_of(cuts.Pieces(),
                                   [&](const TGGeCurveSegment& piece) { return IsIn(piece.MidPoint(), area); });
    }

    bool Covers(const AcGePoint3d& point) const {
        return std::ranges::any_of(regions_, [&](const std::vector<TGGePoly2D>& loops) {
            return std::ranges::count_if(loops, [&](const TGGePoly2D& loop) { return IsIn(point, loop); }) % 2 == 1;
        });
    }

    void AddPath(const Path& path, bool closed, double width = 0) {
        const size_t before = strokes_.size();
        for (const TGGeCurveSegment& curve : ToSegments(path, closed))
            if (curve.GetLength() > 0) strokes_.push_back({curve, width / 2});
        if (strokes_.size() == before && !path.empty()) dots_.push_back(path.front().point);
    }

    void AddRegion(const Primitive& primitive, bool filled) {
        std::vector<Path> loops = primitive.loops;
        loops.push_back(primitive.path);
        if (filled) regions_.emplace_back();
        for (const Path& loop : loops) {
            AddPath(loop, true);
            if (filled) regions_.back().push_back(ToPoly2D(loop, true));
        }
    }

    // The gaps of a masked label and the inside of a pick area belong to the entity, but a window need not hold them.
    void AddCover(const Primitive& primitive) {
        regions_.push_back({ToPoly2D(primitive.path, true)});
        for (const Path& loop : primitive.loops)
            regions_.back().push_back(ToPoly2D(loop, true));
    }

    void Add(const Primitive& primitive) {
        using Kind = Primitive::Kind;
        const Kind kind = primitive.kind;
        const size_t before = strokes_.size();
        if (kind == Kind::Path || kind == Kind::Point) AddPath(primitive.path, primitive.closed, primitive.width);
        // A hatch is picked anywhere inside, between its pattern's lines too, as it looks filled when it is dense.
        if (kind == Kind::Fill || kind == Kind::Pattern || kind == Kind::Text || kind == Kind::Face)
            AddRegion(primitive, kind != Kind::Face || facesCover_);
        if (kind == Kind::Mask || kind == Kind::PickArea) AddCover(primitive);
        for (size_t i = before; i < strokes_.size(); ++i)
            strokes_[i].ofArea = kind == Kind::Fill || kind == Kind::Pattern;
    }

    // The primitive as the perspective or the clip planes show it.
    void AddSeen(const Primitive& primitive) {
        using Kind = Primitive::Kind;
        Primitive seen = primitive;
        if (primitive.kind == Kind::Path || primitive.kind == Kind::Point) {
            seen.closed = false;
            for (Path& piece : picture_->Strokes(primitive.path, primitive.closed)) {
                seen.path = std::move(piece);
                Add(seen);
            }
            return;
        }
        seen.path = picture_->Ring(primitive.path);
        if (seen.path.empty()) return;
        seen.loops.clear();
        for (const Path& loop : primitive.loops)
            if (Path ring = picture_->Ring(loop); !ring.empty()) seen.loops.push_back(std::move(ring));
        Add(seen);
    }

    std::optional<Picture> picture_;
    // In a 3D view a click inside a face picks it; in plan a face is seen edge on or from above, as its edges.
    bool facesCover_ = false;
    std::vector<Stroke> strokes_;
    std::vector<AcGePoint3d> dots_;
    std::vector<std::vector<TGGePoly2D>> regions_;
};

// The spatial index knows the plan only; from any other direction every object has to be tried.
AcDbObjectIdArray Candidates(const AcDbExtents& box, const DrawOptions& projection) {
    const AcDbDatabase* database = acdbCurDwg();
    if (!database || box.IsEmpty()) return {};
    const AcDbObjectId space = CurrentSpaceId();
    return IsPlainPlan(projection) ? database->query(box.Grown(KyvGeLib::_DIST_SNAP), space)
                                   : database->entities(space);
}

Path Projected(const std::vector<AcGePoint3d>& points, const DrawOptions& projection) {
    const std::optional<Picture> picture = Picture::Of(projection);
    Path path;
    for (const AcGePoint3d& point : points)
        path.push_back({Flattened(point, projection, picture).WithZ(0)});
    return path;
}

std::vector<TGGeCurveSegment> Edges(const Path& path, bool closed) {
    auto edges = ToSegments(path, closed);
    std::erase_if(edges, [](const TGGeCurveSegment& edge) { return edge.GetLength() == 0; });
    return edges;
}

SelectionSet FindNear(const Path& path, const SelectionFilter& filter, const DrawOptions& projection,
                      const std::function<bool(const Shape&)>& passes) {
    AcDbExtents box;
    for (const PathVertex& vertex : path)
        box.addPoint(vertex.point);
    SelectionSet found;
    for (const AcDbObjectId id : Candidates(box, projection)) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (entity && filter.Matches(*entity) && passes(Shape(*entity, projection))) found.Add(id);
    }
    return found;
}

// Of candidates equally near, the last wins: give them in draw order, and the one on top is taken.
AcDbObjectId Nearest(const AcDbObjectIdArray& candidates, const AcGePoint3d& projected, double radius,
                     const SelectionFilter& filter, const DrawOptions& projection) {
    DrawOptions picking = projection;
    picking.forPicking = true;
    AcDbObjectId best;
    double nearest = radius;
    for (const AcDbObjectId id : candidates) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity || !filter.Matches(*entity)) continue;
        const double distance = Shape(*entity, picking).Distance(projected, radius);
        if (distance > nearest + KyvGeLib::g_fZero) continue;
        best = id;
        nearest = distance;
    }
    return best;
}

}  // namespace

DrawOptions ProjectionOfView() {
    const View& view = CurrentView();
    if (view.IsPlan()) return {};
    // A 2D wire frame shows the objects' plan graphics from the view's direction, and so is tested.
    const ViewKind shown = view.style == VisualStyle::Wireframe2d ? ViewKind::Plan : ViewKind::Model3D;
    return {.view = shown, .transform = view.WorldToDisplay()};
}

SelectionSet FindInPolygon(AreaMode mode, const std::vector<AcGePoint3d>& polygon, const SelectionFilter& filter,
                           const DrawOptions& projection) {
    const Path path = Projected(polygon, projection);
    const TGGePoly2D area = ToPoly2D(path, true);
    const auto border = Edges(path, true);
    return FindNear(path, filter, projection, [&](const Shape& shape) {
        if (mode == AreaMode::Window) return shape.LiesIn(area);
        if (border.empty()) return shape.Distance(path.front().point, 0) <= KyvGeLib::_DIST_SNAP;
        return shape.HasPointIn(area) || shape.Crosses(border);
    });
}

SelectionSet FindAlongFence(const std::vector<AcGePoint3d>& fence, const SelectionFilter& filter,
                            const DrawOptions& projection) {
    const Path path = Projected(fence, projection);
    const auto edges = Edges(path, false);
    return FindNear(path, filter, projection, [&](const Shape& shape) { return shape.Crosses(edges); });
}

void DescendToNested(const AcGePoint3d& point, double radius, NestedPick& pick) {
    const DrawOptions view = ProjectionOfView();
    // A reference shows only the constant ones of its block's attribute definitions; its attributes stand for the rest.
    const auto shown = SelectionFilter::Where([](const AcDbEntity& entity) {
        const auto* definition = AcDbAttributeDefinition::cast(&entity);
        return !definition || (definition->flags & AttributeTag::kConstant);
    });
    while (pick.containers.size() < kDeepestNesting) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(pick.id);
        if (!reference) return;
        const AcGeMatrix3d toWorld = pick.toWorld * reference->blockTransform();
        DrawOptions inside = view;
        inside.transform = view.transform * toWorld;
        const AcDbObjectId member =
            Nearest(reference->contents(), Flattened(point, view, Picture::Of(view)), radius, shown, inside);
        if (!member) return;
        pick.containers.insert(pick.containers.begin(), pick.id);
        pick.id = member;
        pick.toWorld = toWorld;
    }
}

SelectionSet Filtered(const SelectionSet& selection, const SelectionFilter& filter) {
    SelectionSet passed;
    for (const AcDbObjectId id : selection)
        if (filter.Matches(id)) passed.Add(id, selection.PickPoint(id));
    return passed;
}

SelectionSet SelectAll(const SelectionFilter& filter) {
    SelectionSet found;
    AcDbDatabase* database = acdbCurDwg();
    if (!database) return found;
    AcDbObjectIdArray spaces{database->modelSpaceId()};
    for (const AcDbObjectId layout : Layouts(*database))
        if (const AcDbObjectId block = TAcDbObjectPtr<AcDbLayout>(layout)->block; block != spaces.front())
            spaces.push_back(block);
    if (spaces.size() == 1) spaces.push_back(database->paperSpaceId());
    for (const AcDbObjectId space : spaces)
        for (const AcDbObjectId id : database->entities(space))
            if (filter.Matches(id)) found.Add(id);
    return found;
}

SelectionSet SelectInBox(AreaMode mode, const AcGePoint3d& corner, const AcGePoint3d& opposite,
                         const SelectionFilter& filter) {
    const bool levelUcs = CurrentUcs().ZAxis().Length2d() < KyvGeLib::g_fZero;
    if (levelUcs) return SelectInPolygon(mode, UcsRectangle(corner, opposite), filter);
    return SelectInPolygon(mode, {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}}, filter);
}

SelectionSet SelectInPolygon(AreaMode mode, const std::vector<AcGePoint3d>& polygon, const SelectionFilter& filter) {
    return FindInPolygon(mode, polygon, filter, {});
}

SelectionSet SelectByFence(const std::vector<AcGePoint3d>& fence, const SelectionFilter& filter) {
    return FindAlongFence(fence, filter, {});
}

AcDbObjectId PickAt(const AcGePoint3d& point, double radius, const SelectionFilter& filter) {
    const DrawOptions projection = ProjectionOfView();
    auto candidates = Candidates(AcDbExtents(point, point).Grown(radius), projection);
    if (acdbCurDwg()) SortInDrawOrder(*acdbCurDwg(), candidates, CurrentSpaceId());
    return Nearest(candidates, Flattened(point, projection, Picture::Of(projection)), radius, filter, projection);
}
