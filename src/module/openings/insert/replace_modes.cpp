// The modes that change or erase openings that are drawn.
#include "host/editor/prompts.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/mode_steps.h"
#include "package/services/layers.h"

namespace {

// Even from a layer that the user chose.
void MoveCivilDefenceToItsLayers(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite);
    if (!opening || opening->GetDefaultLayer() != LAY_RF_DOOR.Name()) return;
    opening->setLayer(InitLayer(LAY_RF_DOOR), false);
    opening->labelLayer = InitLayer(LAY_RF_DOOR_DIM);
}

void ReplaceSelected(const TPickEntSet& selected) {
    g_nHoleDepthWarnings = 0;
    for (const AcDbObjectId id : selected)
        if (g_pOpeningDlg->ReplaceInOpening(id) == ReplaceResult::Written) MoveCivilDefenceToItsLayers(id);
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
