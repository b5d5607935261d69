#include "module/app/polyline_input.h"

#include <algorithm>

#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "package/services/layers.h"
#include "package/services/path_jig.h"

namespace {

// Nothing when the pointer gives no arc over the chord.
using BulgeRule = std::optional<double> (*)(const TGGeLine& chord, const AcGePoint3d& pointer);

std::optional<double> BulgeThrough(const TGGeLine& chord, const AcGePoint3d& pointer) {
    const TGGeArc arc(chord.StartPoint(), pointer.WithZ(0), chord.EndPoint());
    return arc.IsArc() ? std::optional(arc.GetBulge()) : std::nullopt;
}

// The minor arc on the pointer's side, with the pointer's distance from the end as its radius.
std::optional<double> BulgeOfRadius(const TGGeLine& chord, const AcGePoint3d& pointer) {
    const double diameter = 2 * chord.EndPoint().Distance2d(pointer);
    if (diameter + KyvGeLib::g_fZero <= chord.GetLength()) return std::nullopt;
    const double angle = 2 * std::asin(std::min(1.0, chord.GetLength() / diameter));
    return chord.SignedDistance(pointer) > 0 ? -angle : angle;
}

// However the drag ends, the last segment stays as it was last shown.
int DragLastArc(TGGePoly2D& path, AcDbObjectId layer, BulgeRule rule, const CString& prompt,
                const CString& keywords = {}) {
    const int from = path.Length() - 2;
    const TGGeLine chord(path[from], path[from + 1]);
    PathJig jig(chord.EndPoint(), [&](const AcGePoint3d& pointer) {
        if (const auto bulge = rule(chord, pointer)) path.SetBulge(from, *bulge);
        return path;
    });
    jig.SetLayer(layer);
    return jig.DoIt(prompt, keywords);
}

void AskLastArc(TGGePoly2D& path, AcDbObjectId layer) {
    if (DragLastArc(path, layer, BulgeThrough, L"\n点取弧上一点或 [输入半径(R)]:", L"R") == RTKWORD)
        DragLastArc(path, layer, BulgeOfRadius, L"\n输入半径(光标位置确定弧的方向):");
}

int DrawPath(const AcGePoint3d& start, AcDbObjectId layer, TGGePoly2D& result) {
    enum Keyword { kSwitchKind = 1, kUndo };
    TGGePoly2D path;
    path.AppendNode(start.WithZ(0));
    for (bool arc = false;;) {
        const AcGePoint3d last = path.Nodes().back().point;
        PathJig jig(last, [&](const AcGePoint3d& next) {
            TGGePoly2D longer = path;
            longer.AppendNode(next.WithZ(0));
            return longer;
        });
        jig.SetLayer(layer);
        int keyword = 0;
        const int status = arc ? jig.DoIt(L"\n弧段下一点或 [直段(L)/回退(U)]<结束>: ", L"L U", &keyword)
                               : jig.DoIt(L"\n直段下一点或 [弧段(A)/回退(U)]<结束>: ", L"A U", &keyword);
        if (status == RTCAN) return RTERROR;
        if (status == RTNONE) break;
        if (status == RTKWORD && keyword == kUndo) {
            TakeBackLastVertex(path);
        } else if (status == RTKWORD) {
            arc = !arc;
        } else if (status == RTNORM && !jig.CurrentPoint().IsEqual2d(last)) {
            // A point adds a vertex; any other answer asks again.
            path = jig.Result();
            if (arc) AskLastArc(path, layer);
            arc = false;
        }
    }
    if (path.Length() < 2) return RTERROR;
    result = path;
    return RTNORM;
}

}  // namespace

int GetPolylineByJig(const AcGePoint3d& start, TGGePoly2D& result) {
    return DrawPath(start, {}, result);
}

int GetPolylineByJigOnLayer(const AcGePoint3d& start, TGGePoly2D& result, const CString& layer) {
    return DrawPath(start, KyvExport::AssureLayer(layer), result);
}

int GetPolylineFromPoint(const wchar_t* prompt, TGGePoly2D& result) {
    AcGePoint3d start;
    const int status = acedGetPoint(nullptr, prompt ? prompt : L"\n曲线起点<退出>:", start);
    if (status != RTNORM) return status;
    return GetPolylineByJig(UcsToWcs(start), result);
}

int GetInputText(CString* text) {
    if (!text) return RTERROR;
    *text = acedGetInput().Left(kLongestInputText);
    return RTNORM;
}
