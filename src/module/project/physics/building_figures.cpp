/*
 * Computes a building's figures from a floor table and reports them with the ratio of outer
 * surface to volume. CalcBuildingFigures walks the floors in table order, takes each drawing's
 * outlines through GetFloorOutlines, scales them to metres and adds walls, area and volume by
 * AddStorey. Between storeys it compares the outlines below with the current ones, to count the
 * roofs and undersides left open. The outlines, drawing name and scale of the last counted floor
 * carry over from one pass to the next.
 */
#include "module/project/physics/building_figures.h"

#include <numeric>

#include "host/base/path.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/prompts.h"
#include "host/geometry/boolean.h"
#include "host/ui/choosers.h"
#include "module/project/physics/outline_room.h"
#include "package/dbf/dbf_table.h"
#include "package/entities/rooms/space.h"
#include "package/floors/floor_data.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

using Outlines = std::vector<TGGePoly2D>;

// The floor a list of outlines covers: clockwise outlines are floor, anticlockwise ones holes in it, in whatever order
// they come. Empty when they cannot be combined.
std::vector<TGGeRegion2D> UnionPolygonRegions(const Outlines& outlines) {
    // Sorting by the sign of the path area before combining is what makes the order of the
    // outlines irrelevant.
    std::vector<TGGeRegion2D> floor;
    std::vector<TGGeRegion2D> holes;
    for (const TGGePoly2D& outline : outlines)
        (outline.PathArea() < 0 ? floor : holes).emplace_back(outline);
    return CombineRegions(KyvSubExport::Union(floor), holes, AcDb::kBoolSubtract);
}

double AreaOf(const std::vector<TGGeRegion2D>& regions) {
    return std::accumulate(regions.begin(), regions.end(), 0.0,
                           [](double sum, const TGGeRegion2D& region) { return sum + region.Area(); });
}

// Adds a storey of height h (m) drawn with these outlines (m).
void AddStorey(BuildingFigures& figures, const Outlines& outlines, double h, bool groundFloor) {
    // Walls are perimeter times height. One outline of 10 by 20 m and a height of 3 m adds 200 to
    // the floor area, 180 to the outer surface and 600 to the volume. The building's height grows
    // once a storey, however many outlines there are.
    for (const TGGePoly2D& outline : outlines) {
        const double area = outline.Area();
        figures.floorArea += area;
        figures.outerSurface += h * outline.GetLength();
        figures.volume += h * area;
        if (groundFloor) figures.footprint += area;
    }
    figures.height += h;
}

// Drawing units to one metre in a floor drawing, which may be drawn in millimetres or in metres.
double MetreOf(const AcDbDatabase& drawing) {
    // A unit factor of 1 gives 1000 units to the metre, a factor of 0.001 gives 1.
    return 1000 * DwgConfig(&drawing).UnitFactor();
}

Outlines InMetres(Outlines outlines, double metre) {
    const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(1 / metre);
    for (TGGePoly2D& outline : outlines)
        outline.TransformBy(scaling);
    return outlines;
}

}  // namespace

std::optional<TGGePoly2D> GetWallOutline(const AcDbDatabase& drawing) {
    const TPickEntSet walls = KyvExport::GetEntByDxf(L"KYV_WALL,KYV_CURTAIN_WALL", &drawing);
    const TPickEntSet columns = KyvExport::GetEntByDxf(L"KYV_COLUMN", &drawing);
    // Columns alone make no outline; they only take part in the search beside walls.
    if (walls.empty()) return std::nullopt;
    TSearchSpaceFromWall search;
    try {
        search.InitStart(walls, columns);
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return std::nullopt;
    }
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) return std::nullopt;
    TGGePoly2D outline = outside->InternalPoly2D(kRoundProjections, kNetOutline);
    // UnionPolygonRegions counts only clockwise outlines as floor; turned the other way, this one
    // would be taken for a hole.
    outline.MakeClockwise();
    outline.Compress();
    if (outline.Length() <= 1) return std::nullopt;
    return outline;
}

std::vector<TGGePoly2D> GetFloorOutlines(const AcDbDatabase& drawing) {
    Outlines outlines;
    for (const AcDbObjectId id : KyvExport::GetEntByDxf(L"KYV_SPACE", &drawing)) {
        const TAcDbObjectPtr<TDbSpace> room(id);
        if (room && GetSpaceCode(*room) == kOutlineRoomCode && room->GetPathPoly().Length() > 0)
            outlines.push_back(room->GetPathPoly());
    }
    // The walls are searched only when no outline room supplied a path.
    if (outlines.empty())
        if (std::optional<TGGePoly2D> walls = GetWallOutline(drawing)) outlines.push_back(std::move(*walls));
    // With the insertion base of each drawing at the origin, the storeys lie over one another and
    // can be compared. A base at (5000, 2000) moves the outlines by (-5000, -2000).
    const AcGeMatrix3d toOrigin = AcGeMatrix3d::translation(AcGePoint3d() - drawing.headerPoint(L"INSBASE"));
    for (TGGePoly2D& outline : outlines)
        outline.TransformBy(toOrigin);
    return outlines;
}

std::optional<BuildingFigures> CalcBuildingFigures(const CString& tablePath) {
    TDPtrList<XFloorData> floors;
    {
        // The inner block ends the holder's life before the drawings are read; the floors list
        // carries the data on.
        DbfTablePtr holder;
        holder.readOnly = true;
        DbfTable* table = holder.Open(tablePath);
        if (!table || GetFloorData(PathFolder(AbsolutePath(tablePath)), *table, floors) != RTNORM ||
            CheckFloorData(floors) != RTNORM)
            return std::nullopt;
    }
    BuildingFigures figures;
    // Outlines in metres; heights in the units of each floor's drawing.
    Outlines below;  // of the last counted floor
    CString belowDrawing;
    double belowMetre = 1000;
    bool topCounted = false;  // the last counted floor's top is already counted as exposed
    for (const auto& floor : floors) {
        // Floors numbered below 1, the basements, add to none of the figures.
        if (floor->number < 1) continue;
        // A floor with the same drawing as the one before reuses its outlines and scale without
        // reading the file again. Equal outlines leave nothing exposed between the two, so only
        // walls, area and volume are added.
        if (floor->drawing == belowDrawing) {
            if (!below.empty()) AddStorey(figures, below, floor->height / belowMetre, floor->number == 1);
            continue;
        }
        AcDbDatabase drawing;
        if (ReadDxfFile(drawing, floor->drawing)) return std::nullopt;
        belowDrawing = floor->drawing;
        belowMetre = MetreOf(drawing);
        const Outlines outlines = InMetres(GetFloorOutlines(drawing), belowMetre);
        if (outlines.empty()) {
            // The floor below has nothing above it, and this drawing's floors add nothing.
            if (!topCounted) figures.outerSurface += AreaOf(UnionPolygonRegions(below));
            below.clear();
            topCounted = true;
            continue;
        }
        AddStorey(figures, outlines, floor->height / belowMetre, floor->number == 1);
        const std::vector<TGGeRegion2D> previous = UnionPolygonRegions(below);
        const std::vector<TGGeRegion2D> current = UnionPolygonRegions(outlines);
        // The outlines are not empty here, so an empty result means that they could not be
        // combined; the whole calculation ends without figures.
        if (current.empty()) return std::nullopt;
        // The first difference is roof not covered by the current floor, the second is underside
        // overhanging the floor below. A floor of 150 square metres lying wholly on one of 200
        // adds 50 and 0. For the first counted floor there is nothing to compare, and its
        // underside is not counted.
        if (!previous.empty())
            figures.outerSurface += AreaOf(CombineRegions(previous, current, AcDb::kBoolSubtract)) +
                                    AreaOf(CombineRegions(current, previous, AcDb::kBoolSubtract));
        below = outlines;
        topCounted = false;
    }
    // The roof over the last counted floor, also when it is the only one or shares its drawing with the floor below.
    if (!topCounted) figures.outerSurface += AreaOf(UnionPolygonRegions(below));
    return figures;
}

void ReportBuildingFigures() {
    const auto path = ChooseFileToOpen({.filter = L"楼层表(*.dbf)|*.dbf||", .initialPath = L"building.dbf"});
    if (!path) return;
    const std::optional<BuildingFigures> figures = CalcBuildingFigures(*path);
    // Without a positive volume the coefficient cannot be formed; the other figures are still
    // printed when there are some.
    if (!figures || figures->volume <= 0) {
        if (figures)
            acutPrintf(L"\n占地面积 = %.3f\n建筑面积 = %.3f\n外表面积 = %.3f\n建筑体积 = %.3f\n建筑高度 = %.3f",
                       figures->footprint, figures->floorArea, figures->outerSurface, figures->volume, figures->height);
        acutPrintf(L"\n无法统计参数!");
        return;
    }
    acutPrintf(
        L"\n占地面积 = %.3f\n建筑面积 = %.3f\n外表面积 = %.3f\n建筑体积 = %.3f\n建筑高度 = %.3f\n体形系数 = %.4f",
        figures->footprint, figures->floorArea, figures->outerSurface, figures->volume, figures->height,
        figures->outerSurface / figures->volume);
}
