// The dialog of TCornColu: a length and a width for each leg of the column.
#pragma once

#include "module/columns/corner_legs.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_CORNER_COLUMN = 5005;

class CCornColumnDlg : public ZudCAcUiDialog {
public:
    struct LegRow {
        int lengthLabel;
        int length;
        int pick;
        int widthLabel;
        int width;
    };
    // Legs A to D have a row each. All further legs share the last, whose `length` chooses among them.
    static constexpr LegRow kRows[] = {{5037, 5027, 5029, 5142, 5141},
                                       {5038, 5028, 5030, 5143, 5144},
                                       {5039, 5033, 5034, 5145, 5146},
                                       {5040, 5035, 5036, 5147, 5148},
                                       {5043, 5041, 5042, 5149, 5150}};
    static constexpr int kSharedRow = 4;
    static constexpr int kMaterial = 1022;
    static constexpr int kPreview = 5031;

    explicit CCornColumnDlg(std::vector<CornerLeg>& legs, CWnd* parent = nullptr);
    int MaterialIndex() const { return material_; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    CornerLeg& LegOf(int row) { return legs_[row == kSharedRow ? extraLeg_ : row]; }
    void SetUpRow(int row);
    void OnLengthChanged(int row);
    void OnWidthChanged(int row, bool leaving);
    void OnSelectExtraLeg();
    void PickLegLength(int row);
    void ShowLengths();
    void ShowWidth(int row);
    void Rebuild();
    void UpdatePreview();

    std::vector<CornerLeg>& legs_;
    CGsPreviewCtrl preview_;
    int material_ = 0;
    int extraLeg_ = kSharedRow;
    bool showsWalls_ = true;
    bool filling_ = false;  // a text set from code is no change by the user
};
