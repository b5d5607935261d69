/*
 * Places, finds, hides and restyles the TDbFloorRect entities that mark floors in the current
 * drawing, working from the rows of the floor grid. The geometry travels as a FloorPlace:
 * PlaceOfRow takes it from a framed row or has the whole drawing measured, and NewFrame turns it
 * into an entity. Rows and frames are tied by the text of the floor number, so ShowFloorFrames
 * refuses duplicates before it rebuilds, then puts the earlier look back by number. The picking
 * command stores its result in a grid row first; frames are drawn from the rows afterwards.
 */
#include "module/project/palette/floor_frames.h"

#include <algorithm>
#include <set>

#include "host/base/path.h"
#include "host/commands/file_commands.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/document.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/project/palette/floor_table.h"
#include "module/project/palette/project_bar.h"
#include "package/entities/floors/floor_rect.h"
#include "package/floors/project_drawings.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"

namespace {

// In drawing units. It is both the tolerance for equal coordinates and the half width of the
// search box in FindFloorFramesAt.
constexpr double kSamePlace = 1e-6;

// Heights are ignored: (5, 5, 0) and (5, 5, 3000) count as the same point.
bool SamePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::abs(a.x - b.x) < kSamePlace && std::abs(a.y - b.y) < kSamePlace;
}

// Centre and size both derive from the corners: lower (0, 0) and upper (100, 60) give centre (50,
// 30), width 100 and height 60. Lower must hold the smaller coordinates, or the width and height
// turn negative.
AcDbObjectId NewFrame(const TFloorGridData& row, const FloorPlace& place) {
    auto frame = std::make_unique<TDbFloorRect>();
    frame->setLayer(FloorFrameLayer());
    frame->SetTextStyleId(InitTextStyle(kTextStyleFloorFrame));
    const CString project = g_project.IsEmpty() ? CString() : PathTitle(g_project.GetFileFullName());
    frame->SetBuildingName(project);
    frame->SetAlignPoint(place.basePoint);
    frame->SetCenter(place.lower + (place.upper - place.lower) / 2);
    frame->SetFrameWidth(place.upper.x - place.lower.x);
    frame->SetFrameHeight(place.upper.y - place.lower.y);
    frame->SetCrossLen(FloorFrameCrossLength(place.lower, place.upper));
    frame->SetFloorNo(row.floorNumber);
    frame->SetFloorHeight(row.height);
    frame->SetTextHeight(GetTextHeightByTs(kTextStyleFloorFrame));
    frame->SetShown(true);
    return AddToMSpace(std::move(frame));
}

// Each row of this drawing gets a frame of its own, in place of those of its number.
void RebuildFrames(TFloorGrid& grid) {
    if (!grid.Group()) return;
    // Writing the group runs RowToData on each row, which brings the extend data read below up to
    // date with the cell texts.
    grid.WriteGroup();
    for (int row = grid.GetRowNum() - 1; row >= 0; --row) {
        const auto* data = grid.GetRow(row).GetExtendData<TFloorGridData>();
        if (!data || !IsRowOfCurrentDrawing(*data)) continue;
        // The old frames are sought by number alone, so of two rows with one number the second
        // would erase the frame just made for the first. ShowFloorFrames rules that out
        // beforehand.
        for (const AcDbObjectId frame : FindFloorFramesByLabel(data->floorNumber))
            acdbEntDel(frame);
        const std::optional<FloorPlace> place = PlaceOfRow(*data);
        if (!place) return;
        NewFrame(*data, *place);
    }
}

// Holds what a rebuilt frame would lose: NewFrame sets the text style and height to the defaults
// of kTextStyleFloorFrame and does not set a colour.
struct FrameStyle {
    AcDbObjectId textStyle;
    double textHeight;
    int textColor;
};

}  // namespace

// Empty without a current drawing, so the loops over it need no check of their own.
AcDbObjectIdArray AllFloorFrames() {
    const AcDbDatabase* drawing = acdbCurDwg();
    return drawing ? drawing->entitiesOfClass(TDbFloorRect::desc()) : AcDbObjectIdArray();
}

double FloorFrameCrossLength(const AcGePoint3d& lower, const AcGePoint3d& upper) {
    // The cross at the alignment point is this part of the frame's diagonal.
    constexpr double kCrossShare = 1.0 / 50;
    // Corners (0, 0) and (3000, 4000) have a diagonal of 5000, which gives a cross of 100.
    return lower.distanceTo(upper) * kCrossShare;
}

AcDbObjectId FloorFrameLayer() {
    const AcDbObjectId layer = InitLayer(LAY_FLOOR_RECT);
    // Checked on every call, so a layer that was made plottable by hand is switched back when the
    // next frame is made.
    if (TAcDbObjectPtr<AcDbLayerTableRecord> record(layer, AcDb::kForWrite); record && record->isPlottable)
        record->isPlottable = false;
    return layer;
}

// Numbers are compared as text: a frame labelled 2~5 is not found for 3.
AcDbObjectIdArray FindFloorFramesByLabel(const CString& floorNumber) {
    AcDbObjectIdArray found;
    for (const AcDbObjectId id : AllFloorFrames())
        if (const TAcDbObjectPtr<TDbFloorRect> frame(id); frame && frame->GetFloorNo() == floorNumber)
            found.push_back(id);
    return found;
}

AcDbObjectIdArray FindFloorFramesAt(const FloorPlace& place) {
    AcDbObjectIdArray found;
    const AcDbDatabase* drawing = acdbCurDwg();
    if (!drawing) return found;
    // A frame's rectangle passes through its lower corner.
    const AcGeVector3d margin(kSamePlace, kSamePlace, 0);
    // The index query is a coarse filter that may return any entity near the lower corner. The
    // pointer is null for other classes, and all three points are then compared.
    for (const AcDbObjectId id : drawing->query(AcDbExtents(place.lower - margin, place.lower + margin))) {
        const TAcDbObjectPtr<TDbFloorRect> frame(id);
        if (frame && SamePlanPoint(frame->GetAlignPoint(), place.basePoint) &&
            SamePlanPoint(frame->LowerLeft(), place.lower) && SamePlanPoint(frame->UpperRight(), place.upper))
            found.push_back(id);
    }
    return found;
}

namespace {

// The extents of all but the frames, by a walk.
AcDbExtents ExtentsWithoutFrames(const AcDbDatabase& drawing, bool& any) {
    // The flag is raised by any entity that is not a frame, even if its extents add nothing to the
    // box. It is never lowered here, so the caller must pass it in as false.
    AcDbExtents box;
    for (const AcDbObjectId id : drawing.entities()) {
        if (IsKindOf<TDbFloorRect>(id)) continue;
        any = true;
        box.addExt(drawing.extentsOf(id));
    }
    return box;
}

// Whether something besides the frames reaches each edge of the index's box, which is then theirs.
bool ContentOnEveryEdge(const AcDbDatabase& drawing, const AcDbExtents& box) {
    const AcGePoint3d low = box.minPoint();
    const AcGePoint3d high = box.maxPoint();
    // Each edge is a box without width or height: for a box from (0, 0) to (100, 60) the left one
    // runs from (0, 0) to (0, 60). One edge that nothing but frames reaches makes the answer
    // false.
    const AcDbExtents edges[] = {{low, AcGePoint3d(low.x, high.y, 0)},
                                 {AcGePoint3d(high.x, low.y, 0), high},
                                 {low, AcGePoint3d(high.x, low.y, 0)},
                                 {AcGePoint3d(low.x, high.y, 0), high}};
    const auto reached = [&](const AcDbExtents& edge) {
        return drawing.queryAny(edge, [](AcDbObjectId id) { return !IsKindOf<TDbFloorRect>(id); });
    };
    return std::all_of(std::begin(edges), std::end(edges), reached);
}

}  // namespace

std::optional<FloorPlace> WholeDrawingFloorPlace() {
    const AcDbDatabase* drawing = acdbCurDwg();
    if (!drawing) return std::nullopt;
    // The index knows the extents at once, unless a frame lies on their edge.
    AcDbExtents box = drawing->indexedExtents();
    bool any = !box.IsEmpty();
    // Content up to (100, 60) inside a frame up to (120, 60) shows the need: only the frame
    // reaches x = 120, so the box is measured again and ends at 100. Without this, a new frame
    // would be sized by an old one.
    if (any && !ContentOnEveryEdge(*drawing, box)) {
        any = false;
        box = ExtentsWithoutFrames(*drawing, any);
    }
    // An empty index box also arrives here. The walk tells a drawing with nothing but frames,
    // which ends silently, from one whose entities yield no extents, which gets the message below.
    if (!any) {
        box = ExtentsWithoutFrames(*drawing, any);
        if (!any) return std::nullopt;
    }
    if (box.IsEmpty()) {
        acutPrintf(L"\n不能求解!");
        return std::nullopt;
    }
    const AcGePoint3d base = SysVarPoint(L"INSBASE");
    // The frame lies on the plan, whatever the heights of what it encloses.
    const auto onPlan = [](const AcGePoint3d& corner) { return AcGePoint3d(corner.x, corner.y, 0); };
    return FloorPlace{base, onPlan(box.minPoint()), onPlan(box.maxPoint())};
}

std::optional<FloorPlace> PlaceOfRow(const TFloorGridData& row) {
    // A framed row's place is returned as stored. No result can come only from measuring the
    // drawing.
    if (row.inFrame) return FloorPlace{row.basePoint, row.lower, row.upper};
    return WholeDrawingFloorPlace();
}

bool IsRowOfCurrentDrawing(const TFloorGridData& row) {
    const AcApDocument* document = curDoc();
    // A row that names no drawing belongs to none, so the empty name is ruled out before it is
    // resolved to a full path.
    return document && !row.drawing.IsEmpty() &&
           IsSamePath(g_project.GetDwgFullName(row.drawing), document->fileName());
}

bool EraseFloorFramesOfRow(const TFloorGridData& row, std::vector<AcDbObjectId>* erased) {
    if (row.drawing.IsEmpty()) return true;
    const CString path = g_project.GetDwgFullName(row.drawing);
    AcApDocument* open = DocumentAt(path);
    // Having nothing to erase counts as success: a row without a drawing, or a file that is
    // neither open nor on disk.
    if (!open && !FileExists(path)) return true;
    // An open document must be locked while its database is changed from outside its own command.
    // No path leaves between here and the unlock, so the two stay paired.
    if (open) acDocManagerPtr()->lockDocument(open);
    const bool written = ChangeDrawing(path, [&](AcDbDatabase& drawing) {
        for (const AcDbObjectId id : drawing.entitiesOfClass(TDbFloorRect::desc()))
            if (TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite);
                frame && frame->GetFloorNo() == row.floorNumber) {
                frame->erase();
                if (open && erased) erased->push_back(id);
            }
    });
    if (open) acDocManagerPtr()->unlockDocument(open);
    return written;
}

void HideFloorFrames() {
    // The entities stay in the drawing, so the next ShowFloorFrames can still read their style,
    // height and colour.
    for (const AcDbObjectId id : AllFloorFrames())
        if (TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite); frame) frame->SetShown(false);
}

bool AreFloorFramesShown() {
    const AcDbObjectIdArray frames = AllFloorFrames();
    // The first frame speaks for all, as showing and hiding switch them together. Without frames
    // the id is null, the pointer stays empty and the answer is false.
    const TAcDbObjectPtr<TDbFloorRect> first(frames.empty() ? AcDbObjectId() : frames.front());
    return first && first->IsShown();
}

void ShowFloorFrames(TFloorGrid& grid) {
    // The look of the frames of each number outlives their rebuilding.
    std::map<CString, FrameStyle> styles;
    for (const AcDbObjectId id : AllFloorFrames()) {
        TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite);
        if (!frame) continue;
        if (!frame->IsShown()) frame->SetShown(true);
        // When several frames share a number, the last one met decides the style.
        styles[frame->GetFloorNo()] = {frame->GetTextStyleId(), frame->GetTextHeight(), frame->GetTextColor()};
    }
    std::set<CString> numbers;
    for (int row = 0; row < grid.GetRowNum(); ++row) {
        const auto* data = grid.GetRow(row).GetExtendData<TFloorGridData>();
        // The insertion fails for a number already in the set. Rows of all drawings are compared,
        // and stopping here leaves the existing frames unerased.
        if (data && !numbers.insert(data->floorNumber).second) {
            acutPrintf(L"\n有重复楼层号出现!");
            return;
        }
    }
    RebuildFrames(grid);
    for (const AcDbObjectId id : AllFloorFrames()) {
        TAcDbObjectPtr<TDbFloorRect> frame(id, AcDb::kForWrite);
        const auto style = frame ? styles.find(frame->GetFloorNo()) : styles.end();
        // A frame whose number had no frame before keeps the defaults from NewFrame; one that
        // cannot be opened is skipped here too.
        if (style == styles.end()) continue;
        frame->SetTextStyleId(style->second.textStyle);
        frame->SetTextHeight(style->second.textHeight);
        frame->SetTextColor(style->second.textColor);
    }
}

void DefineFloorFrame(TFloorGrid& grid, int row, const AcGePoint3d& corner, const AcGePoint3d& otherCorner,
                      const AcGePoint3d& alignPoint) {
    if (!grid.IsValidRow(row)) row = grid.AppendRow().GetIndex();
    const AcApDocument* document = curDoc();
    if (!document || !document->isTitled()) {
        acutPrintf(L"\n请先命名当前图形文档!\n");
        return;
    }
    WDGridRow& line = grid.GetRow(row);
    // RowToData returns null for a row whose cells are all blank and drops its data, so a fresh
    // record is needed. Otherwise it refreshes the record from the cells.
    if (!grid.RowToData(row)) line.SetExtendData(std::make_unique<TFloorGridData>());
    auto* data = line.GetExtendData<TFloorGridData>();
    if (data->floorNumber.IsEmpty()) data->floorNumber = grid.NextFloorNumber();
    const CString path = document->fileName();
    data->height = GetDwgFloorHeightText(path).ParseDouble().value_or(0);
    data->drawing = g_project.GetDwgRelativeName(path);
    data->inFrame = true;
    data->basePoint = alignPoint;
    // The corners may be picked in any order: (100, 0) and (0, 60) become lower (0, 0) and upper
    // (100, 60).
    data->lower = AcGePoint3d(std::min(corner.x, otherCorner.x), std::min(corner.y, otherCorner.y), 0);
    data->upper = AcGePoint3d(std::max(corner.x, otherCorner.x), std::max(corner.y, otherCorner.y), 0);
    // The cells must be filled before WriteGroup, which reads them back through RowToData; old
    // texts would overwrite the number, height, drawing and frame flag just set.
    grid.ShowRow(*data, row);
    grid.SetCurRowIndex(row);
    grid.WriteGroup();
    grid.Refresh();
    acutPrintf(L"\n成功定义楼层!\n");
}

std::optional<PickedFloorFrame> PickFloorFrame() {
    PickedFloorFrame frame;
    if (acedGetPoint(nullptr, L"\n选择第一个角点<取消>: ", frame.corner) != RTNORM) return std::nullopt;
    if (acedGetCorner(frame.corner, L"\n另一个角点<取消>: ", frame.otherCorner) != RTNORM) return std::nullopt;
    if (acedGetPoint(nullptr, L"\n对齐点<取消>: ", frame.alignPoint) != RTNORM) return std::nullopt;
    return frame;
}

void SelectFloorCommand() {
    TFloorGrid* grid = ProjectBar().FloorGrid();
    // Without a current row the floor gets a new one.
    if (!grid || !grid->Group()) return;
    // The picked points are stored as they come and later used as world coordinates, so the UCS is
    // set to world before the prompts.
    RestoreWorldUcs();
    const auto picked = PickFloorFrame();
    if (!picked) return;
    const auto& [corner, otherCorner, alignPoint] = *picked;
    // The row count is one past the last index: in a table of 5 rows, 5 makes DefineFloorFrame
    // append a row, which then has index 5 and is found by the check below.
    const int row = grid->IsValidRow(grid->GetCurRowIndex()) ? grid->GetCurRowIndex() : grid->GetRowNum();
    DefineFloorFrame(*grid, row, corner, otherCorner, alignPoint);
    // A row just appended for an unnamed drawing carries no data, so nothing is saved for it.
    if (grid->IsValidRow(row) && grid->GetRow(row).GetExtendData<TFloorGridData>()) g_project.Save();
    if (AreFloorFramesShown()) ShowFloorFrames(*grid);
}
