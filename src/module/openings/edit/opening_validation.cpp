/*
 * Groups openings by label and records how those that share one differ. The first opening of a
 * label supplies the entry's values, and later ones only add conflict bits and their ids. The map
 * places_ holds positions in entries_, so any change of order must renew it, as Sort does.
 */
#include "module/openings/edit/opening_validation.h"

#include <algorithm>

#include "module/openings/edit/label_index.h"

int TOpeningValidation::Differences(const TDbOpening& opening) const {
    int found = 0;
    if (!type.EqualsNoCase(opening.GetSubKind())) found |= kType;
    // A difference of exactly the tolerance still counts as equal.
    if (std::abs(width - opening.GetWidth()) > KyvGeLib::_DIST_SNAP) found |= kWidth;
    if (std::abs(height - opening.GetHeight()) > KyvGeLib::_DIST_SNAP) found |= kHeight;
    if (!style2d.EqualsNoCase(opening.GetStyle2dName())) found |= kStyle2d;
    if (!style3d.EqualsNoCase(opening.GetStyle3dName())) found |= kStyle3d;
    return found;
}

void TOpeningValidateTable::AddOpening(const TDbOpening& opening) {
    // An opening that is not in a database has no id to list.
    if (!opening.objectId()) return;
    // The size before the append is the position that a new entry is about to take.
    const auto [place, isNew] = places_.try_emplace(opening.label, entries_.size());
    if (isNew) {
        entries_.push_back({opening.label, 0, opening.GetSubKind(), opening.GetKind(), opening.GetWidth(),
                            opening.GetHeight(), opening.GetStyle2dName(), opening.GetStyle3dName(),
                            AcDbObjectIdArray{opening.objectId()}});
        return;
    }
    TOpeningValidation& entry = entries_[place->second];
    // Bits are only ever added. With widths of 900, 1000 and 900 the width conflict stays after
    // the third opening, and the entry keeps the first width. A text replaced below differs from
    // later openings too, but its bit is already set.
    entry.conflicts |= entry.Differences(opening);
    if (entry.conflicts & TOpeningValidation::kType) entry.type = kConflictText;
    if (entry.conflicts & TOpeningValidation::kStyle2d) entry.style2d = kConflictText;
    if (entry.conflicts & TOpeningValidation::kStyle3d) entry.style3d = kConflictText;
    entry.ids.push_back(opening.objectId());
}

void TOpeningValidateTable::Sort() {
    // The ranks follow the order of the label rules. With five different sub-types they run from 0
    // to 4, and a type that is not among them, such as the conflict text, gets 5 and goes last.
    std::map<CString, int> ranks;
    int count = 0;
    for (const OpeningLabelClass& labelClass : g_aOpeningLabelClass)
        for (const CString& subKind : TOpeningLabelData().GetSubType(labelClass.key))
            ranks[subKind] = count++;
    std::ranges::sort(entries_, {}, [&](const TOpeningValidation& entry) {
        const auto rank = ranks.find(entry.type);
        // Labels are compared as text regardless of case, so "C10" comes before "C9".
        return std::pair(rank == ranks.end() ? count : rank->second, entry.label.Lower());
    });
    // Without this, Find and AddOpening would reach the wrong entries after the sort.
    for (size_t place = 0; place < entries_.size(); ++place)
        places_[entries_[place].label] = place;
}

const TOpeningValidation* TOpeningValidateTable::Find(const CString& label) const {
    const auto place = places_.find(label);
    return place == places_.end() ? nullptr : &entries_[place->second];
}

std::vector<CString> TOpeningValidateTable::GetLabels(OpeningKind kind) const {
    std::vector<CString> labels;
    // A label in conflict is left out, since it does not stand for one definite opening.
    for (const TOpeningValidation& entry : entries_)
        if (entry.kind == kind && entry.conflicts == 0 && !entry.label.IsEmpty()) labels.push_back(entry.label);
    return labels;
}

bool TOpeningValidateTable::CheckOpening(const TDbOpening& opening) const {
    const TOpeningValidation* entry = Find(opening.label);
    // A label that the table does not hold has nothing to contradict, so it passes.
    return !entry || entry->Matches(opening);
}

bool CheckLabelConsistency(const TDbOpening& opening) {
    return LabelAgreesInDrawing(opening);
}
