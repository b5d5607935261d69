// The review of overlapping pairs: one pair at a time shown red and yellow, with a prompt whose keywords the dialog
// beside the drawing also sends; it deletes either object, marks the pair, repairs a wall corner or removes every
// identical duplicate at once.
#include <algorithm>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/ui/data_exchange.h"
#include "module/app/input.h"
#include "module/convert/remove_dup_dlg.h"
#include "package/entities/annotation/prompt_mark.h"
#include "package/entities/walls/wall.h"
#include "package/entities/walls/wall_merge.h"
#include "package/services/drawing.h"
#include "package/services/prompting.h"
#include "package/services/text_styles.h"
#include "package/topology/command_reactor.h"

namespace {

// Colour index numbers, as setColorIndex takes them; the prompt's words for red and yellow refer
// to these two.
constexpr int kRed = 1;
constexpr int kYellow = 2;
// Half of kMarkerWidth, so a marker's centre line runs 20 from the outline and its band covers 0
// to 40, with one edge on the outline itself.
constexpr double kMarkerOffset = 20;
constexpr double kMarkerWidth = 40;

using Prompt = CRemoveDupPromptDlg;

// What one run of the review carries from key to key. marking and acted are never set together,
// because the prompt offers A only while acted is false, and E, R and S only while marking is
// false.
struct ReviewState {
    // Index over all four lists as DupPairs::At counts them; -1 once a deletion or repair has left
    // no pair.
    int cur = 0;
    // The pair whose own colours g_nDupColor1 and g_nDupColor2 hold. It is a copy, so it stays
    // usable after the lists have changed.
    TGroup shown;
    int swap = 0;  // 1 shows the first object red
    // Set while the current pair carries a fresh mark that A can still undo; the pair stays in its
    // list until Q or W.
    bool marking = false;
    // Set after E, R or S, when cur already names the pair that follows; only Q, W or leaving is
    // then offered.
    bool acted = false;
    bool removedIdentical = false;
    TPickEntSet marks;
};

// The own colours of a single pair, first and second object. There is room for one pair only, so
// the colours of the pair on show must be put back before the next pair's are saved.
int g_nDupColor1 = AcCmColor::kByLayer;
int g_nDupColor2 = AcCmColor::kByLayer;
bool g_bDupAutoZoom = true;
// The markers are real entities in model space, not temporary graphics, so they stay in the
// drawing until EraseMarkers removes them.
TPickEntSet g_dupMarkers;

void FlushGraphics() {
    acedUpdateDisplay();
}

// An object that can't be opened for writing, such as one erased meanwhile, is passed over, and
// the other still gets its colour.
void SetPairColors(const TGroup& pair, int first, int second) {
    for (const auto& [id, colour] : {std::pair{pair.first, first}, std::pair{pair.second, second}})
        if (TAcDbObjectPtr<AcDbEntity> entity(id, AcDb::kForWrite); entity) entity->setColorIndex(colour);
    FlushGraphics();
}

// Must run before ShowDupGroup paints the pair; afterwards it would save red and yellow as the
// objects' own colours.
void SavePairColors(const TGroup& pair) {
    if (const TAcDbObjectPtr<AcDbEntity> entity(pair.first); entity) g_nDupColor1 = entity->colorIndex();
    if (const TAcDbObjectPtr<AcDbEntity> entity(pair.second); entity) g_nDupColor2 = entity->colorIndex();
}

// Does nothing for kind -1, so callers may pass a shown pair that has been reset.
void RestorePairColors(const TGroup& pair) {
    if (pair.kind != kDupNone) SetPairColors(pair, g_nDupColor1, g_nDupColor2);
}

AcDbExtents PairExtents(const TGroup& pair) {
    AcDbExtents box = acdbCurDwg()->extentsOf(pair.first);
    box.addExt(acdbCurDwg()->extentsOf(pair.second));
    return box;
}

void EraseMarkers() {
    EraseEntities(g_dupMarkers);
    g_dupMarkers.Clear();
}

// Takes the outline by value because Offset changes it in place. An outline that can't be offset
// gets no marker.
void CreateOutlineMarker(TGGePoly2D outline, double offset, int colour) {
    if (!outline.Offset(offset)) return;
    std::unique_ptr<AcDbPolyline> marker = KyvExport2::PolyConvert(outline);
    marker->setConstantWidth(kMarkerWidth);
    marker->setColorIndex(colour);
    g_dupMarkers.Add(KyvExport::AddToModelSpace(std::move(marker)));
}

// Paints and marks the pair, and zooms to it on request. It neither saves nor restores colours, so
// it can run again for the same pair with swap turned over. A pair with an outline of fewer than
// two points is left unpainted.
void ShowDupGroup(const TGroup& pair, int swap, bool zoom) {
    const TGGePoly2D first = OutlineOf(pair.first);
    const TGGePoly2D second = OutlineOf(pair.second);
    if (pair.kind == kDupNone || first.Length() < 2 || second.Length() < 2) return;
    if (zoom) {
        // Rooms by their outlines, which leave out the texts inside; the window half as wide and high again each side.
        AcDbExtents box;
        if (pair.kind == kDupSpace) {
            for (const TGGePoly2D* outline : {&first, &second})
                for (int i = 0; i < outline->Length(); ++i)
                    box.addPoint((*outline)[i]);
        } else {
            box = PairExtents(pair);
        }
        // Half the box is added on each side: a pair 3000 by 240 is shown in a window 6000 by 480.
        const AcGeVector3d half(box.Width() / 2, box.Height() / 2, 0);
        KyvExport::ArxZoom(AcDbExtents(box.minPoint() - half, box.maxPoint() + half));
    }
    EraseMarkers();
    const int firstColour = swap ? kRed : kYellow;
    const int secondColour = swap ? kYellow : kRed;
    SetPairColors(pair, firstColour, secondColour);
    CreateOutlineMarker(first, kMarkerOffset, firstColour);
    // The opposite sign puts this band on the other side of its outline. Two coinciding outlines
    // that run the same way thus get bands side by side instead of one hiding the other.
    CreateOutlineMarker(second, -kMarkerOffset, secondColour);
    FlushGraphics();
}

// The order matters when neighbouring pairs share an object: the old pair gets its colours back
// first, so that the shared object is saved in its own colour and not in red or yellow.
void LoadPair(ReviewState& state) {
    RestorePairColors(state.shown);
    state.shown = g_dupPairs.At(state.cur);
    if (state.shown.kind != kDupNone) SavePairColors(state.shown);
}

// Fills the dialog's four rows and gives a position only to the row whose list holds cur. The
// lists must stand in the order DupPairs counts them, which is also the row order of
// DoDataExchange.
void UpdateReviewCounts(Prompt& dialog, int cur) {
    const std::vector<TGroup>* lists[] = {&g_dupPairs.walls, &g_dupPairs.openings, &g_dupPairs.columns,
                                          &g_dupPairs.spaces};
    int index = cur;
    for (int row = 0; row < 4; ++row) {
        const int size = static_cast<int>(lists[row]->size());
        dialog.counts[row] = size;
        dialog.positions[row].Empty();
        if (index >= 0 && index < size) dialog.positions[row].Format(L"当前正在处理第　%d   处", index + 1);
        // Makes the index relative to the next list. With sizes 2, 3, 1, 0 and cur 3, row 0 leaves
        // 1, row 1 shows position 2, and the index is then -2, so the later rows stay blank. A cur
        // of -1 leaves all rows blank.
        index -= size;
    }
    dialog.UpdateData(false);
}

void AddPromptMark(const AcDbExtents& box, const CString& label) {
    auto mark = std::make_unique<TDbPromptMark>(box.minPoint(), box.maxPoint(), label);
    if (!mark->IsValid()) return;
    // A visible mark that compares equal is enough; marking the same place again adds no second
    // one.
    for (const TDbPromptMark* other : EntitiesOf<TDbPromptMark>(KyvExport::GetEntByDxf(TDbPromptMark::kDxfName).Ids()))
        if (other->isVisible() && other->CompareTo(*mark) == 0) return;
    mark->SetTextStyle(InitTextStyle(kTextStyleLabel));
    AddToMSpace(std::move(mark));
}

void MarkDupGroup(const TGroup& pair) {
    // Ordered by the kind values from kDupWall to kDupSpace, so columns come before openings here,
    // unlike the order of the lists in DupPairs.
    static const wchar_t* const kLabels[] = {L"重叠的墙体", L"重叠的柱子", L"重叠的门窗", L"重叠的房间"};
    if (pair.kind < kDupWall || pair.kind > kDupSpace) return;
    AddPromptMark(PairExtents(pair), kLabels[pair.kind - kDupWall]);
}

// Returns a reference so that callers can increment the counter in place. Any kind other than
// wall, opening or column counts as a room.
int& RemovedCounter(int kind) {
    switch (kind) {
        case kDupWall:
            return g_nDupWallsRemoved;
        case kDupOpening:
            return g_nDupOpeningsRemoved;
        case kDupColumn:
            return g_nDupColumnsRemoved;
        default:
            return g_nDupSpacesRemoved;
    }
}

// The index of the first pair of a kind's list.
int FirstIndexOf(int kind) {
    // Adds up the sizes of the lists before the kind's own. With 2 walls and 3 openings, columns
    // start at 5. The order must match the one DupPairs::At walks.
    int index = 0;
    for (const auto& [listKind, list] :
         {std::pair{kDupWall, &g_dupPairs.walls}, std::pair{kDupOpening, &g_dupPairs.openings},
          std::pair{kDupColumn, &g_dupPairs.columns}, std::pair{kDupSpace, &g_dupPairs.spaces}}) {
        if (listKind == kind) return index;
        index += static_cast<int>(list->size());
    }
    return index;
}

// Drops every pair of the kind that names the object; those before the current one move it down.
void DropPairsNaming(int kind, AcDbObjectId object, int& cur) {
    std::vector<TGroup>& list = g_dupPairs.Of(kind);
    const int first = FirstIndexOf(kind);
    // Runs backwards so that an erase doesn't shift entries still to be tested.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        if (list[i].first == object || list[i].second == object) {
            list.erase(list.begin() + i);
            // The current pair itself doesn't move cur, which then names its successor. With cur 3
            // and pairs 1 and 3 dropped, removing 3 leaves cur at 3 and removing 1 makes it 2, the
            // pair that was at 4.
            if (first + i < cur) --cur;
        }
}

using WallCouples = std::vector<std::pair<AcDbObjectId, AcDbObjectId>>;

// Two aligned walls that met the wall at one of its ends: once it has gone they may become one.
WallCouples AlignedCouplesAtEnds(AcDbObjectId wallId) {
    WallCouples couples;
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return couples;
    for (const int end : {kWallStart, kWallEnd})
        if (const std::vector<AcDbObjectId> met = WallsMeetingAt(*wall, end);
            met.size() == 2 && IsWallAxisAligned(met[0], met[1]))
            couples.emplace_back(met[0], met[1]);
    return couples;
}

// Tells after a merge which of two walls is left: an id that no longer opens as a wall has gone.
bool IsWall(AcDbObjectId id) {
    return static_cast<bool>(TAcDbObjectPtr<TDbWall>(id));
}

// The pairs that named a wall merged into another name the one that is left; a pair of it with itself goes.
void RenameMergedWall(AcDbObjectId gone, AcDbObjectId left, int& cur) {
    for (TGroup& pair : g_dupPairs.walls) {
        if (pair.first == gone) pair.first = left;
        if (pair.second == gone) pair.second = left;
    }
    std::vector<TGroup>& walls = g_dupPairs.walls;
    for (int i = static_cast<int>(walls.size()) - 1; i >= 0; --i)
        if (walls[i].first == walls[i].second) {
            walls.erase(walls.begin() + i);
            // The index within the wall list can be compared with cur directly, because walls come
            // first in the overall count.
            if (i < cur) --cur;
        }
}

// Deletes one object of the pair and leaves cur on the pair to show next, on 0 if it ran past the
// end, or on -1 if no pair is left. The pair is taken apart from the lists, whose own entry is
// dropped here.
void DeleteGroupMember(int& cur, bool first, const TGroup& pair) {
    const AcDbObjectId doomed = first ? pair.first : pair.second;
    DropPairsNaming(pair.kind, doomed, cur);
    // Collected before the erase below; the merging has to wait until the wall no longer stands
    // between the two.
    const WallCouples couples = pair.kind == kDupWall ? AlignedCouplesAtEnds(doomed) : WallCouples();
    // Only an object that is erased counts.
    if (TAcDbObjectPtr<AcDbEntity> entity(doomed, AcDb::kForWrite); entity && entity->erase())
        ++RemovedCounter(pair.kind);
    for (const auto& [a, b] : couples)
        MergeWalls(a, b);
    OrmakCmdReactor::ResetAll();
    // Exactly one of the two still being a wall means that they were merged. If both are left,
    // nothing was merged and their pairs keep their names.
    for (const auto& [a, b] : couples)
        if (IsWall(a) != IsWall(b)) RenameMergedWall(IsWall(a) ? b : a, IsWall(a) ? a : b, cur);
    if (g_dupPairs.Count() == 0)
        cur = -1;
    else if (cur >= g_dupPairs.Count())
        cur = 0;
    FlushGraphics();
}

// Where the two axes meet, or would meet when carried on; the axes that fall short are carried there.
std::optional<AcGePoint3d> CornerPoint(TDbWall& a, TDbWall& b, const AcGePoint3d& middle) {
    const TGGeCurveSegment axisA = a.GetBaseCurve();
    const TGGeCurveSegment axisB = b.GetBaseCurve();
    std::vector<AcGePoint3d> points = axisA.Intersection(axisB);
    // True when the axes don't touch as drawn. Only then are they carried on without bounds and
    // the walls changed; axes that already cross keep their ends.
    const bool reach = points.empty();
    if (reach) points = axisA.Unbounded().Intersection(axisB.Unbounded());
    if (points.empty()) return std::nullopt;
    // Arcs can meet an axis in more than one point; the one nearest the middle of the overlap is
    // taken.
    const AcGePoint3d corner =
        *std::ranges::min_element(points, {}, [&](const AcGePoint3d& p) { return p.Distance2d(middle); });
    if (reach)
        for (TDbWall* wall : {&a, &b}) {
            TGGeCurveSegment axis = wall->GetBaseCurve();
            // Tells at which end the axis falls short. An axis that already contains the corner
            // matches neither case, so its wall stays as it is.
            const CurveHit hit = axis.HitTest2d(corner);
            if (hit == CurveHit::BeforeStart) axis.SetPoints(corner, axis.EndPoint());
            if (hit == CurveHit::BeyondEnd) axis.SetPoints(axis.StartPoint(), corner);
            if (hit == CurveHit::BeforeStart || hit == CurveHit::BeyondEnd) wall->SetBaseCurve(axis);
        }
    return corner;
}

// Carries both walls to their corner and breaks them there, adding the new pieces to the list, at
// most one per wall. False means that a wall couldn't be opened or that the axes have no meeting
// point; no wall has been changed then.
bool RepairWallCorner(const TGroup& pair, std::vector<AcDbObjectId>& pieces) {
    if (pair.first == pair.second) return true;
    const AcGePoint3d middle = PairExtents(pair).Center();
    TAcDbObjectPtr<TDbWall> a(pair.first, AcDb::kForWrite);
    TAcDbObjectPtr<TDbWall> b(pair.second, AcDb::kForWrite);
    if (!a || !b) return false;
    const std::optional<AcGePoint3d> corner = CornerPoint(*a, *b, middle);
    if (!corner) return false;
    a->setColorIndex(g_nDupColor1);
    b->setColorIndex(g_nDupColor2);
    for (TDbWall* wall : {a.get(), b.get()})
        if (const AcDbObjectId piece = wall->BreakAt(*corner); !piece.isNull()) pieces.push_back(piece);
    // Closed by hand so that neither wall is still open for writing while ResetAll runs.
    a.close();
    b.close();
    OrmakCmdReactor::ResetAll();
    return true;
}

// Takes the current pair off the wall list whether or not the repair succeeded, then rebuilds the
// pairs that name either wall. cur must be a wall index, which holds because S is offered for wall
// pairs only.
void RepairCornerAndRegroup(int& cur, const TGroup& pair) {
    std::vector<AcDbObjectId> pieces;
    const bool repaired = RepairWallCorner(pair, pieces);
    std::vector<TGroup>& walls = g_dupPairs.walls;
    if (cur >= 0 && cur < static_cast<int>(walls.size())) walls.erase(walls.begin() + cur);
    const auto wallCount = [&] { return static_cast<int>(walls.size()); };
    // Steps back when the pair was the last of all: with 3 wall pairs, nothing else and cur 2, the
    // erase leaves 2 pairs and cur becomes 1. If openings follow, cur stays and names the first of
    // them.
    if (!repaired && cur == wallCount() && cur == g_dupPairs.Count()) --cur;
    if (repaired) {
        // The pieces and the repaired walls are tested again against what their pairs named.
        std::vector<TGroup> regrouped;
        for (const TGroup& other : walls) {
            const bool namesFirst = other.first == pair.first || other.second == pair.first;
            const bool namesSecond = other.first == pair.second || other.second == pair.second;
            if (!namesFirst && !namesSecond) {
                regrouped.push_back(other);
                continue;
            }
            // The object on the other side of the pair. It is tested against both walls and each
            // piece, so one old pair may yield up to four new ones, or none if it no longer
            // overlaps anything.
            const AcDbObjectId x =
                (other.first == pair.first || other.first == pair.second) ? other.second : other.first;
            const TEntity record(x);
            for (const AcDbObjectId candidate : {pair.first, pair.second})
                if (IsDuplicateRecord(record, TEntity(candidate))) regrouped.push_back({kDupWall, x, candidate});
            for (const AcDbObjectId piece : pieces)
                if (IsDuplicateRecord(record, TEntity(piece))) regrouped.push_back({kDupWall, x, piece});
        }
        walls = std::move(regrouped);
        // The review steps back to the last wall pair rather than on to the pairs of other kinds.
        if (cur == wallCount() && cur != 0) --cur;
    }
    // Regrouping may leave fewer pairs than the position counted.
    if (cur >= g_dupPairs.Count()) cur = g_dupPairs.Count() - 1;
    if (g_dupPairs.Count() == 0) cur = -1;
    FlushGraphics();
}

// Must run before the wall is erased, because its openings are read from it. It doesn't adjust any
// position, so the caller has to set cur anew.
void RemoveOpeningGroupsOfWall(AcDbObjectId wallId) {
    const TAcDbObjectPtr<TDbWall> wall(wallId);
    if (!wall) return;
    const AcDbObjectIdArray openings = wall->GetOpeningIdList();
    const auto inWall = [&](AcDbObjectId id) { return std::ranges::find(openings, id) != openings.end(); };
    std::erase_if(g_dupPairs.openings, [&](const TGroup& pair) { return inWall(pair.first) || inWall(pair.second); });
}

// Every pair of two identical objects loses its second one.
bool RemoveIdenticalPairs(ReviewState& state) {
    if (state.removedIdentical) return false;
    RestorePairColors(state.shown);
    const auto sweep = [&](int kind, bool (*identical)(AcDbObjectId, AcDbObjectId)) {
        std::vector<TGroup>& list = g_dupPairs.Of(kind);
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            // DropPairsNaming below may take out several pairs at once. If 5 pairs shrink to 2 at
            // i = 4, then i = 3 and 2 are skipped. Untested pairs only ever move to lower indexes,
            // so none is missed.
            if (i >= static_cast<int>(list.size())) continue;
            const TGroup pair = list[i];
            if (!identical(pair.first, pair.second)) continue;
            list.erase(list.begin() + i);
            if (kind == kDupWall) RemoveOpeningGroupsOfWall(pair.second);
            if (TAcDbObjectPtr<AcDbEntity> entity(pair.second, AcDb::kForWrite); entity && entity->erase())
                ++RemovedCounter(kind);
            // A throwaway position: no index lies below 0, so it never changes. The real cur is
            // set to 0 once the sweeps are done.
            int position = 0;
            DropPairsNaming(kind, pair.second, position);
        }
    };
    sweep(kDupWall, IsIdenticalWall);
    sweep(kDupColumn, IsIdenticalColumn);
    sweep(kDupSpace, IsIdenticalSpace);
    OrmakCmdReactor::ResetAll();
    FlushGraphics();
    state.removedIdentical = true;
    if (g_dupPairs.Count() == 0) return true;
    state.cur = 0;
    state.shown = g_dupPairs.At(0);
    if (state.shown.kind != kDupNone) SavePairColors(state.shown);
    return true;
}

void Summary() {
    const DupOptions& o = g_dupOptions;
    CString message = L"\n消除";
    CString part;
    for (const auto& [on, format, count] : {std::tuple{o.walls, L"%d个重合墙体,", g_nDupWallsRemoved},
                                            std::tuple{o.openings, L"%d个重合门窗,", g_nDupOpeningsRemoved},
                                            std::tuple{o.columns, L"%d个重合柱子,", g_nDupColumnsRemoved},
                                            std::tuple{o.spaces, L"%d个重合房间,", g_nDupSpacesRemoved}}) {
        if (!on) continue;
        part.Format(format, count);
        message += part;
    }
    // Cuts the comma after the last part, giving for example 消除3个重合墙体,0个重合门窗! when only walls and
    // openings are switched on.
    while (message.Right(1) == L",")
        message = message.Left(message.GetLength() - 1);
    acutPrintf(L"%s!", message.GetString());
}

void ClearDupReview() {
    EraseMarkers();
    g_dupPairs.Clear();
}

// Returns the chosen key as one capital letter, or an empty string when the user presses Enter or
// cancels, which ends the review. The state decides which keywords are accepted, not just which
// are displayed.
CString AskAction(const ReviewState& state, bool cornerOpen) {
    CString keywords = L"Q W E R A Z D";
    CString prompt =
        L"\n选择操作[下一处(Q)/上一处(W)/删除黄色(E)/删除红色(R)/添加标记(A)/切换显示(Z)/完全消重(D)]<退出>:";
    if (state.marking) {
        keywords = L"Q W A";
        prompt = L"\n选择操作[下一处(Q)/上一处(W)/撤销标记(A)]<退出>:";
    } else if (state.acted) {
        keywords = L"Q W";
        prompt = L"\n选择操作[下一处(Q)/上一处(W)]<退出>:";
    } else if (cornerOpen) {
        keywords = L"Q W E R A Z S D";
        prompt =
            L"\n选择操作[下一处(Q)/上一处(W)/删除黄色(E)/删除红色(R)/添加标记(A)/切换显示(Z)/修墙角(S)/完全消重(D)]<"
            L"退出>:";
    }
    for (;;) {
        // Repeated in each round, because acedInitGet applies only to the next input call.
        acedInitGet(0, keywords);
        CString answer;
        const int result = acedGetKword(prompt, answer);
        if (result == RTNONE || result == RTCAN) return {};
        if (result == RTNORM && !answer.IsEmpty()) return answer.Left(1).MakeUpper();
    }
}

// Q and W after a mark drop the marked pair; after an action they show the pair that took its place.
bool MoveOn(ReviewState& state, bool forward) {
    const int count = g_dupPairs.Count();
    if (state.marking) {
        g_dupPairs.RemoveAt(state.cur);
        if (g_dupPairs.Count() == 0) return false;
        if (forward && state.cur >= g_dupPairs.Count()) state.cur = 0;
        // The pair has already been removed: from 5 pairs with cur 0, 4 are left and W goes to 3.
        // For Q, cur needs no step, as the next pair has moved into its place.
        if (!forward) state.cur = state.cur == 0 ? g_dupPairs.Count() - 1 : state.cur - 1;
        LoadPair(state);
    } else if (state.acted) {
        if (state.cur < 0 || count == 0 || state.cur >= count) {
            acutPrintf(L"\n处理完毕!");
            return false;
        }
        // Q shows the pair at cur as it is, since the deletion or repair already moved cur to the
        // successor; adding one would skip a pair.
        if (!forward) state.cur = state.cur == 0 ? count - 1 : state.cur - 1;
        LoadPair(state);
    } else {
        // With no pairs there is nowhere to go, but the review stays open until the user leaves
        // it.
        if (count == 0) return true;
        state.cur =
            forward ? (state.cur + 1 >= count ? 0 : state.cur + 1) : (state.cur == 0 ? count - 1 : state.cur - 1);
        LoadPair(state);
    }
    ShowDupGroup(state.shown, state.swap, g_bDupAutoZoom);
    return true;
}

void EnableButtons(Prompt& dialog, const ReviewState& state, bool cornerOpen) {
    const bool free = !state.marking && !state.acted;
    dialog.Enable(Prompt::kRepairCorner, cornerOpen && free);
    dialog.Enable({Prompt::kDeleteRed, Prompt::kDeleteYellow, Prompt::kSwap}, free);
    dialog.Enable(Prompt::kMark, !state.acted);
    dialog.SetText(Prompt::kMark, state.marking ? L"撤销标记" : L"添加标记");
}

}  // namespace

CRemoveDupPromptDlg::CRemoveDupPromptDlg() : CModelessDialog(IDD_REMOVE_DUP_PROMPT) {
    const std::pair<int, const wchar_t*> keys[] = {{kRepairCorner, L"S "}, {kDeleteRed, L"R "}, {kDeleteYellow, L"E "},
                                                   {kMark, L"A "},         {kNext, L"Q "},      {kPrevious, L"W "},
                                                   {kSwap, L"Z "}};
    for (const auto& [id, key] : keys)
        OnClick(id, [key] { SendCommandToExecute(key); });
    OnClick(kZoom, [this] {
        // Zooming is no keyword of the prompt. The flag takes effect the next time a pair is
        // shown, and the button's text names what another click will do.
        g_bDupAutoZoom = !g_bDupAutoZoom;
        SetText(kZoom, g_bDupAutoZoom ? L"关闭缩放" : L"自动缩放");
    });
}

void CRemoveDupPromptDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    SetText(kZoom, g_bDupAutoZoom ? L"关闭缩放" : L"自动缩放");
}

void CRemoveDupPromptDlg::DoDataExchange(CDataExchange& dx) {
    const int countIds[] = {kWallCount, kOpeningCount, kColumnCount, kSpaceCount};
    const int atIds[] = {kWallAt, kOpeningAt, kColumnAt, kSpaceAt};
    for (int row = 0; row < 4; ++row) {
        DDX_Text(dx, countIds[row], counts[row]);
        DDX_Text(dx, atIds[row], positions[row]);
    }
}

// Closing the window ends the review.
void CRemoveDupPromptDlg::OnClose() {
    // Only hides the window, because RunOverlapReview still uses the dialog. The line feed answers
    // the prompt with nothing, the loop ends, and the window is destroyed there.
    ShowWindow(false);
    SendCommandToExecute(L"\n");
}

// Runs the review from the first pair until the user leaves or no pair is left. Every way out of
// the loop passes the same ending, which restores colours, prints the totals and clears markers
// and pairs.
void RunOverlapReview() {
    Prompt dialog;
    dialog.Create();
    ReviewState state;
    state.shown = g_dupPairs.At(0);
    if (state.shown.kind != kDupNone) SavePairColors(state.shown);
    ShowDupGroup(state.shown, state.swap, g_bDupAutoZoom);
    UpdateReviewCounts(dialog, 0);
    for (bool going = true; going;) {
        const bool cornerOpen =
            state.shown.kind == kDupWall && !IsWallAxisAligned(state.shown.first, state.shown.second);
        EnableButtons(dialog, state, cornerOpen);
        const CString action = AskAction(state, cornerOpen);
        if (action.IsEmpty()) break;
        const wchar_t key = action[0];
        if (key == L'Q' || key == L'W') {
            going = MoveOn(state, key == L'Q');
            state.marking = state.acted = false;
            UpdateReviewCounts(dialog, state.cur);
        } else if (key == L'E' || key == L'R' || key == L'S') {
            // Comes before the change so that the surviving object isn't left red or yellow, and
            // before SavePairColors overwrites the saved colours.
            RestorePairColors(state.shown);
            if (key == L'S')
                RepairCornerAndRegroup(state.cur, state.shown);
            else
                DeleteGroupMember(state.cur, key == L'R' ? state.swap != 0 : state.swap == 0, state.shown);
            EraseMarkers();
            state.acted = true;
            // Stays empty when no pair is left, so the final restore has nothing to paint.
            // Otherwise the next pair is loaded here but not painted until Q or W.
            state.shown = {};
            if (state.cur >= 0) {
                state.shown = g_dupPairs.At(state.cur);
                if (state.shown.kind != kDupNone) SavePairColors(state.shown);
            }
            UpdateReviewCounts(dialog, state.cur);
        } else if (key == L'A') {
            if (!state.marking) {
                // Made before the mark so that it catches just what this step adds, which is what
                // a second A erases.
                const NewEntities added;
                MarkDupGroup(state.shown);
                state.marks = added.Collect();
            } else {
                EraseEntities(state.marks);
                state.marks.Clear();
            }
            state.marking = !state.marking;
        } else if (key == L'Z') {
            state.swap ^= 1;
            ShowDupGroup(state.shown, state.swap, g_bDupAutoZoom);
        } else if (key == L'D') {
            if (RemoveIdenticalPairs(state) && state.cur >= 0) UpdateReviewCounts(dialog, state.cur);
            acutPrintf(L"\n完全消重处理完毕!");
            break;
        }
    }
    RestorePairColors(state.shown);
    Summary();
    ClearDupReview();
    dialog.DestroyWindow();
}
