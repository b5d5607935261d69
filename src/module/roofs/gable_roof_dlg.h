// The parameters of a gable roof: the ridge's elevation and the two slopes, as angles or from a height, with a 3D
// preview that looks along the ridge.
#pragma once

#include <memory>

#include "module/app/number_fields.h"
#include "package/entities/roofs/dual_slope_roof.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_GABLE_ROOF = 5105;
inline constexpr int IDD_GABLE_ROOF_PLAIN = 5127;  // without the wall-top button

class CDuanSlopeRoofDlg : public ZudCAcUiDialog {
public:
    enum Control {
        kElevation = 5177,
        kHeight = 5070,
        kLeftAngle = 5178,
        kRightAngle = 5179,
        kLeftLabel = 5184,
        kRightLabel = 5185,
        kHeightLimited = 5180,
        kWallTop = 5191,
        kPreview = 5183,
    };

    // Creating, in a millimetre or metre drawing; `plain` takes the template without the wall-top button, and the
    // elevation that goes with it.
    CDuanSlopeRoofDlg(const TGGePoly2D& outline, const AcGePoint3d& ridgeStart, const AcGePoint3d& ridgeEnd, bool plain,
                      CWnd* parent = nullptr);
    // Editing: the dialog works on a copy of the roof.
    explicit CDuanSlopeRoofDlg(const TDbDualSlopeRoof& roof, CWnd* parent = nullptr);

    double elevation_ = 2500;
    double height_ = 3000;
    double leftAngle_ = 30;  // degrees
    double rightAngle_ = 30;
    bool heightLimited_ = false;

    // The roof as the fields make it, with the dialog's elevation.
    std::unique_ptr<TDbDualSlopeRoof> MakeRoof() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void CheckAngle(int control, double& angle, double steepest);
    void ShowHeightLimit();
    void RefreshPreview();
    void TakeElevationFromWall();

    TDbDualSlopeRoof roof_;  // the outline, the ridge and the thickness; the fields give the rest
    CGsPreviewCtrl preview_;
    TNumberFields fields_{*this,
                          {{kElevation, NumberRange::Any},
                           {kHeight},
                           {kLeftAngle, NumberRange::NotNegative},
                           {kRightAngle, NumberRange::NotNegative}}};
};

inline constexpr double kSteepestLeftAngle = 89.999;
inline constexpr double kSteepestRightAngle = 89.9999;
