/*
 * Loads the schematic options from the user's record when the dialog is built, exchanges them with
 * the check boxes, and stores them when it is destroyed. They live in one global struct, which the
 * command goes on reading after the dialog is gone.
 */
#include "module/fire/zone_schematic_dlg.h"

#include "package/services/user_settings.h"

namespace {

constexpr wchar_t kRecord[] = L"FireZone\\Schematic";
// The labels that point to the commands which draw what they take.
constexpr COLORREF kTipText = RGB(0, 0, 255);

// Pairs each field with its key in one place for loading and storing. The keys must stay as
// spelled, "Lable" included, or choices saved under them are no longer found.
template <class Visit>
void EachOption(FireZoneSchematicOptions& options, Visit visit) {
    visit(L"AxisNet", options.axisNet);
    visit(L"Lable", options.labels);
    visit(L"Hatch", options.hatch);
    visit(L"Stair", options.stairs);
    visit(L"ExitDoor", options.exits);
    visit(L"Del", options.deleteSource);
}

}  // namespace

CFireZoneSchematicDlg::CFireZoneSchematicDlg(CWnd* parent) : CModelessDialog(IDD_FIRE_ZONE_SCHEMATIC, parent) {
    const DataLoadAndSave record(kRecord);
    EachOption(g_fireZoneSchematic, [&](const wchar_t* key, int& value) { record.GetValue(key, value); });
    // 轴网 takes all the boxes at once, as they stand.
    OnClick(kAxisNet, [this] { UpdateData(); });
}

CFireZoneSchematicDlg::~CFireZoneSchematicDlg() {
    const DataLoadAndSave record(kRecord);
    EachOption(g_fireZoneSchematic, [&](const wchar_t* key, int& value) { record.SetValue(key, value); });
    DestroyWindow();
}

void CFireZoneSchematicDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    UpdateData();
    Item(kStairsLabel).SetTextColor(kTipText);
    Item(kExitsLabel).SetTextColor(kTipText);
}

// The fields must stay int: DDX_Check exchanges an int by reference, as do the visitors that load
// and store the record.
void CFireZoneSchematicDlg::DoDataExchange(CDataExchange& dx) {
    FireZoneSchematicOptions& options = g_fireZoneSchematic;
    DDX_Check(dx, kAxisNet, options.axisNet);
    DDX_Check(dx, kLabels, options.labels);
    DDX_Check(dx, kHatch, options.hatch);
    DDX_Check(dx, kStairs, options.stairs);
    DDX_Check(dx, kExits, options.exits);
    DDX_Check(dx, kDeleteSource, options.deleteSource);
}
