// The panel that stands beside the drawing while TOpSlot waits for its selection.
#pragma once

#include "package/entities/openings/opening_data.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_OPENING_CASING = 5090;

// In millimetres.
struct CasingSettings {
    enum Mode : int { kAdd, kRemove };

    int mode = kAdd;
    double projection = 200;
    double width = 200;
    int material = 0;  // SlotMaterial
};

class COpSlotDlg : public CModelessDialog {
public:
    enum Control {
        kWidth = 5068,
        kProjection = 5135,
        kAdd = 5147,
        kRemove = 5148,
        kMaterial = 5163,
        kPreview = 5519,
        kMaterialLabel = 5521,
    };

    // UpdateData writes into the settings.
    explicit COpSlotDlg(CasingSettings& settings);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Enter means adding and Esc removing. Both close the panel and leave the command waiting.
    void OnEnter() override { CloseWithMode(CasingSettings::kAdd); }
    void OnEscape() override { CloseWithMode(CasingSettings::kRemove); }

private:
    void CloseWithMode(CasingSettings::Mode mode);
    void EnableForMode();
    void ShowSlotPreview();

    CasingSettings& settings_;
    CGsPreviewCtrl preview_;
};
