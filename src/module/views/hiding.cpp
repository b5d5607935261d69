// Hiding objects and showing them again, kept in a named group so that they can be found; the tiled viewports enlarged
// and restored.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/layout.h"
#include "host/db/objects.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/graphics.h"
#include "host/editor/paper_space.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/views/commands.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr const wchar_t* kHideGroup = L"_KYV_HIDE_GROUP";
constexpr const wchar_t* kViewportBackup = L"_KYV_VPBACKUP";
// How the objects to be shown again look while the user chooses among them.
constexpr int kChoosingAlpha = 102;
// EXPERT at this level lets -VPORTS overwrite a saved configuration without asking.
constexpr int kExpertOverwrites = 4;

AcDbObjectId HideGroupId() {
    const TAcDbObjectPtr<AcDbDictionary> groups(acdbCurDwg()->groupDictionaryId());
    return groups ? groups->getAt(kHideGroup) : AcDbObjectId();
}

// The group's members, the erased ones too.
AcDbObjectIdArray HideGroupMemberIds() {
    const TAcDbObjectPtr<AcDbGroup> group(HideGroupId());
    return group ? group->members : AcDbObjectIdArray();
}

bool Exists(AcDbObjectId id) {
    return static_cast<bool>(TAcDbObjectPtr<AcDbEntity>(id));
}

TPickEntSet HiddenGroupMembers() {
    TPickEntSet members;
    for (const AcDbObjectId id : HideGroupMemberIds())
        if (Exists(id)) members.Add(id);
    return members;
}

// Whether an object that refused to be opened for write did so for its locked layer.
bool IsOnLockedLayer(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    return entity && entity->isOnLockedLayer();
}

// Adds the objects to the hide group, or with `exactly` makes it hold them alone. The group is made when missing.
bool PutIntoHideGroup(const TPickEntSet& objects, bool exactly) {
    const AcDbObjectId id = HideGroupId();
    if (id.isNull()) return objects.empty() || !AddGroup(kHideGroup, objects.Ids()).isNull();
    TAcDbObjectPtr<AcDbGroup> group(id, AcDb::kForWrite);
    if (!group) return false;
    TPickEntSet members = exactly ? TPickEntSet() : HiddenGroupMembers();
    members.Add(objects);
    group->members = members.Ids();
    return true;
}

void DeleteGroupIfEmpty() {
    if (HideGroupId().isNull() || std::ranges::any_of(HideGroupMemberIds(), Exists)) return;
    if (TAcDbObjectPtr<AcDbDictionary> groups(acdbCurDwg()->groupDictionaryId(), AcDb::kForWrite); groups)
        groups->remove(kHideGroup);
}

void SetVisible(const TPickEntSet& objects, bool visible) {
    for (const AcDbObjectId id : objects)
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) entity->setVisible(visible);
}

// Hides the objects and reports; `who` says whether they are the selected ones or the others. Each is opened once,
// for write: one on a locked layer refuses and stays as it is.
void Hide(TPickEntSet objects, const wchar_t* who) {
    TPickEntSet locked;
    for (const AcDbObjectId id : objects) {
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity)
            entity->setVisible(false);
        else if (IsOnLockedLayer(id))
            locked.Add(id);
    }
    if (!locked.empty()) objects.Remove(locked);
    if (!PutIntoHideGroup(objects, false)) {
        // Without the group nothing could find them again.
        SetVisible(objects, true);
        return;
    }
    acutPrintf(L"\n%s%d个对象被隐藏起来!", who, int(objects.size()));
    if (!locked.empty()) acutPrintf(L"\n%s%d个对象无法隐藏!请检查是否图层锁定!", who, int(locked.size()));
}

// What the current space shows; a sheet's own viewport, which the sheet is seen through, is none of it.
AcDbObjectIdArray CurrentSpaceObjects() {
    AcDbObjectIdArray shown = acdbCurDwg()->entities(CurrentSpaceId());
    std::erase_if(shown, [](AcDbObjectId id) {
        const TAcDbObjectPtr<AcDbViewport> viewport(id);
        return viewport && viewport->number() == AcDbViewport::kSheetNumber;
    });
    return shown;
}

// The transparencies that a run of TUnHide changes to show what may be chosen, and gives back at its end: the hidden
// objects' own and those of the entities inside the blocks that hidden references show.
class KeptTransparencies {
public:
    // Shows the hidden object faintly, keeping what it had; a reference's block contents follow it. The objects are
    // numbered in the order shown.
    void ShowFaintly(AcDbEntity& entity) {
        // The class first: a cast of every object that is no reference would compare type names.
        if (entity.isKindOf(AcDbBlockReference::desc()))
            if (const AcDbBlockReference* reference = AcDbBlockReference::cast(&entity))
                PushBlockContentTransparency(reference->blockTableRecord);
        own_.push_back(entity.transparency());
        entity.setVisible(true);
        entity.setTransparency(AcCmTransparency::fromAlpha(kChoosingAlpha));
    }

    // Shows the object shown faintly as the one numbered so, or hides it again, with its own transparency back.
    void Settle(AcDbEntity& entity, std::size_t number, bool visible) const {
        entity.setVisible(visible);
        entity.setTransparency(own_[number]);
    }

    void GiveBackContents() const {
        for (const auto& [id, transparency] : contents_)
            if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer); entity)
                entity->setTransparency(transparency);
    }

private:
    // The entities of the block, and of the blocks inside it, take the transparency of their reference.
    void PushBlockContentTransparency(AcDbObjectId block) {
        if (!blocks_.insert(block).second) return;
        for (const AcDbObjectId id : acdbCurDwg()->entities(block)) {
            TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWriteOnLockedLayer);
            if (!entity) continue;
            if (const AcDbBlockReference* inner = AcDbBlockReference::cast(entity.get()))
                PushBlockContentTransparency(inner->blockTableRecord);
            if (entity->transparency() == AcCmTransparency::byBlock()) continue;
            contents_.emplace(id, entity->transparency());
            entity->setTransparency(AcCmTransparency::byBlock());
        }
    }

    std::vector<AcCmTransparency> own_;
    std::map<AcDbObjectId, AcCmTransparency> contents_;
    std::set<AcDbObjectId> blocks_;
};

// Ends a run of TUnHide: the objects shown faintly, in that order, visible where `shown` says so and hidden again
// elsewhere, each with its transparency back.
void SettleHidden(const TPickEntSet& hidden, const std::function<bool(AcDbObjectId)>& shown,
                  const KeptTransparencies& kept) {
    for (std::size_t i = 0; i < hidden.size(); ++i)
        if (TAcDbObjectPtr<AcDbEntity> entity(hidden[i], AcDb::kForWrite); entity)
            kept.Settle(*entity, i, shown(hidden[i]));
    kept.GiveBackContents();
}

// Picks among the hidden objects, which are shown faintly, until Enter; false after a cancel.
bool ChooseToShow(const TPickEntSet& hidden, TPickEntSet& chosen) {
    const AcCmTransparency faint = AcCmTransparency::fromAlpha(kChoosingAlpha);
    const TRBList filter = TRBList::Where([faint](const AcDbEntity& entity) { return entity.transparency() == faint; });
    const CString first = L"\n请选择要恢复可见的对象<全部恢复可见>:";
    const CString later = L"\n请选择要恢复可见的对象:";
    return PickInPasses(
        first, later, filter, chosen, [&hidden](AcDbObjectId id) { return hidden.Contains(id); },
        [](int /*found*/, int took, int total) { acutPrintf(L"找到 %d 个，总计 %d 个", took, total); });
}

// The model tab shows what the picked layout viewport, or the current one, shows.
void ShowLayoutViewportInModel() {
    AcDbObjectId viewport;
    if (IsPaperSpaceCurrent()) {
        if (SelectEntity(L"\n请点取要放大的视口<退出>:", viewport, TRBList::Type(L"VIEWPORT")) != RTNORM) return;
    } else {
        viewport = acedGetCurViewportObjectId();
    }
    const TAcDbObjectPtr<AcDbViewport> shown(viewport);
    if (!shown) return;
    const AcGePoint3d center = shown->viewCenter();
    const double height = shown->viewHeight();
    SetTileMode(1);
    acedCommandS(L".ZOOM", L"C", WcsToUcs(center), height);
}

}  // namespace

void TMkHide() {
    TPickEntSet objects;
    if (SelectEntities(L"\n选择对象:", objects) != RTNORM) return;
    Hide(objects, L"选中的");
}

void TLocVis() {
    TPickEntSet kept;
    if (SelectEntities(L"\n选择对象:", kept) != RTNORM) return;
    TPickEntSet others;
    for (const AcDbObjectId id : CurrentSpaceObjects())
        if (!kept.Contains(id)) others.Add(id);
    Hide(others, L"其他");
}

void TUnHide() {
    AcDbObjectIdArray candidates = HideGroupMemberIds();
    if (!std::ranges::any_of(candidates, Exists)) {
        if (KyvExport::YesNoQuestion(L"\n未发现明显隐藏组!是否需要进行全图搜索", false) != 1) return;
        candidates.clear();
        for (const AcDbObjectId id : CurrentSpaceObjects())
            if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity && !entity->isVisible()) candidates.push_back(id);
    }
    // Each is opened once here, for write, and shown faintly: one on a locked layer refuses and stays hidden, and an
    // erased member of the group is passed over.
    KeptTransparencies kept;
    TPickEntSet hidden, locked;
    for (const AcDbObjectId id : candidates) {
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) {
            kept.ShowFaintly(*entity);
            hidden.Add(id);
        } else if (IsOnLockedLayer(id)) {
            locked.Add(id);
        }
    }
    if (hidden.empty()) {
        acutPrintf(L"\n处于隐藏状态的0个对象恢复可见!");
        return;
    }
    const TPushAcadVar shown(L"TRANSPARENCYDISPLAY", 1);
    if (!locked.empty()) acutPrintf(L"\n处于隐藏状态的%d个对象无法恢复可见，请检查是否锁定图层!", int(locked.size()));

    TPickEntSet chosen;
    if (!ChooseToShow(hidden, chosen)) {
        SettleHidden(
            hidden, [](AcDbObjectId) { return false; }, kept);
        return;
    }
    // Nothing chosen shows them all; what is chosen is among them.
    const bool all = chosen.empty();
    SettleHidden(
        hidden, [&](AcDbObjectId id) { return all || chosen.Contains(id); }, kept);
    acutPrintf(L"\n处于隐藏状态的%d个对象恢复可见!", int(all ? hidden.size() : chosen.size()));
    TPickEntSet stay;
    if (!all) {
        stay = hidden;
        stay.Remove(chosen);
    }
    stay.Add(locked);
    PutIntoHideGroup(stay, true);
    DeleteGroupIfEmpty();
}

void TUpdView() {
    acdbCurDwg()->graphicsChanged();
    acedRedraw();
}

void TMaxVport() {
    if (SysVarInt(L"TILEMODE") == 1) {
        if (curDoc()->layout.viewports.size() < 2) return;
        const TPushAcadVar expert(L"EXPERT", kExpertOverwrites);
        acedCommandS(L"-VPORTS", L"S", kViewportBackup);
        acedCommandS(L"-VPORTS", L"SI");
        return;
    }
    ShowLayoutViewportInModel();
}

void TResVport() {
    if (SysVarInt(L"TILEMODE") == 1) acedCommandS(L"-VPORTS", L"R", kViewportBackup);
}
