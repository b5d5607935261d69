#include "module/settings/unit_set_dlg.h"

#include "host/ui/data_exchange.h"
#include "module/settings/commands.h"
#include "package/services/config.h"

namespace {

constexpr double kMetreFactor = 1000;

bool InMetres(int choice) {
    return choice == kUnitsMetres;
}

}  // namespace

int CurrentUnitChoice() {
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal(AcDb::kForRead);
    if (!config) return kUnitsMillimetres;
    if (config->Has(kConfigMeterDrawing)) return kUnitsMetres;
    return config->Has(kConfigMeterAnnotation) ? kUnitsMetreAnnotation : kUnitsMillimetres;
}

CUnitSetDlg::CUnitSetDlg()
    : CDialog(IDD_UNIT_SET), m_units(CurrentUnitChoice()), m_scale(Format(L"%g", DocGetPScale())) {
    OnSelect(kUnits, [this] { OnUnitChange(); });
}

void CUnitSetDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kUnits, m_units);
    DDX_Text(dx, kScale, m_scale);
}

// The scale counts drawing units to a paper millimetre, so it follows the drawing unit.
void CUnitSetDlg::OnUnitChange() {
    const bool wasMetres = InMetres(m_units);
    UpdateData();
    if (wasMetres == InMetres(m_units)) return;
    const double scale = m_scale.ToDouble();
    m_scale = Format(L"%g", wasMetres ? scale * kMetreFactor : scale / kMetreFactor);
    UpdateData(false);
}

void CUnitSetDlg::OnOK() {
    if (!UpdateData()) return;
    Apply();
    EndDialog(IDOK);
}

void CUnitSetDlg::Apply() const {
    DocSetCurMeterUnitDraw(InMetres(m_units));
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) config->Set(kConfigMeterAnnotation, m_units != kUnitsMillimetres);
    // Lengths stay as they are: TUnionScale is the command that converts them.
    if (const double scale = m_scale.ToDouble(); scale > 0) DocSetPScale(scale);
}

void TUnitSet() {
    CUnitSetDlg().DoModal();
}
