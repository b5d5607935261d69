// TSlab and TVertSlab: free flat slabs with holes and hidden edges, in the plane of the UCS, and upright slabs.
#include <cmath>
#include <memory>
#include <numbers>

#include "host/db/curves.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/outline_clip.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/roofs/commands.h"
#include "module/roofs/curve_paths.h"
#include "package/entities/roofs/vert_slab.h"
#include "package/entities/rooms/slab.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// Kept while the module is loaded, in millimetres.
double g_dFlatSlabThickness = 200;
double g_dVertSlabThickness = 200;

// The edges that the user picks are hidden; each is shown once while picking. False when cancelled.
bool PickHiddenEdges(const TGGePoly2D& outline, std::vector<int>& hidden) {
    // With the nearest snap on, a click beside an edge lands on it, so NearestSegment below finds
    // the edge that was meant.
    TPushAcadVar snaps(L"OSMODE", kOsnapNearest);
    while (true) {
        AcGePoint3d picked;
        const int status = acedGetPoint(nullptr, L"\n请点取不可见的边<结束>", picked);
        if (status == RTNONE) return true;
        // Enter has already returned true above. Of the other endings, a cancel alone makes the
        // caller give up; an error status keeps the edges picked so far.
        if (status != RTNORM) return status != RTCAN;
        const int edge = outline.NearestSegment(UcsToWcs(picked));
        // A miss or an edge that is already listed asks again, so the list holds valid indices
        // without duplicates.
        if (edge < 0 || std::ranges::count(hidden, edge) != 0) continue;
        hidden.push_back(edge);
        DrawTemporary(AsAcDbCurve(outline.Nth(edge)));
    }
}

// The holes the user selects, less the outline's own curve. None when cancelled.
std::optional<TPickEntSet> SelectHoles(AcDbObjectId outlineCurve) {
    SelectOptions options;
    options.prompt = L"选择作为板内洞口的封闭的多段线或圆:";
    options.removePrompt = L"移除已选的多段线或圆";
    TPickEntSet holes;
    // Any status but a cancel goes on, so selecting nothing yields an empty set and a slab without
    // holes.
    const int status = acedSSGet(options, ClosedPolylineOrCircleFilter(), holes);
    if (status == RTCAN) return std::nullopt;
    // A closed outline passes the filter too; left in the set, it would become a hole as large as
    // the slab itself.
    holes.Remove(outlineCurve);
    return holes;
}

// The source curves are deleted after the last prompt, so a cancel at any question leaves them in
// the drawing.
void MakeFlatSlab() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择一封闭的多段线或圆<退出>:", picked, TRBList::Type(L"POLYLINE,LWPOLYLINE,CIRCLE")) !=
        RTNORM)
        return;
    const AcGeVector3d normal = UcsNormal();
    if (!(CurveNormal(picked) == normal)) return acutPrintf(L"\n所选对象的构造平面与当前构造平面不平行!");
    TGGePoly2D outline = PlaneOutlineOf(picked);
    if (outline.TotalSegments() < 1) return acutPrintf(L"\n非法选择!");
    outline.Compress(true);

    std::vector<int> hidden;
    // Three ways to the hidden edges: in a tilted UCS there are none, a closed outline lets the
    // user pick them, and an open one is closed by the adjacent walls, whose edges are then
    // hidden.
    if (!(normal == AcGeVector3d::kZAxis)) {
        outline.SetClosed();
        if (outline.PathArea() > 0) outline.Reverse();
    } else if (outline.IsClosed()) {
        // Whichever way the curve was drawn, the outline ends up running in one direction. This
        // has to come before the picking, because hidden edges are kept as indices and reversing
        // would renumber them.
        if (outline.PathArea() > 0) outline.Reverse();
        if (!PickHiddenEdges(outline, hidden)) return acedRedraw();
        acedRedraw();
    } else {
        TGGePoly2D wallPart, closed;
        if (ClipOutlineByAdjacentWalls(outline, wallPart, closed) != RTNORM) return;
        // The indices gathered below must refer to the closed outline that the slab receives, so
        // it replaces the open one first.
        outline = closed;
        // The middle of a wall segment identifies its edge; an end point would be shared by two
        // neighbouring edges and could match either.
        for (const TGGeCurveSegment& along : wallPart.Segments())
            if (const int edge = outline.NearestSegment(along.MidPoint());
                edge >= 0 && std::ranges::count(hidden, edge) == 0)
                hidden.push_back(edge);
    }
    const std::optional<TPickEntSet> holes = SelectHoles(picked);
    if (!holes) return;
    if (GetLengthWithDefault(L"\n板厚(负值表示向下生成)", g_dFlatSlabThickness) == RTCAN) return;

    auto slab = std::make_unique<TDbSlab>();
    slab->SetOutline(outline);
    // The thickness is asked and remembered in millimetres and converted here: 200 becomes 0.2 in
    // a drawing in metres. A negative value builds the slab downwards.
    slab->SetThickness(g_dFlatSlabThickness * DocGetUnitFactor());
    for (const int edge : hidden)
        slab->SetVisibilityAt(edge, false);
    for (const AcDbObjectId hole : *holes)
        if (const TGGePoly2D shape = PlaneOutlineOf(hole); shape.TotalSegments() > 0) slab->AddHole(shape);
    // The outline and hole shapes have been copied into the slab by now, so the curves they came
    // from may go when DELOBJ asks for it.
    if (SysVarInt(L"DELOBJ") != 0) {
        acdbEntDel(picked);
        EraseEntities(*holes);
    }
    slab->SetNormal(normal);
    AddToMSpace(std::move(slab));
}

bool AskReal(const CString& prompt, double& value, int flags = 0) {
    return Answered(GetRealWithDefault(prompt, value, flags));
}

void MakeVertSlab() {
    AcGePoint3d start, end;
    if (KyvExport::GetPickPoint(nullptr, L"\n起点", start) != RTNORM) return;
    if (KyvExport::GetPickPoint(&start, L"\n终点", end) != RTNORM) return;
    // The picked z is offered as the default and the typed elevation replaces it. Both points are
    // still in the UCS here, so the elevations are measured along its z axis.
    if (!AskReal(L"\n起点标高", start.z) || !AskReal(L"\n终点标高", end.z)) return;
    const double unit = DocGetUnitFactor();
    double heightS = 1000 * unit;
    if (!AskReal(L"\n起边高度", heightS)) return;
    // The end height defaults to the start height just given, so accepting it makes a slab of even
    // height.
    double heightE = heightS;
    if (!AskReal(L"\n终边高度", heightE)) return;
    double thickness = g_dVertSlabThickness * unit;
    if (!AskReal(L"\n板厚", thickness, RSG_NOZERO | RSG_NONEG)) return;
    // This thickness was asked in drawing units, unlike the flat slab's, and goes back to
    // millimetres for the next run. Rounding to a millionth removes the noise of the division.
    g_dVertSlabThickness = std::round(thickness / unit * 1e6) / 1e6;
    const int shown = KyvExport::YesNoQuestion(L"\n是否显示二维竖板", true);
    if (shown == RTCAN) return;

    auto slab = std::make_unique<TDbVertSlab>();
    slab->SetStartPoint(UcsToWcs(start));
    slab->SetEndPoint(UcsToWcs(end));
    slab->SetHeightS(heightS);
    slab->SetHeightE(heightE);
    slab->SetThickness(thickness);
    slab->Set2DVisible(shown == 1);
    // An invalid slab is freed with its pointer and nothing reaches the drawing.
    if (!slab->IsValid()) return;
    AddToMSpace(std::move(slab));
}

}  // namespace

void DrawSlab() {
    MakeFlatSlab();
}

void DrawVertSlab() {
    MakeVertSlab();
}
