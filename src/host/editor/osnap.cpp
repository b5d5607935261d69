#include "host/editor/osnap.h"

#include "host/editor/paper_space.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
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

}  // namespace

std::optional<SnapPoint> FindObjectSnap(const AcGePoint3d& point, int modes, double aperture, const AcGePoint3d* base,
                                        const SelectionFilter& filter) {
    if (!acdbCurDwg() || modes == 0) return std::nullopt;
    SnapSearch search(point, modes, aperture, base);
    for (const AcDbObjectId id : acdbCurDwg()->query(search.Box(), CurrentSpaceId())) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (entity && filter.Matches(*entity)) search.Add(*entity);
    }
    return search.Result();
}
