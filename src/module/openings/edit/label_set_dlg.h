// The editor of the label rules, behind TSetWinLab and the opening dialogs' button "类型".
#pragma once

#include "package/entities/openings/label_rules.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

inline constexpr int IDD_LABEL_SET = 5197;

// The sub-types of one class with their prefixes. It never lets the last one go.
class TLabelEditGrid : public WDGrid {
public:
    TLabelEditGrid();

    // The prefixes can always be edited; the list of sub-types only when it is `editable`.
    void ShowPairs(const std::vector<SOpeningLabelPair>& pairs, bool editable);
    // Without the rows that have no name.
    std::vector<SOpeningLabelPair> Pairs() const;

protected:
    bool OnModified(WDGridCell& cell, CString& text) override;
    void OnDataChanged() override;
    bool OnBeforeDeleteRow() override;

private:
    // Tells the user when it is false.
    bool KeepsSubTypeWithout(const std::vector<int>& rows) const;

    std::optional<int> emptiedRow_;
};

class CLabelSetDlg : public CModelessDialog {
public:
    enum Control {
        kClass = 5370,
        kGrid = 5375,
        kBySize = 5504,
        kBySequence = 5505,
        kHyphen = 5506,
        kClassLabel = 5520,
        kRounding = 5562,
        kWidthRuleLabel = 5563,
        kCornerWidthRule = 5564,
        kCodeLength = 5645,
        kBandWidthRule = 5646,
        kCodeLengthLabel = 5660,
    };

    CLabelSetDlg();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void KeepShownClass();
    void ShowClass(int index);
    // Also shows the width list worded for the class shown, the corner windows' one unless labelling by size.
    void RefreshControls(bool rewordWidthRule = true);

    TLabelSetDataTable table_;
    TLabelEditGrid grid_;
    int shownClass_ = 0;
};
