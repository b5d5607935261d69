/*
 * Moves five lengths and a check box between the conversion dialog and its members, and refuses
 * values that can give no wall, door or window. A field is checked on its own when it loses the
 * focus, and all of them on OK. The data exchange checks each length again and adds the one rule
 * that spans several fields.
 */
#include "module/convert/convert_kyv_dlg.h"

#include <algorithm>
#include <cmath>

#include "host/geometry/point.h"
#include "host/ui/data_exchange.h"
#include "package/services/config.h"

namespace {

// Below the tolerance a length is none.
CString NoLengthFault(double value) {
    return value < KyvGeLib::_DIST_SNAP ? L"请输入>0的数值！" : L"";
}

// A text that is no number reads as 0, which no field takes. The field that fails is focused.
double ExchangePositive(CDataExchange& dx, int id, CString& text) {
    DDX_Text(dx, id, text);
    const double value = text.ToDouble();
    if (dx.IsSaving() && value < KyvGeLib::_DIST_SNAP) dx.Fail();
    return value;
}

}  // namespace

// The floor height is divided by the unit factor so that it goes through ShownLength on the same
// scale as the fixed defaults.
CConvertKyvDlg::CConvertKyvDlg(CWnd* parent)
    : CDialog(IDD_CONVERT_KYV, parent),
      doorHeight_(ShownLength(2100)),
      maxThickness_(ShownLength(500)),
      wallHeight_(ShownLength(GetCurDwgFloorHeight() / DocGetUnitFactor())),
      windowHeight_(ShownLength(1500)),
      windowSill_(ShownLength(800)),
      fields_(*this, {{kMaxThickness, NumberRange::Positive, NoLengthFault},
                      {kWallHeight, NumberRange::Positive, NoLengthFault},
                      {kDoorHeight, NumberRange::Positive, NoLengthFault},
                      {kWindowHeight, NumberRange::Positive, NoLengthFault},
                      {kWindowSill, NumberRange::Positive, NoLengthFault}}) {
    On({kMaxThickness, kWallHeight, kDoorHeight, kWindowHeight, kWindowSill}, ui::Event::KillFocus,
       [this](ui::EventArgs& args) {
           // Leaving a field for Cancel takes no value, so a bad entry cannot hold up the way out.
           if (args.otherId != IDCANCEL) fields_.Take(args.id);
       });
}

void CConvertKyvDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    fields_.Remember();
}

void CConvertKyvDlg::OnOK() {
    if (fields_.TakeAll()) CDialog::OnOK();
}

void CConvertKyvDlg::DoDataExchange(CDataExchange& dx) {
    const double door = ExchangePositive(dx, kDoorHeight, doorHeight_);
    ExchangePositive(dx, kMaxThickness, maxThickness_);
    const double wall = ExchangePositive(dx, kWallHeight, wallHeight_);
    const double window = ExchangePositive(dx, kWindowHeight, windowHeight_);
    const double sill = ExchangePositive(dx, kWindowSill, windowSill_);
    DDX_Check(dx, kPartOnly, partOnly_);
    // The walls stand above every door and window. The focus stays where it is.
    if (dx.IsSaving() && wall < std::max(door, window + sill) + KyvGeLib::_DIST_SNAP) {
        // With the defaults the window's top at 800 + 1500 = 2300 outranks the door's 2100, so a
        // wall height of 2300 is refused and one higher by the tolerance passes.
        dx.Prepare(ui::kNoId);
        dx.Fail();
    }
}
