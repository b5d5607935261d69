/*
 * Moves the shown total area of each compartment number along with edits to its pieces. A reactor
 * notes what a piece gave before its first change; when a command ends, or on request, Settle
 * compares that with the present state and adds the difference per number to the totals shown.
 * Writing those totals modifies pieces in turn, so noting is switched off meanwhile. Until the
 * watcher is installed, a request to settle does nothing.
 */
#include "module/fire/zone_total_following.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "host/db/database.h"
#include "host/editor/commands.h"
#include "module/fire/zone_totals.h"
#include "package/entities/entity_base.h"
#include "package/entities/rooms/fire_zone.h"

namespace {

// Below this a total has not changed, in square metres.
constexpr double kSameArea = 1e-9;

// What a piece gives to the total of its number.
struct Share {
    CString number;
    double area = 0;
};

// A piece without a number counts for none.
std::optional<Share> ShareOf(const AcDbObject& object) {
    const TDbFireZone* zone = TDbFireZone::cast(&object);
    if (!zone || zone->GetFireZoneName().IsEmpty()) return std::nullopt;
    return Share{zone->GetFireZoneName(), zone->GetSubFireZoneArea()};
}

// One object is both kinds of reactor: the database events collect the changed pieces, and the end
// of a command in the editor settles them.
class Watcher : public AcDbDatabaseReactor, public AcEditorReactor {
    // The first state of the command is what the piece gave; none for a piece that is new to the drawing.
    void Note(const AcDbObject& object, std::optional<Share> before) {
        // Undo brings the pieces back together with the totals they showed, so counting its
        // changes would add the difference a second time.
        if (settling_ || object.database()->isUndoing() || !object.isKindOf(TDbFireZone::desc())) return;
        // A later note does not replace the first. A piece that goes from 20 to 25 to 30 within
        // one command stays noted with 20 and settles as +10.
        before_.try_emplace(object.objectId(), std::move(before));
    }

    void objectAppended(const AcDbObject& object) override { Note(object, std::nullopt); }
    void objectModified(const AcDbObject& object, const AcDbObject& before, const AcDbExtents&) override {
        Note(object, ShareOf(before));
    }
    // An erased piece can still be read for what it gave. One that is brought back gave nothing
    // just before, so its whole area is added again.
    void objectErased(const AcDbObject& object, bool erased) override {
        Note(object, erased ? ShareOf(object) : std::nullopt);
    }

    // Notes taken before the undo describe states that it has taken back.
    void undoEnded(AcDbDatabase&) override { before_.clear(); }
    void goodbye(AcDbDatabase& database) override {
        std::erase_if(before_, [&](const auto& entry) { return entry.first.database() == &database; });
    }
    void undoEnded() override {}
    void commandEnded(const CString&) override { Settle(); }

public:
    void Settle() {
        // Totals belong to a drawing: the same number in two open drawings is settled separately
        // in each.
        std::map<AcDbDatabase*, std::map<AcDbObjectId, std::optional<Share>>> byDrawing;
        for (auto& [id, before] : std::exchange(before_, {}))
            if (id.database()) byDrawing[id.database()].emplace(id, std::move(before));
        // Stays set while totals are written, or each written piece would be noted as a new
        // change.
        settling_ = true;
        for (const auto& [database, changes] : byDrawing)
            Settle(*database, changes);
        settling_ = false;
    }

private:
    static void Settle(AcDbDatabase& database, const std::map<AcDbObjectId, std::optional<Share>>& changes) {
        ZoneTotals change;
        std::set<AcDbObjectId> joined;  // pieces new to their number, whose total is that of the others
        for (const auto& [id, before] : changes) {
            // Erased pieces are opened too, so that an erased one is recognised and its present
            // share is none.
            const TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForRead, true);
            const std::optional<Share> now = zone && !zone->isErased() ? ShareOf(*zone) : std::nullopt;
            // A piece of 30 in number A that becomes 35 in number B gives -30 to A and +35 to B.
            if (before) change[before->number] -= before->area;
            if (now) change[now->number] += now->area;
            // A change of letter case alone is no joining, since the totals are kept without
            // regard to case as well.
            if (now && (!before || before->number.CompareNoCase(now->number) != 0)) joined.insert(id);
        }
        std::erase_if(change, [](const auto& entry) { return std::abs(entry.second) < kSameArea; });
        // A joined piece matters even without a difference: when one piece of 20 leaves a number
        // and another of 20 joins it, the newcomer still shows a foreign total.
        if (change.empty() && joined.empty()) return;

        // Read before anything is written. The joined pieces are left out because they still show
        // the total of their former number, or none.
        const ZoneTotals before = ShownZoneTotals(database, joined);
        for (const AcDbObjectId id : database.entitiesOfClass(TDbFireZone::desc())) {
            TAcDbObjectPtr<TDbFireZone> zone(id);
            if (!zone || zone->GetFireZoneName().IsEmpty()) continue;
            const CString& number = zone->GetFireZoneName();
            const auto changed = change.find(number);
            const double difference = changed == change.end() ? 0 : changed->second;
            const auto other = before.find(number);
            // If the others of a number show 100 and a piece of 20 joins, they go to 100 + 20 and
            // the newcomer takes the same 120 from them. Alone in its number it gets 0 + 20.
            const double total = difference + (!joined.contains(id)    ? zone->GetFireZoneSumArea()
                                               : other != before.end() ? other->second
                                                                       : 0);
            // A piece whose total stays the same is not opened for writing, so it is not marked as
            // modified.
            if (std::abs(total - zone->GetFireZoneSumArea()) < kSameArea || !zone.upgradeOpen()) continue;
            zone->SetFireZoneSumArea(total);
        }
    }

    std::map<AcDbObjectId, std::optional<Share>> before_;
    bool settling_ = false;
};

Watcher* g_watcher = nullptr;

}  // namespace

// The first piece met speaks for its number; later ones are not compared with it.
ZoneTotals ShownZoneTotals(AcDbDatabase& database, const std::set<AcDbObjectId>& except) {
    ZoneTotals shown;
    for (const TDbFireZone* zone : EntitiesOf<TDbFireZone>(database.entitiesOfClass(TDbFireZone::desc())))
        if (!except.contains(zone->objectId()) && !zone->GetFireZoneName().IsEmpty())
            shown.try_emplace(zone->GetFireZoneName(), zone->GetFireZoneSumArea());
    return shown;
}

// The shown totals must have been read without this piece, or its area counts twice.
double JoiningZoneTotal(const ZoneTotals& shown, const TDbFireZone& zone) {
    const std::optional<Share> share = ShareOf(zone);
    if (!share) return zone.GetFireZoneSumArea();
    const auto other = shown.find(share->number);
    return share->area + (other == shown.end() ? 0 : other->second);
}

void SettleZoneTotals() {
    if (g_watcher) g_watcher->Settle();
}

void InstallZoneTotalFollowing() {
    // Never destroyed: drawings that close as the program ends still report to it.
    if (g_watcher) return;
    g_watcher = new Watcher;
    AcDbDatabase::addGlobalReactor(g_watcher);
    AddEditorReactor(g_watcher);
}
