// The options that stand beside the drawing while TOffLayer or TFreezeLayer picks objects.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FREEZE_OR_CLOSE_LAYER = 5329;

class CDlgFreezeOrCloseLayer : public CModelessDialog {
public:
    enum Control { kInterior = 5662, kSimilar = 5663, kFreezeHere = 5664, kFreezeInViewport = 5665, kWhere = 5666 };
    enum Mode { kTurnOff = 0, kFreeze = 1 };

    // The options are remembered under the dialog name, one set for each command.
    CDlgFreezeOrCloseLayer(Mode mode, const CString& dialogName);
    ~CDlgFreezeOrCloseLayer() override;

    bool interior = true;  // pick inside block and external references
    bool similar = false;  // also the layers of the same name in references
    int viewportFreeze = 0;
    // Set when the interior option changed during a pick, which then starts again.
    bool restart = false;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnDestroy() override;
    void OnClose() override;

private:
    Mode mode_;
    CString key_;
};
