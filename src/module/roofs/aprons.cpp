// TOutlna: aprons round a building found from its walls, along a freely drawn path or along a polyline or circle,
// each with the platform of the indoor-outdoor height difference when asked.
#include <cmath>
#include <memory>

#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/geometry/arc_through.h"
#include "host/geometry/boolean.h"
#include "module/app/coordinates.h"
#include "module/app/wall_set.h"
#include "module/roofs/apron_dlg.h"
#include "module/roofs/aprons.h"
#include "module/roofs/commands.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/roofs/apron.h"
#include "package/entities/rooms/slab.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/path_jig.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

// A new apron stands this high at the building and at its outer edge, in millimetres.
constexpr double kApronInHeight = 20;
constexpr double kApronOutHeight = 10;

// Again makes DrawApron read g_nApronMode afresh and start that mode; End leaves its loop and so
// ends the command.
enum class Next { Again, End };

// A cancel that a mode button sent starts the new mode; any other ends the command.
Next AfterCancel(CSanShuiDlg& dialog) {
    // The flag is set back to true at once, so that the next cancel counts as the user's own
    // unless another mode button clears it first.
    if (dialog.exitOnCancel) return Next::End;
    dialog.exitOnCancel = true;
    return Next::Again;
}

// What an apron is made with, in drawing units.
struct ApronMaking {
    // Positive when the ground lies below the floor at elevation 0: 450 puts the apron's path at
    // -450.
    double heightDiff = 0;
    double offset = 0;
    double width = 600;
    bool platform = true;
};

// Reads the dialog, remembers its values in millimetres and stores the height difference in the drawing.
ApronMaking TakeValues(CSanShuiDlg& dialog, bool searchOptions) {
    // The returned struct holds copies, so an apron being made keeps its values even if the dialog
    // changes or its window is destroyed.
    const ApronValues& values = dialog.Values();
    // Millimetres times this factor give drawing units, so dividing goes back: with a factor of
    // 0.001 a width of 0.6 is remembered as 600.
    const double unit = DocGetUnitFactor();
    g_bApronPlatform = values.platform;
    g_dApronOffset = values.offset / unit;
    g_dApronWidth = values.width / unit;
    // Only SearchMode passes true. The other two modes take no outline from walls and leave these
    // remembered choices as they are.
    if (searchOptions) {
        g_bApronAroundColumns = values.aroundColumns;
        g_bApronAroundBalconies = values.aroundBalconies;
        g_bApronAroundWallShapes = values.aroundWallShapes;
    }
    // The drawing is told millimetres, while the struct returned below keeps the same difference
    // in drawing units.
    SetCurDwgOutdoorHeightDiff(values.heightDiff / unit);
    return {values.heightDiff, values.offset, values.width, values.platform};
}

// The outline is a copy, since callers pass a path that may already lie at the apron's level and
// must be flattened to 0 here.
void AddPlatform(TGGePoly2D outline, double heightDiff) {
    outline.SetElevation(0);
    auto slab = std::make_unique<TDbSlab>();
    slab->SetOutline(outline);
    // The same value as the elevation that AddApron gives its path: a difference of 450 makes both
    // -450.
    slab->SetThickness(-heightDiff);
    slab->SetVisibilityAll(false);
    slab->setLayer(InitLayer(LAY_GROUND));
    // An outline that gives no valid slab is dropped without a message, and the unique_ptr frees
    // the entity.
    if (slab->IsValid()) KyvExport::AddToModelSpace(std::move(slab));
}

// The path is a copy, so the caller's stays at its own elevation and can serve for the platform as
// well.
AcDbObjectId AddApron(TGGePoly2D path, const ApronMaking& making) {
    path.SetElevation(-making.heightDiff);
    return AddApronEntity(path, making.width);
}

// The outline moved by the offset, clockwise; none, after the message, when it cannot be moved.
std::optional<TGGePoly2D> OffsetOutline(TGGePoly2D outline, double offset) {
    // An offset below the snap distance is skipped altogether, so a zero offset cannot fail. A
    // larger one changes the outline in place.
    if (std::abs(offset) >= KyvGeLib::_DIST_SNAP && !outline.Offset(offset)) {
        acutPrintf(L"\n给定距离不合适,不能偏移!");
        return std::nullopt;
    }
    // A positive area means counterclockwise. The apron's width goes to the left of its path,
    // which is the outside only when a closed path runs clockwise. An open path keeps its
    // direction.
    if (outline.IsClosed() && outline.PathArea() > 0) outline.Reverse();
    return outline;
}

// ---- Mode 0: the outer outline of the selected walls.

std::optional<TGGePoly2D> BuildingOutline(TPickEntSet walls, const TPickEntSet& balconies) {
    // The three g_bApronAround options are read below, so TakeValues must have stored them before
    // this is called. A TSearchException is not caught here but passes on to SearchMode.
    PrepareWallSetForSpaceSearch(walls);
    TSearchSpaceFromWall search;
    // The selection filter admits no columns, so they are fetched by their type instead of coming
    // from the user's selection.
    search.InitStart(walls, KyvExport::GetEntByDxf(L"KYV_COLUMN"));
    const TAecSpaceCell* outside = search.SearchSpaces();
    if (!outside) {
        acutPrintf(L"\n找不到外墙!");
        return std::nullopt;
    }
    search.UpdateWallFlags();
    TGGePoly2D outline = outside->InternalPoly2D(g_bApronAroundColumns ? kRoundProjections : kBareFaces,
                                                 g_bApronAroundWallShapes ? kRoundProjections : kBareFaces);
    // The balconies are united one after another, each with the result of those before it. An
    // empty union leaves the outline as it was.
    if (g_bApronAroundBalconies)
        for (const TDbBalcony* balcony : EntitiesOf<TDbBalcony>(balconies.Ids())) {
            TGGePoly2D shape = balcony->GetOutline();
            // The shape is closed and brought to elevation 0 first, so that it is an area in the
            // plane in which the union is made.
            shape.SetClosed();
            shape.SetElevation(0);
            const std::vector<TGGePoly2D> united = KyvSubExport::Union(outline, shape);
            if (!united.empty()) outline = united.front();
        }
    outline.SetElevation(0);
    outline.Compress(true);
    // Clockwise already here, because the caller offsets next and a positive offset goes to the
    // left, which must be outwards.
    if (outline.PathArea() > 0) outline.Reverse();
    return outline;
}

// Makes one apron at most: apart from a cancel sent by a mode button, all its ways out end the
// command.
Next SearchMode(CSanShuiDlg& dialog) {
    TPickEntSet selection;
    const int status = SelectEntities(L"\n请选择构成一完整建筑物的所有墙体(或门窗、阳台)<退出>:", selection,
                                      TRBList::Type(L"KYV_WALL,KYV_CURTAIN_WALL,KYV_OPENING,KYV_BALCONY"));
    if (status == RTCAN) return AfterCancel(dialog);
    if (status != RTNORM) return Next::End;
    // This comes before BuildingOutline, which reads the search options that are stored here, and
    // before the window is destroyed.
    const ApronMaking making = TakeValues(dialog, true);
    dialog.DestroyWindow();
    // Balconies are no walls for the space search. They are split off here and joined to the
    // finished outline afterwards.
    const TPickEntSet balconies = BaseFilter(selection, TRBList::Type(L"KYV_BALCONY"));
    selection.Remove(balconies);
    std::optional<TGGePoly2D> outline;
    try {
        outline = BuildingOutline(selection, balconies);
    } catch (const TSearchException&) {
        acutPrintf(L"\n发生例外情况!");
        return Next::End;
    }
    if (!outline) return Next::End;
    const std::optional<TGGePoly2D> path = OffsetOutline(*outline, making.offset);
    if (!path) return Next::End;
    // Platform and apron share the offset path, so the slab's edge meets the apron's inner edge in
    // plan.
    if (making.platform) AddPlatform(*path, making.heightDiff);
    AddApron(*path, making);
    return Next::End;
}

// ---- Mode 1: a path drawn point by point.

class FreeApronInput {
public:
    FreeApronInput(AcDbObjectId apron, const AcGePoint3d& start, const ApronMaking& making)
        : apron_(apron), making_(making) {
        // The path holds the start from here on, and undo is offered only from two points up, so
        // Run and the jig can rely on a last node.
        path_.AppendNode(start.WithZ(0));
        path_.SetClosed(false);
    }

    // RTNORM when Enter ended the path; RTERROR when C closed it (see Closed) or the input was cancelled.
    int Run() {
        bool arcs = false;
        while (true) {
            // Undo needs two points and closing needs three; the prompts and keyword lists below
            // are chosen by that count.
            const bool first = path_.Length() < 2;
            CString prompt, keywords;
            if (!arcs) {
                prompt = first                ? L"\n下一点或[弧段(A)]<退出>: "
                         : path_.Length() < 3 ? L"\n下一点或 [弧段(A)/回退(U)]<退出>: "
                                              : L"\n下一点或 [弧段(A)/回退(U)/闭合(C)]<退出>: ";
                keywords = first ? L"A" : path_.Length() < 3 ? L"A U" : L"A U C";
            } else {
                prompt = first                ? L"\n弧段终点或[直段(L)]<退出>:"
                         : path_.Length() < 3 ? L"\n弧段终点或 [直段(L)/回退(U)]<退出>:"
                                              : L"\n弧段终点或 [直段(L)/回退(U)/闭合(C)]<退出>: ";
                keywords = first ? L"L" : path_.Length() < 3 ? L"L U" : L"L U C";
            }
            // The preview works on a copy of the path; path_ itself grows only when a point is
            // accepted.
            PathJig jig(path_.Nodes().back().point, [this](const AcGePoint3d& pointer) {
                TGGePoly2D shown = path_;
                shown.AppendNode(pointer.WithZ(0));
                return shown;
            });
            int keyword = 0;
            const int status = jig.DoIt(prompt, keywords, &keyword);
            if (status == RTNORM) {
                // A point on the last one makes no edge: it is asked again.
                if (path_.Nodes().back().point.Distance2d(jig.CurrentPoint()) <= KyvGeLib::_DIST_SNAP) continue;
                path_.AppendNode(jig.CurrentPoint().WithZ(0));
                // Without a point on the arc the new vertex stays as the end of a straight
                // segment, and DrawMode goes on to the next start point.
                if (arcs && !BendLastSegment()) return RTNORM;
                Update();
                continue;
            }
            if (status == RTKWORD) {
                // The keywords are single letters parted by one space, so the 1-based index n is
                // at (n - 1) * 2: in "A U C" index 3 gives position 4, the C.
                const CString word = keywords.Mid((keyword - 1) * 2, 1);
                // A is offered only while drawing straight and L only while drawing arcs, so
                // either one is a plain toggle.
                if (word == L"A" || word == L"L") arcs = !arcs;
                if (word == L"U") {
                    TakeBackLastVertex(path_);
                    Update();
                }
                if (word == L"C") {
                    path_.SetClosed();
                    Update();
                    closed_ = true;
                    return RTERROR;
                }
                continue;
            }
            cancelled_ = status == RTCAN;
            // Enter after at least one segment finishes this apron and lets DrawMode ask for
            // another. Enter at the first prompt ends the command, as does a cancel that no mode
            // button sent.
            return status == RTNONE && !first ? RTNORM : RTERROR;
        }
    }

    bool Closed() const { return closed_; }
    bool Cancelled() const { return cancelled_; }
    // The apron's path, moved by the offset.
    const TGGePoly2D& Placed() const { return placed_; }

private:
    // False when the point on the arc is cancelled: the segment stays straight and the input ends.
    bool BendLastSegment() {
        // Run has already appended the end point, and a segment's bulge is stored at its start
        // node: with 3 nodes this is 1, the segment from node 1 to node 2.
        const int last = path_.Length() - 2;
        const AcGePoint3d from = path_[last], to = path_[last + 1];
        PathJig jig(from, [this, last, from, to](const AcGePoint3d& pointer) {
            TGGePoly2D shown = path_;
            if (const auto arc = ArcThrough(from, pointer.WithZ(0), to)) shown.SetBulge(last, arc->GetBulge());
            return shown;
        });
        if (jig.DoIt(L"\n点取弧上任意一点<取消>:") != RTNORM) {
            Update();
            return false;
        }
        // When no arc passes through the three points the segment stays straight, and the input
        // goes on all the same.
        if (const auto arc = ArcThrough(from, jig.CurrentPoint().WithZ(0), to)) path_.SetBulge(last, arc->GetBulge());
        return true;
    }

    // Starts from the drawn path_ each time, not from placed_, so the offset is applied once
    // however many points are added or taken back.
    void Update() {
        TGGePoly2D placed = path_;
        if (placed.TotalSegments() > 0 && std::abs(making_.offset) >= KyvGeLib::_DIST_SNAP) {
            // Unlike OffsetOutline this does not give up: the drawing goes on, so QuickOffset
            // stands in when the full offset fails.
            if (!placed.Offset(making_.offset)) placed.QuickOffset(making_.offset);
        }
        placed.SetElevation(-making_.heightDiff);
        placed_ = placed;
        TAcDbObjectPtr<TDbApron> apron(apron_, AcDb::kForWrite);
        if (!apron) return;
        apron->SetPath(placed, apron->GetNormal());
        // The width is set again because the new path may have more or fewer edges than the last
        // one.
        apron->SetAllDists(making_.width, -1);
    }

    AcDbObjectId apron_;
    ApronMaking making_;
    TGGePoly2D path_;
    TGGePoly2D placed_;
    bool closed_ = false;
    bool cancelled_ = false;
};

// Draws aprons one after another. Dialog values are taken anew after each start point, so a change
// counts from the next apron on.
Next DrawMode(CSanShuiDlg& dialog) {
    while (true) {
        AcGePoint3d start;
        const int status = acedGetPoint(nullptr, L"\n请点取散水起点<退出>:", start);
        if (status == RTNONE) return Next::End;
        if (status == RTCAN) return AfterCancel(dialog);
        if (status != RTNORM) continue;
        const ApronMaking making = TakeValues(dialog, false);
        // The apron is added with an empty path before the input, so that Update can show the
        // progress on the entity itself.
        const AcDbObjectId apron = AddApron({}, making);
        FreeApronInput input(apron, UcsToWcs(start), making);
        const int result = input.Run();
        // An apron that never got a second point is not left behind.
        if (const TAcDbObjectPtr<TDbApron> made(apron, AcDb::kForWrite); made && !made->IsValid()) made->erase();
        if (result == RTNORM) continue;
        // Only a closed path encloses an area for a platform; one ended by Enter gets the apron
        // alone.
        if (input.Closed() && making.platform) AddPlatform(input.Placed(), making.heightDiff);
        if (input.Cancelled() && !dialog.exitOnCancel) return AfterCancel(dialog);
        return Next::End;
    }
}

// ---- Mode 2: along a polyline or circle.

Next PathMode(CSanShuiDlg& dialog) {
    while (true) {
        AcDbObjectId picked;
        const int status = SelectEntity(L"\n请选择作为散水路径的多段线或圆<退出>:", picked,
                                        TRBList::Type(L"CIRCLE,LWPOLYLINE,POLYLINE"));
        if (status == RTCAN) return AfterCancel(dialog);
        if (status != RTNORM) return Next::End;
        TGGePoly2D path = PathOfCurve(picked);
        const ApronMaking making = TakeValues(dialog, false);
        path.SetElevation(0);
        // A curve drawn open but ending on its start counts as closed. Its last node goes, or the
        // closing edge would have no length: a square drawn with 5 nodes keeps 4.
        const bool endsAtStart =
            path.Length() > 2 && path[0].Distance2d(path[path.Length() - 1]) < KyvGeLib::_DIST_SNAP;
        if (endsAtStart) path.Nodes().pop_back();
        const bool closed = path.IsClosed() || endsAtStart;
        path.SetClosed(closed);
        path.Compress(true);
        // The direction is settled before the offset, since it decides to which side a positive
        // offset moves the path.
        if (path.PathArea() > 0) path.Reverse();
        const std::optional<TGGePoly2D> placed = OffsetOutline(path, making.offset);
        if (!placed) continue;
        if (making.platform && closed) AddPlatform(*placed, making.heightDiff);
        AddApron(*placed, making);
    }
}

}  // namespace

// The path must come with its final elevation, as only the section, width and layer are set here.
AcDbObjectId AddApronEntity(const TGGePoly2D& path, double width) {
    const double unit = DocGetUnitFactor();
    auto apron = std::make_unique<TDbApron>();
    apron->SetPath(path);
    apron->SetInHeight(kApronInHeight * unit);
    apron->SetOutHeight(kApronOutHeight * unit);
    apron->SetAllDists(width, -1);
    apron->setLayer(InitLayer(LAY_GROUND));
    // Validity is not tested, because DrawMode adds its apron with an empty path and fills it
    // later.
    return KyvExport::AddToModelSpace(std::move(apron));
}

void DrawApron() {
    CSanShuiDlg dialog;
    if (!dialog.Create()) return;
    FocusDrawingView();
    // Clears the current selection, so that the prompts of the modes start without preselected
    // objects.
    acedSSSetFirst({});
    Next next = Next::Again;
    // The mode is looked up on each turn, so a mode button takes effect once the running prompt
    // has been cancelled.
    while (next == Next::Again) {
        switch (g_nApronMode) {
            case kApronSearch:
                next = SearchMode(dialog);
                break;
            case kApronDraw:
                next = DrawMode(dialog);
                break;
            default:
                next = PathMode(dialog);
                break;
        }
    }
}
