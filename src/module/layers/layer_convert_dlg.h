// The dialogs of TLayerConvert: the choice of the two standards, and the table in which the user settles the layers
// that the source standard gives several keys.
#pragma once

#include <vector>

#include "module/layers/layer_conversion.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_LAYER_CHANGE = 5166;
inline constexpr int IDD_LAYER_NAME = 5167;

class CLayerChangeDlg : public ZudDialog {
public:
    enum Control { kSource = 5161, kTarget = 5162 };

    explicit CLayerChangeDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    // The first entry stands for layerdef.dat, the others for their NAME.lay.
    CString GetStandardPath(int entry) const;
    CString StandardName(int entry) const;

    std::vector<CString> named_;
};

class CLayerGrid : public WDGrid {
public:
    enum Column { kLayer, kKey, kTargetLayer, kDescription };

    explicit CLayerGrid(const std::vector<ClashLayer>& clashes);

    // The candidate whose key the row shows, exactly; null while it shows 请选择 or a key of none.
    const CLayerData1* ChosenCandidate(int row) const;

protected:
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    void OnDataChanged() override;

private:
    const std::vector<ClashLayer>& clashes_;
};

class CLayerNameDlg : public ZudCAcUiDialog {
public:
    enum Control { kGrid = 5194 };

    CLayerNameDlg(const std::vector<ClashLayer>& clashes, CWnd* parent = nullptr);

    // After OK: a move for each row whose key was chosen.
    std::vector<LayerMove> Choices() const { return choices_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    const std::vector<ClashLayer>& clashes_;
    CLayerGrid grid_;
    std::vector<LayerMove> choices_;
};
