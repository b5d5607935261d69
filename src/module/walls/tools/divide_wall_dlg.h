// The dialog of TDivWall: how many spaces, and what the walls between them are like.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_DIVIDE_WALL = 5101;

namespace divide_wall {
enum : int { kUsage = 5162, kMaterial = 5163, kCount = 5164, kCountSpin = 5165, kThickness = 5166 };
}

struct DivideWallValues {
    int count = 2;
    double thickness = 240;  // in drawing units, as the dialog shows it
    int material = 2;        // in the lists of "module/app/wall_kinds.h"
    int usage = 1;
};

// UpdateData changes the values only when all of them are sound.
class CDivideWallDlg : public CModelessDialog {
public:
    explicit CDivideWallDlg(DivideWallValues& values);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnClose() override;

private:
    // The full list of thicknesses replaces the short one the first time it is dropped down; the typed text stays.
    void OnThicknessDropDown();

    DivideWallValues& values_;
};
