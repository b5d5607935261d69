// COPYCLIP and PASTECLIP. The clipboard holds a drawing of its own, so that a paste does not depend on what became of
// the copied objects, nor on which drawing is current.
#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/deep_copy.h"
#include "host/db/object_ptr.h"
#include "host/editor/commands.h"
#include "host/editor/paper_space.h"
#include "host/editor/view.h"

namespace {

std::unique_ptr<AcDbDatabase> g_clipboard;

// The lower left corner of what the copied objects draw becomes the clipboard drawing's origin. Not the index box:
// an entity may reach past its graphics there (a wall's box makes room for its joints).
void CopyToClipboard() {
    SelectionSet objects;
    if (acedSSGet({.skipLockedLayers = false}, {}, objects) != RTNORM) return;
    AcDbExtents box;
    for (const AcDbObjectId id : objects)
        if (const TAcDbObjectPtr<AcDbEntity> entity(id); entity) box.addExt(entity->AcDbEntity::geomExtents());
    g_clipboard = Wblock(objects.Ids(), box.IsEmpty() ? AcGePoint3d() : box.minPoint());
    g_clipboard->setHeaderInt(L"INSUNITS", acdbCurDwg()->headerInt(L"INSUNITS"));
}

void PasteFromClipboard() {
    if (!g_clipboard || g_clipboard->entities().empty()) {
        acutPrintf(L"\n剪贴板为空。");
        return;
    }
    const auto at = AskPoint(L"\n指定插入点: ");
    if (!at) return;
    // Into a drawing of another unit the objects come at their size.
    const double scale = UnitRatio(*g_clipboard, *acdbCurDwg());
    DeepCopy(g_clipboard->entities(), CurrentSpaceId(), scale,
             AcGeMatrix3d::translation(CurrentUcs() * *at - AcGePoint3d()));
}

}  // namespace

bool ClipboardHoldsObjects() {
    return g_clipboard && !g_clipboard->entities().empty();
}

void RegisterClipboardCommands() {
    acedRegCmds().addCommand(kHostCommandGroup, L"COPYCLIP", ACRX_CMD_USEPICKSET, CopyToClipboard);
    acedRegCmds().addCommand(kHostCommandGroup, L"PASTECLIP", ACRX_CMD_MODAL, PasteFromClipboard);
}
