/*
 * Finds places along a path by distance and keeps each follower's copy of a bound object's path up
 * to date. PathWalker turns a distance into a segment and a remainder, and both points and
 * tangents start from that pair. A TPathFollower refreshes its copy when it is bound and when it
 * is transformed; between those, the global reactor pushes a new path into it whenever the bound
 * object is modified.
 */
#include "package/entities/roofs/path_binding.h"

#include <algorithm>

#include "host/db/database.h"
#include "host/db/fields.h"

PathWalker::PathWalker(const TGGePoly2D& path) : segments_(path.Segments()) {
    for (const TGGeCurveSegment& segment : segments_) {
        starts_.push_back(total_);
        total_ += segment.GetLength();
    }
}

// The distance comes in measured from the start of the path and goes out measured from the start
// of the segment returned. With segments 3 and 4 long, starts_ is {0, 3}: 5 gives segment 1 and 2
// left over, 3 gives segment 1 and 0, and 9 is first clamped to 7. An empty path gives -1, which
// callers must test before indexing.
int PathWalker::SegmentAt(double& distance) const {
    if (segments_.empty()) return -1;
    distance = std::clamp(distance, 0.0, total_);
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), distance);
    const int index = std::max(0, static_cast<int>(after - starts_.begin()) - 1);
    distance -= starts_[index];
    return index;
}

AcGePoint3d PathWalker::PointAt(double distance) const {
    const int index = SegmentAt(distance);
    return index < 0 ? AcGePoint3d() : segments_[index].PointAt(distance);
}

AcGeVector3d PathWalker::TangentAt(double distance) const {
    const int index = SegmentAt(distance);
    if (index < 0) return AcGeVector3d::kXAxis;
    return segments_[index].Tangent(segments_[index].PointAt(distance)).normal();
}

bool TPathFollower::SetBindObject(AcDbObjectId object) {
    const TAcDbObjectPtr<AcDbEntity> entity(object);
    const TEntityBase* base = entity ? TEntityBase::Cast(entity.get()) : nullptr;
    // Nothing is stored before this test, so a refused object leaves the earlier binding and path
    // as they were.
    if (!base || base->GetPathPoly().TotalSegments() < 1) return false;
    bound_ = object;
    path_ = base->GetPathPoly();
    return true;
}

void TPathFollower::BindingFields(FieldVisitor& fields) {
    fields("path", path_);
    fields("bindObject", bound_);
}

void TPathFollower::FollowTransform(const AcGeMatrix3d& matrix) {
    if (IsBind())
        if (const TAcDbObjectPtr<AcDbEntity> entity(bound_); entity)
            if (const TEntityBase* base = TEntityBase::Cast(entity.get())) {
                // The matrix is not applied here: a bound follower stays on its object's path even
                // when it is moved alone.
                path_ = base->GetPathPoly();
                return;
            }
    path_.TransformBy(matrix);
}

namespace {

class BindingWatcher : public AcDbDatabaseReactor {
    void objectModified(const AcDbObject& object, const AcDbObject& /*before*/,
                        const AcDbExtents& oldExtents) override {
        if (object.database()->isUndoing()) return;
        const TEntityBase* base = TEntityBase::Cast(&object);
        const auto* entity = base ? AcDbEntity::cast(&object) : nullptr;
        if (!entity) return;
        const TGGePoly2D path = base->GetPathPoly();
        if (path.TotalSegments() < 1) return;
        // Old and new extents are joined so that followers lying where the object used to be are
        // still found after it moves away.
        AcDbExtents box = oldExtents;
        box.addExt(entity->geomExtents());
        for (const AcDbObjectId id : NeighbourIds(*entity, box)) {
            if (id == object.objectId()) continue;
            const TAcDbObjectPtr<AcDbEntity> near(id);
            const TPathFollower* follower = near ? TPathFollower::Cast(near.get()) : nullptr;
            if (!follower || follower->GetBindObject() != object.objectId()) continue;
            // Opened for writing only after the read shows a follower of this very object, so
            // other neighbours are not touched.
            TAcDbObjectPtr<AcDbEntity> writable(id, AcDb::kForWrite);
            if (TPathFollower* changed = writable ? TPathFollower::Cast(writable.get()) : nullptr)
                changed->SetFollowedPath(path);
        }
    }
};

}  // namespace

void InstallPathBindings() {
    // A local static is initialised once, so repeated calls register a single reactor.
    static BindingWatcher* const watcher = [] {
        auto* made = new BindingWatcher;
        AcDbDatabase::addGlobalReactor(made);
        return made;
    }();
    (void)watcher;
}
