/*
 * Finds rooms and building outlines from walls, columns and plain lines. InitStart turns the input
 * into runs and projections of a wall network, SearchSpaces builds the planar arrangement and
 * makes a cell for each room and each outline around walls, and the remaining methods read those
 * cells. Cells refer to the network and walls refer to cells, so a new InitStart or SearchSpaces
 * makes earlier cell pointers invalid. GenSpacePoly and GenSpacePolyEx run the whole search around
 * one point of the current drawing.
 */
#include "package/topology/room_search.h"

#include <algorithm>

#include "host/base/status.h"
#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/geometry/boolean.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/config.h"
#include "package/services/globals.h"
#include "package/services/pick_sets.h"
#include "package/topology/wall_network.h"

namespace {

using Edge = PlanarArrangement::Edge;

constexpr int kOuterFace = PlanarArrangement::kOuterFace;
constexpr int kNoCell = -1;
constexpr int kNoIsland = -1;

TGGeCurveSegment InPlan(TGGeCurveSegment curve) {
    curve.SetElevation(0);
    return curve;
}

// A face has one outer loop and any number of islands, the loops of what stands inside it.
const PlanarArrangement::Loop& LoopOf(const WallNetwork& network, int face, int island) {
    const PlanarArrangement::Face& found = network.Plan().Faces()[face];
    return island == kNoIsland ? found.outer : found.islands[island];
}

TGGePoly2D Combined(const TGGePoly2D& outline, const std::vector<TGGeRegion2D>& others, AcDb::BoolOperType operation) {
    // With nothing to combine the outline passes through unchanged, while an operation that leaves
    // nothing gives an empty outline.
    if (others.empty() || outline.IsEmpty()) return outline;
    const std::vector<TGGeRegion2D> pieces = CombineRegions({outline}, others, operation);
    return pieces.empty() ? TGGePoly2D() : pieces.front().outline;
}

std::unique_ptr<TDbWall> WallOn(const Edge& edge, bool outerWidths) {
    const double unit = DocGetUnitFactor();
    auto wall = std::make_unique<TDbWall>(edge.curve);
    wall->SetHeight(GetCurDwgFloorHeight());
    for (const int side : {kLeftSide, kRightSide})
        wall->SetWidth(side, KyvGeLib::g_nIntWallWidth / 2 * unit);
    // True only when exactly one side is the outer face. An edge between two rooms, or one with
    // the outside on both sides, keeps the equal halves set above.
    if (outerWidths && (edge.leftFace == kOuterFace) != (edge.rightFace == kOuterFace)) {
        const int outside = edge.leftFace == kOuterFace ? kLeftSide : kRightSide;
        wall->SetWidth(outside, KyvGeLib::g_nExtWidth * unit);
        wall->SetWidth(1 - outside, KyvGeLib::g_nIntWidth * unit);
        wall->SetExternalSide(outside);
    }
    // A wall without thickness still divides rooms, as a virtual one.
    if (wall->GetWidth() == 0) wall->SetUsageFlag(kUsageVirtual);
    return wall;
}

// The walls and columns in a box of the current drawing.
class Surroundings {
public:
    Surroundings(const AcDbExtents& box, bool inBlocks) {
        const CString types = L"KYV_WALL,KYV_CURTAIN_WALL,KYV_COLUMN";
        const SelectionSet found = KyvExport::GetSafeSelection(box, inBlocks ? types + L",INSERT" : types);
        for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(found.Ids()))
            Add(*entity, 0);
    }

    std::vector<const TDbWall*> walls;
    std::vector<const TDbColumn*> columns;

private:
    static constexpr int kDeepestNesting = 8;

    // Exploding a block yields temporary entities, and the lists above hold bare pointers to them.
    // They are kept in copies_ so that the pointers last as long as this object. Selected entities
    // have depth 0, so blocks are opened down to eight levels.
    void Add(const AcDbEntity& entity, int depth) {
        const TDbWall* wall = TDbWall::cast(&entity);
        if (wall && wall->IsValid() && BoundsRooms(*wall)) walls.push_back(wall);
        if (const TDbColumn* column = TDbColumn::cast(&entity)) columns.push_back(column);
        if (!AcDbBlockReference::cast(&entity) || depth == kDeepestNesting) return;
        for (auto& part : entity.explode()) {
            Add(*part, depth + 1);
            copies_.push_back(std::move(part));
        }
    }

    EntityList copies_;
};

// Searches ever larger boxes, until one holds the whole room.
int FindRoomOutline(const AcGePoint3d& point, bool inBlocks, TGGePoly2D& outline) {
    constexpr double kFirstReach = 10'000;
    constexpr double kLastReach = 10'000'000;
    constexpr double kGrowth = 3;
    // The reach runs 10 000, 30 000, 90 000 and so on up to 7 290 000, seven tries in all, before
    // the search gives up.
    for (double reach = kFirstReach; reach < kLastReach; reach *= kGrowth) {
        const AcDbExtents box = AcDbExtents(point, point).Grown(reach * DocGetUnitFactor());
        const Surroundings near(box, inBlocks);
        TSearchSpaceFromWall search;
        search.InitStart(near.walls, near.columns);
        search.SearchSpaces();
        const TAecSpaceCell* room = search.RoomAt(point);
        // Walls beyond the box were not gathered, so a room that extends past it may be bounded
        // wrongly and is searched again in a larger box.
        if (!room || !box.Contains2d(room->CenterPoly2D().GetExtend())) continue;
        outline = room->OutlineFor(kFitRoom);
        return outline.IsEmpty() ? RTERROR : RTNORM;
    }
    return RTERROR;
}

}  // namespace

// ---- Cells

bool TAecSpaceCell::IsBuilding() const {
    // The outer face gets cells only for its islands, so such a cell is the outline around a
    // connected group of walls, seen from outside.
    return face_ == kOuterFace;
}

TGGePoly2D TAecSpaceCell::InternalPoly2D(OutlineMode columns, OutlineMode patches) const {
    const TGGePoly2D faces = network_->FaceOutline(LoopOf(*network_, face_, island_), IsOutside());
    std::vector<TGGeRegion2D> solids;
    std::vector<TGGeRegion2D> niches;
    for (const WallProjection* projection : network_->ProjectionsNear(faces.GetExtend())) {
        const OutlineMode mode = projection->kind == WallProjection::kColumn ? columns : patches;
        // Seen from outside, only a mode other than bare and net lets projections change the
        // outline.
        if (mode == kBareFaces || (mode == kNetOutline && IsOutside())) continue;
        (projection->kind == WallProjection::kNiche ? niches : solids).emplace_back(projection->outline);
    }
    // Niches come first and solids second, so a column standing in a niche is still taken off the
    // room. From outside both operations are reversed: a niche cuts into the building and a column
    // adds to it.
    const TGGePoly2D recessed = Combined(faces, niches, IsOutside() ? AcDb::kBoolSubtract : AcDb::kBoolUnite);
    return Combined(recessed, solids, IsOutside() ? AcDb::kBoolUnite : AcDb::kBoolSubtract);
}

TGGePoly2D TAecSpaceCell::CenterPoly2D() const {
    const TGGePoly2D outline = network_->BaseOutline(LoopOf(*network_, face_, island_));
    // Where the base lines give no outline, the bare wall faces stand in.
    return outline.IsEmpty() ? InternalPoly2D(kBareFaces, kBareFaces) : outline;
}

TGGePoly2D TAecSpaceCell::GeomCenterPoly2D() const {
    return network_->MiddleOutline(LoopOf(*network_, face_, island_), IsOutside());
}

TGGePoly2D TAecSpaceCell::OutlineFor(SpaceFit fit) const {
    return InternalPoly2D(fit == kFitRoom ? kNetOutline : kRoundProjections, kNetOutline);
}

AcDbObjectIdArray TAecSpaceCell::WallIds() const {
    SelectionSet walls;
    // An edge where several walls overlap has several sources, and each of them counts.
    for (const PlanarArrangement::Step step : LoopOf(*network_, face_, island_))
        for (const PlanarArrangement::Source& source : network_->Plan().Edges()[step.edge].sources)
            walls.Add(network_->runs[source.curve].wall);
    return walls.Ids();
}

// ---- The search

TSearchSpaceFromWall::TSearchSpaceFromWall() : network_(std::make_unique<WallNetwork>()) {}

TSearchSpaceFromWall::~TSearchSpaceFromWall() = default;

void TSearchSpaceFromWall::InitStart(const SelectionSet& walls, const SelectionSet& columns) {
    const std::vector<const TDbWall*> found = EntitiesOf<TDbWall>(walls.Ids());
    InitStart(found, EntitiesOf<TDbColumn>(columns.Ids()));
    // Equal counts mean that everything selected was a wall. Otherwise the remaining curves that
    // are not the package's own objects join in as plain lines, after the walls, because
    // FindWallSides relies on walls having the first runs.
    if (found.size() == walls.size()) return;
    for (const AcDbCurve* curve : EntitiesOf<AcDbCurve>(walls.Ids()))
        if (!TEntityBase::Cast(curve)) AddLines(curve->segments());
}

void TSearchSpaceFromWall::InitStart(const std::vector<const TDbWall*>& walls,
                                     const std::vector<const TDbColumn*>& columns) {
    cells_.clear();
    walls_.clear();
    network_ = std::make_unique<WallNetwork>();
    SelectionSet patches;
    for (const TDbWall* wall : walls) {
        // Callers that may meet invalid walls must filter them beforehand, as Surroundings does,
        // or handle the exception.
        if (!wall->IsValid()) throw TSearchException(TSearchException::kInvalidWall, wall->objectId());
        WallRun& run = network_->runs.emplace_back(WallRun{InPlan(wall->GetBaseCurve()), {}, wall->objectId()});
        // A virtual wall bounds rooms by its line alone, whatever widths it stores.
        for (const int side : {kLeftSide, kRightSide})
            run.width[side] = wall->GetUsageFlag() == kUsageVirtual ? 0 : wall->GetWidth(side);
        walls_.push_back({wall->objectId()});
        // A wall in no database, such as a part of an exploded block, has no patches looked up.
        if (!wall->database()) continue;
        for (const AcDbObjectId patch : wall->GetPatchIdList())
            patches.Add(patch);
    }
    for (const TDbColumn* column : columns)
        network_->projections.push_back({WallProjection::kColumn, column->GetOutline()});
    for (const TDbWallPatch* patch : EntitiesOf<TDbWallPatch>(patches.Ids()))
        network_->projections.push_back(
            {patch->IsInward() ? WallProjection::kNiche : WallProjection::kPilaster, patch->GetOutlinePoly()});
}

void TSearchSpaceFromWall::InitStart(const std::vector<TGGeCurveSegment>& lines, const SelectionSet& columns) {
    InitStart(SelectionSet(), columns);
    AddLines(lines);
    // This needs both the lines and the columns, so it comes after the two are in the network.
    network_->CarryLinesIntoColumns(g_nDistPrec * DocGetUnitFactor());
}

void TSearchSpaceFromWall::AddLines(const std::vector<TGGeCurveSegment>& lines) {
    for (const TGGeCurveSegment& line : lines)
        network_->runs.push_back({InPlan(line)});
}

const TAecSpaceCell* TSearchSpaceFromWall::SearchSpaces() {
    network_->Build(walls_.empty() ? 0 : g_nDistPrec * DocGetUnitFactor());
    FindCells();

    const TAecSpaceCell* largest = nullptr;
    double largestArea = 0;
    for (const TAecSpaceCell& cell : cells_) {
        // Rooms count as area 0 and are passed over, so the result is the largest building
        // outline, or null when there is none.
        const double area = cell.IsBuilding() ? cell.CenterPoly2D().Area() : 0;
        if (area <= largestArea) continue;
        largest = &cell;
        largestArea = area;
    }
    return largest;
}

void TSearchSpaceFromWall::FindCells() {
    const PlanarArrangement& plan = network_->Plan();
    std::vector<std::array<int, 2>> cellsOfEdge(plan.Edges().size(), {kNoCell, kNoCell});
    // A loop has its cell on the left of its direction of travel. A step that runs against its
    // edge therefore puts the cell on the edge's right side.
    const auto addCell = [&](int face, int island) {
        for (const PlanarArrangement::Step step : LoopOf(*network_, face, island))
            cellsOfEdge[step.edge][step.reversed ? kRightSide : kLeftSide] = static_cast<int>(cells_.size());
        cells_.emplace_back(*network_, face, island);
    };

    cells_.clear();
    cellOfFace_.assign(plan.Faces().size(), kNoCell);
    for (int face = kOuterFace + 1; face < std::ssize(plan.Faces()); ++face) {
        // The small faces inside a wall joint are no rooms; they keep kNoCell.
        if (network_->IsWithinJoint(plan.Faces()[face].outer)) continue;
        cellOfFace_[face] = static_cast<int>(cells_.size());
        addCell(face, kNoIsland);
    }
    // A freestanding wall outdoors has the outer face on both sides and gets no cell. This looks
    // at cellOfFace_, so every room must have been entered before the islands are tested.
    const auto bordersRoom = [&](PlanarArrangement::Step step) {
        const Edge& edge = plan.Edges()[step.edge];
        return cellOfFace_[edge.leftFace] != kNoCell || cellOfFace_[edge.rightFace] != kNoCell;
    };
    for (int face = 0; face < std::ssize(plan.Faces()); ++face)
        for (int island = 0; island < std::ssize(plan.Faces()[face].islands); ++island)
            if (std::ranges::any_of(plan.Faces()[face].islands[island], bordersRoom)) addCell(face, island);
    // Wall sides store addresses of elements of cells_, so this must wait until the vector has
    // stopped growing.
    FindWallSides(cellsOfEdge);
}

// The first runs are the walls, in the order of walls_.
void TSearchSpaceFromWall::FindWallSides(const std::vector<std::array<int, 2>>& cellsOfEdge) {
    const std::vector<Edge>& edges = network_->Plan().Edges();
    std::vector<double> longest(walls_.size());
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const double length = edges[i].curve.GetLength();
        for (const PlanarArrangement::Source& source : edges[i].sources) {
            // A wall cut into several pieces takes its neighbours from the longest: with pieces of
            // 1200 and 3000, the cells beside the 3000 one count. Sources past the walls are plain
            // lines and have no entry.
            if (source.curve >= std::ssize(walls_) || length <= longest[source.curve]) continue;
            longest[source.curve] = length;
            for (const int side : {kLeftSide, kRightSide}) {
                // Where the wall runs against the edge, its left is the edge's right.
                const int cell = cellsOfEdge[i][source.reversed ? 1 - side : side];
                walls_[source.curve].cell[side] = cell == kNoCell ? nullptr : &cells_[cell];
            }
        }
    }
}

const TAecSpaceCell* TSearchSpaceFromWall::RoomAt(const AcGePoint3d& point) const {
    // Call it after SearchSpaces, which fills cellOfFace_. A point outdoors or within a wall joint
    // gives null.
    const int cell = cellOfFace_[network_->Plan().FaceAt(point)];
    return cell == kNoCell ? nullptr : &cells_[cell];
}

void TSearchSpaceFromWall::UpdateWallFlags() const {
    for (const TSearchWall& found : walls_) {
        const auto facesTheOpen = [&](int side) { return found.cell[side] && found.cell[side]->IsBuilding(); };
        const bool left = facesTheOpen(kLeftSide);
        const bool right = facesTheOpen(kRightSide);
        TAcDbObjectPtr<TDbWall> wall(found.id);
        if (!wall) continue;
        // Only the exterior bits are worked out anew; the other flags are kept.
        int flags = wall->GetWallFlag() & ~kWallExteriorBits;
        if (left || right) flags |= kWallExterior;
        // A wall with the open on its right alone gets just kWallExterior, without a bit for the
        // side.
        if (left) flags |= right ? kWallBothOutside : kWallLeftOutside;
        // A wall whose flags are already right is never opened for writing.
        if (flags != wall->GetWallFlag() && wall.upgradeOpen()) wall->SetWallFlag(flags);
    }
}

SelectionSet TSearchSpaceFromWall::CreateWalls(WallMaking making) const {
    SelectionSet made;
    for (const Edge& edge : network_->Plan().Edges()) {
        // Loose ends of axes make no walls; in any other mode they do.
        if (making == kWallsFromAxes && edge.IsDangling()) continue;
        std::unique_ptr<TDbWall> wall = WallOn(edge, outerWidths_);
        if (wall->IsValid()) made.Add(AddToMSpace(std::move(wall)));
    }
    return made;
}

bool BoundsRooms(const TDbWall& wall) {
    // Only a partition that is also sanitary fails to bound a room; either property alone does not
    // exempt a wall.
    return wall.GetStyle() != kStylePartition || wall.GetUsageFlag() != kUsageSanitaryPartition;
}

int GenSpacePoly(const AcGePoint3d& point, TGGePoly2D& outline) {
    return FindRoomOutline(point, false, outline);
}

int GenSpacePolyEx(const AcGePoint3d& point, TGGePoly2D& outline) {
    // Unlike GenSpacePoly, this also finds walls and columns inside block references.
    return FindRoomOutline(point, true, outline);
}
