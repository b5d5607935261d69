/*
 * Turns a window's frame into loose lines that can be edited, and maps picked lines back onto
 * windows as their frame. ExpandWindowFrame draws the outline on a temporary layer and the bars on
 * kBarLayer; MapWindowFrame selects from kBarLayer only, so the outline is not picked up with the
 * bars.
 */
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/openings/edit/commands.h"
#include "module/openings/edit/opening_picks.h"
#include "package/entities/openings/opening_base.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

// Lines on this layer are bars, and can be mapped back.
constexpr const wchar_t* kBarLayer = L"0";

// Uses the list up: each entity is moved into model space, so the list holds only empty pointers
// afterwards.
void AddAt(EntityList& entities, const AcGePoint3d& point, const CString& layer) {
    for (auto& entity : entities) {
        entity->transformBy(AcGeMatrix3d::translation(point.asVector()));
        entity->setLayer(InitLayer(layer));
        KyvExport::AddToModelSpace(std::move(entity));
    }
}

// From the base point. An empty list stands for the default frame; nothing means that the user gave up.
std::optional<FrameCurves> AskFrameCurves() {
    acutPrintf(L"\n提示：空选择则恢复原始默认的窗框!");
    TPickEntSet edges;
    const TRBList filter = TRBList::Type(L"LINE,ARC,CIRCLE") && TRBList::Layer(kBarLayer);
    if (SelectEntities(L"\n选择待映射的棱线: ", edges, filter) == RTCAN) return std::nullopt;
    if (edges.empty()) return FrameCurves();
    AcGePoint3d base;
    if (acedGetPoint(nullptr, L"\n基点<退出>:", base) != RTNORM) return std::nullopt;
    FrameCurves curves = SegmentsOf(edges);
    for (TGGeCurveSegment& curve : curves)
        curve.TransformBy(UcsToWcs(base).GetMoveMatrix(AcGePoint3d::kOrigin));
    return curves;
}

}  // namespace

void ExpandWindowFrame() {
    AcDbObjectId window;
    if (SelectEntity(L"\n选择窗: ", window, TRBList::Type(kOpeningAndCornerTypes)) != RTNORM) return;
    // Makes the bar layer current, so that lines drawn next pass the filter in AskFrameCurves.
    acedSetVar(L"CLAYER", CString(kBarLayer));
    auto frame = TAcDbObjectPtr<TDbOpeningBase>(window)->ExpandFrame();
    AcGePoint3d point;
    if (!frame || acedGetPoint(nullptr, L"\n展开到位置<退出>:", point) != RTNORM) return;
    AddAt(frame->outline, UcsToWcs(point), LAY_TEMP);
    AddAt(frame->bars, UcsToWcs(point), kBarLayer);
}

void MapWindowFrame() {
    const TPickEntSet windows = SelectOpenings(L"\n选择待映射的窗: ", kOpeningAndCornerTypes);
    if (windows.empty()) return;
    // An empty list still counts as an answer here and goes to SetFrameCurves; only giving up
    // skips the change.
    if (const auto curves = AskFrameCurves())
        ChangeEach<TDbOpeningBase>(windows, [&](TDbOpeningBase& window) { window.SetFrameCurves(*curves); });
}
