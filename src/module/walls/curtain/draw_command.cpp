/*
 * Asks for a straight or an arc base line, shows the sheet for it and adds the curtain wall to the
 * drawing only when the sheet is confirmed. A cancelled prompt gives no base line and ends the
 * command.
 */
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "module/walls/curtain/commands.h"
#include "module/walls/curtain/curtain_sheet.h"
#include "module/walls/wall_jigs.h"
#include "module/walls/wall_segment.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr double kDraggedSideWidth = 100;  // millimetres

double g_dCurtainArcRadius = 5000;  // millimetres

std::optional<TGGeCurveSegment> AskBaseLine() {
    // During the prompts wall snapping is 0 and both side widths are 100 millimetres. The guards
    // put the old values back on every return.
    const TPushValue snap(g_bWallSnap, 0);
    const TPushValue left(GetCurDocData()->leftWidth, kDraggedSideWidth * DocGetUnitFactor());
    const TPushValue right(GetCurDocData()->rightWidth, kDraggedSideWidth * DocGetUnitFactor());

    AcGePoint3d start;
    if (KyvExport::GetPickPoint(nullptr, L"\n起点", start) != RTNORM) return std::nullopt;
    start = UcsToWcs(start);

    AcGePoint3d end;
    const int status = DragWallNextPoint(nullptr, start, L"\n直墙下一点或 [弧墙(A)]<退出>: ", end, L"A");
    // The end takes the z of the start, so the base line is level wherever the second point was
    // picked.
    if (status == RTNORM) return TGGeCurveSegment(start, end.WithZ(start.z));
    if (status != RTKWORD || PickWallPoint(&start, L"\n弧墙终点<取消>:", end) != RTNORM) return std::nullopt;
    return AskWallArc(nullptr, start, end.WithZ(start.z), g_dCurtainArcRadius);
}

void CreateCurtainWallSegment(const TGGeCurveSegment& base, CSPSheet& sheet) {
    // A line that is too short ends the command before the sheet appears.
    if (base.GetLength() < std::max(ShortestWall(), KyvGeLib::_DIST_SNAP)) return;

    auto wall = std::make_unique<TDbCurtainWall>();
    wall->SetBaseCurve(base);
    wall->SetExternalSide(kRightSide);
    // The wall passes to the drawing only on confirmation; otherwise the unique_ptr deletes it.
    if (sheet.SetUpNewWall(*wall)) AddToMSpace(std::move(wall));
}

}  // namespace

void DrawCurtainWall() {
    CSPSheet sheet(L"绘制玻璃幕墙");
    if (const std::optional<TGGeCurveSegment> base = AskBaseLine()) CreateCurtainWallSegment(*base, sheet);
}
