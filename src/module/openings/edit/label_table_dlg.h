// The table of the labels in use, with their conflicts, from which the opening dialogs' button "查表" takes one.
#pragma once

#include "module/openings/insert/auto_labels.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_LABEL_TABLE = 5160;

class COpeningValidateWDGrid : public WDGrid {
public:
    COpeningValidateWDGrid();

    void ShowTable(const TOpeningValidateTable& table);

protected:
    bool OnBeforeClip() override { return false; }
};

class COpeningValidateNewDlg : public ZudCAcUiDialog {
public:
    enum Control {
        kGrid = 1059,
        kPlanPreview = 1095,
        kSolidPreview = 1096,
        kPlanLabel = 5063,
        kSolidLabel = 5064,
        kCurrentDrawingOnly = 5539,
    };

    // A change of scope rebuilds the table, and puts the floors that it reads into `floors`.
    COpeningValidateNewDlg(TOpeningValidateTable& table, SideDatabases& floors, OpeningKind kind, CWnd* parent);

    // An opening that bears the chosen label; null unless the dialog ended with OK.
    AcDbObjectId GetSelectedOpening() const { return selected_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    const TOpeningValidation* CurrentEntry() const;
    void FillGrid();
    void ShowPreviews();
    void OnScope();

    TOpeningValidateTable& table_;
    SideDatabases& floors_;
    OpeningKind kind_;
    AcDbObjectId selected_;
    COpeningValidateWDGrid grid_;
    TImageDrawDC planPreview_;
    TImageDrawDC solidPreview_;
};
