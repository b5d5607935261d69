/*
 * Picks the editor for a double-clicked opening: command line prompts for a band opening, a dialog
 * of its own for an irregular hole, and the general opening dialog for the rest. The prompts and
 * the hole dialog run before the opening is upgraded for writing, so cancelling them leaves it
 * unchanged.
 */
#include "module/app/input.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/poly_hole_dlg.h"
#include "module/openings/insert/opening_commands.h"

namespace {

int AskHeightAndElevation(TAcDbObjectPtr<TDbOpening>& opening) {
    double height = opening->GetHeight();
    double elevation = opening->position.z;
    // Zero and negative heights are refused, whereas the elevation below may be either.
    if (GetDistWithDefault(L"\n新的高度", height, RSG_NOZERO | RSG_NONEG) == RTCAN) return RTERROR;
    if (GetDistWithDefault(L"\n新的标高", elevation) == RTCAN) return RTERROR;
    if (!opening.upgradeOpen()) return RTNORM;
    // This has to be read before the height changes. If the automatic label goes from "C1518" to
    // "C1521", a label that equalled the old one follows it, while one typed by hand stays.
    const bool labelledBySize = opening->label == opening->GetAutoLabel().text;
    opening->SetHeight(height);
    if (labelledBySize) opening->label = opening->GetAutoLabel().text;
    opening->position.z = elevation;
    return RTNORM;
}

void EditPolyHole(TAcDbObjectPtr<TDbOpening>& hole) {
    CPolyHoleDlg dialog;
    dialog.SetFromHole(*hole);
    if (dialog.DoModal() == IDOK && hole.upgradeOpen()) dialog.ApplyToHole(*hole);
}

void EditInDialog(const TDbOpening& opening) {
    // A combined opening has only its sizes and its label edited, as a hole has.
    const bool combined = opening.GetKind() == OpeningKind::Group;
    const auto dialog = NewOpeningDlg(combined ? kDlgHole : DialogKindOf(opening.GetKind()).value_or(kDlgHole));
    if (!dialog) return;
    dialog->SaveDefaults();
    dialog->SetFromOpening(opening);
    if (dialog->DoModal() == IDOK) ApplyOpeningEdit(*dialog, opening.objectId(), true);
    // Runs after OK and Cancel alike, but only once the edit has been applied from the dialog.
    dialog->RestoreDefaults();
    if (g_pOpeningSidePanel) g_pOpeningSidePanel->OnCommandEnded();
}

}  // namespace

int EditOpeningDblClick(AcDbObjectId id) {
    TAcDbObjectPtr<TDbOpening> opening(id);
    if (!opening || opening->isOnLockedLayer()) return 0;
    if (opening->GetKind() == OpeningKind::BandOpening) return AskHeightAndElevation(opening);
    if (opening->GetKind() == OpeningKind::Hole && opening->Has(OpeningFlag::Irregular))
        EditPolyHole(opening);
    else
        EditInDialog(*opening);
    return RTNORM;
}
