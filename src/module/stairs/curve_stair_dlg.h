// The arbitrary flight's dialog, modal, for a flight between two given side curves: after TCStair has picked them,
// and as the flight's editor.
#pragma once

#include "host/geometry/curve.h"
#include "module/stairs/base_stair_dlg.h"

inline constexpr int IDD_CURVE_STAIR = 5015;

namespace curve_stair_controls {
enum : int { kOtherGroup = 5179 };
}  // namespace curve_stair_controls

inline int g_nCurveOtherGroup = 0;

class CCurveStairDlg : public CBaseStairDlg {
public:
    explicit CCurveStairDlg(CWnd* parent = nullptr) : CBaseStairDlg(IDD_CURVE_STAIR, parent) {}

    std::unique_ptr<AcDbEntity> CreateEntity() override;
    void SetEntityData(AcDbEntity& entity) override;
    void GetEntityData(const AcDbEntity& entity) override;

    // Both run up the flight; the left one has the right one on its right.
    TGGeDirectionCurve curveLeft_;
    TGGeDirectionCurve curveRight_;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override {
        CBaseStairDlg::OnInitDialog();
        initDone_ = true;
    }

private:
    DrawingUnitsScope units_{};
};
