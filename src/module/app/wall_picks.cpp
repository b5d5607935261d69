#include "module/app/wall_picks.h"

#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "package/entities/walls/wall.h"

TRBList AnyWallFilter() {
    return TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL");
}

namespace {

void SayLocked() {
    acutPrintf(L"\n锁定图层请解锁后再操作!");
}

bool IsOnLockedLayer(AcDbObjectId id) {
    const TAcDbObjectPtr<AcDbEntity> entity(id);
    return entity && entity->isOnLockedLayer();
}

}  // namespace

bool LeaveOutLocked(TPickEntSet& set) {
    const TPickEntSet locked =
        BaseFilter(set, TRBList::Where([](const AcDbEntity& entity) { return entity.isOnLockedLayer(); }));
    if (!locked.empty()) {
        SayLocked();
        set.Remove(locked);
    }
    return !set.empty();
}

bool IsUnlocked(AcDbObjectId id) {
    if (!IsOnLockedLayer(id)) return true;
    SayLocked();
    return false;
}

std::optional<WallSidePick> SelectWallSide(const CString& prompt) {
    PickedEntity pick;
    if (SelectEntity(prompt, pick, AnyWallFilter()) != RTNORM) return std::nullopt;
    const TAcDbObjectPtr<TDbWall> wall(pick.id);
    if (!wall) return std::nullopt;
    const AcGePoint3d picked = UcsToWcs(pick.point);
    const int side = wall->OffsetGeomCenter().OnWhichSide(picked) == kLeftSide ? kLeftSide : kRightSide;
    const TGGeCurveSegment face = wall->UntrimmedFace(side);
    const AcGePoint3d point = face.ProjectToMe(picked);
    return WallSidePick{pick.id, side, point, WrapAngle(face.Direction(point) + (side == kLeftSide ? kPi : 0))};
}
