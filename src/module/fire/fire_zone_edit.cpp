// EditFireZone: a double click opens the compartment dialog on the compartment, with buttons for its holes. What the
// dialog remembers for TFireZoneCreate is put back afterwards.
#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/wall_picks.h"
#include "module/fire/commands.h"
#include "module/fire/fire_zone_create.h"

namespace {

// Asks for points in holes until anything but a point; true when a hole went.
bool RemoveHolesByPoint(AcDbObjectId id) {
    bool removed = false;
    AcGePoint3d point;
    while (acedGetPoint(nullptr, L"\n请点取洞口内一点:", point) == RTNORM) {
        TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite);
        if (!zone) break;
        if (const auto hole = zone->ptInHole(UcsToWcs(point))) {
            zone->RemoveHole(*hole);
            removed = true;
        } else {
            acutPrintf(L"\n请正确点取!");
        }
    }
    return removed;
}

}  // namespace

int EditFireZone(AcDbObjectId id) {
    const SFireZoneDlgSettings kept = CFireZoneCreateDlg::GetSettings();
    CFireZoneCreateDlg dialog(nullptr, true);
    dialog.SetZone(id);
    dialog.AddExistingNumbers(CollectFireZoneNumbers());
    {
        const TAcDbObjectPtr<TDbFireZone> zone(id);
        if (!zone) return RTERROR;
        dialog.LoadFrom(*zone);
    }
    const int ended = dialog.DoModal();
    // A compartment on a locked layer cannot change: it says so before any hole is asked for.
    const bool changes = ended == IDOK || ended == kAddHolesResult || ended == kRemoveHolesResult;
    if (changes && !IsUnlocked(id)) {
        CFireZoneCreateDlg::SetSettings(kept);
        return RTERROR;
    }
    bool apply = false;
    switch (ended) {
        case IDOK:
            apply = true;
            break;
        case kAddHolesResult:
            apply = dialog.AddHolesToZone();
            break;
        case kRemoveHolesResult:
            apply = RemoveHolesByPoint(id);
            break;
        default:
            break;
    }
    int result = RTNORM;
    if (apply) {
        if (TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite); zone) {
            dialog.ApplyZoneData(*zone);
            dialog.ApplyHatch(*zone);
        } else {
            result = RTERROR;
        }
    }
    CFireZoneCreateDlg::SetSettings(kept);
    return result;
}
