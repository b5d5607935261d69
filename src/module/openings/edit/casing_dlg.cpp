#include "module/openings/edit/casing_dlg.h"

COpSlotDlg::COpSlotDlg(CasingSettings& settings) : CModelessDialog(IDD_OPENING_CASING), m_settings(settings) {
    OnClick({kAdd, kRemove}, [this] { EnableForMode(); });
    OnSelect(kMaterial, [this] { ShowSlotPreview(); });
}

void COpSlotDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    EnableForMode();
    ShowSlotPreview();
}

void COpSlotDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kAdd, m_settings.mode);
    DDX_Index(dx, kMaterial, m_settings.material);
    DDX_Control(dx, kPreview, m_preview);
    if (dx.IsSaving() && m_settings.mode == CasingSettings::kRemove) return;
    DDX_Text(dx, kProjection, m_settings.projection);
    DDX_Text(dx, kWidth, m_settings.width);
}

void COpSlotDlg::CloseWithMode(CasingSettings::Mode mode) {
    if (!UpdateData()) return;
    m_settings.mode = mode;
    DestroyWindow();
}

void COpSlotDlg::EnableForMode() {
    Enable({kProjection, kWidth, kMaterial}, IsChecked(kAdd));
}

void COpSlotDlg::ShowSlotPreview() {
    m_preview.PaintSlide(Format(L"Ormak(windset%02d)", GetCurSel(kMaterial) + 1));
}
