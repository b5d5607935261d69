// The layer standard manager of TLayerManager: the standards of the SYS folder, the chosen one as a table to edit,
// new standards, making one current, and the way to the conversion and the reset of the drawing's layers.
#pragma once

#include <vector>

#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_LAYER_STANDARD_NAME = 5164;
inline constexpr int IDD_LAYER_MANAGER = 5165;

// The table of one standard: a row for each key.
class TLayerGrid : public WDGrid {
public:
    enum Column { kKey, kLayer, kColor, kLinetype, kLineWeight, kPlot, kDescription, kColumns };

    TLayerGrid();

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) override;
    void OnCellButton(WDGridCell& cell) override;
    void OnBeforeRefresh(WDGridCell& cell) override;
    CString OnCellButtonTip(const WDGridCell& cell) override;

private:
    void ChooseColor(WDGridCell& cell);
    void ChooseLineWeight(WDGridCell& cell);
};

// Asks for the name of a new standard; a name that cannot be a plain file name is refused.
class CLayerStandardDlg : public ZudDialog {
public:
    enum Control { kName = 5160 };

    explicit CLayerStandardDlg(CWnd* parent = nullptr);

    CString name;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
};

class CLayerManager : public ZudDialog {
public:
    enum Control {
        kStandards = 5157,
        kSetCurrent = 5158,
        kNewStandard = 5159,
        kTable = 5142,
        kAddPrefix = 5160,
        kConvert = 5115,
        kRestoreDefault = 5156,
    };

    explicit CLayerManager(CWnd* parent = nullptr);

    // Load the table from the shown file, and save it there; the current standard is read again after a save.
    bool ReadStandard();
    bool WriteStandard();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

private:
    // Before anything else each button, closing and choosing another standard offer to save a changed table.
    void SaveChanges();
    void OnSelectStandard();
    void OnSetCurrent();
    void OnNewStandard();
    void OnAddPrefix();
    void FillStandardList();
    void UpdateButtons();
    bool ShowsCurrentStandard() const;

    TLayerGrid grid_;
    std::vector<CString> named_;
    CString shownName_;
    CString shownPath_;
    CString settingsPath_;
};

// Whether the user agreed to save a table since the manager was opened.
bool LayerStandardSaved();
