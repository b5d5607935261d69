#include "host/editor/hit_test.h"

#include "host/db/layout.h"
#include "host/editor/paper_space.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/objects.h"
#include "host/editor/reader.h"
#include "host/editor/view.h"
#include "host/geometry/curve.h"
#include "host/geometry/relation.h"

namespace {

constexpr size_t kDeepestNesting = 64;
constexpr double kMissed = std::numeric_limits<double>::infinity();

// What an entity draws, flattened.
class Shape {
public:
    Shape(const AcDbEntity& entity, const DrawOptions& projection) {
        DrawSink(projection, [this](const Primitive& primitive) { Add(primitive); }).Entity(entity);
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
            AddRegion(primitive, kind != Kind::Face);
        if (kind == Kind::Mask || kind == Kind::PickArea) AddCover(primitive);
        for (size_t i = before; i < strokes_.size(); ++i)
            strokes_[i].ofArea = kind == Kind::Fill || kind == Kind::Pattern;
    }

    std::vector<Stroke> strokes_;
    std::vector<AcGePoint3d> dots_;
    std::vector<std::vector<TGGePoly2D>> regions_;
};

// The spatial index knows the plan only; in a 3D view every object has to be tried.
AcDbObjectIdArray Candidates(const AcDbExtents& box, const DrawOptions& projection) {
    const AcDbDatabase* database = acdbCurDwg();
    if (!database || box.IsEmpty()) return {};
    const AcDbObjectId space = CurrentSpaceId();
    return projection.view == ViewKind::Plan ? database->query(box.Grown(KyvGeLib::_DIST_SNAP), space)
                                             : database->entities(space);
}

Path Projected(const std::vector<AcGePoint3d>& points, const DrawOptions& projection) {
    Path path;
    for (const AcGePoint3d& point : points)
        path.push_back({(projection.transform * point).WithZ(0)});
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
    if (CurrentView().IsPlan()) return {};
    return {.view = ViewKind::Model3D, .transform = CurrentView().WorldToDisplay()};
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
    while (pick.containers.size() < kDeepestNesting) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(pick.id);
        if (!reference) return;
        const AcGeMatrix3d toWorld = pick.toWorld * reference->blockTransform();
        DrawOptions inside = view;
        inside.transform = view.transform * toWorld;
        const AcDbObjectId member = Nearest(reference->contents(), view.transform * point, radius, {}, inside);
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
    return Nearest(candidates, projection.transform * point, radius, filter, projection);
}
