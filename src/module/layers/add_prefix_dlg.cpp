/*
 * Asks for a layer name prefix, offering the stored one and storing the new one only on OK.
 */
#include "module/layers/add_prefix_dlg.h"

#include "host/ui/data_exchange.h"
#include "package/services/user_settings.h"

namespace {

const DataLoadAndSave& DialogData() {
    static const DataLoadAndSave data(L"CDlgLayerManagerAddPrefix");
    return data;
}

constexpr const wchar_t* kPrefixKey = L"DlgPrefix";

}  // namespace

CDlgLayerManagerAddPrefix::CDlgLayerManagerAddPrefix(CWnd* parent) : CModelessDialog(IDD_LAYER_ADD_PREFIX, parent) {}

void CDlgLayerManagerAddPrefix::OnInitDialog() {
    // Read before the base class initialises the dialog, whose data exchange puts the prefix into
    // the edit box.
    DialogData().GetValue(kPrefixKey, prefix);
    CModelessDialog::OnInitDialog();
}

void CDlgLayerManagerAddPrefix::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, kPrefix, prefix);
}

void CDlgLayerManagerAddPrefix::OnOK() {
    // If the exchange fails, the dialog stays open and the stored prefix is unchanged.
    if (!UpdateData()) return;
    DialogData().SetValue(kPrefixKey, prefix);
    EndDialog(IDOK);
}
