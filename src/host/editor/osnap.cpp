#include "host/editor/osnap.h"

#include "host/editor/paper_space.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/editor/view.h"
#include "host/geometry/curve.h"

namespace {

// Zoomed far out, the aperture covers more curves than can be crossed pairwise between two pointer moves.
constexpr size_t kMostCrossedCurves = 60;

class SnapSearch {
public:
    SnapSearch(const AcGePoint3d& point, int modes, double aperture, const AcGePoint3d* base)
        : point_(point), modes_(modes), aperture_(aperture), base_(base) {}

    AcDbExtents Box() const { return AcDbExtents(point_, point_).Grown(aperture_); }

    void Add(const AcDbEntity& entity) {
        DrawSink sink({}, [this](const Primitive& primitive) { Add(primitive); });
        const auto* reference = AcDbBlockReference::cast(&entity);
        if (reference) Offer(reference->position, kOsnapInsertion);
        if (!reference || reference->rows > 1 || reference->columns > 1) return sink.Entity(entity);

        // A reference may show a whole plan: draw only the part of it that is near.
        sink.SetLayer(reference->layerId());
        if (!sink.IsShown()) return;
        sink.Transform(reference->blockTransform());
        for (const AcDbObjectId id : reference->contentsNear(Box()))
            if (const TAcDbObjectPtr<AcDbEntity> member(id); member) sink.Member(*member);
    }

    std::optional<SnapPoint> Result() {
        if (modes_ & kOsnapIntersection) OfferIntersections();
        return best_ ? best_->snap : fallback_ ? std::optional(fallback_->snap) : std::nullopt;
    }

private:
    struct Candidate {
        SnapPoint snap;
        double distance;
    };

    static void Keep(std::optional<Candidate>& kept, const Candidate& candidate) {
        if (!kept || candidate.distance < kept->distance - KyvGeLib::g_fZero) kept = candidate;
    }

    void Offer(const AcGePoint3d& point, int mode) {
        const double distance = point.Distance2d(point_);
        if ((modes_ & mode) && distance <= aperture_) Keep(best_, {{point, mode}, distance});
    }

    void Add(const Primitive& primitive) {
        if (primitive.kind == Primitive::Kind::Point) Offer(primitive.path.front().point, kOsnapNode);
        if (primitive.kind == Primitive::Kind::Text) Offer(primitive.text.origin, kOsnapInsertion);
        if (primitive.kind != Primitive::Kind::Path && primitive.kind != Primitive::Kind::Face) return;
        const Path& path = primitive.path;
        const bool circle = primitive.closed && path.size() == 2 &&
                            std::abs(path[0].angle + path[1].angle) > kTwoPi - KyvGeLib::g_fZero;
        for (const TGGeCurveSegment& curve : ToSegments(path, primitive.closed)) {
            if (!curve.IsLine()) Offer(curve.GetCenterPt(), kOsnapCenter);
            if (curve.GetLength() > 0 && curve.Distance2d(point_) <= aperture_) AddNearCurve(curve, !circle);
        }
    }

    void AddNearCurve(const TGGeCurveSegment& curve, bool hasEnds) {
        if (curves_.size() < kMostCrossedCurves) curves_.push_back(curve);
        if (hasEnds) {
            Offer(curve.StartPoint(), kOsnapEnd);
            Offer(curve.EndPoint(), kOsnapEnd);
            Offer(curve.MidPoint(), kOsnapMid);
        }
        if (base_ && curve.Contains(curve.ProjectToMe(*base_))) Offer(curve.ProjectToMe(*base_), kOsnapPerpendicular);
        for (int quarter = 0; quarter < 4 && !curve.IsLine(); ++quarter) {
            const AcGePoint3d quadrant = curve.GetCenterPt().Polar(quarter * kHalfPi, curve.GetRadius());
            if (curve.Contains(quadrant)) Offer(quadrant, kOsnapQuadrant);
        }
        const double distance = curve.Distance2d(point_);
        if (modes_ & kOsnapNearest)
            Keep(fallback_, {{curve.ClosestPoint(point_), kOsnapNearest}, distance});
        else if ((modes_ & kOsnapCenter) && !curve.IsLine())
            Keep(fallback_, {{curve.GetCenterPt(), kOsnapCenter}, distance});
    }

    void OfferIntersections() {
        for (size_t i = 0; i < curves_.size(); ++i)
            for (size_t j = 0; j < i; ++j) {
                if (curves_[i].SharesCarrier(curves_[j])) continue;
                for (const AcGePoint3d& crossing : curves_[i].Intersection(curves_[j]))
                    Offer(crossing, kOsnapIntersection);
            }
    }

    AcGePoint3d point_;
    int modes_;
    double aperture_;
    const AcGePoint3d* base_;
    std::vector<TGGeCurveSegment> curves_;
    std::optional<Candidate> best_;
    std::optional<Candidate> fallback_;
};

// The box of every point that SpaceSnapSearch may offer for an entity in 3D, whatever the layers' states: the corners
// of what it draws, the centres and the level boxes of its arcs, its points, the origins of its texts and, for a
// reference, its insertion point. Empty when it offers none.
AcDbExtents SnapBox3d(const AcDbEntity& entity) {
    AcDbExtents box;
    const auto addRing = [&box](const Path& path) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const PathVertex& start = path[i];
            box.addPoint(start.point);
            if (start.angle == 0 || path.size() < 2) continue;
            // An arc lies level, at the height of its start.
            const TGGeCurveSegment arc(start.point, path[(i + 1) % path.size()].point, start.angle);
            const AcDbExtents level = arc.GetExtend();
            box.addPoint(arc.GetCenterPt().WithZ(start.point.z));
            box.addPoint(level.minPoint().WithZ(start.point.z));
            box.addPoint(level.maxPoint().WithZ(start.point.z));
        }
    };
    DrawSink sink({.view = ViewKind::Model3D, .obeyLayers = false}, [&](const Primitive& primitive) {
        if (primitive.kind == Primitive::Kind::Point) box.addPoint(primitive.path.front().point);
        if (primitive.kind == Primitive::Kind::Text) box.addPoint(primitive.text.origin);
        if (primitive.kind != Primitive::Kind::Path && primitive.kind != Primitive::Kind::Face) return;
        addRing(primitive.path);
        for (const Path& loop : primitive.loops)
            addRing(loop);
    });
    if (const auto* reference = AcDbBlockReference::cast(&entity)) box.addPoint(reference->position);
    sink.Entity(entity);
    return box;
}

// The snap boxes of a drawing's entities, each kept until the entity changes. A change to anything else, such as a
// layer, a block definition, a style or the header, may change how any entity looks, and forgets them all.
class SnapBoxes : public AcDbDatabaseReactor {
public:
    explicit SnapBoxes(AcDbDatabase& database) : database_(database) { database_.addReactor(this); }
    ~SnapBoxes() override { database_.removeReactor(this); }
    SnapBoxes(const SnapBoxes&) = delete;
    SnapBoxes& operator=(const SnapBoxes&) = delete;

    const AcDbExtents& Of(const AcDbEntity& entity) {
        const auto [at, made] = boxes_.try_emplace(entity.objectId());
        if (made) at->second = SnapBox3d(entity);
        return at->second;
    }

    void objectAppended(const AcDbObject& object) override { Changed(object); }
    void objectModified(const AcDbObject& object, const AcDbObject&, const AcDbExtents&) override { Changed(object); }
    void objectErased(const AcDbObject& object, bool) override { Changed(object); }
    void graphicsChanged(AcDbDatabase&, AcDbObjectId id) override {
        if (const TAcDbObjectPtr<AcDbObject> object{id}; id && object)
            Changed(*object);
        else
            boxes_.clear();
    }
    void headerVarChanged(AcDbDatabase&, const CString&) override { boxes_.clear(); }

private:
    void Changed(const AcDbObject& object) {
        if (AcDbEntity::cast(&object) && object.ownerId() == database_.modelSpaceId())
            boxes_.erase(object.objectId());
        else
            boxes_.clear();
    }

    AcDbDatabase& database_;
    std::unordered_map<AcDbObjectId, AcDbExtents> boxes_;
};

// In a 3D view, the points of the bodies as they are in space, found near the pointer in the picture that is shown:
// the ends and middles of the edges drawn, the centres and quadrants of level arcs, the points where two edges truly
// meet, and the nearest point of an edge. A perpendicular has no meaning across the picture.
class SpaceSnapSearch {
public:
    SpaceSnapSearch(const AcGePoint3d& point, int modes, double aperture)
        : modes_(modes),
          aperture_(aperture),
          projector_(CurrentView(), ViewportPixels().x, ViewportPixels().y),
          unit_(PixelSize()),
          pointer_(projector_.ToPixels(point)) {}

    void Add(const AcDbEntity& entity) {
        DrawSink sink({.view = ViewKind::Model3D}, [this](const Primitive& primitive) { Add(primitive); });
        if (const auto* reference = AcDbBlockReference::cast(&entity)) Offer(reference->position, kOsnapInsertion);
        sink.Entity(entity);
    }

    // Whether a point of the box may be seen within the aperture: the picture of the box, whose corners are all
    // before the eye, lies within the rectangle of its corners' pictures.
    bool MayOffer(const AcDbExtents& box) const {
        if (box.IsEmpty()) return false;
        if (!(unit_ > 0)) return true;
        // A pixel more than the aperture, for the rounding of the pictures.
        const double reach = aperture_ / unit_ + 1;
        const AcGePoint3d& low = box.minPoint();
        const AcGePoint3d& high = box.maxPoint();
        constexpr double kFar = std::numeric_limits<double>::infinity();
        double left = kFar, right = -kFar, top = kFar, bottom = -kFar;
        for (int corner = 0; corner < 8; ++corner) {
            const AcGePoint3d world(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                    corner & 4 ? high.z : low.z);
            if (!projector_.InFront(world)) return true;
            const AcGePoint3d seen = projector_.ToPixels(world);
            left = std::min(left, seen.x);
            right = std::max(right, seen.x);
            top = std::min(top, seen.y);
            bottom = std::max(bottom, seen.y);
        }
        return left <= pointer_.x + reach && right >= pointer_.x - reach && top <= pointer_.y + reach &&
               bottom >= pointer_.y - reach;
    }

    std::optional<SnapPoint> Result() {
        if (modes_ & kOsnapIntersection) OfferMeetings();
        return best_ ? best_->snap : fallback_ ? std::optional(fallback_->snap) : std::nullopt;
    }

private:
    struct Candidate {
        SnapPoint snap;
        double distance;
    };
    struct Edge {
        AcGePoint3d from;
        AcGePoint3d to;
    };

    // Drawing units across the picture, on the target's plane.
    double Apart(const AcGePoint3d& world) const {
        const AcGePoint3d seen = projector_.ToPixels(world);
        return std::hypot(seen.x - pointer_.x, seen.y - pointer_.y) * unit_;
    }

    bool Seen(const AcGePoint3d& world) const {
        AcGePoint3d from = world, to = world;
        return !projector_.Clips() || projector_.ClipSegment(from, to);
    }

    void Offer(const AcGePoint3d& point, int mode) {
        if (!(modes_ & mode) || !Seen(point)) return;
        const double distance = Apart(point);
        if (distance <= aperture_ && (!best_ || distance < best_->distance - KyvGeLib::g_fZero))
            best_ = Candidate{{point, mode}, distance};
    }

    void Add(const Primitive& primitive) {
        if (primitive.kind == Primitive::Kind::Point) Offer(primitive.path.front().point, kOsnapNode);
        if (primitive.kind == Primitive::Kind::Text) Offer(primitive.text.origin, kOsnapInsertion);
        if (primitive.kind == Primitive::Kind::Path) AddRing(primitive.path, primitive.closed, 0);
        if (primitive.kind != Primitive::Kind::Face) return;
        AddRing(primitive.path, true, primitive.hiddenEdges);
        for (const Path& loop : primitive.loops)
            AddRing(loop, true, 0);
    }

    // Bit i of hiddenEdges hides edge i; edges past the bits of the mask are all shown.
    void AddRing(const Path& path, bool closed, unsigned hiddenEdges) {
        constexpr std::size_t kMaskBits = std::numeric_limits<unsigned>::digits;
        const std::size_t count = path.size();
        for (std::size_t i = 0; i + (closed ? 0 : 1) < count && count > 1; ++i) {
            if (i < kMaskBits && (hiddenEdges >> i & 1)) continue;
            const PathVertex& start = path[i];
            const AcGePoint3d& end = path[(i + 1) % count].point;
            if (start.angle == 0) {
                AddEdge({start.point, end});
                continue;
            }
            // An arc lies level, at the height of its start.
            const TGGeCurveSegment arc(start.point, end, start.angle);
            const double z = start.point.z;
            Offer(arc.GetCenterPt().WithZ(z), kOsnapCenter);
            for (int quarter = 0; quarter < 4; ++quarter) {
                const AcGePoint3d quadrant = arc.GetCenterPt().Polar(quarter * kHalfPi, arc.GetRadius());
                if (arc.Contains(quadrant)) Offer(quadrant.WithZ(z), kOsnapQuadrant);
            }
            const std::vector<AcGePoint3d> chords = PathPoints({start, {end}}, false);
            for (std::size_t k = 1; k < chords.size(); ++k)
                AddEdge({chords[k - 1].WithZ(z), chords[k].WithZ(z)}, k == 1, k + 1 == chords.size());
            Offer(arc.MidPoint().WithZ(z), kOsnapMid);
        }
    }

    void AddEdge(const Edge& edge, bool startsCurve = true, bool endsCurve = true) {
        if (edge.from.isEqualTo(edge.to)) return;
        if (startsCurve) Offer(edge.from, kOsnapEnd);
        if (endsCurve) Offer(edge.to, kOsnapEnd);
        if (startsCurve && endsCurve) Offer(edge.from + (edge.to - edge.from) / 2, kOsnapMid);
        if (!MayComeNear(edge)) return;
        const AcGePoint3d nearest = NearestOnEdge(edge);
        const double distance = Apart(nearest);
        if (distance > aperture_ || !Seen(nearest)) return;
        if (edges_.size() < kMostCrossedCurves) edges_.push_back(edge);
        if ((modes_ & kOsnapNearest) && (!fallback_ || distance < fallback_->distance))
            fallback_ = Candidate{{nearest, kOsnapNearest}, distance};
    }

    // Whether the picture of the edge may come within the aperture, a pixel more for rounding. The picture of an edge
    // whose ends lie before the eye is the segment between the pictures of its ends.
    bool MayComeNear(const Edge& edge) const {
        if (!(unit_ > 0) || !projector_.InFront(edge.from) || !projector_.InFront(edge.to)) return true;
        const AcGePoint3d a = projector_.ToPixels(edge.from), b = projector_.ToPixels(edge.to);
        const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
        const double t =
            length2 > 0 ? std::clamp(((pointer_.x - a.x) * dx + (pointer_.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
        return std::hypot(a.x + dx * t - pointer_.x, a.y + dy * t - pointer_.y) <= aperture_ / unit_ + 1;
    }

    // The point of the edge seen nearest the pointer; in perspective the picture of an edge is still straight, but
    // not evenly divided, so the search narrows down on it.
    AcGePoint3d NearestOnEdge(const Edge& edge) const {
        double low = 0, high = 1;
        const auto at = [&](double t) { return edge.from + (edge.to - edge.from) * t; };
        // Each step keeps two thirds: after these, far less than a pixel of any edge is left.
        constexpr int kNarrowingSteps = 60;
        for (int step = 0; step < kNarrowingSteps; ++step) {
            const double a = low + (high - low) / 3, b = high - (high - low) / 3;
            if (Apart(at(a)) < Apart(at(b)))
                high = b;
            else
                low = a;
        }
        return at((low + high) / 2);
    }

    // Where two edges near the pointer meet in space, not merely cross in the picture.
    void OfferMeetings() {
        for (std::size_t i = 0; i < edges_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (const auto meeting = Meeting(edges_[i], edges_[j])) Offer(*meeting, kOsnapIntersection);
    }

    static std::optional<AcGePoint3d> Meeting(const Edge& a, const Edge& b) {
        const AcGeVector3d u = a.to - a.from, v = b.to - b.from, w = a.from - b.from;
        const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
        const double uw = u.dotProduct(w), vw = v.dotProduct(w);
        const double denominator = uu * vv - uv * uv;
        if (denominator <= 1e-12 * uu * vv) return std::nullopt;  // parallel
        const double s = (uv * vw - vv * uw) / denominator, t = (uu * vw - uv * uw) / denominator;
        if (s < 0 || s > 1 || t < 0 || t > 1) return std::nullopt;
        const AcGePoint3d p = a.from + u * s, q = b.from + v * t;
        if (p.distanceTo(q) > KyvGeLib::_DIST_SNAP) return std::nullopt;
        return p;
    }

    int modes_;
    double aperture_;
    ViewProjector projector_;
    double unit_;
    AcGePoint3d pointer_;
    std::vector<Edge> edges_;
    std::optional<Candidate> best_;
    std::optional<Candidate> fallback_;
};

}  // namespace

std::optional<SnapPoint> FindObjectSnap(const AcGePoint3d& point, int modes, double aperture, const AcGePoint3d* base,
                                        const SelectionFilter& filter, SpaceWalk walk) {
    if (!acdbCurDwg() || modes == 0) return std::nullopt;
    if (!CurrentView().IsPlan() && !IsLayoutCurrent()) {
        // The spatial index knows the plan only: each entity's box in space, kept while it stays the same, tells
        // whether it may be seen near the pointer.
        SpaceSnapSearch search(point, modes, aperture);
        SnapBoxes* boxes = walk == SpaceWalk::Near ? &acdbCurDwg()->attachment<SnapBoxes>() : nullptr;
        for (const AcDbObjectId id : acdbCurDwg()->entities(CurrentSpaceId())) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (entity && filter.Matches(*entity) && (!boxes || search.MayOffer(boxes->Of(*entity))))
                search.Add(*entity);
        }
        return search.Result();
    }
    SnapSearch search(point, modes, aperture, base);
    for (const AcDbObjectId id : acdbCurDwg()->query(search.Box(), CurrentSpaceId())) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (entity && filter.Matches(*entity)) search.Add(*entity);
    }
    return search.Result();
}
