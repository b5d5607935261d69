/*
 * Selects the entities of given types that lie wholly inside a box in plan: the database narrows
 * the candidates, then their extents are tested. GetViewSafeSelection first takes the matches of
 * the model space, then walks into the references among the same candidates, with one NestedWalk
 * gathering the ids of both passes. GetEntityFromDatabase makes a single flat pass over one block.
 */
#include "package/services/nested_selection.h"

#include <unordered_set>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/db/tables.h"

namespace KyvExport {
namespace {

class NestedWalk {
public:
    NestedWalk(const AcDbExtents& box, const CString& types) : box_(box), filter_(TRBList::Type(types)) {}

    void Take(AcDbObjectId id) {
        // The insertion fails for an id met before, as when two references show the same block, so
        // the id keeps its first place in the result.
        if (filter_.Matches(id) && taken_.insert(id).second) result_.push_back(id);
    }

    // The contents of a reference that stands in a space whose transform to the world is `spaceToWorld`, and of the
    // references inside it.
    void Enter(const AcDbBlockReference& reference, const AcGeMatrix3d& spaceToWorld, int depth) {
        constexpr int kDeepest = 16;  // a block that holds itself is refused by the host; this guards the walk anyway
        // The walk starts at depth 1, so references are entered down to level 16 and a call at 17
        // returns at once.
        if (depth > kDeepest) return;
        AcDbExtents local = box_;
        // The contents are looked up in the coordinates of the space that holds the reference, so
        // the world box is taken there first. This only narrows the candidates; the tests below
        // use the world box itself.
        local.transformBy(spaceToWorld.inverse());
        // The right factor acts first. With a block placed at x = 10 in a space that is itself
        // moved by 100, a point at x = 1 in the block comes to 111 in the world.
        const AcGeMatrix3d blockToWorld = spaceToWorld * reference.blockTransform();
        for (const AcDbObjectId id : reference.contentsNear(local)) {
            const TAcDbObjectPtr<AcDbEntity> entity(id);
            if (!entity) continue;
            AcDbExtents extents = entity->geomExtents();
            extents.transformBy(blockToWorld);
            if (extents.IsEmpty()) continue;
            // Taking and entering are separate: a reference wholly inside can be taken itself and
            // still be searched, while one partly inside is only searched.
            if (box_.Contains2d(extents)) Take(id);
            if (const auto* inner = dynamic_cast<const AcDbBlockReference*>(entity.get());
                inner && box_.Intersects2d(extents))
                Enter(*inner, blockToWorld, depth + 1);
        }
    }

    // Moves the list out, so it is called once, after the walk is over.
    AcDbObjectIdArray Result() { return std::move(result_); }

private:
    AcDbExtents box_;
    TRBList filter_;
    std::unordered_set<AcDbObjectId> taken_;
    AcDbObjectIdArray result_;
};

}  // namespace

AcDbObjectIdArray GetViewSafeSelection(const AcGePoint3d& first, const AcGePoint3d& second, const CString& types,
                                       bool nested) {
    const AcDbDatabase* database = acdbCurDwg();
    if (!database) return {};
    const AcDbExtents box(first, second);
    NestedWalk walk(box, types);
    const AcDbObjectIdArray near = database->query(box);
    for (const AcDbObjectId id : near) {
        const AcDbExtents extents = database->extentsOf(id);
        if (!extents.IsEmpty() && box.Contains2d(extents)) walk.Take(id);
    }
    if (nested) {
        // A second pass, so that the ids of the model space come before the nested ones. The type
        // filter is not asked about the references here: a search for walls alone still looks
        // inside them.
        for (const AcDbObjectId id : near) {
            if (const TAcDbObjectPtr<AcDbBlockReference> reference(id); reference)
                walk.Enter(*reference, AcGeMatrix3d::kIdentity, 1);
        }
    }
    return walk.Result();
}

AcDbObjectIdArray GetEntityFromDatabase(const AcDbDatabase& database, const CString& types, const AcGePoint3d& first,
                                        const AcGePoint3d& second, AcDbObjectId block) {
    const AcDbExtents box(first, second);
    const TRBList filter = TRBList::Type(types);
    AcDbObjectIdArray result;
    for (const AcDbObjectId id : database.query(box, block)) {
        const AcDbExtents extents = database.extentsOf(id);
        if (!extents.IsEmpty() && box.Contains2d(extents) && filter.Matches(id)) result.push_back(id);
    }
    return result;
}

}  // namespace KyvExport
