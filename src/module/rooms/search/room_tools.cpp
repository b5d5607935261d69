// Small tools on picked rooms, and on the room round a picked point.
#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/rooms/new_room.h"
#include "module/rooms/room_codes.h"
#include "module/rooms/search/commands.h"
#include "package/entities/rooms/slab.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/topology/room_search.h"

namespace {

TPickEntSet NumberedKindsOf(const TPickEntSet& rooms) {
    TPickEntSet numbered;
    // Building, balcony and household areas are left out and so keep the codes they have.
    for (const TDbSpace* room : EntitiesOf<TDbSpace>(rooms.Ids()))
        if (room->areaType == kAreaRoom || room->areaType == kAreaHole || room->areaType == kAreaShared)
            numbered.Add(room->objectId());
    return numbered;
}

// False when the user cancels the angle.
bool AskRowDirection(double& angle) {
    AcGePoint3d base;
    // Any answer but a point skips the angle question and means rows along angle 0.
    if (acedGetPoint(nullptr, L"\n指定UCS原点<使用当前坐标系>:", base) != RTNORM) {
        angle = 0;
        return true;
    }
    // The angle of the last round is offered in degrees, and Enter accepts it. The rounding
    // affects the prompt alone, not the angle kept in radians.
    const int status = acedGetAngle(&base, Format(L"\n指定绕Z轴的旋转角度<%.0f>:", ToDegrees(angle)), angle);
    return status == RTNORM || status == RTNONE;
}

bool ConfirmOutline(const TGGePoly2D& outline, const CString& question) {
    // The outline is drawn only for the time of the question; the redraw wipes it whatever the
    // answer.
    ShowTemporaryOutline(outline);
    const bool confirmed = KyvExport::YesNoQuestion(question, true) == 1;
    acedRedraw();
    return confirmed;
}

void AddFloorSlab(const TGGePoly2D& outline) {
    constexpr double kThickness = -200;  // millimetres
    auto slab = std::make_unique<TDbSlab>();
    slab->setLayer(InitLayer(LAY_GROUND));
    slab->SetOutline(outline);
    // The constant is in millimetres and the factor turns it into the drawing's unit: -200 becomes
    // -0.2 in a metre drawing.
    slab->SetThickness(kThickness * DocGetUnitFactor());
    for (int edge = 0; edge < outline.TotalSegments(); ++edge)
        slab->SetVisibilityAt(edge, false);
    AddToMSpace(std::move(slab));
}

void OutlineRoomAt(const AcGePoint3d& point, double offset) {
    TGGePoly2D outline;
    const int status = g_nRefState ? GenSpacePolyEx(point, outline) : GenSpacePoly(point, outline);
    // A distance of 0 skips the offset altogether. An outline that cannot be offset is reported
    // like a point that lies in no room.
    if (status != RTNORM || (offset != 0 && !outline.Offset(-offset))) return acutPrintf(L"\n请正确选择!");
    if (ConfirmOutline(outline, L"\n是否生成封闭的多段线")) Make(outline, LAY_SPACELINE);
}

}  // namespace

void SortRooms() {
    // Drops what was selected before the command, so that the prompt starts afresh.
    acedSSSetFirst({});
    // Code and angle live outside the loop, so what was entered for one group of rooms is offered
    // for the next.
    CString code = L"1001";
    double angle = 0;
    TPickEntSet rooms;
    while (SelectEntities(L"\n请选择房间对象<退出>:", rooms, TRBList::Type(L"KYV_SPACE")) == RTNORM) {
        // Leaving at either question ends the command with this group not numbered, while the
        // groups before it keep their new codes.
        if (!AskRowDirection(angle)) return;
        CString answer;
        if (acedGetString(true, Format(L"\n起始编号<%s>:", code), answer) != RTNORM) return;
        if (!answer.IsEmpty()) code = answer;
        NumberRoomsByPosition(NumberedKindsOf(rooms), code, angle);
    }
}

void MarkSharedAreas() {
    TPickEntSet rooms;
    if (SelectEntities(L"\n请选择房间面积对象<退出>:", rooms, TRBList::Type(L"KYV_SPACE")) != RTNORM) return;
    for (const AcDbObjectId id : rooms) {
        const TAcDbObjectPtr<TDbSpace> room(id, AcDb::kForWrite);
        if (!room) continue;
        // The type now says that the area is shared, so the remark to that effect is cut out of
        // the name. Rooms that cannot be opened for writing are passed over.
        room->name.Replace(L"(全楼公摊)", L"");
        room->areaType = kAreaShared;
        room->setLayer(InitLayer(LAY_SHARE_SPACE));
    }
}

void MakeRoomFloors() {
    AcGePoint3d point;
    while (KyvExport::GetPickPoint(nullptr, L"\n请指定房间内一点", point) == RTNORM) {
        TGGePoly2D outline;
        // Points are picked in the user's coordinate system, but the search works in world
        // coordinates. A wrong point or a refused outline leads back to the prompt.
        if (GenSpacePoly(UcsToWcs(point), outline) != RTNORM)
            acutPrintf(L"\n请正确选择!");
        else if (ConfirmOutline(outline, L"\n是否生成房间地面"))
            AddFloorSlab(outline);
    }
}

void OutlineRooms() {
    // A length in the drawing's unit: 0.1 in a metre drawing is as good as 100 in a millimetre one.
    double offset = 0;
    while (true) {
        // Keywords hold for the next prompt only, so they are set again in each round.
        KyvExport::InitGetBegin(0, L"S");
        AcGePoint3d point;
        const CString prompt =
            L"\n请指定房间内一点或[设置偏移距离(S)，当前偏移距离：" + FormatLengthByLuprec(offset) + L"]<退出>:";
        const int status = acedGetPoint(nullptr, prompt, point);
        if (status == RTNORM) {
            OutlineRoomAt(UcsToWcs(point), offset);
            continue;
        }
        if (status != RTKWORD) return;
        // The prompt offers 0 as its default, so the old distance is cleared first; otherwise
        // Enter would keep it.
        offset = 0;
        if (GetDistWithin(nullptr, L"\n请输入偏移距离<0>:", offset) == RTCAN) return;
    }
}
