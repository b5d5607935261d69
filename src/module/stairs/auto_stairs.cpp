// TDrawAutoStair: an escalator or moving walk from its dialog, dragged into place; and EditAutoStair, its
// double-click editor.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/stairs/auto_stair_dlg.h"
#include "module/stairs/commands.h"
#include "module/stairs/stair_command.h"
#include "package/entities/stairs/escalator.h"
#include "package/services/layers.h"
#include "package/services/text_styles.h"

// The unlock is built first and so ends last, after the drag. The text styles, text height and
// layers are set here because SetEntityData does not write them.
void DrawAutoStair() {
    const StairLayerUnlock unlocked;
    CAutoStairDlg dialog;
    if (dialog.DoModal() != IDOK) return;
    auto entity = dialog.CreateEntity();
    dialog.SetEntityData(*entity);
    auto& stair = static_cast<TDbAutoStair&>(*entity);
    stair.SetLayerText(InitLayer(LAY_TEXT));
    stair.SetTextStyle(InitTextStyle(kTextStyleStair));
    stair.SetTextHeight(GetTextHeightByTs(kTextStyleStair));
    stair.SetLayerArrow(InitLayer(LAY_ARROW_DIM));
    // Ownership passes from entity to the new pointer, and entity is empty afterwards. The cast
    // goes down to TDbAutoStair first, since CreateEntity hands out a plain AcDbEntity.
    PlaceAndDragStair(std::unique_ptr<TDbStairBase>(static_cast<TDbAutoStair*>(entity.release())),
                      StairTurn::AlongUcsAndLayout);
}

int EditAutoStair(AcDbObjectId id) {
    return EditStairInDialog<TDbAutoStair, CAutoStairDlg>(id);
}
