/*
 * Turns closed polylines and circles, picked on screen or given by id, into closed polygons. The
 * filter limits what the user can pick; the conversion then drops whatever yields no area, so a
 * set from elsewhere may hold objects of other kinds.
 */
#include "module/fire/closed_outlines.h"

#include "host/db/curves.h"
#include "host/db/object_ptr.h"

TRBList BuildClosedCurveFilter() {
    const TRBList closed = TRBList::Where([](const AcDbEntity& entity) {
        const auto* curve = dynamic_cast<const AcDbCurve*>(&entity);
        return curve && curve->isClosed();
    });
    return (TRBList::Type(L"POLYLINE,LWPOLYLINE") && closed) || TRBList::Type(L"CIRCLE");
}

std::optional<TGGePoly2D> ClosedOutlineOf(AcDbObjectId curve) {
    TGGePoly2D outline;
    if (const TAcDbObjectPtr<AcDbFlatPolyline> polyline(curve); polyline) {
        outline = polyline->outline();
    } else if (const TAcDbObjectPtr<AcDbCircle> circle(curve); circle) {
        outline = TGGePoly2D::FromSegments(circle->segments());
    }
    // An id that opened as neither kind leaves the outline empty, and the length test below turns
    // it away. A polyline passed in open is closed here.
    outline.SetClosed();
    if (outline.Length() < 2 || outline.Area() <= 0) return std::nullopt;
    return outline;
}

std::vector<TGGePoly2D> ClosedOutlinesOf(const TPickEntSet& set, AcDbObjectId except) {
    std::vector<TGGePoly2D> outlines;
    for (const AcDbObjectId id : set.Ids())
        if (id != except)
            if (auto outline = ClosedOutlineOf(id)) outlines.push_back(std::move(*outline));
    return outlines;
}

std::vector<TGGePoly2D> SelectClosedOutlines(const CString& prompt, AcDbObjectId except) {
    TPickEntSet picked;
    if (SelectEntities(prompt, picked, BuildClosedCurveFilter()) != RTNORM) return {};
    return ClosedOutlinesOf(picked, except);
}
