// The modal dialog of a hole with a drawn outline: its label, its depth and how the plan shows it.
#pragma once

#include "package/entities/openings/opening.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

inline constexpr int IDD_POLY_HOLE = 5033;

class CPolyHoleDlg : public ZudCAcUiDialog {
public:
    enum Control { kDepth = 1119, kPreview = 5051, kThrough = 5107, kLabel = 5370 };

    CPolyHoleDlg();

    // Before and after DoModal. An automatic label is made from the hole's sizes, so set those first.
    void SetFromHole(const TDbOpening& hole);
    void ApplyToHole(TDbOpening& hole) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    HoleStyle NextStyle() const;
    void ShowStyle(HoleStyle style);

    CString depth_ = L"200";  // millimetres
    bool through_ = true;
    HoleStyle style_ = HoleStyle::CutToFloor;
    CGsPreviewCtrl preview_;
};
