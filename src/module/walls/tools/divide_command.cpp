// Equally spaced walls between two walls.
#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/wall_kinds.h"
#include "module/walls/tools/commands.h"
#include "module/walls/tools/divide_wall_dlg.h"
#include "module/walls/wall_replace.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

// Lives as long as the module, so the count and the usage carry over from one run to the next,
// while AskBoundary sets thickness and material from the reference wall each time. The dialog
// writes its accepted fields straight into it.
DivideWallValues g_divide;

// Null when the user ended it or gave something unusable.
AcDbObjectId AskBoundary(const TDbWall& reference) {
    g_divide.thickness = reference.GetWidth();
    g_divide.material = MaterialIndexOf(reference, g_divide.material);
    CDivideWallDlg dialog(g_divide);
    if (!dialog.Create()) return {};

    AcDbObjectId boundary;
    Highlight(reference.objectId());
    // A value the dialog refuses keeps it open at that field, shown again if its close box hid it, and asks for the
    // boundary again.
    const auto accepted = [&] {
        if (dialog.UpdateData()) return true;
        dialog.ShowWindow();
        return false;
    };
    int status = RTNORM;
    // The fields are read only after a pick of some other wall. Cancelling, or picking the
    // reference itself, ends the loop without checking them.
    do
        status = SelectEntity(L"\n选择作为另一边界的墙段<退出>: ", boundary, TRBList::Type(TDbWall::kDxfName));
    while (status == RTNORM && boundary != reference.objectId() && !accepted());
    // Comes before the results are sorted out, so that no way out leaves the reference
    // highlighted.
    Highlight(reference.objectId(), false);
    if (status != RTNORM) return {};
    if (boundary == reference.objectId()) {
        acutPrintf(L"\n非法选择!");
        return {};
    }
    return boundary;
}

// Square to the reference line. A straight boundary counts as endless; an arc does not.
std::optional<TGGeLine> SpanAt(const TGGeCurveSegment& reference, double along, const TGGeCurveSegment& boundary) {
    const AcGePoint3d from = reference.PointAt(along);
    std::vector<AcGePoint3d> ends = TGGeLine(from, reference.OrthoDirection(from)).Intersection(boundary.Unbounded());
    // An end on the starting point would make a wall without length, so it is dropped where the
    // boundary touches the reference.
    std::erase_if(ends, [&](const AcGePoint3d& end) {
        return end.IsEqual2d(from) || (boundary.IsArc() && boundary.HitTest2d(end) != CurveHit::Between);
    });
    if (ends.empty()) return std::nullopt;
    // An arc can be hit twice: with ends 3000 and 7000 away, the wall stops at 3000.
    return TGGeLine(from, std::ranges::min(ends, {}, [&](const AcGePoint3d& end) { return end.Distance2d(from); }));
}

void AddDividingWall(const TGGeLine& base, double height) {
    const WallMaterial& material = WallMaterialAt(g_divide.material);
    const WallPurpose& purpose = WallPurposeAt(g_divide.usage);
    auto wall = std::make_unique<TDbWall>(base);
    // Half on each side puts the base line in the middle: a thickness of 240 gives 120 and 120.
    for (const int side : {kLeftSide, kRightSide})
        wall->SetWidth(side, g_divide.thickness / 2);
    wall->SetHeight(height);
    wall->SetStyle(material.style);
    wall->SetZ73WallMat(material.name);
    wall->SetUsageFlag(purpose.usage);
    if (purpose.usage == kUsageOrdinary) wall->SetCatalog(purpose.catalog);
    wall->SetLayerHatch2d(InitLayer(LAY_WALL_HATCH));
    const AcDbObjectId id = AddToMSpace(std::move(wall));
    // The replacement works by id, so the wall has to be in the drawing first.
    if (material.style == kStyleCurtain) ReplaceWallByClass(id);
}

}  // namespace

void DivideWallEqually() {
    AcDbObjectId picked;
    if (SelectEntity(L"\n选择等分所参照的墙段<退出>: ", picked, TRBList::Type(TDbWall::kDxfName)) != RTNORM) return;
    const TAcDbObjectPtr<TDbWall> reference(picked);
    // Must run before the loop below, which takes its count from the values the dialog has
    // accepted. A null id gives a null pointer and ends the command.
    const TAcDbObjectPtr<TDbWall> boundary(AskBoundary(*reference));
    if (!boundary) return;
    const TGGeCurveSegment& base = reference->GetBaseCurve();
    // Both ends of the reference are left out, so n spaces need n - 1 walls: a length of 6000 in 3
    // spaces gives walls at 2000 and 4000. A place whose square line misses the boundary is
    // skipped, and the others are still drawn.
    for (int i = 1; i < g_divide.count; ++i)
        if (const auto span = SpanAt(base, base.GetLength() * i / g_divide.count, boundary->GetBaseCurve()))
            AddDividingWall(*span, reference->GetHeight());
}
