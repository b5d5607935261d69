// The dialog of TOnLayer and TUnFreezeLayer: the layers that are off, or frozen, with a check each, those of external
// references in a second list.
#pragma once

#include <vector>

#include "host/ui/dialog.h"

inline constexpr int IDD_OPEN_LAYER = 5192;

class COpenLayer : public CDialog {
public:
    enum Control {
        kDrawingLayers = 1031,
        kXrefLayers = 5375,
        kSelectAll = 5189,
        kApply = 5198,
        kClearAll = 5242,
        kDrawingTitle = 5457,
        kXrefTitle = 5496,
        kXrefColumn = 5497,
    };
    enum Mode { kThaw = 0, kTurnOn = 1 };

    explicit COpenLayer(CWnd* parent = nullptr);

    Mode mode = kTurnOn;

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void CheckAll(bool checked);
    // Turns on or thaws the checked layers.
    void ApplyChecked();
    void Refresh(bool closing);

    std::vector<CString> drawingNames_;
    std::vector<CString> xrefNames_;
};
