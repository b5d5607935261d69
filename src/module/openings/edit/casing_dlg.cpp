/*
 * Shows the casing settings beside the drawing and writes what the user enters into the caller's
 * CasingSettings, which must outlive the panel.
 */
#include "module/openings/edit/casing_dlg.h"

#include "package/services/config.h"

COpSlotDlg::COpSlotDlg(CasingSettings& settings) : CModelessDialog(IDD_OPENING_CASING), settings_(settings) {
    OnClick({kAdd, kRemove}, [this] { EnableForMode(); });
    OnSelect(kMaterial, [this] { ShowSlotPreview(); });
}

void COpSlotDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    EnableForMode();
    ShowSlotPreview();
}

void COpSlotDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAdd, settings_.mode);
    DDX_Index(dx, kMaterial, settings_.material);
    DDX_Control(dx, kPreview, preview_);
    // Removing needs no sizes, so a bad number in the disabled fields cannot stop the panel from
    // closing. The mode must be exchanged first.
    if (dx.IsSaving() && settings_.mode == CasingSettings::kRemove) return;
    DDX_Millimetres(dx, kProjection, settings_.projection);
    DDX_Millimetres(dx, kWidth, settings_.width);
}

void COpSlotDlg::CloseWithMode(CasingSettings::Mode mode) {
    if (!UpdateData()) return;
    // Follows UpdateData, which would overwrite it with the radio's choice.
    settings_.mode = mode;
    DestroyWindow();
}

void COpSlotDlg::EnableForMode() {
    Enable({kProjection, kWidth, kMaterial}, IsChecked(kAdd));
}

void COpSlotDlg::ShowSlotPreview() {
    preview_.PaintSlide(Format(L"Ormak(windset%02d)", GetCurSel(kMaterial) + 1));
}
