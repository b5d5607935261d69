/*
 * Runs the gable roof dialog, for a new roof from an outline and a ridge or for a copy of an
 * existing one. roof_ holds the outline, ridge and thickness, while angles in degrees, elevation
 * and height live in the dialog's own members, which UpdateData() swaps with the fields.
 * MakeRoof() joins both into a new roof, used for the preview, for measuring against a wall and as
 * the result. With a limited height, RefreshPreview() derives the angles from it.
 */
#include "module/roofs/gable_roof_dlg.h"

#include <cmath>

#include "host/editor/graphics.h"
#include "host/ui/drawing_context.h"
#include "host/ui/message_box.h"
#include "module/roofs/wall_top.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/edition.h"
#include "package/services/pick_sets.h"

namespace {

double RoundTo2(double value) {
    // Going through text gives the very number that two decimals show: 33.6901 becomes 33.69.
    return Format(L"%.2f", value).ToDouble();
}

// The thickness of a new roof, in drawing units.
double NewRoofThickness() {
    return 120 * DocGetUnitFactor();
}

}  // namespace

CDuanSlopeRoofDlg::CDuanSlopeRoofDlg(const TGGePoly2D& outline, const AcGePoint3d& ridgeStart,
                                     const AcGePoint3d& ridgeEnd, bool plain, CWnd* parent)
    : ZudCAcUiDialog(plain ? IDD_GABLE_ROOF_PLAIN : IDD_GABLE_ROOF, parent) {
    const double unit = DocGetUnitFactor();
    elevation_ = (plain ? 27000 : 2500) * unit;
    height_ = 3000 * unit;
    TGGePoly2D flat = outline;
    // An outline with a positive area is reversed, so the roof gets its path in one direction
    // whichever way it was drawn.
    if (flat.PathArea() > 0) flat.Reverse();
    flat.Compress(true);
    roof_.SetPolyPath(flat);
    roof_.SetRidge(ridgeStart, ridgeEnd);
    roof_.SetThickness(NewRoofThickness());
    OnKillFocus(kHeight, [this] {
        if (!fields_.Take(kHeight)) return;
        UpdateData();
        RefreshPreview();
    });
    // Half typed, the elevation is no number yet: it is checked on OK.
    OnChange(kElevation, [this] {
        if (NumberFault(GetText(kElevation), NumberRange::Any).IsEmpty()) UpdateData();
    });
    OnKillFocus(kLeftAngle, [this] { CheckAngle(kLeftAngle, leftAngle_, kSteepestLeftAngle); });
    OnKillFocus(kRightAngle, [this] { CheckAngle(kRightAngle, rightAngle_, kSteepestRightAngle); });
    // The check box is read first, since ShowHeightLimit() goes by heightLimited_.
    OnClick(kHeightLimited, [this] {
        UpdateData();
        ShowHeightLimit();
        UpdateData(false);
        RefreshPreview();
    });
    OnClick(kWallTop, [this] { TakeElevationFromWall(); });
}

// Builds on the other constructor, then replaces its starting values with the roof's. The height
// and its limit are not taken here; EditGableRoof sets them before the dialog is shown.
CDuanSlopeRoofDlg::CDuanSlopeRoofDlg(const TDbDualSlopeRoof& roof, CWnd* parent)
    : CDuanSlopeRoofDlg(roof.GetPolyPath(), roof.GetRidgeStart(), roof.GetRidgeEnd(), false, parent) {
    roof_.SetThickness(roof.GetThickness());
    elevation_ = roof.GetElevation();
    leftAngle_ = roof.GetAngleLeft() * 180 / kPi;
    rightAngle_ = roof.GetAngleRight() * 180 / kPi;
}

void CDuanSlopeRoofDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    // The labels take the colours of their slopes in the preview.
    Item(kLeftLabel).SetTextColor(acedGetRGB(3));
    Item(kRightLabel).SetTextColor(acedGetRGB(6));
    ShowHeightLimit();
    if (g_nProductId == Edition::kPlainGable) {
        Show(kWallTop, false);
        SetWindowText(L"人字坡顶");
    }
    RefreshPreview();
    // Comes last, once RefreshPreview() has rounded the angles and written the fields.
    fields_.Remember();
}

void CDuanSlopeRoofDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
    DDX_Text(dx, kElevation, elevation_);
    DDX_Text(dx, kHeight, height_);
    DDX_Text(dx, kLeftAngle, leftAngle_);
    DDX_Text(dx, kRightAngle, rightAngle_);
    DDX_Check(dx, kHeightLimited, heightLimited_);
}

void CDuanSlopeRoofDlg::OnOK() {
    if (fields_.TakeAll()) ZudCAcUiDialog::OnOK();
}

void CDuanSlopeRoofDlg::CheckAngle(int control, double& angle, double steepest) {
    if (!fields_.Take(control)) return;
    // angle refers to the member that UpdateData() overwrites, so the old value is saved first, to
    // be put back when the new one is too steep.
    const double before = angle;
    UpdateData();
    if (angle > steepest) {
        MessageBox(L"\n坡度范围为0~90度!");
        angle = before;
        UpdateData(false);
    }
    RefreshPreview();
}

void CDuanSlopeRoofDlg::ShowHeightLimit() {
    // Either the height or the two angles are open to input, never both, as a limited height
    // decides the angles.
    Enable(kHeight, heightLimited_);
    Enable({kLeftAngle, kRightAngle}, !heightLimited_);
}

std::unique_ptr<TDbDualSlopeRoof> CDuanSlopeRoofDlg::MakeRoof() const {
    auto roof = std::make_unique<TDbDualSlopeRoof>(roof_);
    roof->SetEqualAngle(false);
    roof->SetAngle(ToRadians(leftAngle_), ToRadians(rightAngle_));
    roof->SetHeightLim(heightLimited_);
    // The height is kept unlimited too, in the drawing's unit, for when it is limited later.
    roof->SetRoofHeight(height_);
    roof->SetElevation(elevation_);
    return roof;
}

void CDuanSlopeRoofDlg::RefreshPreview() {
    // When no angles fit the height, the former ones stay.
    if (heightLimited_)
        if (const auto angles =
                GableAnglesFromHeight(roof_.GetPolyPath(), roof_.GetRidgeStart(), roof_.GetRidgeEnd(), height_)) {
            leftAngle_ = angles->first;
            rightAngle_ = angles->second;
        }
    // The members themselves are rounded, not just the text, so a roof made from them can miss a
    // limited height slightly. TakeWholeAngles in gable_roof.cpp works them out again after OK.
    leftAngle_ = RoundTo2(leftAngle_);
    rightAngle_ = RoundTo2(rightAngle_);
    UpdateData(false);
    // These two only report and the preview is still drawn; for a new roof, RunUntilValid tests
    // the values again after OK.
    if (leftAngle_ > kSteepestLeftAngle || rightAngle_ > kSteepestRightAngle) MessageBox(L"\n坡度范围为0~90度!");
    if (elevation_ < 1e-6 && std::abs(elevation_) > 1e-6) MessageBox(L"\n标高不能小于0");

    const std::unique_ptr<TDbDualSlopeRoof> shown = MakeRoof();
    // Only the copy is changed: the preview shows the roof at zero height, whatever its elevation.
    shown->SetElevation(0);
    shown->SetSideColors(true);
    preview_.ShowEntity(*shown, ViewKind::Model3D);
    // Along the ridge, from behind its start, a little from above, until the user turns the view.
    if (!preview_.IsTurnedByUser()) {
        const AcGeVector3d back = roof_.GetRidgeStart().WithZ(0) - roof_.GetRidgeEnd().WithZ(0);
        // A ridge without length in plan has no direction to normalise, so the view stays. A ridge
        // from (0, 0) to (10, 0) gives the direction (-1, 0, 0.25).
        if (back.length() > 0) preview_.SetViewDirection(back.normal() + AcGeVector3d(0, 0, 0.25));
    }
}

void CDuanSlopeRoofDlg::TakeElevationFromWall() {
    if (!UpdateData()) return;
    AcDbObjectId picked;
    {
        // Hides the dialog just for the pick; it comes back at the end of the block, also when the
        // pick is cancelled.
        const XPushAutoHide hidden(this);
        if (SelectEntity(L"\n请选择墙:", picked, TRBList::Type(L"KYV_WALL")) != RTNORM) return;
    }
    const TAcDbObjectPtr<TDbWall> wall(picked);
    if (!wall) return;
    const std::unique_ptr<TDbDualSlopeRoof> roof = MakeRoof();
    const std::optional<double> lowest = LowestUndersideOverWall(*roof, *wall);
    if (!lowest) return;
    // Shifts the roof until its lowest underside over the wall meets the wall's top. With an
    // elevation of 2500, an underside at 2700 and a top at 3000, the result is 2500 - (2700 -
    // 3000) = 2800.
    elevation_ = RoundTo2(elevation_ - (*lowest - (wall->GetHeight() + wall->GetElevation())));
    UpdateData(false);
    RefreshPreview();
}
