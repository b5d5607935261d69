/*
 * Runs the command that gives new values to a stretch of a wall. For each picked wall the user
 * marks two points, which become distances along the base line; the dialog's values are tried on a
 * copy, and only then is the wall broken at those points. The piece between them gets the values,
 * and may change between masonry and glass on the way. Distances are measured on the base line as
 * it was before the first break, so they must be turned into points with that curve.
 */
#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "module/app/coordinates.h"
#include "module/app/wall_kinds.h"
#include "module/app/wall_picks.h"
#include "module/walls/curtain/commands.h"
#include "module/walls/curtain/wall_part_dlg.h"
#include "module/walls/wall_replace.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"

namespace {

using KyvGeLib::_DIST_SNAP;

constexpr int kCutSnaps = kOsnapEnd | kOsnapMid | kOsnapNode | kOsnapIntersection | kOsnapNearest;
constexpr int kLeftFaceColor = 3;
constexpr int kRightFaceColor = 6;
constexpr int kBaseLineColor = 46;
constexpr int kCutColor = 1;

// Distances along a wall's base line.
struct Stretch {
    double from = 0;
    double to = 0;
};

void ShowCurve(const TGGeCurveSegment& curve, int color) {
    std::unique_ptr<AcDbCurve> entity = AsAcDbCurve(curve);
    entity->setColorIndex(color);
    DrawTemporary(std::move(entity));
}

void ShowCut(const TDbWall& wall, double along) {
    const WallSides faces = wall.GetSideCurve();
    const AcGePoint3d at = wall.GetBaseCurve().PointAt(along);
    acedGrDraw(faces[kLeftSide].ProjectToMe(at), faces[kRightSide].ProjectToMe(at), kCutColor);
}

// A point on the edge of an opening is allowed, since both limits are drawn in by the snap
// distance. With a cut from 1000 to 1900, 1450 is refused, while 1000 and 1900 pass.
bool IsInOpening(const TDbWall& wall, double along) {
    return std::ranges::any_of(
        wall.Cuts(), [&](const WallCut& cut) { return along > cut.from + _DIST_SNAP && along < cut.to - _DIST_SNAP; });
}

int AskStart(const TDbWall& wall, double& along) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // The limit counts from the base line to either side, whatever the signs of the widths: with
    // 120 and 120, a point up to 240 away is taken.
    const double reach = std::abs(wall.GetWidth(kLeftSide)) + std::abs(wall.GetWidth(kRightSide));
    while (true) {
        AcGePoint3d point;
        if (const int status = acedGetPoint(nullptr, L"\n选择起点<返回>: ", point); status != RTNORM) return status;
        point = UcsToWcs(point);
        const AcGePoint3d foot = base.ProjectToMe(point);
        along = base.PathDistance(foot);
        // The foot can lie past an end of the base line, so it is tested before the distance along
        // it is used. A start beyond the wall is refused, unlike an end point.
        if (!base.Contains(foot))
            acutPrintf(L"\n选择点投影超出基线范围，请重新选择起点！");
        else if (point.Distance2d(foot) > reach + _DIST_SNAP)
            acutPrintf(L"\n选择点距离基线太远，请重新选择起点！");
        else if (IsInOpening(wall, along))
            acutPrintf(L"\n选择点不能投影在门窗处，请重新选择起点！");
        else
            return RTNORM;
    }
}

// A point beyond the wall means its nearer end.
int AskEnd(const TDbWall& wall, double start, double& along) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // The prompt takes its base point in the user's coordinate system, while the curves are in
    // world coordinates; the answer is turned back the other way below.
    const AcGePoint3d from = WcsToUcs(base.PointAt(start));
    while (true) {
        AcGePoint3d point;
        if (const int status = acedGetPoint(&from, L"\n选择终点<返回>: ", point); status != RTNORM) return status;
        along = base.PathDistance(base.ClosestPoint(UcsToWcs(point)));
        // Stops a stretch without length, which would leave no piece between the two breaks.
        if (std::abs(along - start) <= _DIST_SNAP)
            acutPrintf(L"\n选择点与起点距离太小，请重新选择终点！");
        else if (IsInOpening(wall, along))
            acutPrintf(L"\n选择点不能投影在门窗处，请重新选择终点！");
        else
            return RTNORM;
    }
}

int AskStretch(const TDbWall& wall, Stretch& stretch) {
    // Replaces the user's running object snaps while the two points are asked for.
    const TPushAcadVar snaps(L"OSMODE", kCutSnaps);
    const WallSides faces = wall.GetSideCurve();
    ShowCurve(faces[kLeftSide], kLeftFaceColor);
    ShowCurve(faces[kRightSide], kRightFaceColor);
    ShowCurve(wall.GetBaseCurve(), kBaseLineColor);

    int status = AskStart(wall, stretch.from);
    if (status == RTNORM) {
        ShowCut(wall, stretch.from);
        status = AskEnd(wall, stretch.from, stretch.to);
    }
    // Wipes the temporary curves and the cut mark, also when the user gave up at one of the
    // prompts.
    acedRedraw();
    // Puts the points in order along the base line, whichever way they were picked: 3000 then 1000
    // becomes 1000 to 3000. The stretch means something only when the status is RTNORM.
    if (stretch.from > stretch.to) std::swap(stretch.from, stretch.to);
    return status;
}

// Breaks the piece that runs through the point, if one does, and lists the new piece.
bool BreakPiecesAt(AcDbObjectIdArray& pieces, const AcGePoint3d& point) {
    for (const TDbWall* piece : EntitiesOf<TDbWall>(pieces)) {
        const TGGeCurveSegment& base = piece->GetBaseCurve();
        // A point at the end of a piece needs no break, so a stretch may begin or end where the
        // wall does. A full circle has no ends to test against and is broken at the first point in
        // any case.
        if (!base.IsCircle() && base.HitTest2d(point) != CurveHit::Between) continue;
        const TAcDbObjectPtr<TDbWall> wall(piece->objectId(), AcDb::kForWrite);
        pieces.push_back(wall->BreakAt(point));
        // The loop has to stop here, because the list it was started on has just grown.
        return pieces.back().isValid();
    }
    return true;
}

// The wall that makes up the stretch; two for more than half of a circular wall; none when a break failed.
AcDbObjectIdArray CutOut(const TDbWall& wall, Stretch stretch) {
    // A copy, taken before the breaks shorten the wall's own base line; both distances refer to
    // this whole curve.
    const TGGeCurveSegment whole = wall.GetBaseCurve();
    AcDbObjectIdArray pieces{wall.objectId()};
    if (!BreakPiecesAt(pieces, whole.PointAt(stretch.from)) || !BreakPiecesAt(pieces, whole.PointAt(stretch.to))) {
        acutPrintf(L"\n打断墙体失败！");
        return {};
    }
    const TGGeCurveSegment part = whole.SubCurve(stretch.from, stretch.to);
    // A piece belongs to the stretch when the middle of its base line lies on it. For a wall of
    // 6000 with a stretch from 1000 to 3000, the middles are 500, 2000 and 4500, and only the
    // second piece stays.
    std::erase_if(pieces, [&](AcDbObjectId id) {
        return !part.Contains(TAcDbObjectPtr<TDbWall>(id)->GetBaseCurve().MidPoint());
    });
    return pieces;
}

// Without a material the wall keeps its own.
void SetMasonry(TDbWall& wall, const WallMaterial* material) {
    if (material) {
        wall.SetStyle(material->style);
        wall.SetZ73WallMat(material->name);
    }
    StoreMaterialHatch(wall);
    wall.setLayer(InitLayer(wall.GetDefaultLayer()));
}

// Tries the sizes on a copy that is thrown away at the end, so a refusal comes before the wall has
// been broken. The material is not part of the trial.
bool GivesValidWall(const CWallPartDlg& dialog, const TDbWall& wall) {
    const std::unique_ptr<TDbWall> trial = wall.CopyOnto(wall.GetBaseCurve());
    dialog.ApplyTo(*trial);
    return trial->IsValid();
}

void GiveValues(AcDbObjectId id, const CWallPartDlg& dialog) {
    const WallMaterial* material = dialog.ChosenMaterial();
    // With no material chosen, the wall stays what it is, glass or masonry.
    const bool glass = material ? material->style == kStyleCurtain : IsKindOf<TDbCurtainWall>(id);
    // Happens only when a material other than glass was chosen for a curtain wall. The conversion
    // gives a new id, and everything below must work on that one.
    if (!glass && IsKindOf<TDbCurtainWall>(id)) id = ConvertCurtainWallToWall(id);

    const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWrite);
    if (!wall) {
        acutPrintf(L"\n打开新墙体失败！");
        return;
    }
    // A surface layer that the wall already has is kept, while the hatch layer is set every time.
    if (!wall->GetLayerSurf2d().isValid()) wall->SetLayerSurf2d(InitLayer(LAY_SURFACE));
    wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    dialog.ApplyTo(*wall);
    if (TDbCurtainWall* curtain = TDbCurtainWall::cast(wall.get())) {
        // Glass that stays glass keeps its panes and frames.
        curtain->columns.v = curtain->GetWidth();
    } else if (glass) {
        ReplaceWallByCurtainWall(*wall);
    } else {
        SetMasonry(*wall, material);
    }
}

}  // namespace

void SplitWallPart() {
    CWallPartDlg dialog;
    if (!dialog.Create()) return;
    AcDbObjectId id;
    while (SelectEntity(L"\n请选择一段墙 <退出>:", id, TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL")) == RTNORM) {
        if (!IsUnlocked(id)) continue;
        TAcDbObjectPtr<TDbWall> wall(id);
        Stretch stretch;
        const int status = wall ? AskStretch(*wall, stretch) : RTCAN;
        // A cancel ends the command. Any other answer without a point, such as Enter, goes back to
        // picking a wall.
        if (status == RTCAN) break;
        if (status != RTNORM) continue;
        // Only a test that the wall opens for writing; the command ends here if it does not.
        if (!TAcDbObjectPtr<TDbWall>(id, AcDb::kForWrite)) break;

        // A number that the dialog refuses has been named in a box; the wall stays as it is.
        if (!dialog.UpdateData()) continue;
        if (!GivesValidWall(dialog, *wall)) {
            acutPrintf(L"\n墙宽或墙高无效,该段墙未修改!");
            continue;
        }
        for (const AcDbObjectId part : CutOut(*wall, stretch))
            GiveValues(part, dialog);
        OrmakCmdReactor::ResetAll();
    }
}
