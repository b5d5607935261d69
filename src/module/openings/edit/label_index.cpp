/*
 * Keeps, for each drawing, an index of its model-space openings by label, so that label checks
 * need not walk the drawing each time. A database reactor only notes the ids of openings that were
 * added, changed or erased; the next query, through LabelIndex::Current, reads those again before
 * it answers. The index counts how many openings share each set of compared properties. Where all
 * of a label's openings agree, one entry answers for them; where they differ, TableOf builds a
 * full validation table from the openings themselves.
 */
#include "module/openings/edit/label_index.h"

#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "host/db/database.h"
#include "module/openings/edit/opening_validation.h"
#include "package/entities/entity_base.h"
#include "package/services/pick_sets.h"

namespace {

// What the label check compares, in one case, so that openings that agree share one key.
struct Signature {
    OpeningKind kind = OpeningKind::Door;
    CString type;
    double width = 0;
    double height = 0;
    CString style2d;
    CString style3d;

    auto Key() const { return std::tie(kind, type, width, height, style2d, style3d); }
    bool operator<(const Signature& other) const { return Key() < other.Key(); }

    // As the table's entry of a label would be if this were its only opening.
    TOpeningValidation Entry() const { return {{}, 0, type, kind, width, height, style2d, style3d, {}}; }
};

// What an opening was last counted as. Refresh needs it to undo that count, since by then the
// opening itself holds the new values.
struct Kept {
    CString label;
    Signature signature;
    bool listed = false;  // label lists take it in
};

// The openings of one label, compared without regard to case.
struct Group {
    std::set<AcDbObjectId> ids;
    // Number of openings per signature. No entry stays at zero, so a size of 1 means that all of
    // them agree.
    std::map<Signature, int> all;
    std::map<Signature, int> listed;
};

struct Drawing {
    std::unordered_map<AcDbObjectId, Kept> kept;
    std::map<CString, Group, LessNoCase> groups;
    std::unordered_set<AcDbObjectId> changed;  // read again when next asked
};

bool Counts(const AcDbObject& object) {
    // A class derived from TDbOpening under another DXF name does not count, which matches the
    // search by name that first fills the index.
    return object.isKindOf(TDbOpening::desc()) &&
           static_cast<const AcDbEntity&>(object).dxfName() == TDbOpening::kDxfName;
}

void Take(std::map<Signature, int>& counts, const Signature& signature) {
    const auto place = counts.find(signature);
    // With three equal openings the entry goes from 3 to 2; the last one to leave removes it, or
    // size() would still report a difference.
    if (place != counts.end() && --place->second == 0) counts.erase(place);
}

class LabelIndex : public AcDbDatabaseReactor {
public:
    static LabelIndex& Get() {
        // Never destroyed: drawings that close as the program ends still report to it.
        static LabelIndex* const index = [] {
            auto* made = new LabelIndex;
            // A global reactor hears of changes in each open drawing, not just the current one.
            AcDbDatabase::addGlobalReactor(made);
            return made;
        }();
        return *index;
    }

    // Null without a current drawing.
    Drawing* Current() {
        AcDbDatabase* database = acdbCurDwg();
        if (!database) return nullptr;
        const auto [place, isNew] = drawings_.try_emplace(database);
        Drawing& drawing = place->second;
        // On the first query for a drawing all its openings are marked as changed, so the loop
        // below fills the index by the same path as later updates.
        if (isNew) {
            for (const AcDbObjectId id : KyvExport::GetEntByDxf(TDbOpening::kDxfName, database))
                drawing.changed.insert(id);
        }
        for (const AcDbObjectId id : drawing.changed)
            Refresh(drawing, id);
        drawing.changed.clear();
        return &drawing;
    }

    void objectAppended(const AcDbObject& object) override { Note(object, nullptr); }
    void objectModified(const AcDbObject& object, const AcDbObject& before, const AcDbExtents&) override {
        Note(object, &before);
    }
    // Erasing and its undoing are noted alike; Refresh finds out which it was when it tries to
    // open the id.
    void objectErased(const AcDbObject& object, bool) override { Note(object, nullptr); }
    void goodbye(AcDbDatabase& database) override { drawings_.erase(&database); }

private:
    void Note(const AcDbObject& object, const AcDbObject* before) {
        // The state before the change matters too: an object that has just ceased to count must
        // still leave the index.
        if (!Counts(object) && !(before && Counts(*before))) return;
        const auto drawing = drawings_.find(object.database());
        // A drawing that was never asked about is skipped, because its first query reads it whole.
        if (drawing != drawings_.end()) drawing->second.changed.insert(object.objectId());
    }

    static void Refresh(Drawing& drawing, AcDbObjectId id) {
        // The old entry is taken out first and under its old label, so a renamed opening leaves
        // one group and joins another.
        if (const auto old = drawing.kept.find(id); old != drawing.kept.end()) {
            const auto group = drawing.groups.find(old->second.label);
            group->second.ids.erase(id);
            Take(group->second.all, old->second.signature);
            if (old->second.listed) Take(group->second.listed, old->second.signature);
            if (group->second.ids.empty()) drawing.groups.erase(group);
            drawing.kept.erase(old);
        }
        const TAcDbObjectPtr<TDbOpening> opening(id);
        // An id that no longer opens, or an opening outside model space, such as one in a block
        // definition, ends here and stays out of the index.
        if (!opening || !Counts(*opening) || opening->ownerId() != id.database()->modelSpaceId()) return;
        Kept kept{opening->label,
                  {opening->GetKind(), opening->GetSubKind().Upper(), opening->GetWidth(), opening->GetHeight(),
                   opening->GetStyle2dName().Upper(), opening->GetStyle3dName().Upper()},
                  opening->GetKind() != OpeningKind::BandOpening && !opening->IsUnlisted()};
        Group& group = drawing.groups[kept.label];
        group.ids.insert(id);
        ++group.all[kept.signature];
        if (kept.listed) ++group.listed[kept.signature];
        // Moved last, since the lines above still read `kept`.
        drawing.kept.emplace(id, std::move(kept));
    }

    std::unordered_map<const AcDbDatabase*, Drawing> drawings_;
};

// The table of the group's openings, in the drawing's order (that of their ids), as a walk of the model space would
// have made it.
TOpeningValidateTable TableOf(const Drawing& drawing, const Group& group, bool listedOnly) {
    AcDbObjectIdArray ids;
    // The set yields the ids in ascending order, which fixes the order of the table's entries.
    for (const AcDbObjectId id : group.ids)
        if (!listedOnly || drawing.kept.at(id).listed) ids.push_back(id);
    TOpeningValidateTable table;
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(ids))
        table.AddOpening(*opening);
    return table;
}

}  // namespace

bool LabelAgreesInDrawing(const TDbOpening& opening) {
    if (opening.label.IsEmpty()) return true;
    const Drawing* drawing = LabelIndex::Get().Current();
    if (!drawing) return true;
    const auto group = drawing->groups.find(opening.label);
    if (group == drawing->groups.end()) return true;
    // Openings that all agree leave nothing to compare but this one.
    if (group->second.all.size() == 1) return group->second.all.begin()->first.Entry().Matches(opening);
    return TableOf(*drawing, group->second, false).CheckOpening(opening);
}

std::vector<CString> ListedLabelsInDrawing(OpeningKind kind) {
    std::vector<CString> labels;
    const Drawing* drawing = LabelIndex::Get().Current();
    if (!drawing) return labels;
    for (const auto& [label, group] : drawing->groups) {
        if (label.IsEmpty() || group.listed.empty()) continue;
        // Openings of one label that differ may be of several kinds, so the table is left to pick
        // the labels of the kind asked for.
        if (group.listed.size() > 1) {
            const std::vector<CString> found = TableOf(*drawing, group, true).GetLabels(kind);
            labels.insert(labels.end(), found.begin(), found.end());
            continue;
        }
        if (group.listed.begin()->first.kind != kind) continue;
        // The entry bears the label as its first listed opening writes it.
        for (const AcDbObjectId id : group.ids) {
            // The group's key ignores case and may come from an unlisted opening, so the spelling
            // is taken from the listed opening with the lowest id.
            if (const Kept& kept = drawing->kept.at(id); kept.listed) {
                labels.push_back(kept.label);
                break;
            }
        }
    }
    return labels;
}
