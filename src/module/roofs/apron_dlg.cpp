/*
 * Runs the apron dialog: it loads the remembered settings into values_, exchanges them with the
 * controls, and switches between the three ways of finding the path. UpdateData() brings the
 * controls into values_ and UpdateData(false) writes them back, both through DoDataExchange.
 */
#include "module/roofs/apron_dlg.h"

#include "module/app/input.h"
#include "package/services/config.h"

CSanShuiDlg::CSanShuiDlg() : CModelessDialog(IDD_APRON) {
    // The remembered lengths are in millimetres, so 600 becomes 0.6 at a unit factor of 0.001; the
    // height difference is taken from the drawing unscaled, or is 0 without a config.
    const double unit = DocGetUnitFactor();
    const TAcDbObjectPtr<TDbConfig> config = GetDwgGlobal();
    values_ = {g_bApronPlatform,        config ? config->indoorOutdoorHeightDiff : 0,
               g_dApronOffset * unit,   g_dApronWidth * unit,
               g_bApronAroundColumns,   g_bApronAroundBalconies,
               g_bApronAroundWallShapes};
    for (int mode = kApronSearch; mode <= kApronPath; ++mode)
        OnClick(kModeTools[mode], [this, mode] { ChooseMode(mode); });
    On({kWidth, kHeightDiff, kOffset}, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        if (!fields_.Take(args.id)) return;
        UpdateData();
        UpdateData(false);
    });
}

const ApronValues& CSanShuiDlg::Values() {
    UpdateData();
    return values_;
}

void CSanShuiDlg::EnableSearchOptions(bool enable) {
    Enable({kAroundColumns, kAroundBalconies, kAroundWallShapes}, enable);
}

void CSanShuiDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    EnableSearchOptions(g_nApronMode == kApronSearch);
    fields_.Remember();
}

void CSanShuiDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kPlatform, values_.platform);
    DDX_Text(dx, kHeightDiff, values_.heightDiff);
    DDX_Text(dx, kOffset, values_.offset);
    DDX_Text(dx, kWidth, values_.width);
    DDX_Check(dx, kAroundColumns, values_.aroundColumns);
    DDX_Check(dx, kAroundBalconies, values_.aroundBalconies);
    DDX_Check(dx, kAroundWallShapes, values_.aroundWallShapes);
    // The mode lives in g_nApronMode, not in values_, so it is only shown here and never read
    // back.
    if (!dx.IsSaving())
        for (int mode = kApronSearch; mode <= kApronPath; ++mode)
            SetCheck(kModeTools[mode], mode == g_nApronMode);
}

void CSanShuiDlg::ChooseMode(int mode) {
    if (mode == g_nApronMode) return;
    // Saves what has been typed first, because UpdateData(false) below would overwrite it with
    // older values. The mode and the flag are set before the escape is sent, so that its handling
    // meets the new state.
    UpdateData();
    g_nApronMode = mode;
    EnableSearchOptions(mode == kApronSearch);
    UpdateData(false);
    exitOnCancel = false;
    SendCommandToExecute(L"\x1b");
}
