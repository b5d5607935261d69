// The room search: rooms, holes, balcony rooms and building areas for the picked walls.
#include <algorithm>

#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/geometry/boolean.h"
#include "host/geometry/relation.h"
#include "module/app/selection_helpers.h"
#include "module/app/wall_set.h"
#include "module/rooms/cell_tree.h"
#include "module/rooms/new_room.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/room_options.h"
#include "module/rooms/search/commands.h"
#include "module/rooms/search/picked_rooms.h"
#include "module/rooms/search/search_room_dlg.h"
#include "package/entities/accessories/balcony.h"
#include "package/services/config.h"
#include "package/topology/command_reactor.h"

namespace {

// Keeps the options dialog beside the drawing for as long as the user picks. Finish has to come
// after the last pick, since options may be changed until then. An empty result means that the
// dialog could not be made or that nothing was picked.
TPickEntSet PickBuilding() {
    CSearchRoomDlg options(IDD_SEARCH_ROOM);
    if (!options.Create()) return {};
    acedSSSetFirst({});
    const ScopedWallBaseDisplay baseLines;
    TPickEntSet picked;
    SelectEntitiesRepeated(L"\n请选择构成一完整建筑物的所有墙体(或门窗)<退出>:",
                           L"\n请选择构成一完整建筑物的所有墙体(或门窗):", picked,
                           TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING,KYV_SPACE,KYV_BALCONY"));
    options.Finish();
    Highlight(picked, false);
    return picked;
}

// Walls that the search cannot use are left out. Only columns that touch the walls' box can bound their rooms.
std::unique_ptr<TSearchSpaceFromWall> StartSearch(TPickEntSet walls) {
    // The columns are gathered once, from the box of all the walls, and stay the same when walls
    // drop out below. The set of walls is a copy, so the caller's selection keeps them.
    const TPickEntSet columns = KyvExport::GetEntNearByDxf(GetExtend(walls), L"KYV_COLUMN");
    while (true) {
        try {
            // Each attempt begins with a new search object, as the failed one may be half filled.
            auto search = std::make_unique<TSearchSpaceFromWall>();
            search->InitStart(walls, columns);
            return search;
        } catch (const TSearchException& error) {
            // Each retry has one wall fewer, so the loop must end. A fault in something that is
            // not in the set cannot be cured by removal, and would repeat for ever if the search
            // did not give up here.
            if (!walls.Remove(error.entity)) return nullptr;
        }
    }
}

bool IsBuildingRoom(AcDbObjectId id) {
    const TAcDbObjectPtr<TDbSpace> room(id);
    return room && room->areaType == kAreaBuilding;
}

std::vector<TGGeRegion2D> AsRegions(const std::vector<TGGePoly2D>& outlines) {
    return {outlines.begin(), outlines.end()};
}

std::vector<TGGePoly2D> CombineOutlines(const std::vector<TGGePoly2D>& a, const std::vector<TGGePoly2D>& b,
                                        AcDb::BoolOperType operation) {
    std::vector<TGGePoly2D> outlines;
    // Only the outline of each resulting region is kept.
    for (const TGGeRegion2D& region : CombineRegions(AsRegions(a), AsRegions(b), operation))
        outlines.push_back(region.outline);
    return outlines;
}

// What is still open of the cuts that the user made inside the outline.
std::vector<TGGePoly2D> HolesCutByHand(const TDbSpace& room, const TGGePoly2D& outline) {
    if (room.GetCutouts().empty()) return {};
    // First comes the part of the cuts that is still a hole, then what of that lies within the
    // outline. If 3 of 4 square metres cut are still open and the new outline takes in 2 of those,
    // 2 remain.
    const std::vector<TGGePoly2D> holes = CombineOutlines(room.GetHoles(), room.GetCutouts(), AcDb::kBoolIntersect);
    return CombineOutlines(holes, {outline}, AcDb::kBoolIntersect);
}

// Whether the room's outline shares some area with the outline.
bool Covers(AcDbObjectId id, const TGGePoly2D& outline) {
    const TAcDbObjectPtr<TDbSpace> room(id);
    if (!room) return false;
    const std::vector<TGGePoly2D> common = KyvExport2::PolyBoolOper(room->GetPathPoly(), outline, AcDb::kBoolIntersect);
    // Neighbours that merely touch along an edge share no area and do not count.
    return std::ranges::any_of(common, [](const TGGePoly2D& part) { return part.Area() > KyvGeLib::g_fZero; });
}

TPickEntSet CoveringRooms(const TPickEntSet& rooms, const TGGePoly2D& outline) {
    TPickEntSet covering;
    for (const AcDbObjectId id : rooms)
        if (Covers(id, outline)) covering.Add(id);
    return covering;
}

// The outline that a building's area is measured in.
TGGePoly2D BuildingOutline(const TAecSpaceCell& cell) {
    // Building areas are both fitted to this outline and compared by it in BelongsElsewhere, so a
    // change here affects the two alike.
    return g_bIgnoreColumn ? cell.InternalPoly2D(kBareFaces, kBareFaces)
                           : cell.InternalPoly2D(kRoundProjections, kNetOutline);
}

void AddIslands(TDbSpace& room, const TSpaceCellNode& node) {
    // Only the direct children are holes of this room; what lies inside an island belongs to the
    // island's own rooms.
    for (const TSpaceCellNode& island : node.children)
        room.AddHole(island.cell->InternalPoly2D(kBareFaces, kNetOutline));
}

// Holds the state of one search. The members are built in the order of their declaration, and that
// order matters: picked_ first takes the rooms out of the selection, then the balconies are
// filtered from the rest, and the columns are looked up within its box. The object must be made
// after the options dialog has finished, because makesBuildingAreas_ copies its option once.
class RoomSearch {
public:
    // Leaves the walls and openings in the selection.
    explicit RoomSearch(TPickEntSet& selection)
        : picked_(selection),
          balconies_(BaseFilter(selection, TRBList::Type(L"KYV_BALCONY"))),
          columns_(GetExtend(selection)) {
        // Done last, so that the box for the columns above still includes the balconies.
        selection.Remove(balconies_);
    }

    void Run(const TPickEntSet& walls) {
        CString code = g_strSpaceCode;
        const std::unique_ptr<TSearchSpaceFromWall> search = StartSearch(walls);
        const TAecSpaceCell* outer = search ? search->SearchSpaces() : nullptr;
        // Without usable walls nothing is made, balcony rooms included.
        if (!outer) return;
        const std::vector<TSpaceCellNode> buildings = NestCells(*search, *outer);
        if (g_bIdentifyInOut) {
            search->UpdateWallFlags();
            OrmakCmdReactor::ResetAll();
        }
        MakeBalconyRooms();
        // All outlines are collected before the first building is fitted, because BelongsElsewhere
        // has to know the later ones too. For a single building the list stays empty, and an old
        // building area is then never held back.
        if (makesBuildingAreas_ && buildings.size() > 1)
            for (const TSpaceCellNode& building : buildings)
                buildingOutlines_.push_back(BuildingOutline(*building.cell));
        for (const TSpaceCellNode& building : buildings) {
            CreateRoomsFromCellTree(building);
            // Tested for each building, since a label that the user declines turns building areas
            // off for the rest; their rooms are still made.
            if (!makesBuildingAreas_) continue;
            if (buildings.size() > 1) ZoomToBuilding(building.polygon);
            FitBuildingArea(*building.cell);
        }
        // Old and new rooms are numbered as one series from the start code. Building areas stay
        // out, and so do balcony rooms that were there before.
        for (const AcDbObjectId id : picked_.Rooms())
            if (!IsBuildingRoom(id)) numbered_.Add(id);
        NumberRoomsByPosition(numbered_, code, 0);
    }

    // Makes a room for each picked balcony that has none among the picked balcony rooms.
    // SearchRooms calls it alone when no walls were picked; the numbering is left to Run.
    void MakeBalconyRooms() {
        if (!g_bCreateBalconyArea) return;
        const std::vector<const TDbSpace*> existing = EntitiesOf<TDbSpace>(picked_.BalconyRooms().Ids());
        for (const TDbBalcony* balcony : EntitiesOf<TDbBalcony>(balconies_.Ids())) {
            const AcGePoint3d label = LabelPosition(balcony->GetOutline());
            const auto holdsLabel = [&](const TDbSpace* room) {
                return GetPointPolyRelation(label, room->GetPathPoly()) == kInside;
            };
            // The balcony has its room already if the place where its label would go lies in that
            // room.
            if (std::ranges::any_of(existing, holdsLabel)) continue;
            std::unique_ptr<TDbSpace> room = NewRoom(L"阳台", kAreaBalcony, label);
            TakeRoomOptions(*room);
            room->flags |= kSpaceFromPolygon | kSpaceHalfArea;
            room->SetShowOutline(g_bShowSpaceOutline);
            room->SetPathPoly(balcony->GetOutline());
            numbered_.Add(AddToMSpace(std::move(room)));
        }
    }

private:
    void CreateRoomsFromCellTree(const TSpaceCellNode& building) {
        for (const TSpaceCellNode* room : building.Rooms())
            CreateRoomFromCell(*room);
    }

    void CreateRoomFromCell(const TSpaceCellNode& node) {
        // Labels are matched against the wall centre lines, which reach further than the room's
        // inner faces, and those within an island are left to the island's rooms.
        const TPickEntSet matches = picked_.LabelledIn(node.cell->CenterPoly2D(), node.Holes());
        // Asked once and remembered, because the check may show a message box.
        const bool accepted = AcceptSpaceSize(ToSquareMeters(node.polygon.Area()));
        if (accepted && matches.size() == 1) {
            if (const TAcDbObjectPtr<TDbSpace> room(matches[0], AcDb::kForWrite); room) Refit(*room, node);
            return;
        }
        // The old rooms go first, even when the cell is too small for a new one. With no match a
        // room is simply made; three matches are erased and replaced by one; if one of them is on
        // a locked layer, all stay and nothing is made.
        if (EraseForNewRoom(matches) && accepted) MakeRoom(node);
    }

    // Islands and columns are taken as they stand now. A column once deducted stays so, whatever the option says.
    void Refit(TDbSpace& room, const TSpaceCellNode& node) const {
        // Must be read before the update and SetHoles below, which change the outline and the
        // holes it is worked out from.
        const std::vector<TGGePoly2D> cutByHand = HolesCutByHand(room, node.polygon);
        room.SetStuccoThickness(0);
        room.UpdateFrom(*node.cell, kFitRoom);
        std::vector<TGGePoly2D> kept = room.GetHoles();
        // With the option on, all holes are dropped here, as DeductFrom makes those of the columns
        // anew. With it off, only holes that match the outline of a column are kept.
        std::erase_if(kept, [&](const TGGePoly2D& hole) { return g_bMinusColArea || !columns_.HasOutline(hole); });
        kept.insert(kept.end(), cutByHand.begin(), cutByHand.end());

        room.SetHoles({});
        AddIslands(room, node);
        if (g_bMinusColArea) columns_.DeductFrom(room);
        // United, so that overlapping holes are not deducted twice: a cut of 1 square metre and a
        // column of 0.5 that overlap by 0.2 give one hole of 1.3.
        if (!kept.empty()) room.SetHoles(CombineOutlines(room.GetHoles(), kept, AcDb::kBoolUnite));
        // The cuts shrink to what is left of them, and the next refit starts from there.
        room.SetCutouts(cutByHand);
    }

    void MakeRoom(const TSpaceCellNode& node) {
        std::unique_ptr<TDbSpace> room = NewRoom(L"房间", kAreaRoom, LabelPosition(node.polygon, node.Holes()));
        TakeRoomOptions(*room);
        room->SetShowOutline(g_bShowSpaceOutline);
        room->UpdateFrom(*node.cell, kFitRoom);
        AddIslands(*room, node);
        // Tested before the columns are deducted, so that they cannot turn a room into a hole.
        // With a limit of 0.5, a room of 0.4 becomes a hole and one of exactly 0.5 stays a room.
        if (g_bSpaceAreaLess && g_strLimitHoleArea.ToDouble() > room->GetArea() + KyvGeLib::g_fZero) {
            room->name = L"洞口";
            room->areaType = kAreaHole;
        }
        if (g_bMinusColArea) columns_.DeductFrom(*room);
        numbered_.Add(AddToMSpace(std::move(room)));
    }

    void FitBuildingArea(const TAecSpaceCell& cell) {
        const TGGePoly2D outline = BuildingOutline(cell);
        const auto fit = [&](TDbSpace& room) {
            room.SetStuccoThickness(0);
            room.UpdateFrom(cell, kFitBuilding);
            // Comes after UpdateFrom, so that the building's outline replaces the one taken from
            // the cell.
            room.SetPathPoly(outline);
        };
        TPickEntSet matches;
        for (const AcDbObjectId id : picked_.LabelledOutside(outline))
            if (IsBuildingRoom(id) && !refitted_.Contains(id)) matches.Add(id);
        // A single candidate is refitted and keeps its label. It is entered in refitted_, so that
        // the next building, outside which its label lies as well, does not take it again.
        if (matches.size() == 1 && !BelongsElsewhere(matches[0], outline)) {
            refitted_.Add(matches);
            if (const TAcDbObjectPtr<TDbSpace> room(matches[0], AcDb::kForWrite); room) fit(*room);
            return;
        }
        // Every building's label lies outside every building, so only those that cover this one are its own; they
        // give way once the new label is placed, and the others wait for their buildings.
        const TPickEntSet own = CoveringRooms(matches, outline);
        // Both checks come before the prompt, so the user is not asked for a label that could not
        // be used. Failing them skips this building only.
        if (!CanEraseForNewRoom(own) || !AcceptSpaceSize(ToSquareMeters(outline.Area()))) return;
        const std::optional<AcGePoint3d> label = AskOutsideLabel(L"建筑面积", outline, outline);
        makesBuildingAreas_ = label.has_value();
        if (!label) return;
        // Erased only now, so that cancelling the label leaves the old areas in place.
        EraseEntities(own);
        std::unique_ptr<TDbSpace> room = NewRoom(L"建筑面积", kAreaBuilding, *label);
        room->code = kOutlineRoomCode;
        room->SetShowOutline(g_bShowSpaceOutline);
        fit(*room);
        AddToMSpace(std::move(room));
    }

    // An old building area that covers another building of the search, and not this one, waits for that building.
    bool BelongsElsewhere(AcDbObjectId id, const TGGePoly2D& outline) const {
        return !Covers(id, outline) &&
               std::ranges::any_of(buildingOutlines_, [&](const TGGePoly2D& other) { return Covers(id, other); });
    }

    PickedRooms picked_;
    std::vector<TGGePoly2D> buildingOutlines_;  // of each building, when the search finds several
    TPickEntSet balconies_;
    ColumnOutlines columns_;
    TPickEntSet numbered_;
    TPickEntSet refitted_;  // building-area rooms that already belong to a building
    bool makesBuildingAreas_ = g_bMakeExtSpace;
};

}  // namespace

void SearchRooms() {
    // Limits and start code are set before the dialog opens, because it shows the code and lets
    // the user change it.
    LoadSpaceLimits();
    g_strSpaceCode = GetNextRoomNumber();
    TPickEntSet selection = PickBuilding();
    // Takes rooms and balconies out of the selection, so that what is left below is walls and
    // openings, or nothing.
    RoomSearch search(selection);
    if (selection.empty()) return search.MakeBalconyRooms();
    PrepareWallSetForSpaceSearch(selection);
    try {
        search.Run(selection);
    } catch (const std::exception&) {
        // The error ends the search here and not in the host; nothing in this function takes back
        // rooms already added.
        acutPrintf(L"\n发生例外情况!");
    }
}
