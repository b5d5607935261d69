/*
 * Relabels picked openings one type at a time, so that equal openings share a label. The selection
 * is split into groups, and each round chooses a group, proposes a label, asks for the final one,
 * writes it to the whole group and drops the group from the list. The command ends when the list
 * is empty or the user leaves a prompt; groups done before that keep their new labels.
 */
#include <algorithm>

#include "host/editor/graphics.h"
#include "module/app/input.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/entity_labels.h"
#include "module/openings/edit/opening_comparison.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/openings/opening.h"

namespace {

// Openings of one type each; none is empty.
using Groups = std::vector<TPickEntSet>;

Groups::iterator FindGroup(Groups& groups, AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    // The first member stands for its whole group in the comparison.
    return std::ranges::find_if(groups, [&](const TPickEntSet& group) {
        return group[0] == id || IsSameOpeningType(TAcDbObjectPtr<AcDbEntity>(group[0]).get(), entity.get());
    });
}

Groups GroupByType(const TPickEntSet& picked) {
    Groups groups;
    for (const AcDbObjectId id : picked) {
        // Unlisted openings are left out; picked entities that are no TDbOpening go on to be
        // grouped.
        if (const TAcDbObjectPtr<TDbOpening> opening(id); opening && opening->IsUnlisted()) continue;
        const auto group = FindGroup(groups, id);
        (group == groups.end() ? groups.emplace_back() : *group).Add(id);
    }
    return groups;
}

// The present labels of the groups that still wait do not count.
CString MakeGroupLabel(const Groups& waiting, const TPickEntSet& group) {
    const TAcDbObjectPtr<AcDbEntity> sample(group[0]);
    const auto [text, needsNumber] = GetEntityAutoLabel(*sample);
    if (!needsNumber) return text;
    TPickEntSet pool = KyvExport::GetEntByDxf(kLabelledTypes);
    // The waiting groups include this one, so its own old label does not block a number.
    for (const TPickEntSet& other : waiting)
        pool.Remove(other);
    return MakeSequenceLabel(*sample, text, EntitiesOf<AcDbEntity>(pool.Ids()));
}

void LabelAndRemove(Groups& groups, Groups::iterator group, const CString& label) {
    ChangeEach<AcDbEntity>(*group, [&](AcDbEntity& entity) { SetEntityLabel(entity, label); });
    groups.erase(group);
}

// Each pass labels the front group and erases it, so labels given earlier count when the next is
// made.
void AutoNumberGroups(Groups& groups) {
    while (!groups.empty())
        LabelAndRemove(groups, groups.begin(), MakeGroupLabel(groups, groups.front()));
}

// The end of the list when the user chooses none, or has all of them numbered.
Groups::iterator ChooseGroup(Groups& groups) {
    if (groups.size() == 1) return groups.begin();
    for (auto chosen = groups.end();;) {
        const TPickEntSet shown = chosen == groups.end() ? TPickEntSet() : *chosen;
        AcDbObjectId sample;
        Highlight(shown);
        const int status = SelectEntity(L"\n请选择需要修改编号的样板门窗或[自动编号(S)]<退出>:", sample, {}, L"S");
        Highlight(shown, false);
        // A pick just highlights its group and asks again; Enter then confirms it, or ends the
        // command when nothing is chosen.
        if (status == RTNONE) return chosen;
        if (status == RTKWORD) AutoNumberGroups(groups);
        // Automatic numbering has erased the groups, so end() is taken afresh here.
        if (status != RTNORM) return groups.end();
        chosen = FindGroup(groups, sample);
    }
}

std::optional<CString> AskLabel(const TPickEntSet& group, const CString& proposal) {
    CString answer;
    Highlight(group);
    const int status = GetStringInput(false, Format(L"\n请输入新的门窗编号或[删除编号(E)]<%s>:", proposal), answer);
    Highlight(group, false);
    if (status == RTCAN) return std::nullopt;
    // An empty label deletes the present one, whereas nullopt stops the command.
    if (answer.EqualsNoCase(L"E")) return CString();
    return answer.IsEmpty() ? proposal : answer;
}

}  // namespace

void ChangeOpeningLabels() {
    Groups groups = GroupByType(SelectOpenings(L"\n请选择需要改编号的门窗的范围<退出>:", kLabelledTypes));
    while (!groups.empty()) {
        const auto group = ChooseGroup(groups);
        if (group == groups.end()) return;
        const auto label = AskLabel(*group, MakeGroupLabel(groups, *group));
        if (!label) return;
        LabelAndRemove(groups, group, *label);
    }
}
