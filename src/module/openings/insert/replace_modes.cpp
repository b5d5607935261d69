// The modes that change or erase openings that are drawn.
#include "host/editor/prompts.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/mode_steps.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"

namespace {

// Even from a layer that the user chose.
void MoveCivilDefenceToItsLayers(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite);
    // The test is on the default layer of the opening's kind, not on the layer it lies on now, so
    // other openings keep the layer they have.
    if (!opening || opening->GetDefaultLayer() != LAY_RF_DOOR.Name()) return;
    opening->setLayer(InitLayer(LAY_RF_DOOR), false);
    opening->labelLayer = InitLayer(LAY_RF_DOOR_DIM);
}

// Values alone make no combined opening: one with the dialog's members takes the place of the replaced opening.
void ExchangeForCombined(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbOpening> replaced(id);
    std::unique_ptr<TDbOpening> combined = g_pOpeningDlg->NewOpening();
    // The cast limits the assignment to the shared opening data; the members that NewOpening took
    // from the dialog survive it. What lies outside that data, such as rotation and label, is
    // copied one by one below.
    static_cast<TOpeningData&>(*combined) = *replaced;
    combined->setPropertiesFrom(replaced.get());
    combined->SetLayoutRotation(replaced->GetLayoutRotation());
    combined->label = replaced->label;
    combined->labelPos = replaced->labelPos;
    combined->labelLayer = replaced->labelLayer;
    const AcDbObjectId added = AddToMSpace(std::move(combined));
    // The wall keeps its own list of openings, so the new id has to be entered there. The wall is
    // opened for writing even when its layer is locked.
    if (const TAcDbObjectPtr<TDbWall> wall(replaced->wallId, AcDb::kForWriteOnLockedLayer); wall)
        wall->AddOpeningId(added);
    // Comes last, because the wall id and all copied values are read from the replaced opening up
    // to here.
    acdbEntDel(id);
}

void ReplaceSelected(const TPickEntSet& selected) {
    g_nHoleDepthWarnings = 0;
    for (const AcDbObjectId id : selected) {
        // The layers are set before the exchange, since the combined opening copies them from this
        // one, and afterwards this id is erased.
        if (g_pOpeningDlg->ReplaceInOpening(id) != ReplaceResult::Written) continue;
        MoveCivilDefenceToItsLayers(id);
        if (g_pOpeningDlg->GetOpeningKind() == OpeningKind::Group) ExchangeForCombined(id);
    }
    // The count covers the whole selection, so one message is printed after the loop, and the
    // exchange zeroes the counter as it prints.
    if (g_nHoleDepthWarnings > 0)
        acutPrintf(L"注意：共有%d个位置的墙厚小于洞深，请重新设置参数！", std::exchange(g_nHoleDepthWarnings, 0));
}

void EraseSelected(const TPickEntSet& selected) {
    for (const TDbOpening* opening : EntitiesOf<TDbOpening>(selected.Ids()))
        if (opening->GetKind() != OpeningKind::Group && opening->GetKind() != OpeningKind::BandOpening)
            acdbEntDel(opening->objectId());
}

void AskForOpenings(const CString& heading, void (*handle)(const TPickEntSet&)) {
    acutPrintf(heading);
    // Clears the current selection, so that openings picked before the command are not taken as
    // the answer to the prompt.
    acedSSSetFirst({});
    ForEachOpeningSelection({}, handle);
    StoreDialogData();
}

}  // namespace

bool ReplaceOpeningMode() {
    BeginMode();
    g_pOpeningDlg->RefillParamList();
    AskForOpenings(L"\n选择被替换的门窗!", ReplaceSelected);
    return HasLeftMode(kModeReplace);
}

bool DeleteOpenings() {
    AskForOpenings(L"\n请选择需要删除的门窗：", EraseSelected);
    return HasLeftMode(kModeDelete);
}
