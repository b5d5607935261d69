#include "package/services/prompting.h"

#include <algorithm>

#include "host/editor/view.h"
#include "package/services/drawing.h"
#include "package/services/path_jig.h"
#include "package/services/pick_sets.h"

namespace {

int AskBowOfLastSegment(TGGePoly2D& path) {
    const int from = path.Length() - 2;
    PathJig jig(path[from + 1], [&](const AcGePoint3d& through) {
        TGGePoly2D bowed = path;
        bowed.SetBulge(from, TGGeArc(path[from], through, path[from + 1]).GetBulge());
        return bowed;
    });
    const int status = jig.DoIt(L"\n点取弧上一点<直段>: ");
    if (status == RTNORM) path = jig.Result();
    return status;
}

// Goes on from the path's one vertex until Enter, or until it returns to its start.
int AskPathVertices(TGGePoly2D& path) {
    enum Keyword { kArc = 1, kLine, kUndo };
    bool arc = false;
    while (path.Length() < 3 || !path[0].IsEqual2d(path.Nodes().back().point)) {
        const AcGePoint3d last = path.Nodes().back().point;
        PathJig jig(last, [&](const AcGePoint3d& next) {
            TGGePoly2D longer = path;
            longer.AppendNode(next.WithZ(last.z));
            return longer;
        });
        int keyword = 0;
        const int status =
            jig.DoIt(arc ? L"\n弧段下一点或 [直段(L)/回退(U)]<结束>: " : L"\n直段下一点或 [弧段(A)/回退(U)]<结束>: ",
                     L"A L U", &keyword);
        if (status == RTNONE || status == RTCAN) return status;
        if (status == RTKWORD && keyword == kUndo) {
            TakeBackLastVertex(path);
        } else if (status == RTKWORD) {
            arc = keyword == kArc;
        } else if (!jig.CurrentPoint().IsEqual2d(last)) {
            path = jig.Result();
            if (arc && AskBowOfLastSegment(path) == RTCAN) return RTCAN;
        }
    }
    return RTNORM;
}

int PickPath(TGGePoly2D& path, AcDbObjectId& source) {
    const int status = SelectEntity(L"\n选择一曲线(LINE/ARC/PLINE)<退出>: ", source,
                                    TRBList::Type(L"LINE,ARC,CIRCLE,LWPOLYLINE,POLYLINE"));
    if (status == RTNORM) path = PathOfCurve(source);
    return status;
}

}  // namespace

namespace KyvExport {

void InitGetBegin(int flags, const CString& keywords) {
    acedInitGet(std::max(flags, 0), keywords);
}

int GetPickPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& result) {
    const CString text = prompt.Trimmed();
    const bool complete = text.IsEmpty() || text.EndsWith(L":") || text.EndsWith(L"：");
    return acedGetPoint(base, complete ? prompt : prompt + L"<退出>: ", result);
}

int YesNoQuestion(const CString& prompt, bool defaultYes) {
    InitGetBegin(0, L"Y N");
    CString answer;
    const int status = acedGetKword(Format(L"%s?[是(Y)/否(N)]<%s>: ", prompt, defaultYes ? L"Y" : L"N"), answer);
    if (status == RTNONE) return defaultYes;
    return status == RTNORM ? int(answer == L"Y") : RTCAN;
}

void PostCommand(const CString& text) {
    QueueInput(text);
}

void ArxZoom(const AcDbExtents& box) {
    if (box.IsEmpty()) return;
    View& view = CurrentView();
    AcDbExtents seen = box;
    seen.transformBy(view.WorldToDisplay());
    const AcGePoint3d pixels = ViewportPixels();
    const double height = std::max(seen.Height(), seen.Width() * pixels.y / std::max(pixels.x, 1.0));
    if (height > KyvGeLib::_DIST_SNAP) view.height = height;
    CentreInUncoveredArea(seen.Center());
    acedRedraw();
}

}  // namespace KyvExport

int KyvExport2::GetCornerPoint(const AcGePoint3d& base, AcGePoint3d& result, const CString& prompt) {
    return acedGetCorner(base, prompt, result);
}

int GetOpenPoly2D(const CString& prompt, TGGePoly2D& path, AcDbObjectId& source) {
    path = {};
    source.setNull();
    AcGePoint3d start;
    KyvExport::InitGetBegin(0, L"P");
    const int status = acedGetPoint(nullptr, prompt + L"或 [点取图中曲线(P)]<退出>: ", start);
    if (status == RTKWORD) return PickPath(path, source);
    if (status != RTNORM) return status;

    TGGePoly2D entered;
    entered.AppendNode(CurrentUcs() * start);
    if (AskPathVertices(entered) == RTCAN) return RTCAN;
    entered.Compress(false);
    if (entered.Length() < 2) return RTNONE;
    path = entered;
    return RTNORM;
}

bool XOsnap(AcGePoint3d& point, int modes, double distance, const SelectionFilter& filter) {
    const auto snap = FindObjectSnap(point, modes, distance, nullptr, filter);
    if (snap) point = snap->point;
    return snap.has_value();
}
