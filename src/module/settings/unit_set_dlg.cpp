#include "module/settings/unit_set_dlg.h"

#include "host/ui/data_exchange.h"
#include "module/app/number_fields.h"
#include "module/settings/commands.h"
#include "package/services/config.h"

namespace {

constexpr double kMetreFactor = 1000;

bool InMetres(int choice) {
    return choice == kUnitsMetres;
}

}  // namespace

double ScaleForUnits(double scale, bool wasMetres, bool metres) {
    if (wasMetres == metres) return scale;
    return metres ? scale / kMetreFactor : scale * kMetreFactor;
}

int CurrentUnitChoice() {
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal(AcDb::kForRead);
    if (!config) return kUnitsMillimetres;
    if (config->Has(kConfigMeterDrawing)) return kUnitsMetres;
    return config->Has(kConfigMeterAnnotation) ? kUnitsMetreAnnotation : kUnitsMillimetres;
}

CUnitSetDlg::CUnitSetDlg() : CDialog(IDD_UNIT_SET), units_(CurrentUnitChoice()), scale_(Format(L"%g", DocGetPScale())) {
    OnSelect(kUnits, [this] { OnUnitChange(); });
}

void CUnitSetDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kUnits, units_);
    const CString shown = scale_;
    DDX_Text(dx, kScale, scale_);
    // A text that is no number above 0 stores no scale; one beyond a kilometre would leave nothing drawable.
    if (dx.IsSaving() && scale_.ToDouble() > kLargestFieldNumber) {
        scale_ = shown;
        SetText(kScale, shown);
        dx.Fail(L"数值太大！");
    }
}

void CUnitSetDlg::OnUnitChange() {
    const bool wasMetres = InMetres(units_);
    UpdateData();
    if (wasMetres == InMetres(units_)) return;
    scale_ = Format(L"%g", ScaleForUnits(scale_.ToDouble(), wasMetres, InMetres(units_)));
    UpdateData(false);
}

void CUnitSetDlg::OnOK() {
    if (!UpdateData()) return;
    Apply();
    EndDialog(IDOK);
}

void CUnitSetDlg::Apply() const {
    DocSetCurMeterUnitDraw(InMetres(units_));
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) config->Set(kConfigMeterAnnotation, units_ != kUnitsMillimetres);
    // Lengths stay as they are: TUnionScale is the command that converts them.
    if (const double scale = scale_.ToDouble(); scale > 0) DocSetPScale(scale);
}

void TUnitSet() {
    CUnitSetDlg().DoModal();
}
