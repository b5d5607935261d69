// Moving and copying in 3D by dragging or by a typed offset, pasting at a dragged point, an elevation UCS, and the 3D
// orbit about a picked centre.
#include <cmath>

#include "host/commands/host_commands.h"
#include "host/db/deep_copy.h"
#include "host/editor/commands.h"
#include "host/editor/document.h"
#include "host/editor/osnap.h"
#include "host/editor/paper_space.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/views/commands.h"
#include "package/entities/walls/wall.h"
#include "package/services/config.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// Only the direction of this rise counts. The UCS command takes the third point to choose the side
// of the Y axis, so 1 would give the same axes as 100.
constexpr double kElevationAxisRise = 100;
constexpr int kPerspectiveBit = 1;
// Every object snap, for the base point of a drag.
constexpr int kAllSnaps = 4095;
// The pick box of the search for the orbit's centre, in pixels.
constexpr int kCentreAperture = 20;

// The orbit turns a parallel view about its target. Moving the target there leaves the picture as it is; the clip
// planes stay where they are.
void TurnAbout(View& view, const AcGePoint3d& center) {
    // Clip distances count from the target along the view direction, so they must shift with it
    // for the planes to stay put. With a front clip of 50 and a centre 10 nearer the viewer,
    // `moved` is -10 and the clip becomes 40, which is the same plane in the world. The shift has
    // to be taken before the target is overwritten.
    const AcGeVector3d toViewer = view.direction.normal();
    const double moved = (view.target - center).dotProduct(toViewer);
    view.frontClip += moved;
    view.backClip += moved;
    view.target = center;
}

// The openings of the selected walls go with them.
void AddOpeningsOfWalls(TPickEntSet& objects) {
    // The loop walks a copy of the set, because Add changes `objects` while the walls are being
    // read.
    for (const AcDbObjectId id : TPickEntSet(objects.Ids()))
        if (const TAcDbObjectPtr<TDbWall> wall(id); wall)
            for (const AcDbObjectId opening : wall->GetOpeningIdList())
                objects.Add(opening);
}

// A picked point, or the lower left corner of what the objects draw after Enter; in the world.
std::optional<AcGePoint3d> AskBasePoint(const TPickEntSet& objects) {
    acutPrintf(L"\n右键回车或空格直接以所有选中对象的左下角点为基点");
    AcGePoint3d picked;
    const int result = acedGetPoint(nullptr, L"\n请点取基点位置<左下角点>：", picked);
    if (result == RTNORM) return UcsToWcs(picked);
    if (result != RTNONE) return std::nullopt;
    // The extents are used without a conversion, while a picked point first goes through UcsToWcs.
    // Objects with empty extents give no base point, which the callers treat like a cancel.
    const AcDbExtents box = GetExtend(objects);
    if (box.IsEmpty()) return std::nullopt;
    return box.minPoint();
}

TPickEntSet CopyInPlace(const TPickEntSet& objects) {
    TPickEntSet copies;
    const AcDbIdMapping made = DeepCopy(objects.Ids(), CurrentSpaceId());
    // The mapping is looked up by source id, so just the copies of the selected objects are
    // collected, and a source without an entry is passed over.
    for (const AcDbObjectId id : objects)
        if (const auto copy = made.find(id); copy != made.end()) copies.Add(copy->second);
    return copies;
}

// Enter counts as an answer here: both RTNORM and RTNONE return the distance, which starts at 0.
// Any other result ends the calling command.
std::optional<double> AskDistance(const CString& prompt) {
    double distance = 0;
    const int result = GetDistWithDefault(prompt, distance);
    if (result == RTNORM || result == RTNONE) return distance;
    return std::nullopt;
}

}  // namespace

void TDragCopy() {
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择要拷贝的对象: ", objects) != RTNORM) return;
    const TPushAcadVar snaps(L"OSMODE", kAllSnaps);
    const std::optional<AcGePoint3d> base = AskBasePoint(objects);
    if (!base) return;
    // Each pass makes fresh copies in place and drags them. A finished drag leaves its copies and
    // starts the next pass. When a drag ends any other way, the copies still hanging on the
    // pointer are erased and the earlier ones stay.
    for (;;) {
        const TPickEntSet copies = CopyInPlace(objects);
        if (KyvExport::DragPickSet(copies, *base) != RTNORM) {
            EraseEntities(copies);
            return;
        }
    }
}

void TDragMove() {
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择要移动的对象: ", objects) != RTNORM) return;
    // The openings join before the base point is asked for, so the lower left corner taken after
    // Enter counts them too.
    AddOpeningsOfWalls(objects);
    const TPushAcadVar snaps(L"OSMODE", kAllSnaps);
    const std::optional<AcGePoint3d> base = AskBasePoint(objects);
    if (!base) return;
    // The result can be ignored, since the drag works on the originals and there are no copies to
    // erase after a cancel.
    KyvExport::DragPickSet(objects, *base);
}

void TMove() {
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择要移动的对象: ", objects) != RTNORM) return;
    AddOpeningsOfWalls(objects);
    acedInitGet(0, L"X Y Z");
    CString answer;
    if (acedGetString(false, L"\n请输入位移(x,y,z)或 [横移(X)/纵移(Y)/竖移(Z)]<退出>: ", answer) != RTNORM ||
        answer.IsEmpty())
        return;
    AcGeVector3d move;
    // Just the first letter decides, in either case. The answer is known not to be empty by now,
    // so there is a character to read.
    const wchar_t axis = CString(answer.Left(1)).Upper()[0];
    if (axis == L'X') {
        const auto distance = AskDistance(L"\n横移");
        if (!distance) return;
        move.x = *distance;
    } else if (axis == L'Y') {
        const auto distance = AskDistance(L"\n纵移");
        if (!distance) return;
        move.y = *distance;
    } else if (axis == L'Z') {
        const auto distance = AskDistance(L"\n竖移");
        if (!distance) return;
        move.z = *distance;
    } else {
        // One to three numbers are read in the order x, y, z, and axes not given stay 0. "500"
        // moves along x alone, "5,6,7,8" drops the 8, and "100,abc,5" stops at the second part and
        // moves by (100, 0, 0).
        const std::vector<CString> parts = answer.Split(L',');
        double* axes[] = {&move.x, &move.y, &move.z};
        int read = 0;
        for (size_t i = 0; i < parts.size() && i < 3; ++i) {
            const std::optional<double> value = parts[i].Trimmed().ParseDouble();
            if (!value) break;
            *axes[i] = *value;
            ++read;
        }
        if (read == 0) {
            acutPrintf(L"\n格式错误!");
            return;
        }
    }
    // Points that far away are no longer exact, and a line would lose its length there.
    for (const double part : {move.x, move.y, move.z})
        if (!(std::abs(part) <= kLargestFieldNumber)) {
            // The test above asks for "not within the limit" instead of "beyond it", so a value
            // that is not a number ends up here as well.
            acutPrintf(L"\n数值太大！");
            return;
        }
    TransformEntities(objects, AcGeMatrix3d::translation(move));
}

void TPasteClip() {
    if (!ClipboardHoldsObjects()) {
        acutPrintf(L"\n剪贴板为空，请重新选择!");
        return;
    }
    // Has to exist before the paste, so that Collect can tell the pasted objects from those
    // already in the drawing.
    const NewEntities pasted;
    acedCommandS(L".PASTECLIP", L"0,0");
    const TPickEntSet objects = pasted.Collect();
    if (objects.empty()) return;
    // The paste went to 0,0 of the current UCS, so that same point, turned into world coordinates,
    // is the base of the drag. A cancelled drag takes the pasted objects away again.
    if (KyvExport::DragPickSet(objects, UcsToWcs(AcGePoint3d())) != RTNORM) EraseEntities(objects);
}

void TUcsElev() {
    AcGePoint3d origin, along;
    if (acedGetPoint(nullptr, L"\n立面坐标系原点", origin) != RTNORM ||
        acedGetPoint(&origin, L"\nX轴正方向", along) != RTNORM || origin.isEqualTo(along))
        return;
    // Both points are converted while the UCS they were picked in is still current. After
    // RestoreWorldUcs the same numbers would mean other places.
    const AcGePoint3d worldOrigin = UcsToWcs(origin), worldAlong = UcsToWcs(along);
    AcGePoint3d inViewport;
    // With several viewports the click serves to make one of them current, and the point itself is
    // not used. Enter keeps the current viewport.
    if (curDoc()->layout.viewports.size() > 1 &&
        acedGetPoint(nullptr, L"\n点取要设置坐标系的视口<当前>:", inViewport) == RTCAN)
        return;
    // Running object snaps could pull the points handed to the UCS command onto nearby geometry.
    const TPushAcadVar snaps(L"OSMODE", 0);
    RestoreWorldUcs();
    // The third point stands straight above the origin, so Y becomes the world's vertical. With
    // the origin at (0,0,0) and X towards (5,0,0), Y is (0,0,1) and Z is (0,-1,0), facing the
    // viewer of a front elevation.
    acedCommandS(L".UCS", L"3P", worldOrigin, worldAlong, worldOrigin + AcGeVector3d(0, 0, kElevationAxisRise));
    acedCommandS(L".PLAN", L"");
}

void T3DO() {
    if (!KyvExport::IsExplode3D()) {
        acutPrintf(L"\n不能对二维视图进行三维动态观察！");
        return;
    }
    // A perspective view goes straight to the orbit and keeps its target.
    if (!(SysVarInt(L"VIEWMODE") & kPerspectiveBit)) {
        const AcGePoint3d target = UcsToWcs(SysVarPoint(L"VIEWCTR"));
        AcGePoint3d center = target;
        bool found = false;
        {
            const TPushAcadVar aperture(L"APERTURE", kCentreAperture);
            // The search starts at the middle of the view and replaces `center` when it finds
            // something to snap to. The wider aperture is confined to this block, so the prompt
            // below doesn't run with it.
            found = XOsnap(center, kOsnapNearest, ApertureRadius());
        }
        if (!found) {
            // The user's own snaps stay on for this prompt. The bit that suppresses them is
            // cleared and nearest is added, so the pick can land on an object.
            const TPushAcadVar snaps(L"OSMODE", (SysVarInt(L"OSMODE") & ~kOsnapSuppressed) | kOsnapNearest);
            AcGePoint3d picked;
            if (KyvExport::GetPickPoint(nullptr, L"\n请点取观察中心", picked) != RTNORM) return;
            center = UcsToWcs(picked);
        }
        TurnAbout(CurrentView(), center);
    }
    SendCommandToExecute(L"3DORBIT\n");
}
