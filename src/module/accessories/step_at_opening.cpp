/*
 * Places a step against a picked opening and works out which face of the wall it belongs to. The
 * face comes from the door's swing, from a search for the building's outside, or from a point the
 * user gives when neither settles it. The outside search first gathers the walls joined end to
 * end, then looks at the spaces on both sides of the opening's wall. From the face, the opening's
 * width and the dialog's values comes the platform outline, which is given to a new step.
 */
#include "module/accessories/step_at_opening.h"

#include <deque>

#include "host/db/database.h"
#include "host/editor/prompts.h"
#include "module/accessories/step_dlg.h"
#include "module/accessories/step_jig.h"
#include "module/app/coordinates.h"
#include "module/app/wall_set.h"
#include "package/entities/openings/opening.h"
#include "package/entities/walls/wall.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

namespace {

// These numbers are also what FindWallOutsideSide reports. They are translated to kLeftSide and
// kRightSide wherever a wall's own data is read.
enum Face { kLeftFace = 0, kRightFace = 1 };

// The face on the point's side of the wall's base line; nothing for a point off both.
std::optional<int> AskFace(const TDbWall& wall) {
    AcGePoint3d point;
    if (acedGetPoint(nullptr, L"\n请点取台阶所在一侧<退出>:", point) != RTNORM) return std::nullopt;
    // Whatever is not on the right counts as left, a point on the base line included; nothing is
    // returned only when no point is given.
    return wall.GetBaseCurve().OnWhichSide(UcsToWcs(point)) == kRightSide ? kRightFace : kLeftFace;
}

std::optional<int> ChooseFace(int laySide, const TDbOpening& opening, const TDbWall& wall) {
    if (laySide == kSideDoorOpens) return opening.OpensToLeft() ? kLeftFace : kRightFace;
    if (laySide == kSideBuildingOutside) {
        SelectionSet connected;
        CollectConnectedWalls(connected, wall.objectId());
        // The search leaves the value alone when it finds no outside, so -1 surviving the call
        // means that the user must be asked.
        int side = -1;
        FindWallOutsideSide(connected, wall.objectId(), side);
        if (side >= 0) return side;
    }
    return AskFace(wall);
}

// Closed and clockwise, with the edge along the wall from b to a last and the platform outwards by its width. The
// ends are taken so that the platform lies to the left of a to b, on either face.
TGGePoly2D OutlineAt(int mode, AcGePoint3d a, AcGePoint3d b, const AcGeVector3d& outwards, double width) {
    // For a along x from 0 to b at 1000 and outwards +y, the cross product is positive and the
    // ends stay. With outwards -y they are swapped, so the platform is again on the left.
    if ((b - a).crossProduct(outwards).z < 0) std::swap(a, b);
    const AcGePoint3d farA = a + outwards * width;
    const AcGePoint3d farB = b + outwards * width;
    if (mode != kStepArc) return TGGePoly2D({a, farA, farB, b});
    TGGePoly2D outline({b, a}, true);
    const TGGeArc arc(b, farA + (farB - farA) / 2, a);
    if (arc.IsArc()) outline.SetBulge(1, arc.GetBulge());
    return outline;
}

}  // namespace

void FindWallsAtPoint(const AcGePoint3d& point, SelectionSet& walls, double halfSize) {
    walls = SelectionSet();
    // The square only narrows the query. The test of the base-line ends decides, so a wall that
    // merely passes through the point is left out.
    const AcDbExtents square(point - AcGeVector3d(halfSize, halfSize), point + AcGeVector3d(halfSize, halfSize));
    for (const TDbWall* wall : EntitiesOf<TDbWall>(acdbCurDwg()->query(square))) {
        const TGGeCurveSegment& base = wall->GetBaseCurve();
        if (base.StartPoint().IsEqual2d(point) || base.EndPoint().IsEqual2d(point)) walls.Add(wall->objectId());
    }
}

void CollectConnectedWalls(SelectionSet& walls, AcDbObjectId start) {
    walls = SelectionSet();
    std::deque<AcDbObjectId> queue{start};
    while (!queue.empty()) {
        const AcDbObjectId id = queue.front();
        queue.pop_front();
        const TAcDbObjectPtr<TDbWall> wall(id);
        // A wall can be queued from both ends or by several neighbours before its turn comes, so
        // it is checked again here. This also ends the walk on closed rings of walls.
        if (!wall || walls.Contains(id)) continue;
        walls.Add(id);
        const double reach = wall->GetWidth();
        for (const AcGePoint3d& end : {wall->GetBaseCurve().StartPoint(), wall->GetBaseCurve().EndPoint()}) {
            SelectionSet atEnd;
            FindWallsAtPoint(end, atEnd, reach);
            for (const AcDbObjectId other : atEnd)
                if (!walls.Contains(other)) queue.push_back(other);
        }
    }
}

void FindWallOutsideSide(const SelectionSet& walls, AcDbObjectId wall, int& side) {
    // The preparation works on a copy, so the caller's set stays as it was.
    SelectionSet prepared = walls;
    PrepareWallSetForSpaceSearch(prepared);
    TSearchSpaceFromWall search;
    if (!StartWallSearch(search, prepared)) return;
    try {
        if (!search.SearchSpaces()) {
            acutPrintf(L"\n没有判别出内外墙!请使用指定内墙、指定外墙命令手动指定。");
            return;
        }
    } catch (const std::exception&) {
        acutPrintf(L"\n发生例外情况!");
        return;
    }
    for (const TSearchWall& record : search.Walls()) {
        if (record.id != wall) continue;
        for (const int face : {kLeftFace, kRightFace}) {
            // There may be no cell on a side. A cell counts only if it is both outside and part of
            // the building, and the left face is tried first.
            const TAecSpaceCell* cell = record.cell[face == kLeftFace ? kLeftSide : kRightSide];
            if (cell && cell->IsOutside() && cell->IsBuilding()) {
                side = face;
                return;
            }
        }
    }
    acutPrintf(L"\n没有判别出内外墙!请使用指定内墙、指定外墙命令手动指定。");
}

// Next keeps the command asking for openings and End stops it; a step is added only on the path
// that runs to the bottom.
OpeningPass PlaceStepAtOpening(CStepNew& dialog, int mode) {
    AcDbObjectId picked;
    const int status = SelectEntity(L"\n请选择门窗<退出>:", picked, TRBList::Type(L"KYV_OPENING"));
    // A restart requested by the dialog also breaks off the prompt, so it is tested before the
    // cancel and used up here.
    if (dialog.IsRestartSet() && status != RTNORM && status != RTERROR) {
        dialog.TakeRestart();
        return OpeningPass::Next;
    }
    if (status == RTCAN || status == RTERROR) {
        // While this flag is off, one cancel is absorbed and switches it on, and the following one
        // ends the command.
        if (g_bStepCancelEnds) return OpeningPass::End;
        g_bStepCancelEnds = true;
        return OpeningPass::Next;
    }
    if (status == RTNONE) return OpeningPass::End;
    if (status != RTNORM) return OpeningPass::Next;
    const TAcDbObjectPtr<TDbOpening> opening(picked);
    if (!opening) return OpeningPass::End;
    const TAcDbObjectPtr<TDbWall> wall(opening->wallId);
    if (!wall) return OpeningPass::Next;

    AcGePoint3d first;
    AcGePoint3d second;
    opening->GetSidePoints(first, second);
    const AcGePoint3d door = opening->GetDoorPos();
    const int laySide = dialog.GetLaySide();
    const std::optional<int> face = ChooseFace(laySide, *opening, *wall);
    if (!face) return OpeningPass::End;

    // On the chosen face, and beyond its insulation.
    const TGGeCurveSegment faceCurve = wall->GetSideCurve()[*face == kLeftFace ? kLeftSide : kRightSide];
    // The door's point is projected at the height of the face curve and then returned to its own
    // z, so only the plan position changes.
    const AcGePoint3d onFace = faceCurve.ProjectToMe(door.WithZ(faceCurve.GetElevation())).WithZ(door.z);
    const AcGeVector3d outwards = AcGeVector3d((onFace - door).x, (onFace - door).y).normal();
    // With the door point at y 0, the face at y 120 and insulation of 50, the foot lies at y 170.
    const AcGePoint3d foot = onFace + outwards * wall->InsulationOn(*face == kLeftFace ? kLeftSide : kRightSide);
    // Half the length along the wall: an opening of 900 extended by 300 gives 750 to each side,
    // 1500 in all.
    const double half = dialog.ExtendDistance() + first.Distance2d(second) / 2;
    const AcGeVector3d along = AcGeVector3d((second - first).x, (second - first).y).normal();

    const StepValues& values = dialog.Values();
    auto step = std::make_unique<TDbStep>();
    step->setLayer(InitLayer(step->GetDefaultLayer()));
    const TGGePoly2D outline =
        OutlineAt(mode, foot - along * half, foot + along * half, outwards, values.platformWidth);
    // Edge numbers of the rectangular outline: 0 and 2 are its ends and 3 is the edge along the
    // wall. They depend on the order of points in OutlineAt, so the two must change together.
    static const std::vector<int> kOneSide{0, 2, 3};
    static const std::vector<int> kThreeSides{3};
    static const std::vector<int> kArc{1};
    ApplyStepValues(dialog, outline, mode == kStepOneSide ? kOneSide : mode == kStepArc ? kArc : kThreeSides, *step);
    step->SetEdgeSealingLine(g_bStepEdgeSealingLine);
    // Ownership passes to the drawing here, so the step must be fully set up before this call.
    AddToMSpace(std::move(step));
    return OpeningPass::Next;
}
