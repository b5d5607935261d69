// TLocalSpray: where local sprinklers protect a compartment, by an area typed in the dialog beside the drawing, or by
// regions that it keeps and hatches, which can be deleted again.
#include "host/db/object_ptr.h"
#include "host/db/surfaces.h"
#include "host/editor/commands.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/selection_helpers.h"
#include "module/fire/closed_outlines.h"
#include "module/fire/commands.h"
#include "module/fire/fire_zone_create.h"
#include "module/fire/local_spray_dlg.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

// In square metres; an area up to this counts as none.
constexpr double kNoArea = 1e-6;

// Next makes TLocalSpray ask for a compartment again, End finishes the command.
enum class Pass { Next, End };

const wchar_t* ZonePrompt(int mode) {
    return mode == kSprayDeleteRegion ? L"\n请选择需删除局部喷淋设置的防火分区对象<退出>:"
                                      : L"\n请选择需设置局部喷淋的防火分区对象<退出>:";
}

// A region's hatch on the compartment hatch layer, behind what lies there already.
AcDbObjectId AddRegionHatch(const TGGePoly2D& region, const LocalSprayDlg& dialog) {
    auto hatch = std::make_unique<AcDbHatch>();
    // The dialog's scale is adapted to the drawing's unit and its angle turned from degrees into
    // radians.
    hatch->setPattern(dialog.GetHatchPattern(), dialog.GetHatchScale() * DocGetUnitFactor(),
                      ToRadians(dialog.GetHatchAngle()));
    hatch->appendLoop(region);
    hatch->setLayer(InitLayer(LAY_FIREZONE_HATCH));
    hatch->setColor(dialog.GetColor());
    const AcDbObjectId id = KyvExport::AddToModelSpace(std::move(hatch));
    // DRAWORDER selects the hatch by its id, so it must be in the drawing by now. The empty string
    // ends the selection and B sends it to the back.
    acedCommandS(L"DRAWORDER", id, L"", L"B");
    return id;
}

Pass SetArea(TDbFireZone& zone, const LocalSprayDlg& dialog) {
    // A typed area is refused while the compartment has marked regions; they have to be deleted
    // first.
    if (!zone.GetLocalSprays().empty()) {
        acutPrintf(L"\n请删除该防火分区已有局部喷淋区域后再重新设置！");
        return Pass::Next;
    }
    if (zone.GetAutoExtinguishingSys() == kExtinguishingWhole) {
        acutPrintf(L"\n请重新选择自动灭火系统设置为“无”或“局部”的防火分区对象！！");
        return Pass::Next;
    }
    const double area = dialog.Area();
    // "500.00" makes the system local with 500, while an empty field or 0 sets it to none and
    // leaves the stored area untouched.
    zone.SetAutoExtinguishingSys(area > kNoArea ? kExtinguishingLocal : kExtinguishingNone);
    if (area > kNoArea) zone.SetLocalSprayArea(area);
    return Pass::End;
}

Pass MarkRegions(AcDbObjectId id, LocalSprayDlg& dialog) {
    {
        // Opened for reading in a block of its own, so the compartment is closed again before the
        // user is asked for outlines.
        const TAcDbObjectPtr<TDbFireZone> zone(id);
        if (!zone) return Pass::End;
        if (zone->GetAutoExtinguishingSys() == kExtinguishingWhole) {
            acutPrintf(L"\n请重新选择自动灭火系统设置为“无”或“局部”的防火分区对象！！");
            return Pass::Next;
        }
    }
    TPickEntSet outlines;
    const int status =
        SelectEntities(L"\n请选择局部喷淋区域边界线（闭合多段线或圆）<退出>:", outlines, BuildClosedCurveFilter());
    // A mode button cancels the prompt with Esc as the user would; only the flag tells them apart.
    // Taking it also clears it, so the next plain Esc ends the command.
    if (status == RTCAN && dialog.TakeModeChanged()) return Pass::Next;
    if (status != RTNORM) return Pass::End;
    Highlight(outlines, false);
    for (const TGGePoly2D& region : ClosedOutlinesOf(outlines, id)) {
        bool added = false;
        // The compartment is open only for this statement, because AddRegionHatch runs a command
        // on the drawing. A region that AddLocalSpray refuses gets no hatch.
        if (TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite); zone) added = zone->AddLocalSpray(region);
        if (!added) continue;
        const AcDbObjectId hatch = AddRegionHatch(region, dialog);
        // LinkSprayHatch is told no region, so it has to follow the AddLocalSpray of its own
        // region before the next one is added.
        if (TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite); zone) zone->LinkSprayHatch(hatch);
    }
    return Pass::End;
}

Pass DeleteRegions(AcDbObjectId id) {
    {
        TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite);
        if (!zone) return Pass::End;
        if (zone->GetAutoExtinguishingSys() != kExtinguishingLocal) {
            acutPrintf(L"\n请重新选择自动灭火系统设置为“局部”的防火分区对象！！");
            return Pass::Next;
        }
        // A local system without regions has only a typed area, so there is nothing to pick and
        // the system is simply set to none.
        if (zone->GetLocalSprays().empty()) {
            zone->SetAutoExtinguishingSys(kExtinguishingNone);
            return Pass::End;
        }
    }
    for (;;) {
        PickedEntity picked;
        if (SelectEntity(L"\n请选择需删除的局部喷淋区域<退出>:", picked, TRBList::Type(L"HATCH")) != RTNORM)
            return Pass::End;
        // Opened anew after each pick, so that it is not held open while the prompt waits.
        TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite);
        if (!zone) return Pass::End;
        // The pick point is in the UCS, the regions in the world.
        const auto region = zone->ptInLocalSpray(UcsToWcs(picked.point));
        if (!region) {
            acutPrintf(L"\n请正确点取!");
            continue;
        }
        {
            TAcDbObjectPtr<AcDbHatch> hatch(picked.id, AcDb::kForWrite);
            // A hatch on another layer is not one made by AddRegionHatch: it is left in place, the
            // region is kept and the command ends.
            if (!hatch || hatch->layerId() != InitLayer(LAY_FIREZONE_HATCH)) return Pass::End;
            hatch->erase();
        }
        zone->RemoveLocalSpray(*region);
        if (zone->GetLocalSprays().empty()) return Pass::End;
    }
}

Pass SprayOne(LocalSprayDlg& dialog) {
    // Read once before the prompt, so that the action below matches the prompt that was shown.
    const int mode = LocalSprayDlg::GetMode();
    TPickEntSet picked;
    const int status = PickSingleWithKeywords(ZonePrompt(mode), picked, TRBList::Type(TDbFireZone::kDxfName));
    if (status != RTNORM || picked.empty()) {
        // The flag is asked first whatever the status, since a mode button ends this prompt too.
        // Otherwise RTERROR asks again, and the rest ends the command.
        if (dialog.TakeModeChanged()) return Pass::Next;
        return status == RTERROR ? Pass::Next : Pass::End;
    }
    const AcDbObjectId id = picked[0];
    Highlight(id);
    Pass pass = Pass::End;
    switch (mode) {
        case kSprayAreaOnly:
            // If the compartment cannot be opened, pass stays End.
            if (TAcDbObjectPtr<TDbFireZone> zone(id, AcDb::kForWrite); zone) pass = SetArea(*zone, dialog);
            break;
        case kSprayMarkRegion:
            pass = MarkRegions(id, dialog);
            break;
        default:
            pass = DeleteRegions(id);
    }
    Highlight(id, false);
    return pass;
}

}  // namespace

void TLocalSpray() {
    ApplyFireZoneLabelSettings(CFireZoneLableSettingDlg());
    LocalSprayDlg dialog;
    // Must come before Create, because OnInitDialog already formats the area with these decimals.
    dialog.SetAreaDecimals(g_fireZoneData.GetAreaAccuracy());
    if (!dialog.Create()) return;
    // Each pass reads the mode afresh, which is how a mode button takes effect. The dialog goes
    // when this function returns, but g_localSpray keeps its values for the next run.
    while (SprayOne(dialog) == Pass::Next) {
    }
}
