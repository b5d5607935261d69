#include "package/topology/command_reactor.h"

#include <algorithm>
#include <set>

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_break_mark.h"
#include "package/entities/walls/wall_patch.h"

namespace {

constexpr AcDb::OpenMode kWhateverLayer = AcDb::kForWriteOnLockedLayer;
// An insert that spans more walls than this, a band window, outlives the loss of one.
constexpr size_t kWallsOfCornerWindow = 2;

bool ShapesWalls(const AcDbObject& object) {
    // Most changed objects are none of the package's: one cast tells.
    if (!TEntityBase::Cast(&object)) return false;
    return TDbWall::cast(&object) || TDbColumn::cast(&object) || TDbWallPatch::cast(&object) ||
           TDbWallInsert::cast(&object);
}

// Everything in the box whose looks depend on its neighbours is derived and painted anew. The walls whose mitres may
// now reach out of their index boxes are noted, to be joined again when the command ends; among walls of one
// thickness none are. A wall that has had its joints forgotten and not derived since is still waiting for its
// repaint: asking again would only index it anew, once for every wall that a command adds near it.
void Refresh(const AcDbEntity& changed, const AcDbExtents& box, std::set<AcDbObjectId>& unjoined) {
    const TDbWall* changedWall = TDbWall::cast(&changed);
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(NeighbourIds(changed, box))) {
        if (!ShapesWalls(*entity)) continue;
        if (changedWall && changedWall->MayOutreachAfter(*entity)) unjoined.insert(changed.objectId());
        const TDbWall* wall = TDbWall::cast(entity);
        if (wall && wall->MayOutreachAfter(changed)) unjoined.insert(wall->objectId());
        if (wall && !wall->ForgetDerived()) continue;
        entity->database()->graphicsChanged(entity->objectId());
    }
}

void RefreshAround(const AcDbEntity& entity, std::set<AcDbObjectId>& unjoined) {
    const TDbWallInsert* insert = TDbWallInsert::cast(&entity);
    if (!insert) return Refresh(entity, entity.geomExtents(), unjoined);
    for (const TDbWall* wall : EntitiesOf<TDbWall>(insert->HostWalls()))
        Refresh(entity, wall->geomExtents(), unjoined);
}

// Joining gives a wall's index box the reach of its mitres, so that picks find them before anything is painted.
void Rejoin(const std::set<AcDbObjectId>& walls) {
    for (const TDbWall* wall : EntitiesOf<TDbWall>({walls.begin(), walls.end()}))
        wall->Joints();
}

// The changes since the drawing was last settled.
struct Changes {
    std::set<AcDbObjectId> reshapedWalls;
    std::set<AcDbObjectId> erasedWalls;
    std::set<AcDbObjectId> placed;      // inserts and patches that were added or changed themselves
    std::set<AcDbObjectId> breakMarks;  // on walls that were reshaped or erased
};

template <class T>
void FollowMove(const AcDbObjectIdArray& followers, const AcGeMatrix3d& move, std::set<AcDbObjectId>& placed) {
    for (const AcDbObjectId id : followers)
        if (placed.insert(id).second)
            if (const TAcDbObjectPtr<T> follower(id, kWhateverLayer); follower) follower->transformBy(move);
}

void FollowWall(AcDbObjectId id, std::set<AcDbObjectId>& placed) {
    const TAcDbObjectPtr<TDbWall> wall(id);
    if (!wall) return;
    if (const std::optional<AcGeMatrix3d> move = wall->TakeMove()) {
        AcDbObjectIdArray hosted;
        for (const TDbWallInsert* insert : EntitiesOf<TDbWallInsert>(wall->GetOpeningIdList()))
            if (insert->SitsIn(id)) hosted.push_back(insert->objectId());
        FollowMove<TDbWallInsert>(hosted, *move, placed);
        FollowMove<TDbWallPatch>(wall->GetPatchIdList(), *move, placed);
    }
    wall->RelocateOpening();
}

void GoWithWall(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForRead, true);
    if (!wall || !wall->isErased()) return;
    for (const AcDbObjectId insertId : wall->GetOpeningIdList()) {
        const TAcDbObjectPtr<TDbWallInsert> insert(insertId, kWhateverLayer);
        if (!insert || !insert->SitsIn(id)) continue;
        if (insert->HostWalls().size() > kWallsOfCornerWindow)
            insert->ReplaceHostWall(id, {});
        else
            insert->erase();
    }
    for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(wall->GetPatchIdList()))
        if (patch->GetPatchIds().empty()) acdbEntDel(patch->objectId());
}

// How far the anchor is from the wall's middle; none when it is outside the wall.
double DistanceUnder(const TDbWall& wall, const AcGePoint3d& anchor) {
    const double distance = wall.OffsetGeomCenter().Distance2d(anchor);
    return distance > wall.GetWidth() ? std::numeric_limits<double>::max() : distance;
}

// The wall under an insert, else its present one. The present one wins a tie, so that an insert copied with its wall
// onto the same place stays in the copy.
AcDbObjectId WallUnder(const TDbWallInsert& insert) {
    const AcGePoint3d anchor = insert.AnchorPoint();
    AcDbObjectId best = insert.FirstWall();
    const TAcDbObjectPtr<TDbWall> present(best);
    double nearest = present ? DistanceUnder(*present, anchor) : std::numeric_limits<double>::max();
    for (const TDbWall* wall : EntitiesOf<TDbWall>(NeighbourIds(insert, {anchor, anchor}))) {
        const double distance = DistanceUnder(*wall, anchor);
        if (distance >= nearest) continue;
        nearest = distance;
        best = wall->objectId();
    }
    return best;
}

// For an insert that a host command moved or copied without knowing of walls.
void FindWall(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbWallInsert> insert(id, kWhateverLayer);
    if (!insert || insert->HostWalls().size() > 1) return;
    const AcDbObjectId old = insert->FirstWall();
    const TAcDbObjectPtr<TDbWall> wall(WallUnder(*insert), kWhateverLayer);
    if (!wall) return;
    if (wall->objectId() != old) {
        if (const TAcDbObjectPtr<TDbWall> left(old, kWhateverLayer); left) left->RemoveReferenceOpening(id);
        insert->ReplaceHostWall(old, wall->objectId());
    }
    wall->AddOpeningId(id);
    insert->FitToWall(*wall);
}

class Watcher : public AcDbDatabaseReactor, public AcEditorReactor {
public:
    void Settle() {
        Changes changes = std::exchange(changes_, {});
        for (const AcDbObjectId id : changes.erasedWalls)
            GoWithWall(id);
        for (const AcDbObjectId id : changes.reshapedWalls)
            FollowWall(id, changes.placed);
        for (const AcDbObjectId id : changes.breakMarks)
            if (const TAcDbObjectPtr<ZudKatana> mark(id, kWhateverLayer); mark) mark->FollowPieces();
        changes_ = {};
    }

private:
    void objectAppended(const AcDbObject& object) override {
        if (!ShapesWalls(object)) return;
        RefreshAround(static_cast<const AcDbEntity&>(object), unjoined_);
        if (!TDbWall::cast(&object)) Note(object, changes_.placed);
    }

    void objectModified(const AcDbObject& object, const AcDbObject& before, const AcDbExtents& oldExtents) override {
        if (!ShapesWalls(object)) return;
        const auto& entity = static_cast<const AcDbEntity&>(object);
        Refresh(entity, oldExtents, unjoined_);
        RefreshAround(entity, unjoined_);
        const TDbWall* wall = TDbWall::cast(&object);
        if (!wall) return Note(object, changes_.placed);
        if (wall->HasSameBody(*TDbWall::cast(&before))) return;
        Note(object, changes_.reshapedWalls);
        NoteBreakMarks(*wall, oldExtents);
    }

    void objectErased(const AcDbObject& object, bool erased) override {
        if (!ShapesWalls(object)) return;
        RefreshAround(static_cast<const AcDbEntity&>(object), unjoined_);
        const TDbWall* wall = TDbWall::cast(&object);
        if (!erased || !wall) return;
        Note(object, changes_.erasedWalls);
        NoteBreakMarks(*wall, wall->geomExtents());
    }

    // What the undone changes asked for is void.
    void undoEnded(AcDbDatabase&) override { changes_ = {}; }
    void undoEnded() override {}

    void commandEnded(const CString& name) override {
        if (name == L"MOVE" || name == L"COPY" || name == L"ROTATE") {
            const std::set<AcDbObjectId> placed = changes_.placed;
            Settle();
            std::ranges::for_each(placed, FindWall);
        }
        Settle();
        Rejoin(std::exchange(unjoined_, {}));
    }

    static void Note(const AcDbObject& object, std::set<AcDbObjectId>& ids) {
        if (!object.database()->isUndoing()) ids.insert(object.objectId());
    }

    void NoteBreakMarks(const TDbWall& wall, const AcDbExtents& box) {
        for (const ZudKatana* mark : EntitiesOf<ZudKatana>(NeighbourIds(wall, box)))
            Note(*mark, changes_.breakMarks);
    }

    Changes changes_;
    std::set<AcDbObjectId> unjoined_;
};

// Never destroyed: drawings that close as the program ends still report to it.
Watcher& TheWatcher() {
    static Watcher* const watcher = [] {
        auto* made = new Watcher;
        AcDbDatabase::addGlobalReactor(made);
        AddEditorReactor(made);
        return made;
    }();
    return *watcher;
}

}  // namespace

void OrmakCmdReactor::Install() {
    TheWatcher();
}

void OrmakCmdReactor::ResetAll() {
    TheWatcher().Settle();
}
