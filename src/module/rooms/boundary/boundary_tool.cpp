/*
 * Runs a modeless tool window beside a loop of drawing prompts. Execute repeats RunStep, which
 * picks a room, or several when merging, collects a region or a line for the current mode and
 * hands it to the room shaping functions. The window's handlers change the mode and options while
 * a prompt is waiting, and queue an Escape when that prompt has to end. Two flags then tell
 * Execute whether the Escape came from a mode button, from closing the window or from the user.
 * Settings are read when the window opens and written after the loop.
 */
#include "module/rooms/boundary/boundary_tool.h"

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/editor/graphics.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/app/selection_helpers.h"
#include "module/rooms/boundary/commands.h"
#include "module/rooms/boundary/room_shaping.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall_patch.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"

namespace {

constexpr const wchar_t* kSection = L"Set";

IniFile SettingsFile() {
    return IniFile(SystemDir() + L"TmodifySpaceEdgeSet.ini");
}

TRBList Rooms() {
    return TRBList::Type(L"KYV_SPACE");
}

// The start is picked in the UCS and converted to world coordinates before the jig draws on from
// it. Cancelling either prompt gives no path, which callers treat as a silent return.
std::optional<TGGePoly2D> AskPath(const CString& prompt) {
    AcGePoint3d start;
    TGGePoly2D path;
    if (acedGetPoint(nullptr, prompt, start) != RTNORM) return std::nullopt;
    if (GetPolylineByJig(UcsToWcs(start), path) != RTNORM) return std::nullopt;
    return path;
}

void DoSplit(AcDbObjectId room) {
    const auto line = AskPath(L"\n点取房间分割线起点<退出>:");
    // The message appears only when a drawn line is refused; a cancelled line passes without one.
    if (line && !SplitSpace(room, *line)) acutPrintf(L"\n无法拆分房间，请正确绘制房间分割线！");
}

// Returns the selection's status even when merging fails, so a failed merge does not end the tool,
// and a typed Q reaches DoMerge as RTKWORD. The letter itself is not looked at, since Q is the one
// keyword offered.
int MergeFreely() {
    TPickEntSet rooms;
    wchar_t letter = 0;
    const int status = SelectEntitiesRepeatedWithKeyword(L"\n请选择需要合并的房间或[参考合并(Q)]<退出>:",
                                                         L"\n请选择需要合并的房间:", Rooms(), rooms, L"Q", letter);
    // The highlight goes first, because merging erases the rooms that are absorbed.
    Highlight(rooms, false);
    if (status == RTNORM && !MergeSpaces(rooms)) acutPrintf(L"\n无法合并房间，请重新选择");
    return status;
}

// Only the pick of the reference decides the status. Once it is chosen, a cancelled second
// selection or an incomplete merge still returns RTNORM, and the tool asks again.
int MergeIntoReference() {
    AcDbObjectId reference;
    const int status = SelectEntity(L"\n请选择做为参考的房间或[自由合并(Q)]<退出>:", reference, Rooms(), L"Q");
    if (status != RTNORM) return status;
    Highlight(reference);
    TPickEntSet others;
    const bool selected = SelectEntities(L"\n请选择其它需要合并的房间:", others, Rooms()) == RTNORM;
    Highlight(reference, false);
    // The message can follow a partial merge: rooms absorbed before the refusal stay absorbed.
    if (selected && !MergeSpacesToReference(reference, others)) acutPrintf(L"\n存在无法合并的房间!");
    return RTNORM;
}

}  // namespace

CModifySpaceEdge::CModifySpaceEdge() : CModelessDialog(IDD_MODIFY_SPACE_EDGE) {
    for (int mode = 0; mode < kModeCount; ++mode) {
        // Button ids follow the order of Mode: kSplit is 3, so its button is 7081. The lambda
        // copies the mode because the loop variable is gone when the click comes.
        OnClick(kFirstTool + mode, [this, mode] {
            SetMode(static_cast<Mode>(mode));
            // The queued Escape makes the waiting prompt return a cancel, which would end the loop
            // in Execute without this flag.
            interrupted_ = true;
            QueueInput(L"\x1b");
        });
    }
    // No Escape is needed here: reduce_ is read when a region is made and applied, so a switch
    // during a prompt already counts for the running step.
    OnClick({kEnlarge, kReduce}, [this] { reduce_ = IsChecked(kReduce); });
    OnClick(kDeleteObjects, [this] { deleteObjects_ = IsChecked(kDeleteObjects); });
}

void CModifySpaceEdge::OnInitDialog() {
    // Loading comes first, as the checks and the enabled state below are taken from the loaded
    // values.
    LoadSettings();
    SetCheck(reduce_ ? kReduce : kEnlarge);
    SetCheck(kDeleteObjects, deleteObjects_);
    SetMode(mode_);
}

// Execute is still inside a prompt at this point. The Escape makes it return, and closing_ then
// ends the loop even if a mode button was pressed before.
void CModifySpaceEdge::OnClose() {
    closing_ = true;
    QueueInput(L"\x1b");
}

void CModifySpaceEdge::SetMode(Mode mode) {
    mode_ = mode;
    SetCheck(kFirstTool + static_cast<int>(mode));
    // Splitting and merging neither add nor remove an area, and only the object mode has picked
    // objects to delete.
    Enable({kEnlarge, kReduce}, mode != kSplit && mode != kMerge);
    Enable(kDeleteObjects, mode == kObject);
}

void CModifySpaceEdge::LoadSettings() {
    const IniFile file = SettingsFile();
    const int mode = file.GetInt(kSection, L"Mode");
    // The file can hold any number: 0 to 4 are modes, and 5 or -1 falls back to the rectangle.
    mode_ = mode >= 0 && mode < kModeCount ? static_cast<Mode>(mode) : kRectangle;
    reduce_ = file.GetInt(kSection, L"AreaMode") == 1;
    deleteObjects_ = file.GetInt(kSection, L"DelObj") != 0;
}

// A failed save is only reported. The way of merging is not stored, so each run of the command
// starts with free merging.
void CModifySpaceEdge::SaveSettings() const {
    IniFile file = SettingsFile();
    file.Set(kSection, L"Mode", mode_);
    file.Set(kSection, L"AreaMode", reduce_);
    file.Set(kSection, L"DelObj", deleteObjects_);
    if (const FileResult saved = file.Save(); !saved) acutPrintf(L"\n" + saved.error);
}

void CModifySpaceEdge::Execute() {
    if (!Create()) return;
    for (bool goOn = true; goOn && !closing_;) {
        // Cleared before each step; a flag left from an earlier click would turn the user's own
        // cancel into another round.
        interrupted_ = false;
        goOn = RunStep() == RTNORM || interrupted_;
    }
    SaveSettings();
}

// A cancel after the room is picked leads back to the room prompt, since the step then returns
// RTNORM; only a cancel at the first pick ends the tool.
int CModifySpaceEdge::RunStep() {
    if (mode_ == kMerge) return DoMerge();
    AcDbObjectId room;
    const CString prompt = mode_ == kSplit ? L"\n请选择需要拆分的房间<退出>:" : L"\n请选择需要修改边界的房间<退出>:";
    if (const int status = SelectEntity(prompt, room, Rooms()); status != RTNORM) return status;
    Highlight(room);
    switch (mode_) {
        case kRectangle:
            DoRectangle(room);
            break;
        case kPolygon:
            DoPolygon(room);
            break;
        case kObject:
            DoObject(room);
            break;
        default:
            // Only kSplit arrives here, as merging has returned above.
            DoSplit(room);
            break;
    }
    Highlight(room, false);
    return RTNORM;
}

int CModifySpaceEdge::DoMerge() {
    const int status = freeMerge_ ? MergeFreely() : MergeIntoReference();
    if (status != RTKWORD) return status;
    // The keyword switches between the two ways of merging, and RTNORM makes the loop ask again
    // with the other prompt.
    freeMerge_ = !freeMerge_;
    return RTNORM;
}

void CModifySpaceEdge::DoRectangle(AcDbObjectId room) const {
    AcGePoint3d first;
    AcGePoint3d second;
    if (acedGetPoint(nullptr, L"\n指定第一个角点<退出>:", first) != RTNORM) return;
    if (KyvExport2::GetCornerPoint(first, second, L"\n指定另一个角点<退出>:") != RTNORM) return;
    // The rectangle is built in the UCS and its corners converted afterwards, so its sides follow
    // the UCS axes. Converting the two picked points first would align it with the world axes
    // instead.
    TGGePoly2D rectangle = TGGeRectAngle(first, second).AsPoly2D();
    for (PolyNode& corner : rectangle.Nodes())
        corner.point = UcsToWcs(corner.point);
    if (!ChangeArea(room, rectangle)) acutPrintf(L"\n无法修改房间边界，请正确绘制矩形区域");
}

void CModifySpaceEdge::DoPolygon(AcDbObjectId room) const {
    auto polygon = AskPath(L"\n点取多边形起点<退出>：");
    if (!polygon) return;
    polygon->SetClosed();
    if (!ChangeArea(room, *polygon)) acutPrintf(L"\n无法修改房间边界，请正确绘制多边形区域");
}

void CModifySpaceEdge::DoObject(AcDbObjectId room) const {
    TPickEntSet objects;
    if (SelectEntities(L"\n请选择作为修改边界的对象(多段线/圆/柱子/墙体造型)<退出>:", objects,
                       TRBList::Type(L"LWPOLYLINE,CIRCLE,POLYLINE,KYV_COLUMN,KYV_WALL_PATCH")) != RTNORM)
        return;
    bool changed = false;
    for (const AcDbObjectId object : objects) {
        const auto region = ObjectToRegion(object);
        // An object that gives no region is skipped and stays in the drawing.
        if (!region) continue;
        if (deleteObjects_) acdbEntDel(object);
        // The |= operator always evaluates its right side, so later objects are still applied
        // after one has succeeded.
        changed |= ChangeArea(room, *region);
    }
    if (!changed) acutPrintf(L"\n无法修改房间边界，请正确选择对象");
}

// A column or a pilaster can only take floor away, and a niche can only add some.
std::optional<TGGePoly2D> CModifySpaceEdge::ObjectToRegion(AcDbObjectId object) const {
    // Stays empty when the object does not suit the chosen direction; the area test at the end
    // turns that into no region.
    TGGePoly2D region;
    if (const TAcDbObjectPtr<TDbColumn> column(object); column) {
        if (reduce_) region = column->GetPathPoly();
    } else if (const TAcDbObjectPtr<TDbWallPatch> patch(object); patch) {
        // An inward patch passes only when enlarging (true != false), an outward one only when
        // reducing (false != true).
        if (!patch->GetPatchIds().empty() && patch->IsInward() != reduce_) region = patch->GetPathPoly();
    } else {
        region = PathOfCurve(object);
    }
    // An open polyline is closed here, so that it bounds an area.
    region.SetClosed();
    return region.Area() > 0 ? std::optional(region) : std::nullopt;
}

bool CModifySpaceEdge::ChangeArea(AcDbObjectId room, const TGGePoly2D& region) const {
    return reduce_ ? ReduceSpace(room, region) : EnlargeSpace(room, region);
}

void ModifySpaceEdge() {
    CModifySpaceEdge().Execute();
}
