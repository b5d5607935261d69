/*
 * Shows the division values in a modeless dialog and hands them back only as a complete, checked
 * set. The values belong to the caller, who must keep them alive as long as the dialog, since it
 * holds just a reference. Loading and saving share one exchange routine, and the lists have to be
 * filled before an index can select in them.
 */
#include "module/walls/tools/divide_wall_dlg.h"

#include <limits>

#include "module/app/wall_kinds.h"
#include "package/entities/walls/wall_data.h"
#include "package/services/config.h"

using namespace divide_wall;

namespace {
constexpr int kFewestSpaces = 2;
// Limits the arrows only; a larger count can still be typed.
constexpr int kHighestSpin = 32767;
}  // namespace

CDivideWallDlg::CDivideWallDlg(DivideWallValues& values) : CModelessDialog(IDD_DIVIDE_WALL), values_(values) {
    OnDropDown(kThickness, [this] { OnThicknessDropDown(); });
}

void CDivideWallDlg::OnThicknessDropDown() {
    ComboBox(kThickness)
        .SetItems(
            {L"40", L"60", L"100", L"120", L"180", L"200", L"240", L"250", L"300", L"360", L"400", L"480", L"500"});
    ShowOfferedLengths(ComboBox(kThickness));
}

void CDivideWallDlg::OnInitDialog() {
    Item<CSpinButtonCtrl>(kCountSpin).SetRange(kFewestSpaces, kHighestSpin);
    ComboBox(kMaterial).SetItems(WallMaterialNames());
    ComboBox(kUsage).SetItems(WallPurposeNames());
    CModelessDialog::OnInitDialog();
}

void CDivideWallDlg::DoDataExchange(CDataExchange& dx) {
    // The exchange works on a copy, so a field that fails leaves the caller's values as they were.
    DivideWallValues values = values_;
    DDX_Index(dx, kMaterial, values.material);
    DDX_Index(dx, kUsage, values.usage);
    DDX_Text(dx, kCount, values.count);
    DDV_MinMax(dx, values.count, kFewestSpaces, std::numeric_limits<int>::max());
    DDX_Text(dx, kThickness, values.thickness);
    // A thickness of 0 passes only for the virtual purpose, so the usage has to be read before
    // this test.
    if (dx.IsSaving() && values.thickness <= 0 && WallPurposeAt(values.usage).usage != kUsageVirtual)
        dx.Fail(L"墙厚应大于0!");
    values_ = values;
}

// The command goes on waiting for its pick, and then reads the fields.
void CDivideWallDlg::OnClose() {
    ShowWindow(false);
}
