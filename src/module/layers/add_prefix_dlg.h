// The dialog in which the layer standard manager asks for a text to put before the layer names of its table. It
// remembers the last one.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_LAYER_ADD_PREFIX = 5331;

class CDlgLayerManagerAddPrefix : public CModelessDialog {
public:
    enum Control { kPrefix = 5667 };

    explicit CDlgLayerManagerAddPrefix(CWnd* parent = nullptr);

    CString prefix = L"A_";

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
};
