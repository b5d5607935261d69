/*
 * Finds the outer contour of the selected walls by a space search, draws it as a polyline and lets
 * the user drag it into place, with door marks and balcony edges if the options ask for them. What
 * is drawn is collected as one set, which is erased when the drag is cancelled and grouped
 * otherwise. A search that fails or throws leaves no outline, and then nothing is drawn.
 */
#include "module/walls/building_outline.h"

#include <algorithm>

#include "host/db/objects.h"
#include "host/editor/prompts.h"
#include "module/app/wall_set.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/topology/room_search.h"

namespace {

std::optional<TGGePoly2D> FindOutline(const TPickEntSet& walls) {
    TSearchSpaceFromWall search;
    search.InitStart(walls, KyvExport::GetEntByDxf(L"KYV_COLUMN"));
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) {
        acutPrintf(L"\n无法生成建筑轮廓线，请重新选择！");
        return std::nullopt;
    }
    search.UpdateWallFlags();
    const TGGePoly2D outline = outside->InternalPoly2D(kRoundProjections, kRoundProjections);
    // An inner cell that does not overlap the outline belongs to another building. With two
    // separate houses selected the outline surrounds one of them, the rooms of the other lie
    // apart, and the selection is refused.
    const auto liesApart = [&](const TAecSpaceCell& cell) {
        return !cell.IsOutside() && !outline.IsRegionOverlap(cell.CenterPoly2D());
    };
    if (std::ranges::none_of(search.Cells(), liesApart)) return outline;
    acutPrintf(L"\n无法生成建筑轮廓线，请重新选择!");
    return std::nullopt;
}

// A wedge before an outer door that points at it.
void MarkEntrance(const TDbOpening& door, const TGGePoly2D& outline) {
    const TAcDbObjectPtr<TDbWall> wall(door.wallId);
    const bool isDoor = door.GetKind() == OpeningKind::Door || door.GetKind() == OpeningKind::TwoLeafDoor;
    if (!isDoor || !wall || !wall->IsExternal()) return;
    constexpr double kMarkLength = 3;  // millimetres on paper
    const double length = kMarkLength * DocGetPScale();
    const AcGePoint3d middle = door.GetSeat().center.MidPoint();
    const AcGePoint3d onOutline = outline.ClosestPoint(middle);
    const AcGeVector3d outwards = (onOutline - middle).normal();
    // At a plotting scale of 100 the length is 300, so the tip stands 600 off the outline, less
    // the wall's eccentricity, and the wedge runs on outwards for another 300.
    const AcGePoint3d tip = onOutline + outwards * (2 * length - wall->Eccentricity());

    auto mark = KyvExport2::PolyConvert(TGGeLine(tip, tip + outwards * length).AsPoly2D());
    // The width is given to the far end of the segment only, so the narrow end is the tip that
    // faces the door.
    mark->vertices.front().endWidth = 2 * length;
    mark->setLayer(InitLayer(LAY_OTHER_DIM));
    AddToMSpace(std::move(mark));
}

void DrawRailedEdges(const TDbBalcony& balcony, const CString& layer) {
    TGGePoly2D line;
    const TGGePoly2D& outline = balcony.GetOutline();
    for (int edge = 0; edge < outline.TotalSegments(); ++edge) {
        if (!balcony.HasRailAt(edge)) continue;
        // The first railed edge gives its start as well as its end, later ones just their end:
        // rails on edges 0 and 1 make three nodes. Without rails the line stays empty and is not
        // drawn.
        if (line.IsEmpty()) line.AppendNode(outline.Nth(edge).StartPoint());
        line.AppendNode(outline.Nth(edge).EndPoint());
    }
    if (!line.IsEmpty()) Make(line, layer);
}

}  // namespace

void BuildBuildingOutline(TPickEntSet selection, const BuildingOutlineOptions& options) {
    // Both lists are taken before the filter below removes the balconies from the selection.
    const std::vector<const TDbOpening*> openings = EntitiesOf<TDbOpening>(selection.Ids());
    const std::vector<const TDbBalcony*> balconies = EntitiesOf<TDbBalcony>(selection.Ids());
    selection = BaseFilter(selection, !TRBList::Type(L"KYV_BALCONY"));
    PrepareWallSetForSpaceSearch(selection);
    std::optional<TGGePoly2D> outline;
    try {
        outline = FindOutline(selection);
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
    }
    if (!outline || outline->Length() < 2) return;

    // Must stand before the first AddToMSpace, so that Collect returns the outline together with
    // its marks and balcony edges.
    const NewEntities added;
    std::unique_ptr<AcDbPolyline> line = KyvExport2::PolyConvert(*outline);
    if (!options.layer.IsEmpty()) line->setLayer(KyvExport::AssureLayer(options.layer));
    line->setLinetype(KyvExport::InitLineType(options.linetype));
    const AcDbObjectId lineId = AddToMSpace(std::move(line));
    if (options.marksEntrances)
        for (const TDbOpening* opening : openings)
            MarkEntrance(*opening, *outline);
    if (options.showsBalconies)
        for (const TDbBalcony* balcony : balconies)
            DrawRailedEdges(*balcony, options.layer);

    const TPickEntSet drawn = added.Collect();
    const int status = KyvExport::DragPickSet(drawn, outline->Points().GetExtend().minPoint());
    if (status == RTCAN) return EraseEntities(drawn);
    AddGroup(L"*", drawn.Ids());
    // Only the outline gets the width, and only after a completed drag; the wedges and balcony
    // edges keep their own.
    if (const TAcDbObjectPtr<AcDbPolyline> placed(lineId, AcDb::kForWrite); placed && status == RTNORM)
        placed->setConstantWidth(options.lineWidth);
}
