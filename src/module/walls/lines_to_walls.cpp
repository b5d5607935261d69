// TSWALL: walls from an axis grid, from single lines, or on the axes that a picked line crosses.
#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/wall_snap.h"
#include "module/walls/commands.h"
#include "module/walls/line_wall_dlg.h"
#include "module/walls/wall_replace.h"
#include "module/walls/wall_segment.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/globals.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"
#include "package/widgets/screen_menu.h"

namespace {

using Mode = CLineWallDlg::Mode;
using Curves = std::vector<TGGeCurveSegment>;

constexpr wchar_t kCurveTypes[] = L"LINE,ARC,CIRCLE,LWPOLYLINE,POLYLINE";

// Gives a new wall the dialog's values. The curtain wall exchange stands last, so that it starts
// from a wall with its height, elevation and material already set.
void FinishWall(AcDbObjectId id, CLineWallDlg& dialog) {
    const WallMaterial& material = dialog.GetMaterialStyle();
    // Opened for writing even on a locked layer, because the layer of a new wall may itself be
    // locked.
    const TAcDbObjectPtr<TDbWall> wall(id, AcDb::kForWriteOnLockedLayer);
    wall->SetHeight(dialog.GetWallHeight());
    wall->SetElevation(dialog.GetBaseElevation());
    wall->SetStyle(material.style);
    wall->SetZ73WallMat(material.name);
    wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    if (material.style == kStyleCurtain) ReplaceWallByCurtainWall(*wall);
}

// A picked block gives all the axes that it holds.
Curves PickedAxes(const TPickEntSet& picked) {
    // Loose curves count as axes just when they lie on the axis layer, while a block is searched
    // whatever its own layer.
    Curves axes = SegmentsOf(BaseFilter(picked, TRBList::Type(kCurveTypes) && TRBList::Layer(LAY_AXIS)));
    for (const AcDbBlockReference* reference : EntitiesOf<AcDbBlockReference>(picked.Ids()))
        std::ranges::copy(AxisCurvesOf(*reference, reference->geomExtents()), std::back_inserter(axes));
    return axes;
}

// The pieces take the place of the picked curves, each with the looks of the curve that it lies on.
void ReplaceByPieces(const TPickEntSet& picked, const Curves& pieces) {
    for (const TGGeCurveSegment& piece : pieces) {
        const AcGePoint3d middle = piece.MidPoint();
        // The box reaches one piece length around the middle, which narrows the search to curves
        // close by; the loop then takes the nearest that was also picked.
        const AcDbObjectIdArray near = acdbCurDwg()->query(AcDbExtents(middle, middle).Grown(piece.GetLength()));
        const AcDbCurve* source = nullptr;
        for (const AcDbCurve* curve : EntitiesOf<AcDbCurve>(near)) {
            const auto distance = [&](const AcDbCurve* to) { return to->getClosestPointTo(middle).Distance2d(middle); };
            if (picked.Contains(curve->objectId()) && (!source || distance(curve) < distance(source))) source = curve;
        }
        // A piece whose nearest picked curve is on a locked layer isn't drawn.
        if (!source || source->isOnLockedLayer()) continue;
        std::unique_ptr<AcDbCurve> line = AsAcDbCurve(piece);
        line->setPropertiesFrom(source);
        AddToMSpace(std::move(line));
    }
    // Must come last, since the pieces copy their properties from these curves. With no pieces
    // given, this is all that happens.
    EraseEntities(picked);
}

// As a wall drawn through a column, a line is cut there.
Curves CutAtColumns(const Curves& lines) {
    Curves pieces;
    for (const TGGeCurveSegment& line : lines) {
        TSortedVertexList cuts(line);
        InsertColumnCuts(line, cuts);
        std::ranges::copy(cuts.Pieces(), std::back_inserter(pieces));
    }
    return pieces;
}

// The user's curves are touched only once the walls stand.
void MakeWalls(const TPickEntSet& picked, CLineWallDlg& dialog) {
    // Millimetres, scaled to the drawing's unit where it is used: 200 becomes 0.2 at a factor of
    // 0.001.
    constexpr double kMeetingTolerance = 200;
    // Asked for first because it also reads the controls, so the wall widths typed in the dialog
    // are in force before the search makes walls with them.
    const bool keepLines = dialog.KeepsLines();
    Curves lines = g_bAxisWall ? PickedAxes(picked) : SegmentsOf(picked);
    if (lines.empty()) return;
    acutPrintf(L"\n处理重线...");
    // Repeated lines are dealt with before crossings, so that the crossing step works on the
    // reduced set.
    lines = KyvExport::HandleCurveDup(lines);
    acutPrintf(L"\n处理交线...");
    lines = KyvExport2::HandleCurveInters(lines, kMeetingTolerance * DocGetUnitFactor());
    acutPrintf(L"\n识别外墙...");

    // With the old menu the search leaves the columns out, and the lines run through them.
    const bool withColumns = g_nRunMode == 0;
    TSearchSpaceFromWall search;
    // The lines are cut at the columns exactly when the columns are handed to the search, so both
    // choices hang on the same flag and must change together.
    search.InitStart(withColumns ? CutAtColumns(lines) : lines,
                     withColumns ? KyvExport::GetEntByDxf(L"KYV_COLUMN") : SelectionSet());
    // Default widths are set just when the search succeeds, but walls are created either way.
    if (search.SearchSpaces()) search.SetDefaultWidth();
    for (const AcDbObjectId id : search.CreateWalls(g_bAxisWall ? kWallsFromAxes : kWallsFromLines))
        FinishWall(id, dialog);
    // An axis grid stays as it is. Single lines give way to the cleaned pieces, or vanish when the
    // user doesn't keep them.
    if (!g_bAxisWall) ReplaceByPieces(picked, keepLines ? lines : Curves());
}

void ConvertPickedCurves(CLineWallDlg& dialog) {
    TPickEntSet picked;
    // Blocks can be picked for axis walls alone, as single lines aren't looked for inside them.
    const TRBList filter = TRBList::Type(CString(kCurveTypes) + (g_bAxisWall ? L",INSERT" : L""));
    if (SelectEntities(L"\n选择要变成墙体的直线、圆弧或多段线:", picked, filter) != RTNORM) return;
    try {
        MakeWalls(picked, dialog);
    } catch (const std::runtime_error&) {
        // The error ends this conversion with a message instead of reaching the host, and control
        // returns to the command's loop.
        acutPrintf(L"\n发生例外情况!");
    }
}

// The piece of an axis between the grid crossings on both sides of a point of it. At a crossing, the piece before.
std::optional<TGGeCurveSegment> BayAround(TGGeCurveSegment axis, const AcGePoint3d& point) {
    std::vector<AcGePoint3d> crossings;
    // Axes on the same carrier are left out, among them the axis itself, which is also found by
    // this search.
    for (const TGGeCurveSegment& other : AxisCurvesIn(axis.GetExtend().Grown(KyvGeLib::_DIST_SNAP)))
        if (!axis.SharesCarrier(other)) std::ranges::copy(axis.Intersection(other), std::back_inserter(crossings));
    // A circle's own start would act as a false stop. Crossed at 90 and 270 degrees but starting
    // at 0, it would fall into three pieces; started anew at 90 it gives the two real bays.
    if (axis.IsCircle() && !crossings.empty())
        axis = TGGeCurveSegment::Around(axis.GetCenterPt(), crossings[0], kTwoPi);

    TSortedVertexList stops(axis);
    for (const AcGePoint3d& crossing : crossings)
        stops.Insert(crossing);
    // Pieces are tried in order along the axis, so at a crossing shared by two the earlier one
    // wins. A circle left whole has no bay and gives nothing.
    for (const TGGeCurveSegment& bay : stops.Pieces())
        if (bay.Contains(point) && !bay.IsCircle()) return bay;
    return std::nullopt;
}

// Repeats until a point is refused. The Esc sent by a change of mode also gets out this way.
void BuildOnCrossedAxes(CLineWallDlg& dialog) {
    while (true) {
        AcGePoint3d from;
        AcGePoint3d to;
        acutPrintf(L"\n请用线选要生成墙体的轴线!");
        if (acedGetPoint(nullptr, L"\n请选择起点<退出>: ", from) != RTNORM ||
            acedGetPoint(&from, L"\n请选择终点<退出>: ", to) != RTNORM)
            return;
        // Reads the controls once the fence is drawn, so a thickness changed during the prompts
        // applies to these walls.
        dialog.UpdateData();
        const TGGeLine fence(UcsToWcs(from), UcsToWcs(to));
        for (const TGGeCurveSegment& axis : AxisCurvesIn(fence.GetExtend().Grown(KyvGeLib::_DIST_SNAP)))
            for (const AcGePoint3d& point : axis.Intersection(fence)) {
                const std::optional<TGGeCurveSegment> bay = BayAround(axis, point);
                if (!bay) return;
                // From the nearer crossing to the further one.
                auto wall =
                    std::make_unique<TDbWall>(bay->NearPoint(point) == bay->StartPoint() ? *bay : bay->Reversed());
                // The thickness is split evenly about the axis: 240 gives 120 on each side.
                for (const int side : {kLeftSide, kRightSide})
                    wall->SetWidth(side, KyvGeLib::g_nIntWallWidth * DocGetUnitFactor() / 2);
                // A thickness of 0 makes a virtual wall instead of a solid one.
                if (wall->GetWidth() == 0) wall->SetUsageFlag(kUsageVirtual);
                // An invalid wall is never added to the drawing, and its pointer frees it.
                if (wall->IsValid()) FinishWall(AddToMSpace(std::move(wall)), dialog);
            }
    }
}

}  // namespace

void ConvertLinesToWalls() {
    CLineWallDlg dialog;
    dialog.Create();
    acedSSSetFirst({});
    // The empty mode differs from all real ones, so the first pass always runs. Later passes need
    // a change: a switch from axis grid to single lines during the pick starts it again in the new
    // mode, while an unchanged mode ends the command.
    for (std::optional<Mode> mode; mode != dialog.GetMode();) {
        mode = dialog.GetMode();
        if (mode == Mode::MultiAxis)
            BuildOnCrossedAxes(dialog);
        else
            ConvertPickedCurves(dialog);
    }
}
