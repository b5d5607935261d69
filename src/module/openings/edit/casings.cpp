/*
 * Gives openings a casing or takes it away. EditCasings opens the panel, lets the user pick
 * openings beside it, and then branches on the mode in g_casing, which the panel has filled by
 * then. When adding, the outer side of the wall is settled first; then the opening is opened for
 * writing and takes the converted settings. DeleteCasings picks openings without the panel and
 * leaves g_casing as it is.
 */
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/openings/edit/casing_dlg.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"

namespace {

// Outlives each command, so the panel opens with the values last entered.
CasingSettings g_casing;

void RemoveCasings(const TPickEntSet& picked) {
    for (const AcDbObjectId id : picked) {
        const TAcDbObjectPtr<TDbOpening> opening(id, AcDb::kForWrite);
        if (!opening) return;
        opening->Set(OpeningFlag::Casing, false);
        opening->casingProjection = 0;
        opening->casingWidth = 0;
    }
}

// Casings stand on a wall's outer side, so the user names one for an inner wall. False when the user does not.
bool AskCasingSide(const TDbOpening& opening) {
    TAcDbObjectPtr<TDbWall> wall(opening.wallId);
    if (wall->IsExternal()) return true;
    // The prompt works in the user's coordinate system and the wall in world coordinates, hence
    // the conversions both ways.
    const AcGePoint3d base = WcsToUcs(opening.position);
    AcGePoint3d point;
    if (acedGetPoint(&base, L"\n点取窗套所在的一侧:", point) != RTNORM) return false;
    const bool onLeft = wall->OffsetGeomCenter().OnWhichSide(UcsToWcs(point)) == kLeftSide;
    const int flags = wall->GetWallFlag();
    if (wall.upgradeOpen()) wall->SetWallFlag(onLeft ? flags | kWallLeftOutside : flags & ~kWallLeftOutside);
    return true;
}

SlotMaterial GetSlotMaterial(const TDbWall& wall) {
    const auto chosen = static_cast<SlotMaterial>(g_casing.material);
    // Concrete on a wall that is concrete itself becomes SameAsWall; other choices pass unchanged.
    return chosen == SlotMaterial::Concrete && wall.GetStyle() == kStyleConcrete ? SlotMaterial::SameAsWall : chosen;
}

// The settings are in millimetres; the panel shows them in the drawing's unit.
void GiveCasing(TDbOpening& opening, const TDbWall& wall) {
    const double millimetre = DocGetUnitFactor();
    opening.Set(OpeningFlag::Casing);
    // With a unit factor of 0.001 the default 200 becomes 0.2.
    opening.casingProjection = g_casing.projection * millimetre;
    opening.casingWidth = g_casing.width * millimetre;
    opening.casingMaterial = GetSlotMaterial(wall);
    opening.casingInsulation = g_dSlotInsulateThick * millimetre;
    opening.casingInsulationCap = g_bSlotInsulateCap;
}

void AddCasings(const TPickEntSet& picked) {
    AcDbObjectId previousWall;
    for (const AcDbObjectId id : picked) {
        TAcDbObjectPtr<TDbOpening> opening(id);
        if (!opening) continue;
        const TAcDbObjectPtr<TDbWall> wall(opening->wallId);
        if (!wall) {
            acutPrintf(L"\n门窗没有在墙体内! ");
            continue;
        }
        // Consecutive picks on one wall ask at most once; picks on walls A, B, A may ask twice for
        // A. Refusing ends the command but keeps the casings already given.
        if (opening->wallId != previousWall && !AskCasingSide(*opening)) return;
        previousWall = opening->wallId;
        if (opening->GetKind() == OpeningKind::BandOpening)
            acutPrintf(L"\n不能在转角窗上加门窗套!");
        else if (opening.upgradeOpen())
            GiveCasing(*opening, *wall);
    }
}

// Empty also when the panel holds a value that is no number.
TPickEntSet SelectBesidePanel() {
    COpSlotDlg panel(g_casing);
    if (!panel.Create()) return {};
    const TPickEntSet picked = SelectOpenings(L"\n请选择外墙上的门窗: ");
    // A panel closed by Enter or Esc has stored its values already; one still open is read now.
    return !panel.IsWindow() || panel.UpdateData() ? picked : TPickEntSet();
}

}  // namespace

void EditCasings() {
    const TPickEntSet picked = SelectBesidePanel();
    if (g_casing.mode == CasingSettings::kRemove)
        RemoveCasings(picked);
    else
        AddCasings(picked);
}

void DeleteCasings() {
    RemoveCasings(SelectOpenings(L"\n请选择门窗: "));
}
