// THatchAddHole and THatchDelHole: holes cut into a hatch by a rectangle, circle, polygon, polyline or block outline,
// and taken out again.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/db/draw.h"
#include "host/db/object_ptr.h"
#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "host/editor/input.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/geometry/convex_hull.h"
#include "host/geometry/relation.h"
#include "module/app/coordinates.h"
#include "module/roofs/commands.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr int kForeground = 7;
constexpr int kToggle = -1;  // draws a vector, or takes it away when it is shown
constexpr int kChordsPerArc = 24;

enum class Rubber { Rectangle = 1, Circle = 2 };

// Outlines here are in the UCS; the screen takes world points.
void DrawOutline(const TGGePoly2D& outline, int color) {
    const TADSGePointList points = outline.MapToPolygon(kChordsPerArc);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!outline.IsClosed() && i + 1 == points.size()) break;
        acedGrDraw(UcsToWcs(points[i]), UcsToWcs(points[(i + 1) % points.size()]), color);
    }
}

TGGePoly2D RubberOutline(Rubber mode, const AcGePoint3d& a, const AcGePoint3d& b) {
    if (mode == Rubber::Circle) return TGGeCircle(a, a.Distance2d(b)).AsPoly2D();
    // The sides follow the UCS axes.
    return TGGePoly2D({a, {b.x, a.y, a.z}, b, {a.x, b.y, a.z}});
}

// A point asked from the base while the outline to the pointer follows it.
int GetPointWithRubberBand(const AcGePoint3d& base, const CString& prompt, Rubber mode, AcGePoint3d& point) {
    acutPrintf(prompt);
    TGGePoly2D shown;
    int status = RTNONE;
    {
        ScopedInputFilter follow([&](InputEvent& event) {
            // Only the viewport that takes the input shows where its outline goes.
            if (event.kind != InputEvent::Kind::PointerMove || !event.inCurrentViewport) return false;
            if (!shown.IsEmpty()) DrawOutline(shown, kToggle);
            AcGePoint3d pointer = WcsToUcs(event.point);
            pointer.z = base.z;
            shown = RubberOutline(mode, base, pointer);
            DrawOutline(shown, kToggle);
            return false;
        });
        status = acedGetPoint(nullptr, L"", point);
    }
    acedRedraw();
    return status;
}

int AskRectangle(const AcGePoint3d& corner, TGGePoly2D& outline) {
    AcGePoint3d other;
    const int status = GetPointWithRubberBand(corner, L"\n另一个角点<退出>:", Rubber::Rectangle, other);
    if (status == RTNORM) outline = RubberOutline(Rubber::Rectangle, corner, other);
    return status;
}

int AskCircle(TGGePoly2D& outline) {
    AcGePoint3d center, onCircle;
    if (const int status = acedGetPoint(nullptr, L"\n圆心点<退出>:", center); status != RTNORM) return status;
    const int status = GetPointWithRubberBand(center, L"\n半径点<退出>:", Rubber::Circle, onCircle);
    if (status == RTNORM) outline = RubberOutline(Rubber::Circle, center, onCircle);
    return status;
}

// Point by point, with U, until Enter closes it.
int AskPolygon(TGGePoly2D& outline) {
    AcGePoint3d start;
    if (acedGetPoint(nullptr, L"\n多边形起点<退出>:", start) != RTNORM) return RTERROR;
    std::vector<AcGePoint3d> stack{start};
    while (true) {
        acedInitGet(0, L"U");
        AcGePoint3d point;
        const AcGePoint3d top = stack.back();
        const int status = acedGetPoint(
            &top, stack.size() >= 3 ? L"\n下一点或 [回退(U)]<封闭>: " : L"\n下一点或 [回退(U)]<退出>: ", point);
        if (status == RTCAN) return RTCAN;
        if (status == RTKWORD) {
            if (stack.size() > 1) {
                stack.pop_back();
                acedGrDraw(UcsToWcs(stack.back()), UcsToWcs(top), kToggle);
            }
            continue;
        }
        const bool closing = status == RTNONE;
        if (closing && stack.size() < 3) return RTERROR;
        if (!closing && status != RTNORM) continue;
        if (closing) point = start;
        if (top.Distance2d(point) <= KyvGeLib::_DIST_SNAP) continue;
        acedGrDraw(UcsToWcs(top), UcsToWcs(point), kToggle);
        if (!closing) {
            stack.push_back(point);
            continue;
        }
        // Taken from the top of the stack: the outline runs against the order of input.
        std::reverse(stack.begin(), stack.end());
        outline = TGGePoly2D(stack);
        return RTNORM;
    }
}

TGGePoly2D WorldToUcs(TGGePoly2D outline) {
    outline.TransformBy(CurrentUcs().inverse());
    return outline;
}

int AskClosedPolyline(TGGePoly2D& outline) {
    const TRBList closed = ClosedPolylineFilter();
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择封闭的多段线作为裁剪边界<退出>: ", picked, closed) != RTNORM) return RTERROR;
    outline = WorldToUcs(PathOfCurve(picked));
    DrawOutline(outline, kForeground);
    return RTNORM;
}

// The convex hull, in plan, of what a block reference draws.
TGGePoly2D BlockOutline(AcDbObjectId reference) {
    const TAcDbObjectPtr<AcDbEntity> entity(reference);
    if (!entity) return {};
    std::vector<AcGePoint3d> points;
    for (const Primitive& primitive : RecordPrimitives(*entity))
        for (const AcGePoint3d& point : PathPoints(primitive.path, primitive.closed))
            points.push_back(point);
    const std::vector<AcGePoint3d> hull = ConvexHull2d(std::move(points));
    if (hull.size() < 3) return {};
    return TGGePoly2D(hull);
}

int AskBlockOutline(TGGePoly2D& outline) {
    AcDbObjectId picked;
    if (SelectEntity(L"\n请选择图块作为裁剪边界<退出>: ", picked,
                     TRBList::Type(L"INSERT,KYV_BLOCK_INSERT,KYV_MVINSERT")) != RTNORM)
        return RTERROR;
    const TGGePoly2D found = BlockOutline(picked);
    if (found.IsEmpty()) {
        acutPrintf(L"\n无法搜到图块的边界!");
        return RTERROR;
    }
    outline = WorldToUcs(found);
    DrawOutline(outline, kForeground);
    const int answer = KyvExport::YesNoQuestion(L"\n系统确定的图块轮廓线是否正确", true);
    acedRedraw();
    if (answer == 1) return RTNORM;
    if (answer == 0) acutPrintf(L"\n请用其他方法确定裁剪边界!");
    return RTERROR;
}

// RTNORM with a closed outline in the UCS, else what ended the input.
int GetClipBoundary(TGGePoly2D& outline) {
    acutPrintf(L"\n矩形的第一个角点或 [圆形裁剪(C)/多边形裁剪(P)/多段线定边界(L)/图块定边界(B)]<退出>:");
    KyvExport::InitGetBegin(0, L"C P L B");
    AcGePoint3d corner;
    int status = acedGetPoint(nullptr, L"", corner);
    if (status == RTNORM) {
        status = AskRectangle(corner, outline);
    } else if (status == RTKWORD) {
        const CString option = acedGetInput().Left(1).MakeUpper();
        status = option == L"C"   ? AskCircle(outline)
                 : option == L"P" ? AskPolygon(outline)
                 : option == L"L" ? AskClosedPolyline(outline)
                 : option == L"B" ? AskBlockOutline(outline)
                                  : RTNORM;
    }
    acedRedraw();
    if (status != RTNORM) return status;
    outline.SetClosed();
    // Two clicks on one point give an outline that encloses nothing: no hole, and none that could be taken out.
    const double leastArea = KyvGeLib::_DIST_SNAP * KyvGeLib::_DIST_SNAP;
    return outline.Length() >= 2 && std::abs(outline.PathArea()) > leastArea ? RTNORM : RTERROR;
}

// In the coordinates of the hatch's plane, where its loops lie, and ending on its first vertex again, with its bulge.
Path ToHatchPlane(const AcDbHatch& hatch, TGGePoly2D outline) {
    outline.TransformBy(AcGeMatrix3d::planeToWorld(hatch.normal).inverse() * CurrentUcs());
    Path loop = ToPath(outline);
    if (!loop.empty()) loop.push_back(loop.front());
    return loop;
}

void AddHatchHole(AcDbObjectId id) {
    TGGePoly2D outline;
    if (GetClipBoundary(outline) != RTNORM) return;
    TAcDbObjectPtr<AcDbHatch> hatch(id, AcDb::kForWrite);
    if (!hatch) return;
    hatch->setAssociative(false);
    hatch->appendLoop(AcDbHatch::kOutermost, ToHatchPlane(*hatch, outline));
}

void RemoveHatchHole(AcDbObjectId id) {
    TPushAcadVar snaps(L"OSMODE", 0);
    AcGePoint3d point;
    if (acedGetPoint(nullptr, L"\n选取边界区域内的点<退出>: ", point) != RTNORM) return;
    TAcDbObjectPtr<AcDbHatch> hatch(id, AcDb::kForWrite);
    if (!hatch) return;
    hatch->setAssociative(false);
    const AcGePoint3d inPlane = AcGeMatrix3d::planeToWorld(hatch->normal).inverse() * UcsToWcs(point);
    for (int i = 0; i < hatch->numLoops(); ++i) {
        if ((hatch->loopTypeAt(i) & AcDbHatch::kExternal) != 0) continue;
        TGGePoly2D loop = ToPoly2D(hatch->loops[i], true);
        loop.SetElevation(0);
        loop.Compress(true);
        loop.SetClosed();
        if (GetPointPolyRelation(inPlane.WithZ(0), loop) == kInside) {
            hatch->removeLoopAt(i);
            return;
        }
    }
}

void PickHatchAnd(void (*work)(AcDbObjectId)) {
    AcDbObjectId hatch;
    if (SelectEntity(L"\n请选择图案填充<退出>: ", hatch, TRBList::Type(L"HATCH")) == RTNORM) work(hatch);
}

}  // namespace

void AddHoleToHatch() {
    PickHatchAnd(AddHatchHole);
}

void RemoveHoleFromHatch() {
    PickHatchAnd(RemoveHatchHole);
}
