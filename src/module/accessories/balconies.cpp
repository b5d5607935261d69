// TBalcony: balconies one after another, in the way that the dialog beside the drawing chooses: a rectangle dragged
// from a line, along the face of walls, or an outline drawn or picked and closed against the walls.
#include <memory>

#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/accessories/balcony_dlg.h"
#include "module/accessories/commands.h"
#include "module/accessories/outline_clip.h"
#include "module/app/coordinates.h"
#include "module/app/polyline_input.h"
#include "module/app/wall_set.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/walls/wall.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// Points picked on a wall must hit one of these; openings count only in the selection of adjacent
// objects.
constexpr wchar_t kWallTypes[] = L"KYV_WALL,KYV_CURTAIN_WALL";

// The dialog's values into a balcony on the outline, whose edges all start with a parapet.
void FillBalcony(TDbBalcony& balcony, TGGePoly2D outline, const BalconyValues& values,
                 const std::vector<int>& noParapet) {
    // The stored outline runs clockwise, and noParapet is numbered in that stored order. A caller
    // with a counterclockwise outline must therefore number its edges as they stand after this
    // turn.
    if (outline.PathArea() > 0) outline.Reverse();
    outline.SetElevation(values.elevation);
    balcony.SetOutline(outline);
    balcony.SetRailWidth(values.railWidth);
    balcony.SetRailHeight(values.railHeight);
    balcony.SetGirderThickness(values.GirderThickness());
    balcony.SetSlabThickness(values.slabThickness);
    balcony.setLayer(InitLayer(balcony.GetDefaultLayer()));
    // Comes after SetOutline, since the numbers refer to that outline's edges.
    for (const int edge : noParapet)
        balcony.SetRailAt(edge, false);
}

void AddOnce(std::vector<int>& edges, int edge) {
    // A negative number, for no edge found, is passed over, and so is a repeated one.
    if (edge >= 0 && std::ranges::count(edges, edge) == 0) edges.push_back(edge);
}

// Drags a rectangle whose one side runs from the start to the pointer. Each update reads the
// dialog again, so a value typed during the drag shows at the next movement.
class RectBalconyJig : public AcEdJig {
public:
    RectBalconyJig(const AcGePoint3d& start, CDarwBalconyDlg& dialog) : start_(start), dialog_(dialog) {}

    DragStatus sampler() override {
        // Accepting an empty answer lets Enter come back as kNull, which then counts as giving up
        // the balcony.
        setUserInputControls(kNullResponseAccepted | kAccept3dCoordinates);
        setKeywordList(L"F");
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, start_);
        // An unmoved pointer reports no change, which spares a rebuild.
        if (status == kNormal && point == last_) return kNoChange;
        last_ = point;
        return status;
    }

    bool update() override {
        const BalconyValues& values = dialog_.Values();
        // Too short a side gives the offset no usable direction, so the balcony is left as it was.
        if (start_.Distance2d(last_) < KyvGeLib::_DIST_SNAP) return false;
        const AcGePoint3d s = start_.WithZ(0);
        const AcGePoint3d e = last_.WithZ(0);
        // For S (0,0), E (3000,0) and a projection of 1500, the left side puts the far line at y =
        // 1500: F is (3000,1500) and G is (0,1500). That order is counterclockwise, so FillBalcony
        // turns it round.
        TGGeLine far(s, e);
        far.Offset(g_nBalconyFlip == 1 ? kLeftSide : kRightSide, values.projection);
        const TGGePoly2D outline({s, e, far.EndPoint(), far.StartPoint()});
        // Stored as S, E, F, G when flip is 0, else turned round to S, G, F, E.
        static const std::vector<int> kNoParapet[3][2] = {
            {{0, 1, 3}, {0, 2, 3}},
            {{0}, {3}},
            {{0, 3}, {0, 3}},
        };
        // Rows are the modes 0 to 2, columns the two directions. In mode 1 only S-E lacks a
        // parapet: it is edge 0 of S, E, F, G but edge 3 of S, G, F, E. In mode 0 only the far
        // side F-G keeps one, edge 2 or edge 1.
        const int mode = std::clamp(g_nBalconyMode, 0, 2);
        FillBalcony(balcony_, outline, values, kNoParapet[mode][g_nBalconyFlip == 1 ? 1 : 0]);
        placed_ = true;
        return true;
    }

    // Null until an update has built a rectangle, which is also how DragRectBalcony learns that
    // there is nothing to place.
    AcDbEntity* entity() const override { return placed_ ? &balcony_ : nullptr; }

    std::unique_ptr<TDbBalcony> Take() { return std::make_unique<TDbBalcony>(balcony_); }

private:
    AcGePoint3d start_;
    AcGePoint3d last_;
    CDarwBalconyDlg& dialog_;
    // Mutable because the const entity() hands out a pointer through which it can be changed.
    mutable TDbBalcony balcony_;
    bool placed_ = false;
};

// The prompt status that a drag's answer stands for.
int JigStatusToAdsStatus(AcEdJig::DragStatus status) {
    if (status == AcEdJig::kCancel) return RTCAN;
    if (status == AcEdJig::kNull) return RTNONE;
    // Relies on the keyword statuses standing from kKW1 upwards in the enum; F is the only
    // keyword, so no caller needs to know which one came.
    return status < AcEdJig::kKW1 ? RTNORM : RTKWORD;
}

// RTNORM with the balcony placed; RTCAN for anything else, Enter included. F turns the balcony to the other side.
int DragRectBalcony(RectBalconyJig& jig) {
    for (;;) {
        jig.setDispPrompt(L"\n阳台终点或 [翻转到另一侧(F)]<取消>:");
        const int status = JigStatusToAdsStatus(jig.drag());
        if (status == RTKWORD) {
            // The flip is global: the next drag starts with it, and so do later balconies.
            g_nBalconyFlip = g_nBalconyFlip == 1 ? 0 : 1;
            continue;
        }
        return status == RTNORM && jig.entity() ? RTNORM : RTCAN;
    }
}

enum class Next { Again, End };

// A first prompt that did not give a point: a mode button goes on in the new mode, anything else ends.
Next AfterFirstPrompt(const CDarwBalconyDlg& dialog, int status) {
    // ChooseMode clears the flag and then sends Escape, so a cancel with the flag cleared means a
    // new mode. Enter gives RTNONE and ends the command either way.
    return status == RTCAN && !dialog.prompting ? Next::Again : Next::End;
}

void AddBalcony(std::unique_ptr<TDbBalcony> balcony) {
    // An outline without area, as from a second point on the first, is dropped.
    if (balcony->IsValid()) AddToMSpace(std::move(balcony));
}

Next DrawRectangle(CDarwBalconyDlg& dialog) {
    AcGePoint3d start;
    const int status = acedGetPoint(nullptr, L"\n阳台起点<退出>: ", start);
    if (status != RTNORM) return AfterFirstPrompt(dialog, status);
    // Comes only after the first point: until then every mode button stays usable, and from here
    // on a change of mode would abandon a half-drawn balcony.
    dialog.RestrictModes(true);
    RectBalconyJig jig(UcsToWcs(start), dialog);
    if (DragRectBalcony(jig) == RTNORM) AddBalcony(jig.Take());
    dialog.RestrictModes(false);
    return Next::Again;
}

// Both points arrive in the user's coordinate system and are converted for each wall search; the
// conversion that lasts comes after the selection.
void BuildBalconyAlongWall(CDarwBalconyDlg& dialog, AcGePoint3d first) {
    AcGePoint3d second;
    for (;;) {
        const int status = acedGetPoint(nullptr, L"\n点取墙上另一点<取消>: ", second);
        if (status == RTNONE || status == RTCAN) return;
        // A point off the walls repeats the prompt without a message; only Enter or Escape leaves.
        if (status == RTNORM && GetEntFromPt(UcsToWcs(second), kWallTypes)) break;
    }
    acedSSSetFirst({});
    TPickEntSet adjacent;
    if (SelectEntities(L"\n请选择邻接的墙(或门窗)<取消>:", adjacent,
                       TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING")) != RTNORM)
        return;
    PrepareWallSetForSpaceSearch(adjacent);
    const BalconyValues& values = dialog.Values();
    first = UcsToWcs(first);
    second = UcsToWcs(second);
    TGGePoly2D path;
    if (!GetWallSidePath(first, second, adjacent, path)) return;
    const TAcDbObjectPtr<TDbWall> wall(GetEntFromPt(first, kWallTypes));
    if (!wall) return;
    TGGePoly2D outline = OutlineAlongWall(path, first, wall->GetBaseCurve(), values.projection);
    // The edges are counted as the balcony stores them, clockwise; the path's edges lie against the wall.
    outline.Compress(true);
    // Turned before the edges are numbered, so FillBalcony finds it clockwise already and the
    // numbers stay true.
    if (outline.PathArea() > 0) outline.Reverse();
    std::vector<int> noParapet;
    // The midpoint identifies an edge where an end point would be shared by two. Several pieces of
    // the path may fall on one edge, which AddOnce records once.
    for (const TGGeCurveSegment& segment : path.Segments())
        AddOnce(noParapet, outline.NearestSegment(segment.MidPoint()));
    auto balcony = std::make_unique<TDbBalcony>();
    FillBalcony(*balcony, outline, values, noParapet);
    AddBalcony(std::move(balcony));
}

Next DrawAlongWall(CDarwBalconyDlg& dialog) {
    AcGePoint3d first;
    for (;;) {
        const int status = acedGetPoint(nullptr, L"\n请点取墙上一点<退出>: ", first);
        if (status != RTNORM) return AfterFirstPrompt(dialog, status);
        if (GetEntFromPt(UcsToWcs(first), kWallTypes)) break;
    }
    dialog.RestrictModes(true);
    BuildBalconyAlongWall(dialog, first);
    dialog.RestrictModes(false);
    return Next::Again;
}

// A closed path as it is; an open one closed against the walls, which carry no parapet. False when it cannot be closed.
bool CloseBalconyPath(TGGePoly2D path, TGGePoly2D& outline, std::vector<int>& noParapet) {
    // Compressed first, so that edge numbers are counted on the simplified path.
    path.Compress(true);
    if (path.IsClosed()) {
        outline = path;
        if (outline.PathArea() > 0) outline.Reverse();
        return true;
    }
    // The path is shown while the walls are sought. A failure here redraws to remove the marks;
    // after a success the caller does so.
    for (const TGGeCurveSegment& segment : path.Segments())
        ShowEdge(segment, 7);
    TGGePoly2D wallPart;
    if (ClipOutlineByAdjacentWalls(path, wallPart, outline) != RTNORM) {
        acedRedraw();
        return false;
    }
    for (const TGGeCurveSegment& segment : wallPart.Segments()) {
        const int edge = outline.NearestSegment(segment.MidPoint());
        // An edge found already is neither added nor shown a second time.
        if (std::ranges::count(noParapet, edge)) continue;
        AddOnce(noParapet, edge);
        ShowEdge(outline.Nth(edge), 1, true);
    }
    return true;
}

// Adds the edges that the user picks; the answer that ended the picking.
int PickEdgesAgainstWalls(const TGGePoly2D& outline, std::vector<int>& noParapet) {
    for (;;) {
        AcGePoint3d point;
        int status;
        {
            // The inner block limits the nearest snap to this one prompt; the previous OSMODE is
            // back before the answer is looked at.
            const TPushAcadVar snaps(L"OSMODE", kOsnapNearest);
            status = acedGetPoint(nullptr, L"\n请点取接墙的边: ", point);
        }
        if (status != RTNORM) return status;
        const int edge = outline.NearestSegment(UcsToWcs(point));
        // The pick need not hit an edge, since the nearest one is taken; an edge already marked is
        // ignored and the prompt repeats.
        if (edge < 0 || std::ranges::count(noParapet, edge)) continue;
        noParapet.push_back(edge);
        ShowEdge(outline.Nth(edge), 1, true);
    }
}

Next DrawFreely(CDarwBalconyDlg& dialog) {
    AcGePoint3d start;
    const int status = acedGetPoint(nullptr, L"\n起点<退出>: ", start);
    if (status != RTNORM) return AfterFirstPrompt(dialog, status);
    dialog.RestrictModes(true);
    TGGePoly2D path;
    TGGePoly2D outline;
    std::vector<int> noParapet;
    const bool drawn = GetPolylineByJig(UcsToWcs(start), path) == RTNORM;
    // A cancelled drawing, or a path that the walls cannot close, ends the whole command.
    if (!drawn || !CloseBalconyPath(path, outline, noParapet)) {
        dialog.RestrictModes(false);
        return Next::End;
    }
    PickEdgesAgainstWalls(outline, noParapet);
    auto balcony = std::make_unique<TDbBalcony>();
    FillBalcony(*balcony, outline, dialog.Values(), noParapet);
    AddBalcony(std::move(balcony));
    acedRedraw();
    dialog.RestrictModes(false);
    return Next::Again;
}

void BuildBalconyFromCurve(CDarwBalconyDlg& dialog, AcDbObjectId curve) {
    const TGGePoly2D path = PathOfCurve(curve);
    if (path.Length() < 2) {
        acutPrintf(L"\n无效的选择!");
        return;
    }
    TGGePoly2D outline;
    std::vector<int> noParapet;
    if (!CloseBalconyPath(path, outline, noParapet)) return;
    const int picked = PickEdgesAgainstWalls(outline, noParapet);
    acedRedraw();
    // Escape during the picking gives up this balcony and leaves the curve in the drawing; Enter
    // finishes the picking and goes on.
    if (picked == RTCAN) return;
    auto balcony = std::make_unique<TDbBalcony>();
    FillBalcony(*balcony, outline, dialog.Values(), noParapet);
    // Checked here and not left to AddBalcony, which drops an invalid balcony silently: the curve
    // may be erased only once its balcony is in the drawing.
    if (!balcony->IsValid()) return;
    AddToMSpace(std::move(balcony));
    acdbEntDel(curve);
}

Next DrawFromPath(CDarwBalconyDlg& dialog) {
    for (;;) {
        FocusDrawingView();
        AcDbObjectId curve;
        const int status =
            SelectEntity(L"\n选择一曲线(LINE/ARC/PLINE)<退出>:", curve, TRBList::Type(L"POLYLINE,LWPOLYLINE,LINE,ARC"));
        if (status != RTNORM) return AfterFirstPrompt(dialog, status);
        dialog.Values();
        dialog.RestrictModes(true);
        BuildBalconyFromCurve(dialog, curve);
        dialog.RestrictModes(false);
        // This loop does not return to DrawBalconies between curves, so it has to set the flag
        // again itself.
        dialog.prompting = true;
    }
}

Next RunMode(CDarwBalconyDlg& dialog) {
    // The mode is read anew on each round, which is how a pressed mode button takes effect. The
    // three rectangular modes share the default branch.
    switch (g_nBalconyMode) {
        case kBalconyAlongWall:
            return DrawAlongWall(dialog);
        case kBalconyFree:
            return DrawFreely(dialog);
        case kBalconyFromPath:
            return DrawFromPath(dialog);
        default:
            return DrawRectangle(dialog);
    }
}

}  // namespace

void DrawBalconies() {
    CDarwBalconyDlg dialog;
    if (!dialog.Create()) return;
    // The remainder removes the bit that suppresses snapping, so the snaps work even if the user
    // had them switched off: with the bit at 16384, an OSMODE of 16423 leaves 39.
    const int snaps = SysVarInt(L"OSMODE") % kOsnapSuppressed;
    // Adds the nearest snap to the user's own for the whole command; the old value returns when
    // the function ends, however it ends.
    const TPushAcadVar osmode(L"OSMODE", snaps | kOsnapNearest);
    do {
        dialog.prompting = true;
    } while (RunMode(dialog) == Next::Again);
}
