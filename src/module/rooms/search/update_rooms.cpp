// The plain room search: a room for every cell and one for the exterior outline, without holes or size limits.
#include "host/editor/prompts.h"
#include "module/app/wall_set.h"
#include "module/rooms/new_room.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/room_options.h"
#include "module/rooms/search/commands.h"
#include "module/rooms/search/picked_rooms.h"
#include "module/rooms/search/search_room_dlg.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"
#include "package/topology/room_search.h"

namespace {

int ChosenDisplayFlags(bool codeOnly) {
    const int others = DwgConfig().spaceDisplayFlags & ~(kSpaceShowArea | kSpaceShowUnit | kSpaceCodeOnly);
    return others | (g_bDimArea ? kSpaceShowArea : 0) | (g_bDimUnit ? kSpaceShowUnit : 0) |
           (codeOnly ? kSpaceCodeOnly : 0);
}

// Refits a single match. Otherwise the matches are erased; false when the cell then needs a new room.
bool Refit(const TPickEntSet& matches, const TAecSpaceCell& cell, SpaceFit fit) {
    if (matches.size() != 1) return !EraseForNewRoom(matches);
    if (const TAcDbObjectPtr<TDbSpace> room(matches[0], AcDb::kForWrite); room) room->UpdateFrom(cell, fit);
    return true;
}

void FitRoom(const TAecSpaceCell& cell, const PickedRooms& picked, int displayFlags) {
    const TGGePoly2D baseLines = cell.CenterPoly2D();
    if (Refit(picked.LabelledIn(baseLines), cell, kFitRoom)) return;
    std::unique_ptr<TDbSpace> room = NewRoom(L"房间", kAreaRoom, LabelPosition(baseLines));
    room->UpdateFrom(cell, kFitRoom);
    if (!room->IsValid()) return;
    TakeRoomOptions(*room);
    ShowAllRoomsWith(displayFlags);
    room->SetSpaceDispMode(displayFlags);
    AddToMSpace(std::move(room));
}

// False when the user gives no place for its label.
bool FitExteriorOutline(const TAecSpaceCell& outer, const PickedRooms& picked) {
    const TGGePoly2D baseLines = outer.CenterPoly2D();
    // An ordinary room outside the building belongs to another one.
    TPickEntSet matches;
    for (const TDbSpace* room : EntitiesOf<TDbSpace>(picked.LabelledOutside(baseLines).Ids()))
        if (room->areaType == kAreaBuilding || room->code == kOutlineRoomCode) matches.Add(room->objectId());
    if (Refit(matches, outer, kFitBuilding)) return true;

    const auto label = AskOutsideLabel(L"外墙轮廓", baseLines, outer.OutlineFor(kFitBuilding));
    if (!label) return false;
    std::unique_ptr<TDbSpace> room = NewRoom(L"外墙轮廓", kAreaBuilding, *label);
    room->code = kOutlineRoomCode;
    room->UpdateFrom(outer, kFitBuilding);
    AddToMSpace(std::move(room));
    return true;
}

}  // namespace

// Each room holds its own label switches, so a change for the drawing is handed to all of them.
void ShowAllRoomsWith(int displayFlags) {
    if (displayFlags == DwgConfig().spaceDisplayFlags) return;
    SetDwgSpaceDisplayFlags(displayFlags);
    for (const AcDbObjectId id : KyvExport::GetEntByDxf(L"KYV_SPACE"))
        if (const TAcDbObjectPtr<TDbSpace> room(id, AcDb::kForWrite); room) room->SetSpaceDispMode(displayFlags);
}

void UpdateRooms() {
    const TPushValue roundColumns(g_bIgnoreColumn, false);
    g_strSpaceCode = GetNextRoomNumber();
    CSearchRoomDlg options(IDD_UPDATE_ROOM);
    if (!options.Create()) return;
    acedSSSetFirst({});
    TPickEntSet walls;
    const TRBList filter = TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING,KYV_SPACE");
    if (SelectEntities(L"\n请选择构成一完整建筑物的所有墙体(或门窗):", walls, filter) != RTNORM) return;
    options.Finish();
    const PickedRooms picked(walls);
    PrepareWallSetForSpaceSearch(walls);

    TSearchSpaceFromWall search;
    if (!StartWallSearch(search, walls)) return;
    const TAecSpaceCell* outer = search.SearchSpaces();
    for (const TAecSpaceCell& cell : search.Cells())
        if (!cell.IsOutside()) FitRoom(cell, picked, ChosenDisplayFlags(options.ShowsCodeOnly()));
    if (!outer) return acutPrintf(L"\n没有判别出内外墙!请使用指定内墙、指定外墙命令手动指定。");
    if (g_bMakeExtSpace && !FitExteriorOutline(*outer, picked)) return;
    search.UpdateWallFlags();
    OrmakCmdReactor::ResetAll();
}
