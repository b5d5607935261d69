// TRoflna, TElevDiff and TOutl3d: the roof line and the height-difference slab round a building's outer wall faces,
// and 3D aprons from drawn apron lines.
#include <cmath>
#include <memory>

#include "host/db/curves.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/wall_set.h"
#include "module/roofs/aprons.h"
#include "module/roofs/commands.h"
#include "package/entities/rooms/slab.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

// Offered by TElevDiff, in millimetres.
double g_dElevDiffOffset = 0;

enum class OutlineUse { RoofLine = 0, HeightDiffSlab = 2 };

// The outline's arcs are shown as so many chords.
constexpr int kShownChordsPerArc = 24;

// "prompt<length>:" in drawing units, offered to the millimetre also at LUPREC 0 in a metre drawing; Enter keeps it.
int AskLength(const CString& prompt, double& length, int flags) {
    return GetDistWithin(nullptr, prompt + L"<" + FormatLengthByLuprec(length) + L">:", length, flags);
}

void ShowOutline(const TGGePoly2D& outline) {
    const TADSGePointList points = outline.MapToPolygon(kShownChordsPerArc);
    for (std::size_t i = 0; i < points.size(); ++i)
        acedGrDraw(points[i], points[(i + 1) % points.size()], 1);
}

int MakeOutlineFromWalls(OutlineUse use) {
    acedSSSetFirst({});
    TPickEntSet walls;
    if (SelectEntities(L"\n请选择构成一完整建筑物的所有墙体(或门窗):", walls,
                       TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING")) != RTNORM)
        return RTNORM;
    PrepareWallSetForSpaceSearch(walls);
    TSearchSpaceFromWall search;
    try {
        search.InitStart(walls, KyvExport::GetEntByDxf(L"KYV_COLUMN"));
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return RTERROR;
    }
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) {
        acutPrintf(L"\n找不到外墙!");
        return RTNORM;
    }
    search.UpdateWallFlags();
    TGGePoly2D outline = outside->InternalPoly2D(kBareFaces, kBareFaces);
    outline.SetElevation(0);
    ShowOutline(outline);
    struct Unshow {
        ~Unshow() { acedRedraw(); }
    } unshow;

    double& distance = use == OutlineUse::RoofLine ? g_dSlopeRoofEave : g_dElevDiffOffset;
    // Remembered in millimetres, so that a metre drawing is not offered 600 m.
    const int asked = GetLengthWithDefault(L"\n偏移外皮距离", distance);
    if (asked != RTNORM && asked != RTNONE) return RTNORM;
    outline.Compress(true);
    if (outline.PathArea() > 0) outline.Reverse();
    const double offset = distance * DocGetUnitFactor();
    if (std::abs(offset) >= KyvGeLib::_DIST_SNAP && !outline.Offset(offset)) {
        acutPrintf(L"\n给定距离不合适,不能偏移!");
        return RTNORM;
    }
    if (use == OutlineUse::RoofLine) {
        auto line = KyvExport2::PolyConvert(outline);
        line->setLayer(InitLayer(LAY_S_ROOF));
        KyvExport::AddToModelSpace(std::move(line));
        return RTNORM;
    }
    // The record keeps drawing units; the prompt offers them, and the drawing is told millimetres.
    double heightDiff = GetDwgIndoorOutdoorHeightDiff();
    const int typed = AskLength(L"\n室内外高差", heightDiff, RSG_NOZERO | RSG_NONEG);
    if (typed == RTNORM || typed == RTNONE) {
        auto slab = std::make_unique<TDbSlab>();
        slab->SetOutline(outline);
        slab->SetThickness(-heightDiff);
        slab->SetVisibilityAll(false);
        slab->setLayer(InitLayer(LAY_GROUND));
        KyvExport::AddToModelSpace(std::move(slab));
    }
    SetCurDwgOutdoorHeightDiff(heightDiff / DocGetUnitFactor());
    return RTNORM;
}

// A positive distance; Enter keeps the value. False when cancelled.
bool AskPositive(const CString& prompt, double& value) {
    return Answered(AskLength(prompt, value, RSG_NOZERO | RSG_NONEG));
}

}  // namespace

void DrawRoofLine() {
    MakeOutlineFromWalls(OutlineUse::RoofLine);
}

void DrawElevDiffSlab() {
    MakeOutlineFromWalls(OutlineUse::HeightDiffSlab);
}

void DrawApron3d() {
    const double unit = DocGetUnitFactor();
    double width = std::abs(g_dOutlineOffset) * unit;
    double heightDiff = GetDwgIndoorOutdoorHeightDiff();
    if (!AskPositive(L"\n散水偏移外墙距离", width) || !AskPositive(L"\n室内外高差", heightDiff)) return;
    SetCurDwgOutdoorHeightDiff(heightDiff / unit);
    while (true) {
        AcDbObjectId picked;
        if (SelectEntity(L"\n选择一段二维散水线: ", picked, TRBList::Type(L"LWPOLYLINE,POLYLINE")) != RTNORM) return;
        TGGePoly2D line = PathOfCurve(picked);
        if (line.TotalSegments() < 1) {
            acutPrintf(L"\n请正确选择!");
            continue;
        }
        const AcGePoint3d base = WcsToUcs(line[0]);
        AcGePoint3d side;
        if (acedGetPoint(&base, L"\n请点取最近的外墙的一侧: ", side) != RTNORM) return;
        // The apron's inner edge lies on the wall's side, d from the drawn line, and its width reaches back to it.
        const bool wallOnLeft = line.Nth(0).OnWhichSide(UcsToWcs(side)) == kLeftSide;
        TGGePoly2D path = line;
        const double towardsWall = wallOnLeft ? width : -width;
        if (!path.Offset(towardsWall)) path.QuickOffset(towardsWall);
        path.SetElevation(-heightDiff);
        AddApronEntity(path, -towardsWall);
    }
}
