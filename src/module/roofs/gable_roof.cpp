// TDualSlopeRoof and TDualSlopeRoof2: a closed polyline and a ridge line become a gable roof; and its editor.
#include <memory>

#include "host/db/curves.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/roofs/commands.h"
#include "module/roofs/gable_roof_dlg.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"

namespace {

// The dialog shows the angles of a limited height rounded; the roof takes them whole, so that it has that height.
void TakeWholeAngles(CDuanSlopeRoofDlg& dialog, const TGGePoly2D& outline, const AcGePoint3d& ridgeStart,
                     const AcGePoint3d& ridgeEnd) {
    if (!dialog.heightLimited_) return;
    if (const auto angles = GableAnglesFromHeight(outline, ridgeStart, ridgeEnd, dialog.height_)) {
        dialog.leftAngle_ = angles->first;
        dialog.rightAngle_ = angles->second;
    }
}

// Out of range values are reported and the dialog comes back, as the user entered it. False when it was cancelled.
bool RunUntilValid(CDuanSlopeRoofDlg& dialog, const TGGePoly2D& outline, const AcGePoint3d& ridgeStart,
                   const AcGePoint3d& ridgeEnd) {
    if (dialog.DoModal() != IDOK) return false;
    for (;;) {
        TakeWholeAngles(dialog, outline, ridgeStart, ridgeEnd);
        if (dialog.leftAngle_ > kSteepestLeftAngle || dialog.rightAngle_ > kSteepestRightAngle)
            acutPrintf(L"\n坡度范围为0~90度!");
        else if (dialog.elevation_ < 1e-6 && std::abs(dialog.elevation_) > 1e-6)
            acutPrintf(L"\n标高不能小于0");
        else
            return true;
        if (dialog.DoModal() != IDOK) return false;
    }
}

void MakeGableRoof(bool plain) {
    AcDbObjectId picked;
    const TRBList closed = ClosedPolylineFilter();
    if (SelectEntity(L"\n请选择一封闭的多段线<退出>:", picked, closed) != RTNORM) return;
    TGGePoly2D outline = PathOfCurve(picked);
    outline.SetClosed();
    if (outline.Length() < 3) return;
    AcGePoint3d start, end;
    if (acedGetPoint(nullptr, L"\n请输入屋脊线的起点<退出>:", start) != RTNORM) return;
    if (acedGetPoint(&start, L"\n请输入屋脊线的终点<退出>:", end) != RTNORM) return;
    start = UcsToWcs(start);
    end = UcsToWcs(end);

    CDuanSlopeRoofDlg dialog(outline, start, end, plain);
    if (!RunUntilValid(dialog, outline, start, end)) return;
    acdbEntDel(picked);
    AddToMSpace(dialog.MakeRoof());
}

}  // namespace

void GableRoof() {
    MakeGableRoof(false);
}

void GableRoofPlain() {
    MakeGableRoof(true);
}

int EditGableRoof(AcDbObjectId id) {
    std::unique_ptr<CDuanSlopeRoofDlg> dialog;
    {
        const TAcDbObjectPtr<TDbDualSlopeRoof> roof(id);
        if (!roof) return RTERROR;
        dialog = std::make_unique<CDuanSlopeRoofDlg>(*roof);
        dialog->heightLimited_ = roof->IsHeightLim();
        if (roof->IsHeightLim()) dialog->height_ = roof->GetRoofHeight();
    }
    // The roof keeps its values until OK: the dialog works on a copy, so Cancel leaves everything as it was.
    if (dialog->DoModal() != IDOK) return RTNORM;
    TAcDbObjectPtr<TDbDualSlopeRoof> roof(id, AcDb::kForWrite);
    if (!roof) return RTERROR;
    TakeWholeAngles(*dialog, roof->GetPolyPath(), roof->GetRidgeStart(), roof->GetRidgeEnd());
    roof->SetEqualAngle(false);
    roof->SetAngle(ToRadians(dialog->leftAngle_), ToRadians(dialog->rightAngle_));
    roof->SetElevation(dialog->elevation_);
    roof->SetHeightLim(dialog->heightLimited_);
    if (dialog->heightLimited_) roof->SetRoofHeight(dialog->height_);
    roof.close();
    acedRedraw();
    return RTNORM;
}
