// The dialog of corner windows: modeless beside TCornerWin, modal as the editor of one. Both uses share their values.
#pragma once

#include "module/app/tooltip_dlg.h"

class TDbCornerWin;

inline constexpr int IDD_CORNER_WINDOW = 5043;

class CCornerWinDlg : public CUIDlg {
public:
    enum Control {
        kSlabThickness = 1008,
        kExtension2 = 1009,
        kExtension1 = 1010,
        kBoardThickness = 1013,
        kHeight = 1065,
        kBayButton = 1112,
        kFloorBay = 5092,
        kGlassLayer = 5116,
        kFrameLayer = 5117,
        kSlabLayer = 5118,
        kProjection1Label = 5123,
        kGlassInsetLabel = 5124,
        kExtension2Label = 5125,
        kExtension1Label = 5126,
        kFrameHeight = 5127,
        kFrameThickness = 5128,
        kSill = 5129,
        kToggleView = 5130,
        kProjection1 = 5131,
        kGlassInset = 5132,
        kProjection2Label = 5133,
        kProjection2 = 5134,
        kLabel = 5370,
        kBoard1 = 5454,
        kBoard2 = 5455,
        kBoardThicknessLabel = 5512,
        kBay = 5522,
        kBayColumns = 20100,
        kEditorButtons = 20101,
    };

    explicit CCornerWinDlg(CWnd* parent = nullptr);

    // Before DoModal.
    void SetFromCornerWin(const TDbCornerWin& window);
    // Reads the controls, and lists a height, sill or layer that was typed. False when a value is refused.
    bool SyncData();
    // Writes all but the label into a window that has its walls.
    void TransferCornerWin(TDbCornerWin& window) const;
    // The typed label or the automatic one, for a window that has its other values.
    void ApplyCornerWinLabel(TDbCornerWin& window) const;
    // Saves the dialog's label, and lists the one that a new window got.
    void RememberLabel(const CString& label);

    // Adds a label to a sorted list that begins with "自动编号", and leaves the combo's text as it is.
    static void FillLabelCombo(CComboBox combo, const CString& label);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Enter and Esc in a combo box stay with it: they neither close the editor nor end the command.
    void OnEnter() override;
    void OnEscape() override;

private:
    void FillProjectLabels();
    void FillLayerLists();
    bool IsInCombo() const;
    void UpdateControls();
    void SetSill(const CString& sill);
    void OnToggleView();
    void OnBay();
    void OnLabelSelected();
    void CheckProjection(int id, double accepted);
};
