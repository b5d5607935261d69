/*
 * Asks for a point in a wall and finds the corner where that wall meets others. PickWallCorner
 * searches growing windows around the point; for each one Search takes a wall that holds the point
 * and tries its nearer end, then its farther one. The walls of a corner come back in order round
 * it. The picked point is turned into world coordinates before it is compared with walls.
 */
#include "module/columns/wall_corner.h"

#include <algorithm>

#include "host/db/draw.h"
#include "host/editor/graphics.h"
#include "host/geometry/relation.h"
#include "host/ui/message_box.h"
#include "module/app/coordinates.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"

namespace {

using Found = WallCorner::Found;
using Walls = std::vector<const TDbWall*>;
using WallTest = std::function<bool(const TDbWall&)>;

constexpr wchar_t kWallTypes[] = L"KYV_*WALL";
constexpr double kSearchReaches[] = {500, 1000, 1500};

bool EndsAt(const TDbWall& wall, const AcGePoint3d& point) {
    return !wall.GetBaseCurve().IsCircle() && wall.GetBaseCurve().NearPoint(point).IsEqual2d(point);
}

double LeavingAngle(const TDbWall& wall, const AcGePoint3d& corner) {
    const TGGeCurveSegment& base = wall.GetBaseCurve();
    // A wall drawn towards the corner is reversed first: one from (0, 0) to (1000, 0) leaves the
    // corner at (1000, 0) at 180 degrees, not at 0.
    return (base.StartPoint().IsEqual2d(corner) ? base : base.Reversed()).Direction();
}

// All of them, also those that the search window does not reach.
Walls OthersEndingAt(const AcGePoint3d& corner, const TDbWall& picked, const WallTest& takesPart) {
    Walls walls = EntitiesOf<TDbWall>(KyvExport::GetSafeSelection({corner, corner}, kWallTypes).Ids());
    std::erase_if(walls,
                  [&](const TDbWall* wall) { return wall == &picked || !takesPart(*wall) || !EndsAt(*wall, corner); });
    return walls;
}

WallCorner Search(Walls walls, const AcGePoint3d& point, const WallTest& takesPart) {
    std::erase_if(walls, [&](const TDbWall* wall) { return !takesPart(*wall); });
    const auto holding = std::ranges::find_if(
        walls, [&](const TDbWall* wall) { return GetPointPolyRelation(point, wall->GetOutlinePoly()) != kOutside; });
    if (holding == walls.end()) return {Found::OutsideWalls, point};
    const TDbWall* picked = *holding;
    walls.erase(holding);
    if (walls.empty()) return {Found::LoneWall, point, point, {picked}};

    const TGGeCurveSegment& base = picked->GetBaseCurve();
    for (const AcGePoint3d& corner : {base.NearPoint(point), base.FarPoint(point)}) {
        // An end counts only if another wall from the window ends there too, so a distant corner
        // has to wait for a larger window.
        if (std::ranges::none_of(walls, [&](const TDbWall* wall) { return EndsAt(*wall, corner); })) continue;
        Walls meeting = OthersEndingAt(corner, *picked, takesPart);
        if (meeting.empty()) continue;
        // Angles are taken from the picked wall. If it leaves at 90 degrees and the others at 0
        // and 180, they give 270 and 90, so the wall at 180 comes first.
        std::ranges::sort(meeting, {}, [&](const TDbWall* wall) {
            return WrapAngle(LeavingAngle(*wall, corner) - LeavingAngle(*picked, corner));
        });
        // Its own angle would be 0 and sort first, so it is added after the sort to come last.
        meeting.push_back(picked);
        return {Found::Corner, point, corner, meeting};
    }
    return {Found::NoCorner, point};
}

}  // namespace

std::optional<WallCorner> PickWallCorner(const std::function<bool(const TDbWall&)>& takesPart, bool acceptLoneWall,
                                         double unit) {
    AcGePoint3d point;
    if (KyvExport::GetPickPoint(nullptr, L"\n请选取墙角", point) != RTNORM) return std::nullopt;
    WallCorner corner;
    for (const double reach : kSearchReaches) {
        const AcGeVector3d diagonal(reach * unit, reach * unit);
        Walls walls = EntitiesOf<TDbWall>(SelectInBox(AreaMode::Crossing, UcsToWcs(point - diagonal),
                                                      UcsToWcs(point + diagonal), TRBList::Type(kWallTypes))
                                              .Ids());
        // No wall in the window means that none holds the point, so larger windows could not help.
        if (walls.empty()) return WallCorner();
        corner = Search(walls, UcsToWcs(point), takesPart);
        if (corner.found == Found::Corner || (corner.found == Found::LoneWall && acceptLoneWall)) return corner;
    }
    // A lone wall gets here only when the caller does not accept one, so it is reported as having
    // no corner.
    if (corner.found == Found::LoneWall) corner.found = Found::NoCorner;
    if (corner.found == Found::OutsideWalls) ShowCornerHint(L"您选取的点不在墙体内!");
    return corner;
}

void ShowCornerHint(const CString& text) {
    MessageBox(text, L"提示", MB_ICONINFORMATION);
}

void DrawTemporaryCurve(const TGGeCurveSegment& curve, int color, double width) {
    std::unique_ptr<AcDbPolyline> line = KyvExport2::PolyConvert(curve.AsPoly2D());
    line->setColorIndex(color);
    line->setConstantWidth(width);
    DrawTemporary(std::move(line));
}

void DrawLetter(DrawSink& sink, int letter, const AcGePoint3d& at, double height) {
    sink.Text({CString(static_cast<wchar_t>(L'a' + letter)), at, height}, TextAlignX::Center, TextAlignY::Middle);
}
