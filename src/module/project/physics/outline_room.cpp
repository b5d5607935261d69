/*
 * Asks the user for a building's walls, curtain walls and columns, lets the space search find a
 * cell around them, and stores that cell in model space as a room with the outline code. Walls and
 * columns reach the search as two separate sets. Nothing is added to the drawing until a cell has
 * been found and a label point picked, so each early return leaves it without a new room.
 */
#include "module/project/physics/outline_room.h"

#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "package/entities/rooms/space.h"
#include "package/services/pick_sets.h"
#include "package/services/text_styles.h"
#include "package/topology/room_search.h"

CString GetSpaceCode(const TSpaceData& room) {
    return room.code;
}

void CreateOutlineRoom() {
    acedSSSetFirst({});
    TPickEntSet walls;
    const TRBList filter = TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_COLUMN");
    if (SelectEntities(L"\n请选择构成一完整建筑物的所有维护结构:", walls, filter) != RTNORM) return;
    const TPickEntSet columns = BaseFilter(walls, TRBList::Type(L"KYV_COLUMN"));
    walls.Remove(columns);

    TSearchSpaceFromWall search;
    try {
        search.InitStart(walls, columns);
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return;
    }
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) return;
    AcGePoint3d label;
    if (acedGetPoint(nullptr, L"\n标识位置<退出>:", label) != RTNORM) return;

    auto room = std::make_unique<TDbSpace>();
    room->code = kOutlineRoomCode;
    room->name = L"外墙轮廓";
    room->Set(kSpaceFloor3D, false);
    // The picked point is in user coordinates, so it is converted first and flattened after; the
    // zero is then a world elevation.
    room->textPosition = UcsToWcs(label).WithZ(0);
    room->textStyle = InitTextStyle(kTextStyleLabel);
    room->areaType = kAreaBuilding;
    room->UpdateFrom(*outside, kFitBuilding);
    AddToMSpace(std::move(room));
}
