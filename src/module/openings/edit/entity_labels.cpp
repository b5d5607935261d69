/*
 * Reads, writes and compares the labels of entities whose class is found by dynamic cast, so that
 * callers can treat openings and dormers alike. MakeSequenceLabel builds on the rest: it reads the
 * others' labels and uses the class comparison to choose between sharing a label and numbering a
 * new one.
 */
#include "module/openings/edit/entity_labels.h"

#include <algorithm>

#include "module/app/entity_access.h"
#include "module/openings/edit/label_text.h"
#include "module/openings/edit/opening_comparison.h"
#include "package/entities/openings/opening.h"
#include "package/entities/roofs/dormer.h"

namespace {

const TDbOpening* AsOpening(const AcDbEntity& entity) {
    return dynamic_cast<const TDbOpening*>(&entity);
}

}  // namespace

CString GetEntityLabel(const AcDbEntity& entity) {
    if (const auto* opening = dynamic_cast<const TDbOpeningBase*>(&entity)) return opening->label;
    const auto* dormer = dynamic_cast<const TDbDormer*>(&entity);
    return dormer ? dormer->GetLabel() : CString();
}

AutoLabel GetEntityAutoLabel(const AcDbEntity& entity) {
    if (const auto* opening = dynamic_cast<const TDbOpeningBase*>(&entity)) return opening->GetAutoLabel();
    const auto* dormer = dynamic_cast<const TDbDormer*>(&entity);
    return dormer ? dormer->GetAutoLabel() : AutoLabel();
}

void SetEntityLabel(AcDbEntity& entity, const CString& label) {
    if (auto* opening = dynamic_cast<TDbOpeningBase*>(&entity)) opening->label = label;
    if (auto* dormer = dynamic_cast<TDbDormer*>(&entity)) SetDormerLabel(*dormer, label.GetString());
}

bool IsSameLabelClass(const AcDbEntity& first, const AcDbEntity& second) {
    // Two openings go by their sub-kind. For any other pair the runtime classes must be identical;
    // a derived class does not count as its base.
    if (AsOpening(first) && AsOpening(second)) return IsSameOpeningSubKind(*AsOpening(first), *AsOpening(second));
    return first.isA() == second.isA();
}

CString MakeSequenceLabel(const AcDbEntity& entity, const CString& lead, const std::vector<const AcDbEntity*>& others) {
    const CString prefix = CString(lead).TrimRight(L"-");
    long long highest = 0;
    for (const AcDbEntity* other : others) {
        const CString label = GetEntityLabel(*other);
        // Labels with a size code are left out, so that their digits cannot raise the running
        // number.
        if (other == &entity || !LabelLacksSizeCode(label)) continue;
        const bool sameClass = IsSameLabelClass(entity, *other);
        // An equal entity ends the search at once, whatever numbers were met before it.
        if (sameClass && IsSameOpeningType(&entity, other)) return label;
        // Openings of another sub-kind count too when they share the prefix, or the new label
        // could repeat one of theirs. With numbers 3 and 7 taken and the lead "C-", the result is
        // C-8.
        const bool samePrefix = AsOpening(entity) && AsOpening(*other) && GetLabelPrefix(label).EqualsNoCase(prefix);
        if (sameClass || samePrefix) highest = std::max<long long>(highest, GetLabelNumber(label));
    }
    return Format(L"%s%d", lead, highest + 1);
}
