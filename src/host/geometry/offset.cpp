// Moving a path sideways.
#include <algorithm>

#include "host/geometry/arrangement.h"

using KyvGeLib::_DIST_SNAP;

namespace {

using Curve = TGGeCurveSegment;

// Where one moved segment hands over to the next, when they can be trimmed or extended to meet.
std::optional<AcGePoint3d> Joint(const Curve& in, const Curve& out) {
    const AcGePoint3d between = in.EndPoint().MidPoint(out.StartPoint());
    // Far finer than the snap distance, for a path may be moved by only a few times that.
    const double tolerance = _DIST_SNAP / 100;
    if (in.EndPoint().IsEqual2d(out.StartPoint(), tolerance) || in.SharesCarrier(out, tolerance)) return between;
    const std::vector<AcGePoint3d> points = in.Unbounded().Intersection(out.Unbounded(), tolerance);
    if (points.empty()) return std::nullopt;
    return std::ranges::min(points, {}, [&](const AcGePoint3d& point) { return point.Distance2d(between); });
}

// The segments of a path, each moved on its own, and the path that they make when joined up again.
class MovedSegments {
public:
    MovedSegments(const TGGePoly2D& path, double distance) : closed_(path.IsClosed()), distance_(distance) {
        for (const Curve& segment : path.Segments())
            if (const auto moved = segment.Parallel(distance)) curves_.push_back(*moved);
    }

    // Takes out the segments that their neighbours have overrun, the worst first.
    void DropSwallowed() {
        while (Count() > (closed_ ? 2 : 1)) {
            int worst = -1;
            double least = 0;
            for (int i = 0; i < Count(); ++i) {
                const double share = (To(i) - From(i)) / curves_[i].GetLength();
                if (share >= least || !CanDrop(i)) continue;
                worst = i;
                least = share;
            }
            if (worst < 0) return;
            curves_.erase(curves_.begin() + worst);
        }
    }

    bool AnyRunsBack() const {
        for (int i = 0; i < Count(); ++i)
            if (To(i) < From(i) - _DIST_SNAP) return true;
        return false;
    }

    TGGePoly2D Joined() const {
        TGGePoly2D path({}, closed_);
        for (int i = 0; i < Count(); ++i) {
            path.AppendNode(JointAfter(i - 1).value_or(curves_[i].StartPoint()),
                            (To(i) - From(i)) * curves_[i].Curvature());
            if (!JointAfter(i)) path.AppendNode(curves_[i].EndPoint(), BridgeBulge(i));
        }
        path.Compress(false);
        return path;
    }

private:
    int Count() const { return static_cast<int>(curves_.size()); }
    bool Has(int i) const { return closed_ || (i >= 0 && i < Count()); }
    const Curve& At(int i) const { return curves_[(i + Count()) % Count()]; }
    bool CanDrop(int i) const { return !Has(i - 1) || !Has(i + 1) || Joint(At(i - 1), At(i + 1)); }

    std::optional<AcGePoint3d> JointAfter(int i) const {
        return Has(i) && Has(i + 1) ? Joint(At(i), At(i + 1)) : std::nullopt;
    }
    double From(int i) const { return At(i).PathDistance(JointAfter(i - 1).value_or(At(i).StartPoint())); }
    double To(int i) const { return At(i).PathDistance(JointAfter(i).value_or(At(i).EndPoint())); }

    // Segments that cannot meet are bridged by an arc round the corner that they came from, or else by a line.
    double BridgeBulge(int i) const {
        if (!Has(i + 1)) return 0;
        const AcGeVector3d in = At(i).Tangent(At(i).EndPoint()).Left() * distance_;
        const AcGeVector3d out = At(i + 1).Tangent(At(i + 1).StartPoint()).Left() * distance_;
        if (!(At(i).EndPoint() - in).IsEqual2d(At(i + 1).StartPoint() - out)) return 0;
        return std::copysign(in.angleTo(out), -distance_);
    }

    bool closed_;
    double distance_;
    std::vector<Curve> curves_;
};

// The one outline that is left when the loops that run the wrong way round are cut off.
std::optional<TGGePoly2D> Untangled(const TGGePoly2D& ring, bool anticlockwise) {
    if (!ring.IsSelfIntersecting()) return (ring.PathArea() > 0) == anticlockwise ? std::optional(ring) : std::nullopt;
    const PlanarArrangement plan(ring.Segments());
    const std::vector<int> winding = plan.WindingNumbers([](int) { return true; });
    auto regions = plan.MergedRegions([&](int face) { return anticlockwise ? winding[face] > 0 : winding[face] < 0; });
    if (regions.size() != 1) return std::nullopt;
    TGGePoly2D& outline = regions.front().outline;
    outline.Compress();
    outline.SetElevation(ring[0].z);
    if (anticlockwise) outline.Reverse();
    return outline;
}

// An outline that is shrunk past its middle turns inside out, and then looks sound but for its place.
bool KeepsItsDistance(const TGGePoly2D& moved, const TGGePoly2D& outline, double distance) {
    const bool inwards = (outline.PathArea() > 0) == (distance > 0);
    const double least = std::abs(distance) - 10 * _DIST_SNAP;
    if (!inwards || least <= 0) return true;
    return std::ranges::all_of(moved.Nodes(), [&](const PolyNode& node) {
        return outline.Encloses(node.point) && outline.Distance2d(node.point) >= least;
    });
}

}  // namespace

void TGGePoly2D::QuickOffset(double distance) {
    Compress(false);
    TGGePoly2D moved = MovedSegments(*this, distance).Joined();
    if (moved.TotalSegments() > 0) *this = std::move(moved);
}

bool TGGePoly2D::Offset(double distance) {
    TGGePoly2D path = *this;
    path.Compress(false);
    MovedSegments segments(path, distance);
    segments.DropSwallowed();
    std::optional<TGGePoly2D> moved = segments.Joined();
    if (moved->TotalSegments() == 0) return false;
    if (path.IsClosed()) {
        moved = Untangled(*moved, path.PathArea() > 0);
        if (!moved || !KeepsItsDistance(*moved, path, distance)) return false;
    } else if (segments.AnyRunsBack() || (moved->IsSelfIntersecting() && !path.IsSelfIntersecting())) {
        return false;
    }
    *this = std::move(*moved);
    return true;
}
