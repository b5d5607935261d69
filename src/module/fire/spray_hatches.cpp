#include "module/fire/spray_hatches.h"

#include <algorithm>
#include <set>

#include "host/db/database.h"
#include "host/db/surfaces.h"
#include "host/editor/commands.h"
#include "package/entities/rooms/fire_zone.h"

namespace {

// A hatch on a locked layer still follows, as an opening follows its wall.
constexpr AcDb::OpenMode kWhateverLayer = AcDb::kForWriteOnLockedLayer;

bool SameLoops(const AcDbHatch& a, const AcDbHatch& b) {
    const auto sameVertex = [](const PathVertex& p, const PathVertex& q) {
        return p.point.isEqualTo(q.point) && p.angle == q.angle;
    };
    return a.elevation == b.elevation && std::ranges::equal(a.loops, b.loops, [&](const Path& p, const Path& q) {
               return std::ranges::equal(p, q, sameVertex);
           });
}

// An exploded compartment leaves its hatches as the pieces that it showed.
bool Explodes(const CString& command) {
    return command.CompareNoCase(L"EXPLODE") == 0;
}

void EraseHatchesOf(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForRead, true);
    if (!zone || !zone->isErased()) return;
    for (const AcDbObjectId hatchId : zone->GetSprayHatchIds())
        if (TAcDbObjectPtr<AcDbHatch> hatch(hatchId, kWhateverLayer); hatch) hatch->erase();
}

class Watcher : public AcDbDatabaseReactor, public AcEditorReactor {
    void objectErased(const AcDbObject& object, bool erased) override {
        if (erased && !object.database()->isUndoing() && object.isKindOf(TDbFireZone::desc()))
            erasedZones_.insert(object.objectId());
    }

    void objectModified(const AcDbObject& object, const AcDbObject& before, const AcDbExtents&) override {
        if (object.database()->isUndoing()) return;
        // Every changed object comes here: its class answers at once where a cast would search the type's bases.
        if (object.isKindOf(TDbFireZone::desc())) zones_.insert(object.objectId());
        if (!object.isKindOf(AcDbHatch::desc())) return;
        if (const auto* hatch = AcDbHatch::cast(&object); hatch && !SameLoops(*hatch, *AcDbHatch::cast(&before)))
            movedHatches_.insert(object.objectId());
    }

    void undoEnded(AcDbDatabase&) override { Forget(); }
    void undoEnded() override {}

    // A hatch that the command moved itself, with its compartment, is not moved again.
    void commandEnded(const CString& command) override {
        const std::set<AcDbObjectId> erased = std::exchange(erasedZones_, {});
        if (!Explodes(command)) std::ranges::for_each(erased, EraseHatchesOf);
        const std::set<AcDbObjectId> zones = std::exchange(zones_, {});
        const std::set<AcDbObjectId> moved = std::exchange(movedHatches_, {});
        for (const AcDbObjectId id : zones) {
            const TAcDbObjectPtr<TDbFireZone> zone(id);
            const std::optional<AcGeMatrix3d> move = zone ? zone->TakeMove() : std::nullopt;
            if (!move) continue;
            for (const AcDbObjectId hatchId : zone->GetSprayHatchIds())
                if (!moved.contains(hatchId))
                    if (TAcDbObjectPtr<AcDbHatch> hatch(hatchId, kWhateverLayer); hatch) hatch->transformBy(*move);
        }
        Forget();  // the hatches moved here
    }

    void Forget() {
        erasedZones_.clear();
        zones_.clear();
        movedHatches_.clear();
    }

    std::set<AcDbObjectId> erasedZones_;
    std::set<AcDbObjectId> zones_;
    std::set<AcDbObjectId> movedHatches_;
};

}  // namespace

void InstallSprayHatchFollowing() {
    // Never destroyed: drawings that close as the program ends still report to it.
    static Watcher* const watcher = [] {
        auto* made = new Watcher;
        AcDbDatabase::addGlobalReactor(made);
        AddEditorReactor(made);
        return made;
    }();
    (void)watcher;
}
