// Walls and curves parallel to a wall's face.
#include "host/editor/commands.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_picks.h"
#include "module/walls/tools/commands.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/scoped.h"

namespace {

using KyvGeLib::_DIST_SNAP;

constexpr wchar_t kDistancePrompt[] = L"\n输入偏移距离";

// Remembered in millimetres.
double g_clearDistance = 4000;
double g_curveDistance = 100;

struct WallOffset {
    double distance;    // between the base lines
    AcGePoint3d point;  // on the side of the copy, in the world
};

// The clearance is between the faces, so the base line moves by the wall's width more. Nothing when the copy would
// have to pass the centre of an arc.
std::optional<WallOffset> AdjustWallOffset(const WallSidePick& pick, double clearance) {
    const TAcDbObjectPtr<TDbWall> wall(pick.wall);
    if (!wall) return std::nullopt;
    // Just off the face, so that a wall without thickness has two sides too.
    const AcGePoint3d beside = wall->UntrimmedFace(pick.side, 10 * _DIST_SNAP).ProjectToMe(pick.point);
    const TGGeCurveSegment center = wall->OffsetGeomCenter();
    if (!center.IsLine() && clearance >= center.GetRadius() &&
        beside.Distance2d(center.GetCenterPt()) < center.GetRadius()) {
        AfxMessageBox(L"选择弧墙内侧时,净距偏移应小于其半径");
        return std::nullopt;
    }
    return WallOffset{clearance + wall->GetWidth(), beside};
}

bool OffsetWallOnce(double clearance) {
    const std::optional<WallSidePick> pick = SelectWallSide();
    if (!pick) return false;
    const std::optional<WallOffset> offset = AdjustWallOffset(*pick, clearance);
    if (!offset) return false;
    const TPushAcadVar snaps(L"OSMODE", 0);
    return acedCommandS(L"OFFSET", offset->distance, pick->wall, WcsToUcs(offset->point), L"") == RTNORM;
}

void DrawBesideFace(const TDbWall& wall, const AcGePoint3d& picked, double distance) {
    const int side = wall.OffsetGeomCenter().OnWhichSide(picked) == kLeftSide ? kLeftSide : kRightSide;
    TGGeCurveSegment curve = wall.GetSideCurve()[side];
    if (!curve.Offset(side, distance) || curve.GetLength() <= _DIST_SNAP) return;
    curve.SetElevation(0);
    Make(curve);
}

void DrawRoundColumn(const TDbColumn& column, double distance) {
    TGGePoly2D outline = column.GetOutline();
    outline.SetElevation(0);
    // A column read from a file may run anticlockwise, and would then be offset the other way.
    outline.MakeClockwise();
    if (outline.Offset(distance)) Make(outline);
}

bool PickFaceOrColumn(PickedEntity& pick) {
    const TRBList filter = AnyWallFilter() || TRBList::Type(TDbColumn::kDxfName);
    return SelectEntity(L"\n请点取墙边或柱子<退出>: ", pick, filter) == RTNORM;
}

}  // namespace

void OffsetWallSide() {
    if (GetLengthWithDefault(kDistancePrompt, g_clearDistance, RSG_NOZERO | RSG_NONEG) == RTCAN) return;
    while (OffsetWallOnce(g_clearDistance * DocGetUnitFactor())) {
    }
}

void OffsetCurveFromWall() {
    PickedEntity pick;
    if (!PickFaceOrColumn(pick) || GetLengthWithDefault(kDistancePrompt, g_curveDistance) == RTCAN) return;
    const double distance = g_curveDistance * DocGetUnitFactor();
    if (const TAcDbObjectPtr<TDbWall> wall(pick.id); wall) DrawBesideFace(*wall, UcsToWcs(pick.point), distance);
    if (const TAcDbObjectPtr<TDbColumn> column(pick.id); column) DrawRoundColumn(*column, distance);
}
