#include "module/accessories/edge_switch.h"

#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"

int EdgeUnder(const TGGePoly2D& outline, const AcGePoint3d& point) {
    constexpr double kTooFar = 1e6;
    int found = -1;
    double nearest = kTooFar;
    for (int edge = 0; edge < outline.TotalSegments(); ++edge) {
        const TGGeCurveSegment curve = outline.Nth(edge);
        const AcGePoint3d foot = curve.ProjectToMe(point.WithZ(curve.GetElevation()));
        if (!curve.Contains(foot)) continue;
        if (const double distance = foot.Distance2d(point); distance < nearest) {
            nearest = distance;
            found = edge;
        }
    }
    return found;
}

void SwitchEdges(const wchar_t* objectPrompt, const wchar_t* type, const wchar_t* edgePrompt,
                 const std::function<bool(AcDbObjectId id, const AcGePoint3d& point)>& flip) {
    const TPushAcadVar osmode(L"OSMODE", SysVarInt(L"OSMODE") % kOsnapSuppressed | kOsnapNearest);
    AcDbObjectId id;
    if (SelectEntity(objectPrompt, id, TRBList::Type(type)) != RTNORM) return;
    Highlight(id);
    AcGePoint3d point;
    while (acedGetPoint(nullptr, edgePrompt, point) == RTNORM) {
        if (!flip(id, UcsToWcs(point))) break;
        Highlight(id);
    }
    Highlight(id, false);
}
