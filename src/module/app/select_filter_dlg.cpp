#include "module/app/select_filter_dlg.h"

#include "module/app/input.h"

CSelectFilterDlg::CSelectFilterDlg(CWnd* parent) : CModelessDialog(IDD_SELECT_FILTER, parent) {
    OnClick({kType, kLayer, kColor, kLinetype, kMaterial, kName, kInclude, kExclude}, [this] { UpdateData(); });
    OnClick(kRestorePrevious, [] { SendCommandToExecute(L"2\n"); });
}

void CSelectFilterDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    Enable(kName, canMatchName);
}

void CSelectFilterDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kType, g_selectFilter.type);
    DDX_Check(dx, kLayer, g_selectFilter.layer);
    DDX_Check(dx, kColor, g_selectFilter.color);
    DDX_Check(dx, kLinetype, g_selectFilter.linetype);
    DDX_Check(dx, kMaterial, g_selectFilter.material);
    DDX_Check(dx, kName, g_selectFilter.name);
    DDX_Radio(dx, kInclude, g_selectFilter.result);
}
